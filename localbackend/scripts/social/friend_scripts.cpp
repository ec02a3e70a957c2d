#include "localbackend/scripts/social/friend_scripts.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/scripts/social/friend_store.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/server_calendar.h"
#include "platform/engine/debug_log.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

// The lists of "getPlayerFriends" by its "status".
constexpr std::string_view kFriendsStatus = "3";
constexpr std::string_view kReceivedStatus = "1";
constexpr std::string_view kRejectedStatus = "2";

// The mails of this family: the notices of a request and of its acceptance, and the energy gift,
// a reward of the energy's reward type.
constexpr std::string_view kNoticeKind = "1";
constexpr std::string_view kRewardKind = "2";
constexpr std::string_view kFriendRequestTemplate = "1";
constexpr std::string_view kFriendAcceptedTemplate = "2";
constexpr std::string_view kEnergyGiftTemplate = "3";
constexpr std::string_view kEnergyRewardType = "1";

// The pushes by which the game shows its friends badges.
constexpr std::string_view kFriendRequestPush = "friendRequestMessage";
constexpr std::string_view kFriendAcceptedPush = "friendAcceptedMessage";

// The outcomes of an accept that made no friendship, in its successful reply.
constexpr std::string_view kFriendsFull = "FriendsFull";
constexpr std::string_view kFriendsFullOther = "FriendsFullOther";
constexpr std::string_view kRequestGone = "RequestGone";

struct FriendSetup {
  FriendRules rules;
  std::string blockedRole;
};

ScriptResult Failed(const ApiError& error) { return ScriptResult::Error(error); }

// Whether the account may take part in friendships: it exists, no device move retired it, and
// the configuration does not block it.
ApiResult<bool> IsReachablePlayer(ScriptContext& context, const FriendSetup& setup, std::string_view player_id) {
  if (!context.server().FindPlayer(player_id)) return false;
  if (!setup.blockedRole.empty() && context.server().PlayerRole(player_id) == setup.blockedRole) return false;
  const ApiResult<bool> retired = IsRetiredAccount(context.db(), player_id);
  if (!retired) return retired.error();
  return !retired.value();
}

std::string DisplayNameOf(ScriptContext& context, std::string_view player_id) {
  const std::optional<PlayerAccount> account = context.server().FindPlayer(player_id);
  return account ? account->displayName : std::string();
}

// A notice to `to` naming `from` by his display name.
ApiStatus SendFriendNotice(ScriptContext& context, std::string_view to, std::string_view from,
                           std::string_view template_id, std::string_view push_code) {
  Mail mail;
  mail.playerId = std::string(to);
  mail.templateId = std::string(template_id);
  mail.kind = std::string(kNoticeKind);
  mail.fromId = DisplayNameOf(context, from);
  if (SendMail(context.server(), std::move(mail)).empty()) return StorageError(context.db());
  context.server().PushScriptMessage(to, push_code, BackendJson::object());
  return Done{};
}

// One row of a friends list: what the list shows of the other player, and the gifts between the
// two ("Energy": the caller gifted him today; "Yest": he gifted the caller the game day before).
ApiResult<std::optional<BackendJson>> FriendRow(ScriptContext& context, const FriendListEntry& entry, bool gifted_today,
                                                bool gifted_caller_yesterday) {
  const auto summary = ReadPlayerSummary(context.server(), entry.playerId);
  if (!summary) return summary.error();
  if (!summary.value()) return std::optional<BackendJson>();
  const PlayerSummary& player = *summary.value();
  BackendJson row{{doc_keys::displayName, player.displayName},
                  {doc_keys::friendId, player.playerId},
                  {doc_keys::Lvl, player.level},
                  {doc_keys::Online, IsOnlineAt(player.lastSeenMs, context.NowMillis())},
                  {doc_keys::LastSeen, player.lastSeenMs}};
  const ApiResult<BackendJson> document = ReadPlayerDocument(context.server(), entry.playerId);
  // A damaged document shows the row without its avatar: the game draws its default layers.
  if (document) {
    for (const std::string_view layer : doc_keys::kAvatarLayers) {
      const auto value = document->find(layer);
      if (value != document->end() && value->is_string()) row[layer] = *value;
    }
  }
  row[doc_keys::requestid] = entry.requestId;
  row[doc_keys::Energy] = gifted_today ? "1" : "0";
  row[doc_keys::Yest] = gifted_caller_yesterday ? "1" : "0";
  return std::optional<BackendJson>(std::move(row));
}

ScriptResult PlayerFriends(ScriptContext& context, const FriendSetup& setup) {
  const std::optional<std::string> status = context.Text(events::kPlayerFriendsAttributes[0].name);
  if (!status) return context.AttributeError();
  const int limit = setup.rules.maxFriends;
  ApiResult<std::vector<FriendListEntry>> entries = std::vector<FriendListEntry>();
  if (*status == kFriendsStatus) {
    entries = ListFriends(context.db(), context.playerId(), limit);
  } else if (*status == kReceivedStatus) {
    entries = ListReceivedRequests(context.db(), context.playerId(), kRequestPending, limit);
  } else if (*status == kRejectedStatus) {
    entries = ListReceivedRequests(context.db(), context.playerId(), kRequestRejected, limit);
  }
  // Any other status names no list: it is answered with an empty one, which the game shows as such.
  if (!entries) return Failed(entries.error());
  const std::int64_t today = GameDayAt(context.NowMillis());
  const auto sent = GiftsSentOn(context.db(), context.playerId(), today);
  if (!sent) return Failed(sent.error());
  const auto received = GiftsReceivedOn(context.db(), context.playerId(), today - 1);
  if (!received) return Failed(received.error());
  BackendJson list = BackendJson::array();
  for (const FriendListEntry& entry : entries.value()) {
    const auto row = FriendRow(context, entry, sent->contains(entry.playerId), received->contains(entry.playerId));
    if (!row) return Failed(row.error());
    if (row.value()) list.push_back(std::move(*row.value()));
  }
  return ScriptResult::Data(BackendJson{{doc_keys::friendsList, std::move(list)}});
}

// A request to oneself, to a player who cannot take part, or between two players who are friends
// or have a request between them already changes nothing, and is answered as a success.
ScriptResult RequestFriend(ScriptContext& context, const FriendSetup& setup) {
  const std::optional<std::string> target = context.Text(events::kFriendRequestAttributes[0].name);
  const std::optional<std::string> message = context.Text(events::kFriendRequestAttributes[1].name);
  if (!target || !message) return context.AttributeError();
  const std::string& caller = context.playerId();
  if (*target == caller) return ScriptResult::Data();
  for (const std::string* player : {&*target, &caller}) {
    const ApiResult<bool> reachable = IsReachablePlayer(context, setup, *player);
    if (!reachable) return Failed(reachable.error());
    if (!reachable.value()) return ScriptResult::Data();
  }
  const ApiResult<FriendLink> link = ReadFriendLink(context.db(), caller, *target);
  if (!link) return Failed(link.error());
  if (link->any()) return ScriptResult::Data();
  const std::string request_id = context.server().NewId();
  if (request_id.empty()) return ScriptResult::Message("no request id could be made");
  const ApiResult<bool> stored = AddFriendRequest(context.db(), request_id, caller, *target, context.NowMillis());
  if (!stored) return Failed(stored.error());
  if (!stored.value()) return ScriptResult::Data();
  if (const ApiStatus sent = SendFriendNotice(context, *target, caller, kFriendRequestTemplate, kFriendRequestPush);
      !sent) {
    return Failed(sent.error());
  }
  return ScriptResult::Data();
}

ScriptResult Outcome(std::string_view error_code) {
  return ScriptResult::Data(BackendJson{{doc_keys::errorCode, error_code}});
}

// A pending request to the caller becomes the friendship, both in this request's transaction:
// of two accepts of one request only the first moves it, and the second finds the friendship
// made and answers as the first did. A request that is not the caller's to accept, or is no
// longer pending, changes nothing.
ScriptResult AcceptFriend(ScriptContext& context, const FriendSetup& setup) {
  const std::optional<std::string> id = context.Text(events::kFriendRequestIdAttributes[0].name);
  if (!id) return context.AttributeError();
  const std::string& caller = context.playerId();
  const auto request = ReadFriendRequest(context.db(), *id);
  if (!request) return Failed(request.error());
  if (!request.value() || request.value()->toId != caller) return Outcome(kRequestGone);
  const FriendRequestRow& found = *request.value();
  if (found.state == kRequestAccepted) return ScriptResult::Data();
  if (found.state != kRequestPending) return Outcome(kRequestGone);
  const ApiResult<bool> reachable = IsReachablePlayer(context, setup, found.fromId);
  if (!reachable) return Failed(reachable.error());
  if (!reachable.value()) return Outcome(kRequestGone);
  for (const auto& [player, full] : {std::pair{&caller, kFriendsFull}, std::pair{&found.fromId, kFriendsFullOther}}) {
    const ApiResult<std::int64_t> count = CountFriends(context.db(), *player);
    if (!count) return Failed(count.error());
    if (count.value() >= setup.rules.maxFriends) return Outcome(full);
  }
  const ApiResult<bool> moved = MoveFriendRequest(context.db(), *id, caller, kRequestPending, kRequestAccepted);
  if (!moved) return Failed(moved.error());
  if (!moved.value()) return Outcome(kRequestGone);
  if (const ApiStatus added = AddFriendship(context.db(), caller, found.fromId, context.NowMillis()); !added) {
    return Failed(added.error());
  }
  if (const ApiStatus sent =
          SendFriendNotice(context, found.fromId, caller, kFriendAcceptedTemplate, kFriendAcceptedPush);
      !sent) {
    return Failed(sent.error());
  }
  return ScriptResult::Data();
}

// Declining moves a pending request to the rejected ones, and withdrawing the rejection moves it
// back; only the receiver's own requests move, and anything else changes nothing.
ScriptResult MoveRequest(ScriptContext& context, std::string_view from, std::string_view to) {
  const std::optional<std::string> id = context.Text(events::kFriendRequestIdAttributes[0].name);
  if (!id) return context.AttributeError();
  const ApiResult<bool> moved = MoveFriendRequest(context.db(), *id, context.playerId(), from, to);
  if (!moved) return Failed(moved.error());
  return ScriptResult::Data();
}

ScriptResult EndFriendship(ScriptContext& context) {
  const std::optional<std::string> other = context.Text(events::kDeleteFriendAttributes[0].name);
  if (!other) return context.AttributeError();
  const ApiResult<bool> removed = RemoveFriendship(context.db(), context.playerId(), *other);
  if (!removed) return Failed(removed.error());
  return ScriptResult::Data();
}

// One gift a friend and game day: each friend not gifted yet today gets the gift's mail, and a
// repeat (from any connection) finds the day's gifts made and sends nothing again. The day's
// sending is marked used in the caller's values.
ScriptResult GiftEnergyToAll(ScriptContext& context, const FriendSetup& setup) {
  const std::string& caller = context.playerId();
  const auto friends = ListFriends(context.db(), caller, std::numeric_limits<int>::max());
  if (!friends) return Failed(friends.error());
  const std::int64_t today = GameDayAt(context.NowMillis());
  const std::string sender_name = DisplayNameOf(context, caller);
  for (const FriendListEntry& entry : friends.value()) {
    const ApiResult<bool> gifted = AddEnergyGift(context.db(), caller, entry.playerId, today);
    if (!gifted) return Failed(gifted.error());
    if (!gifted.value()) continue;
    Mail mail;
    mail.playerId = entry.playerId;
    mail.templateId = std::string(kEnergyGiftTemplate);
    mail.kind = std::string(kRewardKind);
    mail.fromId = sender_name;
    mail.prizes[0] = {std::string(kEnergyRewardType), ToText(setup.rules.energyGift)};
    if (SendMail(context.server(), std::move(mail)).empty()) return Failed(StorageError(context.db()));
  }
  const auto marked = UpdatePlayerDocument(context.server(), caller, [](BackendJson& values) -> ApiStatus {
    values[doc_keys::F2Energy] = 0;
    return Done{};
  });
  if (!marked) return Failed(marked.error());
  return ScriptResult::Data();
}

// Every energy gift waiting in the mailbox is settled at once; the reply is the energy they held,
// which the game adds to the player's. A gift whose amount is no number holds none.
ScriptResult CollectEnergyGifts(ScriptContext& context) {
  const std::optional<std::vector<Mail>> settled =
      SettleAllRewards(context.server(), context.playerId(), kEnergyGiftTemplate);
  if (!settled) return Failed(StorageError(context.db()));
  std::int64_t energy = 0;
  for (const Mail& mail : *settled) {
    for (const MailPrize& prize : mail.prizes) {
      if (prize.type != kEnergyRewardType) continue;
      const std::optional<std::int64_t> amount = TryParseLong(prize.amount);
      if (!amount || *amount < 0) {
        Log("energy gift " + mail.mailId + " holds the amount \"" + prize.amount + "\", counted as 0");
        continue;
      }
      energy += *amount;
    }
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Energy, energy}});
}

}  // namespace

ApiStatus AddFriendCardKeys(ScriptContext& context, std::string_view shown, BackendJson& card) {
  FriendLink link;
  if (shown != context.playerId()) {
    const ApiResult<FriendLink> read = ReadFriendLink(context.db(), context.playerId(), shown);
    if (!read) return read.error();
    link = read.value();
  }
  card[doc_keys::AreFriends] = link.friends;
  card[doc_keys::WaitingFriends] = link.pending;
  card[doc_keys::DeclineFriends] = link.rejected;
  return Done{};
}

void RegisterFriendScripts(ScriptTable& scripts, const BackendConfig& config) {
  auto setup = std::make_shared<const FriendSetup>(FriendSetup{config.friends, config.blockedRole});
  scripts.Register(events::GetPlayerFriends,
                   [setup](ScriptContext& context) { return PlayerFriends(context, *setup); });
  scripts.Register(events::FriendRequest, [setup](ScriptContext& context) { return RequestFriend(context, *setup); });
  scripts.Register(events::AcceptFriendRequest,
                   [setup](ScriptContext& context) { return AcceptFriend(context, *setup); });
  scripts.Register(events::DeclineFriendRequest,
                   [](ScriptContext& context) { return MoveRequest(context, kRequestPending, kRequestRejected); });
  scripts.Register(events::NoDeclineFriendRequest,
                   [](ScriptContext& context) { return MoveRequest(context, kRequestRejected, kRequestPending); });
  scripts.Register(events::DeleteFriend, EndFriendship);
  scripts.Register(events::Energy4all, [setup](ScriptContext& context) { return GiftEnergyToAll(context, *setup); });
  scripts.Register(events::ClaimAllMail2, CollectEnergyGifts);
  // The gifts of a day are read on that day and the next ("Yest"); older ones are dropped.
  scripts.AddDayEndJob("energy gifts", [](ServerApi& server, const DayEnd& days) {
    return DropEnergyGiftsBefore(server.db(), days.lastDay);
  });
}

}  // namespace tri
