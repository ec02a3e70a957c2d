/*
 * Registers the scripts that buy and sell equipment on the market. A purchase must match one of
 * the configured offers and find a free place before the piece is added to the storage; a sale
 * removes a piece from the storage. Both answer with the stored list read again after the change,
 * so the reply shows what the database now holds. The offers and the starting improvement levels
 * are taken from the configuration once, at registration.
 */
#include "localbackend/scripts/shop/market_scripts.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/shared/improvement_levels.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shop/equipment_scripts.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "platform/rules/shop_rules.h"
#include "protocol/document_keys.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

// The equipment storage: 20 places, 4 more per level of the storage improvement and 4 more for a
// supporter, worn and stored pieces together.
constexpr std::size_t kEquipmentStorageImprovement = 22;
// With the storage improvement at level 3, a supporter has 20 + 4 * 3 + 4 = 36 places.
constexpr int kBaseEquipmentPlaces = 20;
constexpr int kPlacesPerLevel = 4;
constexpr int kSupporterPlaces = 4;
constexpr int kHighestMarketLevel = 5;

struct MarketOffer {
  int idEquip = 0;
  int level = 0;
};

// Offer n is the pair "BMEID" + n and "BMLevel" + n. A pair with a missing half, or one that is no
// integer, is skipped and the others still count, so the result holds from none to three offers.
std::vector<MarketOffer> MarketOffers(const BackendJson& market) {
  std::vector<MarketOffer> offers;
  for (const char* n : {"1", "2", "3"}) {
    const auto id = market.find(std::string("BMEID") + n);
    const auto level = market.find(std::string("BMLevel") + n);
    if (id == market.end() || level == market.end() || !id->is_number_integer() || !level->is_number_integer()) {
      continue;
    }
    offers.push_back({id->get<int>(), level->get<int>()});
  }
  return offers;
}

ScriptResult RefusedTrade(std::string_view attribute, std::string_view why = "INVALID") {
  return ScriptResult::Error(ApiError::Field(attribute, why));
}

// The stored pieces go out under player_EquipsData here, while AddEquipmentLists puts the worn
// ones under that key; the two replies are not interchangeable.
ScriptResult StoredPiecesReply(ScriptContext& context) {
  const ApiResult<std::vector<OwnedPiece>> pieces = ReadOwnedPieces(context.db(), context.playerId());
  if (!pieces) return ScriptResult::Error(pieces.error());
  return ScriptResult::Data(BackendJson{{doc_keys::player_EquipsData, StoredList(pieces.value())}});
}

ApiResult<int> EquipmentPlaces(ScriptContext& context, const std::vector<int>& start) {
  const ApiResult<std::vector<int>> levels = ReadImprovementLevels(context.server(), context.playerId(), start);
  if (!levels) return levels.error();
  const ApiResult<BackendJson> document = ReadPlayerDocument(context.server(), context.playerId());
  if (!document) return document.error();
  // Only the text "1" marks a supporter; an absent flag reads as empty and adds no places.
  const bool supporter = document.value().value(std::string(doc_keys::Supporter), std::string()) == "1";
  // A list of 22 levels or fewer has no entry at index 22, and the improvement then counts as
  // level 0.
  const int level =
      levels.value().size() > kEquipmentStorageImprovement ? levels.value()[kEquipmentStorageImprovement] : 0;
  return kBaseEquipmentPlaces + kPlacesPerLevel * level + (supporter ? kSupporterPlaces : 0);
}

ScriptResult BuyEquip(ScriptContext& context, const std::vector<MarketOffer>& offers, const std::vector<int>& start) {
  const auto& names = events::kBuyEquipAttributes;
  const std::optional<std::int32_t> id = context.Int(names[0].name);
  const std::optional<std::int32_t> level = context.Int(names[1].name);
  if (!id || !level) return context.AttributeError();
  // The level is limited to 1 to 5 before it is used to look up the trade terms below.
  if (*level < 1 || *level > kHighestMarketLevel) return RefusedTrade(names[1].name);
  bool offered = false;
  // Id and level must match within one offer: with offers (7, 2) and (9, 3), a request for (7, 3)
  // is refused, and the refusal names the id.
  for (const MarketOffer& offer : offers) offered = offered || (offer.idEquip == *id && offer.level == *level);
  if (!offered) return RefusedTrade(names[0].name);
  const ApiResult<std::vector<OwnedPiece>> owned = ReadOwnedPieces(context.db(), context.playerId());
  if (!owned) return ScriptResult::Error(owned.error());
  const ApiResult<int> places = EquipmentPlaces(context, start);
  if (!places) return ScriptResult::Error(places.error());
  // The game's own check lets a purchase through while one place is free.
  if (static_cast<int>(owned.value().size()) >= places.value()) return RefusedTrade(names[0].name, "FULL");
  // The days of use come from the shop rules for the level, not from the request.
  const ApiResult<std::string> stored =
      AddStoredPiece(context.server(), context.playerId(), *id, *level, shop_rules::EquipmentTradeAt(*level).days);
  if (!stored) return ScriptResult::Error(stored.error());
  return StoredPiecesReply(context);
}

ScriptResult SellEquip(ScriptContext& context) {
  const std::string_view name = events::kSellEquipAttributes[0].name;
  const std::optional<std::string> oid = context.Text(name);
  if (!oid) return context.AttributeError();
  // Only a piece of the caller's own storage: a worn one must be taken off first.
  if (!RemoveStoredPiece(context.db(), context.playerId(), *oid)) {
    // A false result can mean no such stored piece or a failed write; the database state decides
    // between the refusal and the storage error.
    if (context.db().failed()) return ScriptResult::Error(StorageError(context.db()));
    return RefusedTrade(name);
  }
  return StoredPiecesReply(context);
}

}  // namespace

void RegisterMarketScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handler shares these read-only lists through the pointers, so they outlive this call and
  // copying the handler does not copy them.
  auto offers = std::make_shared<const std::vector<MarketOffer>>(MarketOffers(config.season.market));
  auto start = std::make_shared<const std::vector<int>>(config.season.improvementStart);
  scripts.Register(events::BuyEquip,
                   [offers, start](ScriptContext& context) { return BuyEquip(context, *offers, *start); });
  scripts.Register(events::SellEquip, SellEquip);
}

}  // namespace tri
