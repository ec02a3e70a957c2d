// The request classes of the wire protocol: each handler checks the request's fields, then asks
// the server features; the backend has already opened the request's transaction.
#include "localbackend/requests.h"

#include <array>
#include <utility>

#include "localbackend/script_table.h"
#include "localbackend/server_api.h"
#include "localbackend/short_code.h"
#include "platform/backend/script_data.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// Reads the fields of a typed request. The first field that is missing or of another kind is
// kept as the request's error: {"teamId": "REQUIRED"} or {"entryCount": "INVALID"}.
class RequestFields {
 public:
  // Only a reference to the request is kept, so the document has to outlive this reader; the texts
  // and numbers handed out are copies and do not depend on it.
  explicit RequestFields(const BackendJson& request) : request_(request) {}

  // An empty string is still a string and passes; a handler that cannot use one has to test for it
  // itself, as LogEvent does with its event key.
  std::optional<std::string> Text(const char* key) { return ReadText(key, true); }
  // A field that is absent or null gives no value and no error, but one of another kind is still
  // noted as INVALID, so optional does not mean unchecked.
  std::optional<std::string> OptionalText(const char* key) { return ReadText(key, false); }

  std::optional<int> Int(const char* key) { return ReadInt(key, true); }
  std::optional<int> OptionalInt(const char* key) { return ReadInt(key, false); }

  // All or nothing: a single element that is not a string refuses the whole list, so ["a", 5]
  // yields INVALID and not ["a"]. An empty array passes as an empty list.
  std::optional<std::vector<std::string>> TextList(const char* key) {
    const BackendJson* value = Get(key, true);
    if (value == nullptr) return std::nullopt;
    if (!value->is_array()) {
      Invalid(key);
      return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const BackendJson& element : *value) {
      if (!element.is_string()) {
        Invalid(key);
        return std::nullopt;
      }
      texts.push_back(element.get<std::string>());
    }
    return texts;
  }

  // Handlers read their fields first and ask this once. When it holds, each required field read so
  // far has a value and may be dereferenced; optional ones still need their own test.
  bool ok() const { return !error_; }
  // Only to be called when ok() is false: otherwise there is no error to dereference.
  const ApiError& error() const { return *error_; }

 private:
  // An explicit null counts as a missing field, so {"teamId": null} is REQUIRED and not INVALID.
  // The pointer returned points into the request itself.
  const BackendJson* Get(const char* key, bool required) {
    auto it = request_.find(key);
    if (it == request_.end() || it->is_null()) {
      if (required) Note(key, "REQUIRED");
      return nullptr;
    }
    return &*it;
  }

  std::optional<std::string> ReadText(const char* key, bool required) {
    const BackendJson* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
      Invalid(key);
      return std::nullopt;
    }
    return value->get<std::string>();
  }

  std::optional<int> ReadInt(const char* key, bool required) {
    const BackendJson* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    // IntOf decides which JSON values count as an int; whatever it gives no number for is INVALID,
    // not REQUIRED, since the field was there.
    if (auto n = IntOf(*value)) return n;
    Invalid(key);
    return std::nullopt;
  }

  void Invalid(const char* key) { Note(key, "INVALID"); }
  // The first error stays and later ones are dropped, so the order in which a handler reads its
  // fields decides what the client hears: CreateTeam given {"teamType": 5} and no teamName answers
  // teamType INVALID.
  void Note(const char* key, const char* code) {
    if (!error_) error_ = ApiError::Field(key, code);
  }

  const BackendJson& request_;
  std::optional<ApiError> error_;
};

BackendJson AccountReply(const PlayerAccount& account, bool new_player) {
  BackendJson reply = BackendJson::object();
  reply["userId"] = account.playerId;
  reply["displayName"] = account.displayName;
  reply["newPlayer"] = new_player;
  return reply;
}

// The doubled braces build an object with the one member "team", not an array of two values.
BackendJson TeamReply(const TeamInfo& team) { return BackendJson{{"team", wire::TeamDocument(team)}}; }

// --- Events -------------------------------------------------------------------------------------

RequestOutcome LogEvent(RequestContext& context) {
  // Three gates come before the event's handler runs: the key must name a script entry, the
  // attributes must parse, and they must fit the entry's spec if it has one.
  RequestFields fields(context.request);
  auto key = fields.Text("eventKey");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  // Text lets "" through, so an empty key is refused here with the code a missing one gets, before
  // it is looked up.
  if (key->empty()) return RequestOutcome::Failure(ApiError::Field("eventKey", "REQUIRED"));

  const ScriptEntry* handler = context.scripts.Find(*key);
  if (handler == nullptr) {
    Log("Backend: unknown event " + *key);
    return RequestOutcome::Failure(ApiError::Message("unknown event " + *key));
  }
  std::string attribute_error;
  auto list = context.request.find("attributes");
  // A request without attributes passes a JSON null to the same parser, so there is one path for
  // both cases; the parser's reason for refusing comes back in attribute_error.
  const auto attributes =
      EventAttributes::FromJson(list != context.request.end() ? *list : BackendJson(), attribute_error);
  if (!attributes) return RequestOutcome::Failure(ApiError::Message(attribute_error));
  // The handler runs only on the attributes its event promises.
  if (handler->spec != nullptr) {
    const std::optional<std::string> fault = CheckAttributes(*handler->spec, *attributes);
    if (fault) return RequestOutcome::Failure(ApiError::Message(*fault));
  }

  ScriptContext script(context.playerId, *key, *attributes, context.server, context.scripts);
  ScriptResult result = handler->handler(script);
  // An attribute the handler could not read refuses the request even when the handler went on
  // and answered: it ran on values it did not have.
  if (script.attributeFailed()) result = script.AttributeError();
  // A failed result's document becomes the error as it stands, so a script decides the shape of
  // its own refusals. The test follows the replacement above so that an attribute error leaves by
  // this path too.
  if (!result.ok()) return RequestOutcome::Failure(ApiError{result.document()});
  // A success has to carry an object, even an empty one. With an array or a null the log gets the
  // cause and the client only a general failure.
  if (!result.document().is_object()) {
    Log("Backend: event " + *key + " answered script data that is not an object");
    return RequestOutcome::Failure(ApiError::Message("event " + *key + " failed"));
  }
  return RequestOutcome::Success(BackendJson{{"scriptData", result.document()}});
}

// --- Accounts -----------------------------------------------------------------------------------

RequestOutcome Authentication(RequestContext& context) {
  RequestFields fields(context.request);
  auto user_name = fields.Text("userName");
  auto password = fields.Text("password");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  auto account = context.server.CheckLogin(*user_name, *password);
  if (!account) return RequestOutcome::Failure(account.error());

  BackendJson reply = AccountReply(account.value(), false);
  // The hook is optional; without one the reply is the plain account. It runs only once the login
  // has been accepted.
  if (const ScriptHandler& hook = context.scripts.authenticationHook()) {
    const EventAttributes none;
    // The player comes from the account just checked and not from the context, because this route
    // is open to callers who are not logged in. The event key is empty and there are no
    // attributes, as no event was sent.
    ScriptContext script(account->playerId, {}, none, context.server, context.scripts);
    ScriptResult result = hook(script);
    // A hook that fails refuses the login, although the password was right.
    if (!result.ok()) return RequestOutcome::Failure(ApiError{result.document()});
    // A hook may have nothing to say: a result that is not an object is left out, where LogEvent
    // would treat it as a failure.
    if (result.document().is_object()) reply["scriptData"] = result.document();
  }
  // Built member by member because the outcome also carries the id of the player who logged in,
  // which the handlers using Success do not give.
  return {std::move(reply), true, account->playerId};
}

// The fields are read again by the handler, which refuses what is missing or malformed.
void PrepareAccountPassword(const BackendJson& request, ServerApi& server, bool for_new_account) {
  const auto user_name = request.find("userName");
  const auto password = request.find("password");
  // The kinds are tested before get_ref below, which throws when the value is not a string. A null
  // field fails the same test, and nothing is reported from here.
  if (user_name == request.end() || password == request.end() || !user_name->is_string() || !password->is_string()) {
    return;
  }
  server.PreparePassword(user_name->get_ref<const std::string&>(), password->get_ref<const std::string&>(),
                         for_new_account);
}

// These two fix the last argument, giving the route table functions that take just the request and
// the server.
void PrepareLogin(const BackendJson& request, ServerApi& server) { PrepareAccountPassword(request, server, false); }
void PrepareRegistration(const BackendJson& request, ServerApi& server) {
  PrepareAccountPassword(request, server, true);
}

// Registering a user name that exists with its right password logs that account in, as not a
// new player; with another password the name is taken.
RequestOutcome Registration(RequestContext& context) {
  RequestFields fields(context.request);
  auto display_name = fields.OptionalText("displayName");
  auto user_name = fields.Text("userName");
  auto password = fields.Text("password");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());

  // The name is looked up first so that a failed login can be told from a free name. An existing
  // account is answered as it is: the display name in the request is not applied to it.
  if (context.server.FindPlayerByUserName(*user_name)) {
    auto existing = context.server.CheckLogin(*user_name, *password);
    // Whatever CheckLogin objected to is replaced by this one answer.
    if (!existing) return RequestOutcome::Failure(ApiError::Field("USERNAME", "TAKEN"));
    return {AccountReply(existing.value(), false), true, existing->playerId};
  }
  auto account = context.server.CreateAccount(display_name.value_or(""), *user_name, *password);
  if (!account) return RequestOutcome::Failure(account.error());
  return {AccountReply(account.value(), true), true, account->playerId};
}

// Changes only the fields that are present, in the order display name, user name, password, and
// stops at the first refusal. By then the earlier changes have already been made within the
// request's transaction. A request with none of the three succeeds and changes nothing.
RequestOutcome ChangeUserDetails(RequestContext& context) {
  RequestFields fields(context.request);
  auto display_name = fields.OptionalText("displayName");
  auto user_name = fields.OptionalText("userName");
  auto new_password = fields.OptionalText("newPassword");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());

  ServerApi& server = context.server;
  if (display_name) {
    if (auto done = server.SetDisplayName(context.playerId, *display_name); !done) {
      return RequestOutcome::Failure(done.error());
    }
  }
  if (user_name) {
    if (auto done = server.SetUserName(context.playerId, *user_name); !done)
      return RequestOutcome::Failure(done.error());
  }
  if (new_password) {
    if (auto done = server.SetPassword(context.playerId, *new_password); !done) {
      return RequestOutcome::Failure(done.error());
    }
  }
  return RequestOutcome::Success(BackendJson::object());
}

RequestOutcome AccountDetails(RequestContext& context) {
  auto account = context.server.FindPlayer(context.playerId);
  if (!account) return RequestOutcome::Failure(ApiError::Field("PLAYER", "INVALID"));
  BackendJson reply = BackendJson::object();
  reply["userId"] = account->playerId;
  reply["displayName"] = account->displayName;
  return RequestOutcome::Success(std::move(reply));
}

// --- Leaderboards -------------------------------------------------------------------------------

RequestOutcome LeaderboardData(RequestContext& context) {
  RequestFields fields(context.request);
  auto short_code = fields.Text("leaderboardShortCode");
  auto entry_count = fields.Int("entryCount");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  // The count goes on as the client sent it, zero or negative included; this handler sets no range
  // of its own.
  auto page = context.server.LeaderboardPage(*short_code, *entry_count);
  if (!page) return RequestOutcome::Failure(page.error());
  BackendJson data = BackendJson::array();
  for (BackendJson& entry : page.value().entries) data.push_back(std::move(entry));
  return RequestOutcome::Success(BackendJson{{"data", std::move(data)}});
}

// Only the base of a partitioned code is looked up, so a partition that nobody has an entry in
// still counts as a leaderboard.
bool IsLeaderboard(ServerApi& server, const std::string& short_code) {
  auto code = PartitionedShortCode::Parse(short_code);
  return code && server.FindLeaderboard(code->base);
}

// The entries of one player (the caller when the request names nobody) on each short code
// asked for. On a leaderboard where that player has no entry the object carries no "rank", so
// the game can show the player as unranked there rather than keep what it showed for another
// board; a code that names no leaderboard, or an unknown player, is left out.
RequestOutcome LeaderboardsEntries(RequestContext& context) {
  RequestFields fields(context.request);
  auto short_codes = fields.TextList("leaderboards");
  auto player = fields.OptionalText("player");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  // An empty player name means the caller, just as a missing one does.
  const std::string& player_id = player && !player->empty() ? *player : context.playerId;
  const std::optional<PlayerAccount> account = context.server.FindPlayer(player_id);
  BackendJson entries = BackendJson::object();
  for (const std::string& code : *short_codes) {
    if (auto entry = context.server.LeaderboardEntry(code, player_id)) {
      // Stored under the code exactly as it was asked for, so a code listed twice still gives one
      // member. For a player with an entry on the first of three codes, none on the second, and a
      // third that names no board, the reply has two members, the second without a rank.
      entries[code] = std::move(*entry);
    } else if (account && IsLeaderboard(context.server, code)) {
      entries[code] = BackendJson{{"userName", account->displayName}, {"userId", account->playerId}};
    }
  }
  return RequestOutcome::Success(BackendJson{{"entries", std::move(entries)}});
}

// --- Teams and team chat ------------------------------------------------------------------------

RequestOutcome CreateTeam(RequestContext& context) {
  RequestFields fields(context.request);
  auto team_type = fields.Text("teamType");
  auto team_name = fields.Text("teamName");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  // Null for a team type without rules of its own; such a team is created with no extra steps.
  // Either step may also be absent from the rules.
  const TeamTypeRules* rules = context.scripts.ManagedTeamType(*team_type);
  if (rules != nullptr && rules->check) {
    // Runs before the team exists, so a refusal here leaves nothing behind.
    if (const ApiStatus allowed = rules->check(context.server, context.playerId, *team_name); !allowed) {
      return RequestOutcome::Failure(allowed.error());
    }
  }
  auto team = context.server.CreateTeam(context.playerId, *team_type, *team_name);
  if (!team) return RequestOutcome::Failure(team.error());
  if (rules != nullptr && rules->created) {
    // Runs after CreateTeam because it needs the finished team. A failure here refuses the whole
    // request although the team was already created within its transaction.
    if (const ApiStatus stored = rules->created(context.server, team.value()); !stored) {
      return RequestOutcome::Failure(stored.error());
    }
  }
  return RequestOutcome::Success(TeamReply(team.value()));
}

RequestOutcome JoinTeam(RequestContext& context) {
  RequestFields fields(context.request);
  auto team_type = fields.OptionalText("teamType");
  auto team_id = fields.Text("teamId");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  // A club's team is its members' chat: only the club's own events let anyone in.
  if (const std::optional<TeamInfo> found = context.server.FindTeam(*team_id);
      found && context.scripts.ManagedTeamType(found->teamType) != nullptr) {
    return RequestOutcome::Failure(ApiError::Field("teamId", "NOT_ALLOWED"));
  }
  // An id that names no team passes the test above and gets its answer from JoinTeam. A request
  // without a team type hands on an empty one.
  auto team = context.server.JoinTeam(context.playerId, team_type.value_or(""), *team_id);
  if (!team) return RequestOutcome::Failure(team.error());
  return RequestOutcome::Success(TeamReply(team.value()));
}

RequestOutcome GetMyTeams(RequestContext& context) {
  RequestFields fields(context.request);
  auto team_type = fields.OptionalText("teamType");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  BackendJson teams = BackendJson::array();
  for (const TeamInfo& team : context.server.PlayerTeams(context.playerId, team_type.value_or(""))) {
    teams.push_back(wire::TeamDocument(team));
  }
  return RequestOutcome::Success(BackendJson{{"teams", std::move(teams)}});
}

RequestOutcome ListTeamChat(RequestContext& context) {
  RequestFields fields(context.request);
  auto team_id = fields.Text("teamId");
  auto entry_count = fields.Int("entryCount");
  auto before_id = fields.OptionalText("beforeId");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  // An id given is a message id; an empty one names none.
  if (before_id && before_id->empty()) return RequestOutcome::Failure(ApiError::Field("beforeId", "INVALID"));

  ServerApi& server = context.server;
  // The team's header only: a page never loads the members' ids.
  if (!server.FindTeam(*team_id)) return RequestOutcome::Failure(ApiError::Field("teamId", "INVALID"));
  // Asked before membership, so a member who may not enter hears NOT_ALLOWED rather than
  // NOT_MEMBER. Both come after the lookup, which answers INVALID for a team that does not exist.
  if (!server.MayEnterTeam(*team_id, context.playerId)) {
    return RequestOutcome::Failure(ApiError::Field("teamId", "NOT_ALLOWED"));
  }
  if (!server.IsTeamMember(*team_id, context.playerId)) {
    return RequestOutcome::Failure(ApiError::Field("teamId", "NOT_MEMBER"));
  }
  // The empty text stands for a request without beforeId, which is why an empty id sent by the
  // client is refused earlier: here the two could no longer be told apart.
  auto history = server.TeamChatHistory(*team_id, *entry_count, before_id.value_or(""));
  if (!history) return RequestOutcome::Failure(history.error());
  BackendJson messages = BackendJson::array();
  for (const ChatEntry& entry : history.value()) messages.push_back(wire::ChatEntryDocument(entry));
  return RequestOutcome::Success(BackendJson{{"messages", std::move(messages)}});
}

RequestOutcome SendTeamChatMessage(RequestContext& context) {
  RequestFields fields(context.request);
  auto team_id = fields.Text("teamId");
  auto message = fields.Text("message");
  if (!fields.ok()) return RequestOutcome::Failure(fields.error());
  // Unlike ListTeamChat, this makes a single call and passes on whatever refusal it returns; the
  // empty object answers a message that was accepted.
  auto sent = context.server.SendTeamChat(*team_id, context.playerId, *message);
  if (!sent) return RequestOutcome::Failure(sent.error());
  return RequestOutcome::Success(BackendJson::object());
}

struct NamedRoute {
  std::string_view requestClass;
  RequestRoute route;
};

// A new request class needs a row here to be found. Handlers marked Access::Anyone take the player
// from the account they check or create, not from the context. The third value, a step that
// prepares the password, is given only for login and registration.
constexpr std::array kRoutes = {
    NamedRoute{wire::kLogEventRequest, {Access::Player, LogEvent}},
    NamedRoute{wire::kAuthenticationRequest, {Access::Anyone, Authentication, PrepareLogin}},
    NamedRoute{wire::kRegistrationRequest, {Access::Anyone, Registration, PrepareRegistration}},
    NamedRoute{wire::kChangeUserDetailsRequest, {Access::Player, ChangeUserDetails}},
    NamedRoute{wire::kAccountDetailsRequest, {Access::Player, AccountDetails}},
    NamedRoute{wire::kLeaderboardDataRequest, {Access::Player, LeaderboardData}},
    NamedRoute{wire::kLeaderboardsEntriesRequest, {Access::Player, LeaderboardsEntries}},
    NamedRoute{wire::kCreateTeamRequest, {Access::Player, CreateTeam}},
    NamedRoute{wire::kJoinTeamRequest, {Access::Player, JoinTeam}},
    NamedRoute{wire::kGetMyTeamsRequest, {Access::Player, GetMyTeams}},
    NamedRoute{wire::kListTeamChatRequest, {Access::Player, ListTeamChat}},
    NamedRoute{wire::kSendTeamChatMessageRequest, {Access::Player, SendTeamChatMessage}},
};

}  // namespace

// The name must match exactly. The pointer leads into the constant table, so it stays valid for
// the whole run and is not the caller's to free; null means no such request class.
const RequestRoute* FindRoute(std::string_view request_class) {
  for (const NamedRoute& named : kRoutes) {
    if (named.requestClass == request_class) return &named.route;
  }
  return nullptr;
}

}  // namespace tri
