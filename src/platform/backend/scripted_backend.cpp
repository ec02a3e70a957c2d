/*
 * Answers backend calls from replies prepared in advance, without a transport. Replies wait in one
 * queue per key: the method name for a typed call, the event key for an event. A call is recorded
 * and takes the oldest entry of its queue, or a fallback chosen by unscripted_ when there is none.
 * The reply then passes through the pending table, the wire parser and the engine's queue as in
 * ProtocolClient, so handlers run later and time-outs still apply. A reply must be queued before
 * the call it is meant for.
 */
#include "platform/backend/scripted_backend.h"

#include <algorithm>
#include <utility>

#include "platform/backend/protocol_client.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// The first attribute with the name decides. If it holds another type the result is no value, with
// no conversion and no look at later duplicates: a 64-bit attribute is not found by Int, even when
// its number is small.
template <typename T>
std::optional<T> AttributeOf(const std::vector<BackendEvent::Attribute>& attributes, std::string_view name) {
  for (const auto& attribute : attributes) {
    if (attribute.name != name) continue;
    if (const T* value = std::get_if<T>(&attribute.value)) return *value;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// --- RecordedRequest ------------------------------------------------------------------------

std::optional<std::string> RecordedRequest::Text(std::string_view name) const {
  return AttributeOf<std::string>(attributes, name);
}

std::optional<std::int32_t> RecordedRequest::Int(std::string_view name) const {
  return AttributeOf<std::int32_t>(attributes, name);
}

std::optional<std::int64_t> RecordedRequest::Long(std::string_view name) const {
  return AttributeOf<std::int64_t>(attributes, name);
}

// Names come in the order of the attributes, with duplicates kept.
std::vector<std::string> RecordedRequest::AttributeNames() const {
  std::vector<std::string> names;
  for (const auto& attribute : attributes) names.push_back(attribute.name);
  return names;
}

// --- ScriptedBackend ------------------------------------------------------------------------

ScriptedBackend::ScriptedBackend(Engine& engine, std::string operating_system_name, std::string device_id)
    : engine_(engine),
      operating_system_name_(std::move(operating_system_name)),
      device_id_(std::move(device_id)),
      pending_(std::make_shared<PendingRequests>(engine)),
      self_(std::make_shared<ScriptedBackend*>(this)) {}

// Requests still open are dropped without a handler call, and pushes still in the engine's queue
// find their weak reference expired.
ScriptedBackend::~ScriptedBackend() = default;

void ScriptedBackend::SetDevice(std::string operating_system_name, std::string device_id) {
  operating_system_name_ = std::move(operating_system_name);
  device_id_ = std::move(device_id);
}

// Each entry serves one request, in the order queued. The key is not checked against the known
// calls, so an entry under a misspelt key is never used and stays in the QueuedReplies count.
void ScriptedBackend::Queue(std::string_view key, Scripted reply) {
  queued_[std::string(key)].push_back(std::move(reply));
}

void ScriptedBackend::Reply(std::string_view key, Json script_data) {
  // The JSON library turns a braced list of pairs that start with a string into an object, so this
  // builds {"scriptData": ...}.
  Queue(key, Json{{"scriptData", std::move(script_data)}});
}

void ScriptedBackend::ReplyError(std::string_view key, Json errors) { Queue(key, Json{{"error", std::move(errors)}}); }

// The empty entry takes its turn like a reply. The request that draws it stays open until its
// deadline passes and then gets the time-out error.
void ScriptedBackend::NeverReply(std::string_view key) { Queue(key, std::nullopt); }

// The document is queued without a wrapper, so the caller supplies the top-level fields, such as
// "scriptData" or "error".
void ScriptedBackend::ReplyDocument(std::string_view key, Json reply) { Queue(key, std::move(reply)); }

void ScriptedBackend::ReplyAuthenticate(std::string user_id, std::string display_name, bool new_player,
                                        Json script_data) {
  // The key must match the name that Authenticate passes to Call, or the entry is never found. The
  // user's fields stand at the top level, beside the script data and not inside it.
  Queue("Authenticate", Json{{"userId", std::move(user_id)},
                             {"displayName", std::move(display_name)},
                             {"newPlayer", new_player},
                             {"scriptData", std::move(script_data)}});
}

void ScriptedBackend::ReplyRegister(std::string user_id, std::string display_name, bool new_player, Json script_data) {
  // The document has the same fields as the one for Authenticate but waits in its own queue, so
  // neither call can use up the other's reply.
  Queue("Register", Json{{"userId", std::move(user_id)},
                         {"displayName", std::move(display_name)},
                         {"newPlayer", new_player},
                         {"scriptData", std::move(script_data)}});
}

void ScriptedBackend::ReplyAccountDetails(std::string user_id, std::string display_name) {
  Queue("AccountDetails", Json{{"userId", std::move(user_id)}, {"displayName", std::move(display_name)}});
}

void ScriptedBackend::ReplyLeaderboardPage(std::vector<Json> entries) {
  // Starting from an array matters for an empty list: it is sent as [], where a default JSON value
  // would be sent as null.
  Json data = Json::array();
  for (auto& entry : entries) data.push_back(std::move(entry));
  Queue("LeaderboardPage", Json{{"data", std::move(data)}});
}

void ScriptedBackend::ReplyLeaderboardEntries(Json entries_by_short_code) {
  // The argument becomes the value of "entries" as it is; its shape is not checked here.
  Queue("LeaderboardEntries", Json{{"entries", std::move(entries_by_short_code)}});
}

// The caller names the key because CreateTeam and JoinTeam both expect a reply with a single team.
void ScriptedBackend::ReplyTeam(std::string_view key, const TeamInfo& team) {
  Queue(key, Json{{"team", wire::TeamDocument(team)}});
}

void ScriptedBackend::ReplyOwnTeams(const std::vector<TeamInfo>& teams) {
  Json list = Json::array();
  // Teams are written by the same wire function as in ReplyTeam, so both replies describe a team
  // alike.
  for (const auto& team : teams) list.push_back(wire::TeamDocument(team));
  Queue("ListOwnTeams", Json{{"teams", std::move(list)}});
}

void ScriptedBackend::ReplyTeamChatList(const std::vector<ChatEntry>& messages) {
  Json list = Json::array();
  for (const auto& message : messages) list.push_back(wire::ChatEntryDocument(message));
  Queue("TeamChatList", Json{{"messages", std::move(list)}});
}

// --- Pushed messages ------------------------------------------------------------------------

template <typename Deliver>
void ScriptedBackend::PostPush(Deliver deliver) {
  // The listeners are called when the engine runs the callback, not during the push. If the
  // backend has been destroyed by then, the weak reference is empty and the message is dropped.
  std::weak_ptr<ScriptedBackend*> self = self_;
  engine_.Post([self, deliver = std::move(deliver)] {
    if (auto backend = self.lock()) deliver(**backend);
  });
}

void ScriptedBackend::PushScriptMessage(ScriptMessage message) {
  // The message moves into the callback because it is needed after this call has returned.
  PostPush([message = std::move(message)](ScriptedBackend& backend) { backend.onScriptMessage.Invoke(message); });
}

// Builds the message from its parts and hands it to the overload above, so both forms are
// delivered the same way.
void ScriptedBackend::PushScriptMessage(std::string ext_code, Json data) {
  ScriptMessage message;
  message.extCode = std::move(ext_code);
  message.data = ScriptData(std::move(data));
  PushScriptMessage(std::move(message));
}

void ScriptedBackend::PushTeamChatMessage(TeamChatMessage message) {
  PostPush([message = std::move(message)](ScriptedBackend& backend) { backend.onTeamChatMessage.Invoke(message); });
}

void ScriptedBackend::PushNewHighScore(std::string short_code, Json entry) {
  NewHighScoreMessage message;
  message.leaderboardShortCode = std::move(short_code);
  message.entry = ScriptData(std::move(entry));
  PostPush([message = std::move(message)](ScriptedBackend& backend) { backend.onNewHighScore.Invoke(message); });
}

// --- What was sent --------------------------------------------------------------------------

const RecordedRequest* ScriptedBackend::LastRequest(std::string_view key) const {
  // Searches from the newest request back. The result points to the stored record, not to a copy,
  // and is null when the key was never requested.
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
    if (it->key == key) return &*it;
  }
  return nullptr;
}

std::vector<const RecordedRequest*> ScriptedBackend::RequestsOf(std::string_view key) const {
  std::vector<const RecordedRequest*> found;
  // Matches are listed oldest first, as pointers to the stored records.
  for (const auto& request : requests_) {
    if (request.key == key) found.push_back(&request);
  }
  return found;
}

// Counts requests made, whether or not they were answered.
int ScriptedBackend::Count(std::string_view key) const {
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(), [key](const RecordedRequest& r) { return r.key == key; }));
}

// An empty result means that each recorded request drew a queued entry; one made with NeverReply
// counts as scripted.
std::vector<const RecordedRequest*> ScriptedBackend::Unscripted() const {
  std::vector<const RecordedRequest*> found;
  for (const auto& request : requests_) {
    if (request.unscripted) found.push_back(&request);
  }
  return found;
}

// NeverReply entries are counted as well. A total above zero after a run means that some prepared
// entries were not used.
std::size_t ScriptedBackend::QueuedReplies() const {
  std::size_t n = 0;
  for (const auto& [key, replies] : queued_) n += replies.size();
  return n;
}

std::size_t ScriptedBackend::QueuedReplies(std::string_view key) const {
  // Using find leaves the map unchanged for an unknown key, which gives 0 just as a used-up queue
  // does.
  auto it = queued_.find(key);
  return it == queued_.end() ? 0 : it->second.size();
}

// --- Answering ------------------------------------------------------------------------------

template <typename ReplyType>
void ScriptedBackend::Answer(RecordedRequest request, std::chrono::milliseconds timeout,
                             ReplyHandler<ReplyType> on_reply) {
  // Stays empty when the request is to get no answer, which the last step of this method checks.
  Scripted reply;
  auto queue = queued_.find(request.key);
  // A queue remains in the map after its last entry is taken, so finding the key is not enough.
  if (queue != queued_.end() && !queue->second.empty()) {
    reply = std::move(queue->second.front());
    queue->second.pop_front();
  } else {
    // The mark has to be set before the request is moved into requests_, where Unscripted looks
    // for it.
    request.unscripted = true;
    Log("Scripted backend: no reply queued for '" + request.key + "'");
    // Error makes the caller see a failed reply and EmptySuccess a document without fields. Never
    // leaves the reply empty, so the request ends with the time-out error.
    switch (unscripted_) {
      case UnscriptedReply::Error:
        reply = wire::ErrorReply("no scripted reply");
        break;
      case UnscriptedReply::EmptySuccess:
        reply = Json::object();
        break;
      case UnscriptedReply::Never:
        break;
    }
  }
  // The key is copied here because the next line moves the request away.
  std::string what = request.key;
  // Recording comes before the answer, so a request that gets no reply can still be found.
  requests_.push_back(std::move(request));

  Engine& engine = engine_;
  // Open supplies the id that Answer looks up, so it has to come first. With a queued reply,
  // Answer calls this delivery before the method returns, but the delivery only parses and posts;
  // the caller's handler waits for the engine.
  const PendingRequests::Id id =
      pending_->Open(std::move(what), timeout, [&engine, on_reply = std::move(on_reply)](const Json& doc) {
        engine.Post([on_reply, reply = wire::ReadReply<ReplyType>(doc)] {
          if (on_reply) on_reply(reply);
        });
      });
  // Even an immediate reply is judged against the deadline, and a reply exactly at the deadline is
  // late. With a time-out of 0 ms a queued reply can therefore arrive as the time-out error.
  if (reply) pending_->Answer(id, *reply);
}

template <typename ReplyType>
void ScriptedBackend::Call(std::string_view name, const Json& request, ReplyHandler<ReplyType> on_reply) {
  // A typed call uses its name as both kind and key. Its timeout field is not set here, although
  // the default time-out applies to the request.
  RecordedRequest recorded;
  recorded.kind = std::string(name);
  recorded.key = std::string(name);
  Json arguments = request;
  // The class name is removed so that the recorded arguments hold just the call's own fields; the
  // kind already identifies the call.
  arguments.erase("@class");
  recorded.arguments = ScriptData(std::move(arguments));
  Answer(std::move(recorded), kDefaultBackendTimeout, std::move(on_reply));
}

void ScriptedBackend::SendEvent(const BackendEvent& event, ReplyHandler<BackendReply> on_reply) {
  RecordedRequest recorded;
  recorded.kind = "event";
  // Events share the queues with typed calls: an event whose key is "Register" would draw from the
  // same queue as Register. The kind tells the two apart in the records.
  recorded.key = event.key();
  recorded.attributes = event.attributes();
  // Recorded as the event gave it, so an event without a time-out can be told from one that names
  // the default itself.
  recorded.timeout = event.timeout();
  Answer(std::move(recorded), event.timeout().value_or(kDefaultBackendTimeout), std::move(on_reply));
}

void ScriptedBackend::Authenticate(const std::string& user_name, const std::string& password,
                                   ReplyHandler<AuthenticationReply> on_reply) {
  // The wire function is the one ProtocolClient uses, so the recorded arguments have the field
  // names of the real request.
  Call("Authenticate", wire::AuthenticationRequest(user_name, password), std::move(on_reply));
}

void ScriptedBackend::Register(const std::string& display_name, const std::string& user_name,
                               const std::string& password, ReplyHandler<RegistrationReply> on_reply) {
  Call("Register", wire::RegistrationRequest(display_name, user_name, password), std::move(on_reply));
}

void ScriptedBackend::ChangeUserDetails(const UserDetails& details, ReplyHandler<BackendReply> on_reply) {
  Call("ChangeUserDetails", wire::ChangeUserDetailsRequest(details), std::move(on_reply));
}

void ScriptedBackend::AccountDetails(ReplyHandler<AccountDetailsReply> on_reply) {
  Call("AccountDetails", wire::AccountDetailsRequest(), std::move(on_reply));
}

void ScriptedBackend::LeaderboardPage(const std::string& short_code, int entry_count,
                                      ReplyHandler<LeaderboardPageReply> on_reply) {
  Call("LeaderboardPage", wire::LeaderboardDataRequest(short_code, entry_count), std::move(on_reply));
}

void ScriptedBackend::LeaderboardEntries(const std::vector<std::string>& short_codes, const std::string& player_id,
                                         ReplyHandler<LeaderboardEntriesReply> on_reply) {
  // The reply comes from ReplyLeaderboardEntries, whose document is not matched against the short
  // codes or player asked for here.
  Call("LeaderboardEntries", wire::LeaderboardsEntriesRequest(short_codes, player_id), std::move(on_reply));
}

void ScriptedBackend::CreateTeam(const std::string& team_type, const std::string& team_name,
                                 ReplyHandler<TeamReply> on_reply) {
  Call("CreateTeam", wire::CreateTeamRequest(team_type, team_name), std::move(on_reply));
}

void ScriptedBackend::JoinTeam(const std::string& team_type, const std::string& team_id,
                               ReplyHandler<TeamReply> on_reply) {
  Call("JoinTeam", wire::JoinTeamRequest(team_type, team_id), std::move(on_reply));
}

void ScriptedBackend::ListOwnTeams(const std::string& team_type, ReplyHandler<TeamsReply> on_reply) {
  Call("ListOwnTeams", wire::GetMyTeamsRequest(team_type), std::move(on_reply));
}

void ScriptedBackend::TeamChatList(const std::string& team_id, int entry_count,
                                   const std::optional<std::string>& before_id,
                                   ReplyHandler<TeamChatListReply> on_reply) {
  Call("TeamChatList", wire::ListTeamChatRequest(team_id, entry_count, before_id), std::move(on_reply));
}

void ScriptedBackend::SendTeamChat(const std::string& team_id, const std::string& message,
                                   ReplyHandler<BackendReply> on_reply) {
  // This call has no reply helper of its own; Reply or ReplyError with the key "SendTeamChat"
  // prepares its answer.
  Call("SendTeamChat", wire::SendTeamChatMessageRequest(team_id, message), std::move(on_reply));
}

}  // namespace tri
