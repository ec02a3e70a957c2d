#include "localbackend/scripts/social/mail_scripts.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/home/supporter_scripts.h"
#include "localbackend/scripts/shared/improvement_levels.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shop/equipment_scripts.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "localbackend/scripts/social/mail_store.h"
#include "protocol/document_keys.h"
#include "protocol/events/social.h"
#include "protocol/storage_capacity.h"

namespace tri {
namespace {

constexpr std::string_view kMailIdKey = events::kMailAttributes[0].name;
constexpr std::string_view kUidKey = events::kClaimEquipsAttributes[1].name;

// A mail id is the store's own: 24 hexadecimal digits. Anything else names no mail.
bool IsMailId(std::string_view id) {
  if (id.size() != 24) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

ScriptResult Refused() { return ScriptResult::Error(ApiError::Field(kMailIdKey, "INVALID")); }
ScriptResult StoreFailed() { return ScriptResult::Error(BackendJson{{"error", "the mail could not be stored"}}); }

ScriptResult ListReply(ScriptContext& context) {
  return ScriptResult::Data(MailListReply(context.server(), context.playerId()));
}

// The id of the mail a request names, when it may name one.
std::optional<std::string> MailIdOf(ScriptContext& context) {
  std::optional<std::string> id = context.Text(kMailIdKey);
  if (!id || !IsMailId(*id)) return std::nullopt;
  return id;
}

ScriptResult ReplyTo(ScriptContext& context, MailChange change) {
  switch (change) {
    case MailChange::Done:
      return ListReply(context);
    case MailChange::Refused:
      return Refused();
    case MailChange::Failed:
      break;
  }
  return StoreFailed();
}

// A notice is opened (as often as the player likes); a claimable reward is settled once.
ScriptResult ClaimMail(ScriptContext& context) {
  const std::optional<std::string> id = MailIdOf(context);
  if (!id) return context.attributeFailed() ? context.AttributeError() : Refused();
  const MailChange opened = OpenNotice(context.server(), context.playerId(), *id);
  if (opened != MailChange::Refused) return ReplyTo(context, opened);
  return ReplyTo(context, SettleReward(context.server(), context.playerId(), *id));
}

ScriptResult DeleteMail(ScriptContext& context) {
  const std::optional<std::string> id = MailIdOf(context);
  if (!id) return context.attributeFailed() ? context.AttributeError() : Refused();
  return ReplyTo(context, DeleteSettledMail(context.server(), context.playerId(), *id));
}

// Whether the player has room for one more piece: the game lets a claim through while any place
// is free, and a claim that fills it and more still delivers every piece of its mail.
ApiResult<bool> HasEquipmentRoom(ScriptContext& context, const std::vector<int>& start_levels) {
  const ApiResult<std::vector<OwnedPiece>> owned = ReadOwnedPieces(context.db(), context.playerId());
  if (!owned) return owned.error();
  const ApiResult<std::vector<int>> levels = ReadImprovementLevels(context.server(), context.playerId(), start_levels);
  if (!levels) return levels.error();
  const ApiResult<BackendJson> document = ReadPlayerDocument(context.server(), context.playerId());
  if (!document) return document.error();
  const UtcTime now{std::chrono::milliseconds{context.NowMillis()}};
  const std::vector<int>& level = levels.value();
  const int storage_level = kEquipmentStorageImprovement < level.size() ? level[kEquipmentStorageImprovement] : 0;
  const int capacity = EquipmentStorageCapacity(storage_level, IsSupporterAt(document.value(), now));
  return static_cast<int>(owned.value().size()) < capacity;
}

// The delivered pieces join the player's storage, each with the days of use its mail recorded.
ApiStatus StoreClaimedPieces(ScriptContext& context, const std::vector<MailPiece>& pieces) {
  for (const MailPiece& piece : pieces) {
    const ApiResult<std::string> stored =
        AddStoredPiece(context.server(), context.playerId(), static_cast<int>(piece.idEquip),
                       static_cast<int>(piece.level), static_cast<int>(piece.days));
    if (!stored) return stored.error();
  }
  return Done{};
}

// The mail's pieces are delivered once: the mail is settled in one conditional update before any
// piece is stored, and a refusal or failure after it undoes the request whole, so the mail stays
// claimable and no piece is lost or doubled.
ScriptResult ClaimEquipment(ScriptContext& context, const std::vector<int>& start_levels) {
  const std::optional<std::string> id = MailIdOf(context);
  if (!id) return context.attributeFailed() ? context.AttributeError() : Refused();
  const std::optional<std::string> uid = context.Text(kUidKey);
  if (!uid) return context.AttributeError();
  const ApiResult<bool> room = HasEquipmentRoom(context, start_levels);
  if (!room) return ScriptResult::Error(room.error());
  if (!room.value()) return ScriptResult::Error(ApiError::Field(kMailIdKey, "STORAGE_FULL"));
  std::vector<MailPiece> pieces;
  const MailChange settled = SettleEquipment(context.server(), context.playerId(), *id, *uid, pieces);
  if (settled != MailChange::Done) return ReplyTo(context, settled);
  if (const ApiStatus stored = StoreClaimedPieces(context, pieces); !stored) return ScriptResult::Error(stored.error());
  BackendJson claimed = BackendJson::array();
  for (const MailPiece& piece : pieces) {
    claimed.push_back({{doc_keys::IDEquip, piece.idEquip}, {doc_keys::Level, piece.level}});
  }
  BackendJson reply = MailListReply(context.server(), context.playerId());
  reply[events::ClaimEquips.key] = std::move(claimed);
  if (const ApiStatus lists = AddEquipmentLists(context, reply); !lists) return ScriptResult::Error(lists.error());
  return ScriptResult::Data(std::move(reply));
}

// The reply names the rewards this request settled ("Claimed"), so that the game grants only
// those: a mail its list still shows as claimable but another device settled is not among them.
ScriptResult ClaimAll(ScriptContext& context) {
  const std::optional<std::vector<Mail>> settled = SettleAllRewards(context.server(), context.playerId());
  if (!settled) return StoreFailed();
  BackendJson claimed = BackendJson::array();
  for (const Mail& mail : *settled) claimed.push_back(mail.mailId);
  BackendJson reply = MailListReply(context.server(), context.playerId());
  reply[doc_keys::Claimed] = std::move(claimed);
  return ScriptResult::Data(std::move(reply));
}

ScriptResult DeleteAll(ScriptContext& context) {
  if (!DeleteAllSettledMail(context.server(), context.playerId())) return StoreFailed();
  return ListReply(context);
}

}  // namespace

void RegisterMailScripts(ScriptTable& scripts, const BackendConfig& config) {
  scripts.Register(events::LoadMail2, ListReply);
  scripts.Register(events::ClaimMail2, ClaimMail);
  scripts.Register(events::DeleteMail2, DeleteMail);
  auto start_levels = std::make_shared<const std::vector<int>>(config.season.improvementStart);
  scripts.Register(events::ClaimEquips,
                   [start_levels](ScriptContext& context) { return ClaimEquipment(context, *start_levels); });
  scripts.Register(events::ClaimAllMails, ClaimAll);
  scripts.Register(events::DeleteAllMail2, DeleteAll);
}

}  // namespace tri
