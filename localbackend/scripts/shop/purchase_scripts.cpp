/*
 * Answers the shop's purchase events. A pack request passes its checks in order: the attributes,
 * the product, then its visible catalogue row and limit. After that the counter is raised, the
 * contents are drawn and a mail carries them to the caller. A reported purchase takes another
 * path: its receipt is logged and the player values sent along are saved. The counters live in the
 * database, are added to the loaded player values by AddShopCounters and are emptied by a day-end
 * job, while the pack rules are copied from the configuration once, at registration.
 */
#include "localbackend/scripts/shop/purchase_scripts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shop/shop_store.h"
#include "localbackend/scripts/social/mail_store.h"
#include "platform/rules/shop_rules.h"
#include "protocol/document_keys.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

using shop_rules::Delivery;
using shop_rules::Product;

// The mails that deliver the packs: a reward mail of supplements, an equipment mail of pieces.
constexpr std::string_view kSupplementPackTemplate = "15";
constexpr std::string_view kEquipmentPackTemplate = "35";
// The reward type code of supplement 1; supplements 1 to 8 fill the prize slots in order.
constexpr int kFirstSupplementCode = 18;
// The key of a catalogue row that names its product.
constexpr std::string_view kProductKey = "IDItem";

// The counters AddShopCounters hands to the game; a product counted under another key stays in the
// database only.
constexpr std::array<std::string_view, 3> kCountersSent{doc_keys::psuple0, doc_keys::pequip0, doc_keys::pequip1};

ScriptResult RefusedPurchase(std::string_view attribute) {
  return ScriptResult::Error(ApiError::Field(attribute, "INVALID"));
}

// What the shop's packs need beyond the shared product table.
struct PurchaseRules {
  // The catalogue rows. VisibleRow searches them in order and skips entries that are not objects.
  BackendJson store;
  // When this is empty nobody is privileged, so hidden rows stay hidden from every caller.
  std::string privilegedRole;
  std::vector<int> supplementOdds[2];  // "info1" for pack "1", "info2" for the others
  // Entry 0 is pack "1", entry 1 is pack "2" and so on; each gives "pieces", "minLevel" and
  // "maxLevel".
  BackendJson equipmentPacks;
  // In the two level lists, index i belongs to the equipment id i + 1.
  std::vector<int> kinds, minLevels, maxLevels;
};

// A value that is no array gives an empty vector, which PackIt answers with supplement 1 alone. In
// an array, an entry that is not an integer counts as 0 instead of being dropped, so the later
// weights keep their supplements.
std::vector<int> SupplementOdds(const BackendJson& list) {
  std::vector<int> odds;
  if (!list.is_array()) return odds;
  for (const BackendJson& value : list) odds.push_back(value.is_number_integer() ? value.get<int>() : 0);
  // PackIt uses the drawn index directly on its eight counts, so a longer list must be cut; a
  // shorter one such as 50, 30 is filled up with six zeros.
  odds.resize(8, 0);
  return odds;
}

// The draws of a pack follow the backend's clock, as the club rosters' do, so that a run on a
// manual clock (a scripted game, a test) mails the same pack every time.
std::mt19937_64 PackDraws(ScriptContext& context) {
  return std::mt19937_64(static_cast<std::uint64_t>(context.NowMillis()));
}

// The catalogue row of `product` that the caller may see; nullptr when none lists it.
const BackendJson* VisibleRow(ScriptContext& context, const PurchaseRules& rules, const Product& product) {
  // The role is looked up once at most, and only if a hidden row of this product turns up.
  std::optional<bool> privileged;
  for (const BackendJson& row : rules.store) {
    if (!row.is_object() || row.value(std::string(kProductKey), std::string()) != product.id) continue;
    if (row.value("Hide", std::string()) == "1") {
      if (!privileged) {
        privileged =
            !rules.privilegedRole.empty() && context.server().PlayerRole(context.playerId()) == rules.privilegedRole;
      }
      // A hidden row is passed over rather than refused, so a later visible row of the same
      // product can still match.
      if (!*privileged) continue;
    }
    // The pointer leads into rules.store and is valid only as long as the rules are.
    return &row;
  }
  return nullptr;
}

// The row's limit and the counter: refused at the limit, otherwise one more purchase counted.
ApiStatus CountPurchase(ScriptContext& context, const BackendJson& row, const Product& product) {
  const ApiResult<std::map<std::string, int, std::less<>>> counters =
      ReadShopCounters(context.db(), context.playerId());
  if (!counters) return counters.error();
  const auto limit = row.find("Limit");
  const auto bought = counters.value().find(product.id);
  const int so_far = bought != counters.value().end() ? bought->second : 0;
  // A limit that is missing, not an integer or below 1 means no limit. With a limit of 3,
  // purchases at the counts 0, 1 and 2 pass, and the one at 3 is refused.
  if (limit != row.end() && limit->is_number_integer() && limit->get<std::int64_t>() >= 1 &&
      so_far >= limit->get<std::int64_t>()) {
    return ApiError::Field("Type", "LIMIT");
  }
  // Products without a limit are counted too, since the count is also what AddShopCounters
  // reports.
  if (!RaiseShopCounter(context.db(), context.playerId(), product.id)) return StorageError(context.db());
  return Done{};
}

// The catalogue's checks of a pack's product, and the purchase counted.
ApiStatus CheckAndCount(ScriptContext& context, const PurchaseRules& rules, const Product& product) {
  const BackendJson* row = VisibleRow(context, rules, product);
  // A hidden product gets the same answer as one the catalogue does not list.
  if (row == nullptr) return ApiError::Field("Type", "INVALID");
  return CountPurchase(context, *row, product);
}

// Addresses the mail to the caller, replacing any recipient it already had. An empty return from
// SendMail is treated as a failed write.
ScriptResult MailPack(ScriptContext& context, Mail mail, const std::vector<MailPiece>& pieces = {}) {
  mail.playerId = context.playerId();
  if (SendMail(context.server(), std::move(mail), pieces).empty())
    return ScriptResult::Error(StorageError(context.db()));
  return ScriptResult::Data();
}

// Wrong types and sizes are refused before CheckAndCount, so they use up nothing of the limit. The
// third attribute must be present, but its value is not used.
ScriptResult PackIt(ScriptContext& context, const PurchaseRules& rules) {
  const auto& names = events::kPackItAttributes;
  const std::optional<std::string> type = context.Text(names[0].name);
  const std::optional<std::int32_t> var = context.Int(names[1].name);
  if (!type || !var || !context.Text(names[2].name)) return context.AttributeError();
  const Product* pack = shop_rules::FindPack(Delivery::SupplementPack, *type);
  if (pack == nullptr) return RefusedPurchase(names[0].name);
  // The product fixes the size and the request only has to agree with it. From here on *var is the
  // number of supplements to draw.
  if (*var != pack->packSize) return RefusedPurchase(names[1].name);
  if (const ApiStatus checked = CheckAndCount(context, rules, *pack); !checked)
    return ScriptResult::Error(checked.error());

  // Each supplement of the pack is drawn on its own by the pack's percentages.
  const std::vector<int>& odds = rules.supplementOdds[*type == "1" ? 0 : 1];
  // counts[i] is the amount of supplement i + 1.
  std::array<std::int64_t, 8> counts{};
  if (std::ranges::any_of(odds, [](int p) { return p > 0; })) {
    // The distribution weighs each entry against the sum, so the odds need not add up to 100:
    // weights 3 and 1 give 75% and 25%.
    std::discrete_distribution<int> pick(odds.begin(), odds.end());
    std::mt19937_64 draws = PackDraws(context);
    for (int i = 0; i < *var; ++i) ++counts[static_cast<std::size_t>(pick(draws))];
  } else {
    // Without a positive weight there is nothing to draw by, so the whole pack becomes supplement
    // 1.
    counts[0] = *var;
  }
  Mail mail;
  mail.kind = "2";
  mail.templateId = std::string(kSupplementPackTemplate);
  mail.info = *type;
  // A supplement keeps its own slot even when others are empty: counts of 2, 0, 3 put code "18"
  // with amount "2" into prizes[0] and code "20" with amount "3" into prizes[2], leaving prizes[1]
  // untouched.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    mail.prizes[i] = {std::to_string(kFirstSupplementCode + static_cast<int>(i)), std::to_string(counts[i])};
  }
  return MailPack(context, std::move(mail));
}

// The pieces the catalogue view offers at `level`: an id whose range holds it, not unlisted.
std::vector<int> OfferedAt(const PurchaseRules& rules, int level) {
  std::vector<int> ids;
  // The shorter list bounds the loop, so an id lacking either end of its range is never offered.
  const std::size_t count = std::min(rules.minLevels.size(), rules.maxLevels.size());
  for (std::size_t i = 0; i < count; ++i) {
    const int id = static_cast<int>(i) + 1;
    if (std::ranges::find(shop_rules::kUnlistedEquipment, id) != shop_rules::kUnlistedEquipment.end()) continue;
    // Both ends belong to the range: a piece for levels 10 to 20 is offered at 10 and at 20, but
    // not at 21.
    if (level >= rules.minLevels[i] && level <= rules.maxLevels[i]) ids.push_back(id);
  }
  return ids;
}

// Follows the same path as PackIt, but the number of pieces and their levels come from the
// configured pack. The second attribute only has to be present.
ScriptResult EquipIt(ScriptContext& context, const PurchaseRules& rules) {
  const auto& names = events::kEquipItAttributes;
  const std::optional<std::string> type = context.Text(names[0].name);
  if (!type || !context.Text(names[1].name)) return context.AttributeError();
  const Product* pack = shop_rules::FindPack(Delivery::EquipmentPack, *type);
  if (pack == nullptr) return RefusedPurchase(names[0].name);
  // The ids FindPack accepts must be numbers, because std::stoi throws on other text. Pack "1"
  // reads entry 0; an id of "0" would wrap to a huge index and end in the range check below.
  const std::size_t index = static_cast<std::size_t>(std::stoi(*type) - 1);
  // Tested before CheckAndCount, so a pack the configuration lacks does not raise the counter.
  if (index >= rules.equipmentPacks.size()) {
    return ScriptResult::Error(BackendJson{{"error", "the configuration has no equipment pack " + *type}});
  }
  const BackendJson& shape = rules.equipmentPacks[index];
  const int pieces = shape.value("pieces", 0);
  const int low = shape.value("minLevel", 1);
  // The distribution needs low <= high, so a maximum that is missing or too small is lifted: a
  // minimum of 30 with a maximum of 10 gives level 30 only.
  const int high = std::max(low, shape.value("maxLevel", low));
  if (const ApiStatus checked = CheckAndCount(context, rules, *pack); !checked)
    return ScriptResult::Error(checked.error());

  std::mt19937_64 draws = PackDraws(context);
  std::vector<MailPiece> drawn;
  // Each piece takes its level first and then an id among those offered at that level. Changing
  // this order would change the pack that a given clock value yields.
  for (int i = 0; i < pieces; ++i) {
    const int level = std::uniform_int_distribution<int>(low, high)(draws);
    const std::vector<int> ids = OfferedAt(rules, level);
    // With an empty list, ids.size() - 1 below would wrap around and the draw would index past the
    // end.
    if (ids.empty()) {
      return ScriptResult::Error(
          BackendJson{{"error", "the catalogue offers no piece at level " + std::to_string(level)}});
    }
    const int id = ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(draws)];
    // The days depend on the drawn level alone, not on the id.
    drawn.push_back(MailPiece{id, level, shop_rules::EquipmentTradeAt(level).days});
  }
  Mail mail;
  mail.kind = "3";
  mail.templateId = std::string(kEquipmentPackTemplate);
  mail.info = *type;
  return MailPack(context, std::move(mail), drawn);
}

// Logs the purchase first, then passes the third attribute to SavePlayerValues, whose result is
// the answer. The type only has to name a known product; the catalogue row and its limit play no
// part in this handler.
ScriptResult SeeCandy3(ScriptContext& context, const BackendConfig& config) {
  const auto& names = events::kSeeCandy3Attributes;
  const std::optional<std::string> type = context.Text(names[0].name);
  const std::optional<std::string> receipt = context.Text(names[1].name);
  std::optional<std::string> dll = context.Text(names[2].name);
  if (!type || !receipt || !dll || !context.Text(names[3].name)) return context.AttributeError();
  if (shop_rules::FindProduct(*type) == nullptr) return RefusedPurchase(names[0].name);
  if (const ApiStatus logged = LogShopPurchase(context.server(), context.playerId(), *type, *receipt); !logged) {
    return ScriptResult::Error(logged.error());
  }
  return SavePlayerValues(context, std::move(*dll), config);
}

}  // namespace

ApiStatus AddShopCounters(ScriptContext& context, BackendJson& player) {
  const ApiResult<std::map<std::string, int, std::less<>>> counters =
      ReadShopCounters(context.db(), context.playerId());
  if (!counters) return counters.error();
  for (std::string_view key : kCountersSent) {
    const auto found = counters.value().find(key);
    // Written for each key, so a value already in `player` is replaced and a product without a row
    // becomes 0.
    player[key] = found != counters.value().end() ? found->second : 0;
  }
  return Done{};
}

void RegisterPurchaseScripts(ScriptTable& scripts, const BackendConfig& config) {
  // Both pack handlers hold this pointer, so the single copy of the rules lives as long as either
  // of them.
  auto rules = std::make_shared<PurchaseRules>();
  rules->store = config.season.store;
  rules->privilegedRole = config.privilegedRole;
  rules->supplementOdds[0] = SupplementOdds(config.season.info1);
  rules->supplementOdds[1] = SupplementOdds(config.season.info2);
  rules->equipmentPacks = config.season.equipmentPacks;
  rules->minLevels = config.season.equipmentMinLevels;
  rules->maxLevels = config.season.equipmentMaxLevels;
  scripts.Register(events::PackIt, [rules](ScriptContext& context) { return PackIt(context, *rules); });
  scripts.Register(events::EquipIt, [rules](ScriptContext& context) { return EquipIt(context, *rules); });
  // The handler uses this pointer in later requests, so it takes the configuration kept by the
  // table instead of the address of the parameter.
  const BackendConfig* shared = &scripts.KeepConfig(config);
  scripts.Register(events::SeeCandy3, [shared](ScriptContext& context) { return SeeCandy3(context, *shared); });
  // The counters are today's purchases: the growing prices and the limits start again each day.
  scripts.AddDayEndJob("shop purchase counters", [](ServerApi& server, const DayEnd&) -> ApiStatus {
    if (!ResetShopCounters(server.db())) return StorageError(server.db());
    return Done{};
  });
}

}  // namespace tri
