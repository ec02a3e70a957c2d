#include "localbackend/scripts/social/mail_scripts.h"

#include <optional>
#include <string>
#include <vector>

#include "localbackend/scripts/social/mail_store.h"
#include "protocol/events/social.h"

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

// Where the delivered pieces join the player's stored equipment. The equipment store is not part
// of this backend yet, so a claim is refused before it settles anything: the mail stays
// claimable and no piece is lost.
bool StoreClaimedPieces(ScriptContext& /*context*/, const std::vector<MailPiece>& /*pieces*/) { return false; }

ScriptResult ClaimEquipment(ScriptContext& context) {
  const std::optional<std::string> id = MailIdOf(context);
  if (!id) return context.attributeFailed() ? context.AttributeError() : Refused();
  const std::optional<std::string> uid = context.Text(kUidKey);
  if (!uid) return context.AttributeError();
  std::vector<MailPiece> pieces;
  const MailChange settled = SettleEquipment(context.server(), context.playerId(), *id, *uid, pieces);
  if (settled != MailChange::Done) return ReplyTo(context, settled);
  if (!StoreClaimedPieces(context, pieces)) {
    return ScriptResult::Error(BackendJson{{"error", "the equipment cannot be stored yet"}});
  }
  BackendJson claimed = BackendJson::array();
  for (const MailPiece& piece : pieces) claimed.push_back({{"IDEquip", piece.idEquip}, {"Level", piece.level}});
  BackendJson reply = MailListReply(context.server(), context.playerId());
  reply[events::ClaimEquips.key] = std::move(claimed);
  return ScriptResult::Data(std::move(reply));
}

ScriptResult ClaimAll(ScriptContext& context) {
  if (!SettleAllRewards(context.server(), context.playerId())) return StoreFailed();
  return ListReply(context);
}

ScriptResult DeleteAll(ScriptContext& context) {
  if (!DeleteAllSettledMail(context.server(), context.playerId())) return StoreFailed();
  return ListReply(context);
}

}  // namespace

void RegisterMailScripts(ScriptTable& scripts) {
  scripts.Register(events::LoadMail2, ListReply);
  scripts.Register(events::ClaimMail2, ClaimMail);
  scripts.Register(events::DeleteMail2, DeleteMail);
  scripts.Register(events::ClaimEquips, ClaimEquipment);
  scripts.Register(events::ClaimAllMails, ClaimAll);
  scripts.Register(events::DeleteAllMail2, DeleteAll);
}

}  // namespace tri
