/*
 * Serves the private threads between two players, the conversation list, and the reading and
 * deletion of room messages. The handlers check the request, refuse bad input with an error naming
 * the field, and leave the SQL to the chat store, whose errors they pass on. Sending stores the
 * message before the receiver's notice is queued, and opening a thread marks it read before
 * fetching it. No state is kept between requests; the handlers that depend on the privileged role
 * carry a copy of its name.
 */
#include "localbackend/scripts/social/chat_scripts.h"

#include <string>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/scripts/social/chat_store.h"
#include "localbackend/text_rules.h"
#include "protocol/chat_limits.h"
#include "protocol/document_keys.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

// A thread shows its newest messages, and the administrators' view the newest of all rooms.
constexpr int kPrivateThreadPage = 50;
constexpr int kAllRoomsPage = 50;
// The pushed message by which the receiver's game learns of a private message.
constexpr std::string_view kPrivateMessageCode = "privateMessage";

ScriptResult ChatRefused(std::string_view field, std::string_view code) {
  return ScriptResult::Error(ApiError::Field(field, code));
}

// Without the test for an empty name, a player whose role is empty would match an unset privileged
// role.
bool IsChatPrivileged(ScriptContext& context, const std::string& privileged_role) {
  return !privileged_role.empty() && context.server().PlayerRole(context.playerId()) == privileged_role;
}

// The other player of a private thread, named by his id: an existing player other than the
// caller. The refusal otherwise.
std::optional<ScriptResult> RefuseChatPartner(ScriptContext& context, std::string_view field,
                                              const std::string& partner) {
  // The tests on the text come first, so the player lookup runs only for a plausible id. The
  // length is counted in code points, so a letter of two bytes in UTF-8 counts once.
  if (partner.empty() || CodePointCount(partner) > kMaxNameLength || partner == context.playerId() ||
      !context.server().FindPlayer(partner)) {
    return ChatRefused(field, "INVALID");
  }
  return std::nullopt;
}

// Sends a private message to a single player. Nothing is stored until the text, the partner and
// the caller's chat limit have all been checked, in that order.
ScriptResult ChatToAll2(ScriptContext& context) {
  const std::string_view player_key = events::kChatToAll2Attributes[0].name;
  const std::string_view message_key = events::kChatToAll2Attributes[1].name;
  const std::optional<std::string> partner = context.Text(player_key);
  const std::optional<std::string> message = context.Text(message_key);
  if (!partner || !message) return context.AttributeError();
  if (message->empty()) return ChatRefused(message_key, "REQUIRED");
  if (CodePointCount(*message) > kMaxChatMessageLength) return ChatRefused(message_key, "TOO_LONG");
  if (auto refusal = RefuseChatPartner(context, player_key, *partner)) return *refusal;
  const ApiResult<bool> limited = context.server().ChatLimitReached(context.playerId());
  // A limit that could not be determined is passed on as an error of its own; only a limit that
  // was reached refuses the message as TOO_MANY.
  if (!limited) return ScriptResult::Error(limited.error());
  if (limited.value()) return ChatRefused(message_key, "TOO_MANY");

  const ApiResult<std::string> stored = StorePrivateMessage(context.server(), context.playerId(), *partner, *message);
  if (!stored) return ScriptResult::Error(stored.error());
  // Queued now, delivered once the message is committed.
  context.server().PushScriptMessage(*partner, kPrivateMessageCode, BackendJson{{"from", context.playerId()}});
  return ScriptResult::Data();
}

ScriptResult PrivateChats2(ScriptContext& context) {
  const std::string_view player_key = events::kPrivateChats2Attributes[0].name;
  const std::optional<std::string> partner = context.Text(player_key);
  if (!partner) return context.AttributeError();
  if (auto refusal = RefuseChatPartner(context, player_key, *partner)) return *refusal;
  // Marking comes before reading, so the reply already shows the partner's messages as read. The
  // caller's own messages keep their flag, which changes when the partner opens the thread.
  if (const ApiStatus marked = MarkPrivateThreadRead(context.db(), context.playerId(), *partner); !marked) {
    return ScriptResult::Error(marked.error());
  }
  // The messages arrive oldest first, and the reply keeps that order.
  const ApiResult<std::vector<PrivateMessage>> thread =
      ReadPrivateThread(context.db(), context.playerId(), *partner, kPrivateThreadPage);
  if (!thread) return ScriptResult::Error(thread.error());
  BackendJson list = BackendJson::array();
  for (const PrivateMessage& entry : thread.value()) {
    list.push_back({{doc_keys::who, entry.senderName},
                    {doc_keys::message, entry.message},
                    {doc_keys::when, entry.whenMs},
                    {doc_keys::read, entry.read}});
  }
  return ScriptResult::Data(BackendJson{{doc_keys::chatList, std::move(list)}});
}

// A layer of the partner's document as the game reads it; a player who never chose one wears
// the first of its kind.
std::string ChatPartnerLayer(const BackendJson& document, std::string_view layer) {
  if (document.is_object()) {
    const auto it = document.find(layer);
    if (it != document.end() && it->is_string()) return it->get<std::string>();
    // A number is handed over as text, so 7 becomes "7". Any other type falls through to the
    // default, as a missing key does.
    if (it != document.end() && it->is_number()) return it->dump();
  }
  // The default is the layer's own name followed by 0: a layer named "hat" would give "hat0".
  return std::string(layer) + "0";
}

// The partner's name, last activity and stored values come with the conversation rows, so the loop
// need not look up the partners one by one.
ScriptResult ListChat2(ScriptContext& context) {
  const ApiResult<std::vector<Conversation>> conversations = ReadConversations(context.db(), context.playerId());
  if (!conversations) return ScriptResult::Error(conversations.error());
  // Read once, so that all rows judge the online state against the same moment.
  const std::int64_t now = context.NowMillis();
  BackendJson list = BackendJson::array();
  for (const Conversation& conversation : conversations.value()) {
    BackendJson row{{doc_keys::displayName, conversation.displayName},
                    {doc_keys::friendId, conversation.partnerId},
                    {doc_keys::Online, IsOnlineAt(conversation.partnerSeenMs, now)},
                    {doc_keys::last, conversation.lastMs},
                    {doc_keys::open, conversation.open}};
    // A damaged document shows the first layers rather than failing the whole list.
    const BackendJson document = conversation.partnerValues.empty()
                                     ? BackendJson::object()
                                     : ParseStoredJson(context.server(), conversation.partnerValues);
    // With an empty object each layer takes its default, so a partner without stored values still
    // gets a complete row.
    for (const std::string_view layer : doc_keys::kAvatarLayers) row[layer] = ChatPartnerLayer(document, layer);
    list.push_back(std::move(row));
  }
  return ScriptResult::Data(BackendJson{{doc_keys::chatList, std::move(list)}});
}

ScriptResult AllChats(ScriptContext& context, const std::string& privileged_role) {
  // The role is tested before any message is read.
  if (!IsChatPrivileged(context, privileged_role)) return ScriptResult::Error(ApiError::Message("not allowed"));
  // The page size holds for all rooms together, not for each room.
  const ApiResult<std::vector<RoomMessage>> messages =
      NewestRoomMessages(context.db(), ChatRoomIds(context.db()), kAllRoomsPage);
  if (!messages) return ScriptResult::Error(messages.error());
  BackendJson list = BackendJson::array();
  for (const RoomMessage& entry : messages.value()) {
    // The room's id travels as parentId; DeleteMsg needs it together with the message's id.
    list.push_back({{doc_keys::who, entry.who},
                    {doc_keys::id, entry.messageId},
                    {doc_keys::parentId, entry.teamId},
                    {doc_keys::fromId, entry.fromId},
                    {doc_keys::message, entry.message}});
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Chats, std::move(list)}});
}

// A room's message goes by its sender while he may still write in the room, or by the
// privileged role in any room. A message that is gone already counts as deleted.
ScriptResult DeleteMsg(ScriptContext& context, const std::string& privileged_role) {
  const std::string_view id_key = events::kDeleteMsgAttributes[0].name;
  const std::string_view team_key = events::kDeleteMsgAttributes[1].name;
  const std::optional<std::string> message_id = context.Text(id_key);
  const std::optional<std::string> team_id = context.Text(team_key);
  if (!message_id || !team_id) return context.AttributeError();
  if (message_id->empty()) return ChatRefused(id_key, "REQUIRED");
  if (team_id->empty()) return ChatRefused(team_key, "REQUIRED");
  ServerApi& server = context.server();
  // The room must exist for the privileged role as well.
  if (!server.FindTeam(*team_id)) return ChatRefused(team_key, "INVALID");
  const bool privileged = IsChatPrivileged(context, privileged_role);
  // Both tests must hold. A player listed as a member who may no longer enter the room cannot
  // delete even his own messages, unless he is privileged.
  const bool member =
      server.IsTeamMember(*team_id, context.playerId()) && server.MayEnterTeam(*team_id, context.playerId());
  if (!privileged && !member) return ChatRefused(team_key, "NOT_MEMBER");
  const ApiResult<std::optional<std::string>> sender = RoomMessageSender(context.db(), *team_id, *message_id);
  if (!sender) return ScriptResult::Error(sender.error());
  // The lookup matches both ids, so an empty sender means this room has no such message. Repeating
  // a deletion therefore succeeds and changes nothing.
  if (!sender.value()) return ScriptResult::Data();
  // Membership alone covers only the caller's own messages. This test has to follow the lookup,
  // which supplies the sender.
  if (!privileged && *sender.value() != context.playerId()) return ChatRefused(id_key, "NOT_ALLOWED");
  if (const ApiStatus deleted = DeleteRoomMessage(context.db(), *team_id, *message_id); !deleted) {
    return ScriptResult::Error(deleted.error());
  }
  return ScriptResult::Data();
}

}  // namespace

void RegisterChatScripts(ScriptTable& scripts, const BackendConfig& config) {
  // Copied as text, so the two handlers that capture it do not depend on `config` after this
  // function returns.
  const std::string privileged = config.privilegedRole;
  scripts.Register(events::ChatToAll2, ChatToAll2);
  scripts.Register(events::PrivateChats2, PrivateChats2);
  scripts.Register(events::ListChat2, ListChat2);
  scripts.Register(events::AllChats, [privileged](ScriptContext& context) { return AllChats(context, privileged); });
  scripts.Register(events::DeleteMsg, [privileged](ScriptContext& context) { return DeleteMsg(context, privileged); });
}

}  // namespace tri
