#include "localbackend/scripts/shop/equipment_scripts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "protocol/document_keys.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

// The kind each slot takes: one slot each for kinds 1 to 3, two for the accessories (kind 4).
constexpr int kSlotKinds[kEquipSlots] = {1, 2, 3, 4, 4};
constexpr int kSharedKind = 4;

BackendJson PieceJson(const OwnedPiece& piece, bool worn) {
  BackendJson json{{doc_keys::IDEquip, piece.idEquip},
                   {doc_keys::Level, piece.level},
                   {doc_keys::Time, piece.daysLeft},
                   {doc_keys::_id, {{doc_keys::oid, piece.oid}}}};
  if (worn) json[doc_keys::Use] = piece.slot;
  return json;
}

// The catalogue kind of a piece; 0 for an id the catalogue does not hold.
int KindOf(const std::vector<int>& kinds, int id_equip) {
  if (id_equip < 1 || static_cast<std::size_t>(id_equip) > kinds.size()) return 0;
  return kinds[static_cast<std::size_t>(id_equip - 1)];
}

const OwnedPiece* FindPiece(const std::vector<OwnedPiece>& pieces, const std::string& oid) {
  const auto found = std::ranges::find(pieces, oid, &OwnedPiece::oid);
  return found != pieces.end() ? &*found : nullptr;
}

ScriptResult Refused(std::string_view attribute) { return ScriptResult::Error(ApiError::Field(attribute, "INVALID")); }

ScriptResult LoadEquips(ScriptContext& context) {
  const ApiResult<std::vector<OwnedPiece>> pieces = ReadOwnedPieces(context.db(), context.playerId());
  if (!pieces) return ScriptResult::Error(pieces.error());
  return ScriptResult::Data(BackendJson{{doc_keys::Equips, StoredList(pieces.value())}});
}

ScriptResult ChangeEquip(ScriptContext& context, const std::vector<int>& kinds) {
  const auto& names = events::kChangeEquipAttributes;
  const std::optional<std::int32_t> slot = context.Int(names[0].name);
  const std::optional<std::string> prev = context.Text(names[1].name);
  const std::optional<std::string> next = context.Text(names[2].name);
  if (!slot || !prev || !next) return context.AttributeError();
  if (*slot < 1 || *slot > kEquipSlots) return Refused(names[0].name);
  const ApiResult<std::vector<OwnedPiece>> read = ReadOwnedPieces(context.db(), context.playerId());
  if (!read) return ScriptResult::Error(read.error());
  const std::vector<OwnedPiece>& pieces = read.value();
  const int kind = kSlotKinds[*slot - 1];

  // "Prev" names what the slot wears now, so that a change made on another device in between
  // is not undone by a stale screen.
  const auto worn_here = std::ranges::find(pieces, *slot, &OwnedPiece::slot);
  const std::string worn_oid = worn_here != pieces.end() ? worn_here->oid : std::string();
  if (*prev != worn_oid) return Refused(names[1].name);

  const OwnedPiece* chosen = next->empty() ? nullptr : FindPiece(pieces, *next);
  if (!next->empty()) {
    if (chosen == nullptr || chosen->slot != kStorageSlot || KindOf(kinds, chosen->idEquip) != kind) {
      return Refused(names[2].name);
    }
    // One accessory cannot be worn twice: the other accessory slot must wear another one.
    if (kind == kSharedKind) {
      const int other = *slot == 4 ? 5 : 4;
      const auto there = std::ranges::find(pieces, other, &OwnedPiece::slot);
      if (there != pieces.end() && there->idEquip == chosen->idEquip) return Refused(names[2].name);
    }
  }
  if (!worn_oid.empty() && !MovePiece(context.db(), context.playerId(), worn_oid, kStorageSlot)) {
    return ScriptResult::Error(StorageError(context.db()));
  }
  if (chosen != nullptr && !MovePiece(context.db(), context.playerId(), chosen->oid, *slot)) {
    return ScriptResult::Error(StorageError(context.db()));
  }
  BackendJson data = BackendJson::object();
  if (const ApiStatus lists = AddEquipmentLists(context, data); !lists) return ScriptResult::Error(lists.error());
  return ScriptResult::Data(std::move(data));
}

}  // namespace

BackendJson StoredList(const std::vector<OwnedPiece>& pieces) {
  BackendJson list = BackendJson::array();
  for (const OwnedPiece& piece : pieces) {
    if (piece.slot == kStorageSlot) list.push_back(PieceJson(piece, false));
  }
  return list;
}

ApiStatus AddEquipmentLists(ScriptContext& context, BackendJson& data) {
  const ApiResult<std::vector<OwnedPiece>> pieces = ReadOwnedPieces(context.db(), context.playerId());
  if (!pieces) return pieces.error();
  BackendJson worn = BackendJson::array();
  for (const OwnedPiece& piece : pieces.value()) {
    if (piece.slot != kStorageSlot) worn.push_back(PieceJson(piece, true));
  }
  data[doc_keys::player_EquipsData] = std::move(worn);
  data[doc_keys::EquipsData] = StoredList(pieces.value());
  return Done{};
}

void RegisterEquipmentScripts(ScriptTable& scripts, const BackendConfig& config) {
  scripts.Register(events::LoadEquips, LoadEquips);
  auto kinds = std::make_shared<const std::vector<int>>(config.season.equipmentKinds);
  scripts.Register(events::ChangeEquip, [kinds](ScriptContext& context) { return ChangeEquip(context, *kinds); });
  // A piece lasts its days of use: each day's end takes one, and a piece with none left is gone
  // (it is not kept at 0, since nothing could be done with it).
  scripts.AddDayEndJob("equipment days of use", [](ServerApi& server, const DayEnd& days) -> ApiStatus {
    if (!AgePieces(server.db(), days.lastDay - days.firstDay + 1)) return StorageError(server.db());
    return Done{};
  });
}

}  // namespace tri
