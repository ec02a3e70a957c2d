/*
 * Builds the JSON request documents that go to a backend, and turns reply and push documents into
 * the game's typed structures. Each request builder starts from Request and adds its own fields.
 * Each ReadReply specialisation hands Read a small function for its own payload, and Read does the
 * shared work around it: depth check, object check, errors, script data and the final verdict.
 * ReadPush follows the same order but picks the type from "@class". Both readers pull values
 * through Fields, which remembers any field of the wrong kind, so its verdict has to be checked
 * after the last read.
 */
#include "platform/backend/wire_format.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/debug_log.h"

namespace tri::wire {
namespace {

// Reply and push documents are logged when they are refused; a long one is cut so one bad
// reply cannot flood the log.
constexpr std::size_t kLoggedTextLimit = 400;

std::string LoggedText(const Json& doc) {
  // With the replace handler, invalid UTF-8 is written as a substitute character; the default
  // handler would throw, and logging a bad document would then fail itself. dump recurses, so
  // callers run WithinDepth first.
  std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kLoggedTextLimit) {
    // The limit counts bytes and the dots come on top, so a 1000-byte document is logged as 403
    // bytes.
    text.resize(kLoggedTextLimit);
    text += "...";
  }
  return text;
}

Json Request(std::string_view request_class) {
  Json request = Json::object();
  request["@class"] = request_class;
  return request;
}

// Reads the fields of one object of a reply or push. Absent and null fields leave their
// targets as they are; a field of another kind marks the whole document malformed, so a reply
// is either read completely or refused.
class Fields {
 public:
  // Keeps a reference, not a copy, so the object must outlive this reader and the pointers that
  // Object and Array return.
  explicit Fields(const Json& object) : object_(object) {}

  // Once false it stays false: later good fields do not restore it. Callers can therefore read
  // every field first and check once at the end.
  bool ok() const { return ok_; }

  void Text(const char* key, std::string& out) {
    if (const Json* value = Get(key)) {
      if (value->is_string()) {
        out = value->get<std::string>();
      } else {
        ok_ = false;
      }
    }
  }

  void Flag(const char* key, bool& out) {
    if (const Json* value = Get(key)) {
      if (value->is_boolean()) {
        out = value->get<bool>();
      } else {
        ok_ = false;
      }
    }
  }

  void Long(const char* key, std::int64_t& out) {
    if (const Json* value = Get(key)) {
      // LongOf decides which values count as an integer; one it gives no result for marks the
      // document malformed and leaves the target alone.
      if (auto n = LongOf(*value)) {
        out = *n;
      } else {
        ok_ = false;
      }
    }
  }

  // Null means either absent or of the wrong kind. Only the second clears ok(), so a null result
  // alone does not tell a caller that the document is bad.
  const Json* Object(const char* key) { return Kind(key, &Json::is_object); }
  const Json* Array(const char* key) { return Kind(key, &Json::is_array); }

  // For faults the typed getters cannot see, such as a bad element inside an array.
  void Fail() { ok_ = false; }

 private:
  const Json* Get(const char* key) const {
    auto it = object_.find(key);
    // Treating null like an absent key is what lets a backend send "userId": null and still have
    // the reply accepted, with the default kept.
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
  }

  const Json* Kind(const char* key, bool (Json::*test)() const noexcept) {
    const Json* value = Get(key);
    if (value != nullptr && !(value->*test)()) {
      ok_ = false;
      return nullptr;
    }
    return value;
  }

  const Json& object_;
  bool ok_ = true;
};

// Starts from a fresh reply, so nothing read before the refusal reaches the caller. The errors
// have the same shape as those of a failed reply, for example {"error": "timeout"}, so game code
// handles both the same way.
template <typename Reply>
Reply Refused(std::string_view error) {
  Reply reply;
  reply.hasErrors = true;
  reply.errors = ScriptData(Json{{"error", error}});
  return reply;
}

template <typename Reply>
Reply Malformed(const Json& doc) {
  Log("Backend reply is malformed and was taken as an error: " + LoggedText(doc));
  return Refused<Reply>(kMalformedReplyError);
}

// The parts every reply shares (the errors and the script data), then the fields of the
// request's own kind, read only from a reply without errors.
template <typename Reply, typename ReadPayload>
Reply Read(const Json& doc, ReadPayload read_payload) {
  // Checked before anything copies or prints the document: both recurse.
  if (!WithinDepth(doc)) {
    Log("Backend reply nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels was taken as an error");
    return Refused<Reply>(kTooDeepError);
  }
  // Fields looks keys up with find, so arrays and plain values are turned away before it is used.
  if (!doc.is_object()) return Malformed<Reply>(doc);
  Reply reply;
  Fields fields(doc);
  // The presence of the object decides, not its content: {"error": {}} is a failure, while
  // "error": null counts as absent and the reply as a success.
  if (const Json* error = fields.Object("error")) {
    reply.hasErrors = true;
    reply.errors = ScriptData(*error);
  }
  // Read for failed replies too, so a reply can carry both errors and script data.
  if (const Json* data = fields.Object("scriptData")) reply.scriptData = ScriptData(*data);
  if (!reply.hasErrors) read_payload(fields, reply);
  // Comes last because the payload function reports its faults through the same Fields. A single
  // bad field discards everything gathered in reply.
  if (!fields.ok()) return Malformed<Reply>(doc);
  return reply;
}

// On false the team may be partly filled, so the caller must refuse the whole reply. Null is
// skipped for the named fields and for "members" itself, but a null inside the members array
// fails.
bool ReadTeam(const Json& doc, TeamInfo& team) {
  if (!doc.is_object()) return false;
  Fields fields(doc);
  fields.Text("teamId", team.teamId);
  fields.Text("teamType", team.teamType);
  fields.Text("teamName", team.teamName);
  fields.Text("ownerId", team.ownerId);
  if (const Json* members = fields.Array("members")) {
    for (const Json& member : *members) {
      if (!member.is_string()) return false;
      team.memberIds.push_back(member.get<std::string>());
    }
  }
  return fields.ok();
}

// Shared by chat lists and chat pushes, whose entries use the same keys. It reports nothing
// itself; the caller checks ok() on the Fields it passed in.
void ReadChatFields(Fields& fields, ChatEntry& entry) {
  fields.Text("messageId", entry.messageId);
  fields.Text("fromId", entry.fromId);
  fields.Text("who", entry.who);
  fields.Text("message", entry.message);
  fields.Long("when", entry.when);
}

// Returns the empty result so that ReadPush can log and leave in one statement.
std::optional<PushedMessage> Dropped(std::string_view why, const Json& doc) {
  Log(std::string("Pushed message dropped (") + std::string(why) + "): " + LoggedText(doc));
  return std::nullopt;
}

}  // namespace

// Walks the document with its own stack instead of recursion, so a hostile depth cannot exhaust
// the call stack. A plain value has depth 0 and each object or array adds one, even when empty.
// With max_depth 2, {"a": {"b": 1}} passes, while {"a": {"b": []}} fails when the inner array is
// met with two containers already open.
bool WithinDepth(const Json& doc, int max_depth) {
  // Each level below the top is one open container: its end, and where the walk is in it.
  struct Level {
    Json::const_iterator next;
    Json::const_iterator end;
  };
  if (!doc.is_structured()) return true;
  if (max_depth < 1) return false;
  std::vector<Level> open{{doc.cbegin(), doc.cend()}};
  while (!open.empty()) {
    Level& level = open.back();
    if (level.next == level.end) {
      open.pop_back();
      continue;
    }
    const Json& value = *level.next;
    // Advance before the push below: push_back may move the vector's elements and leave level
    // dangling. value stays valid because it refers into the document. The step also makes the
    // walk resume at the next sibling once the child is popped.
    ++level.next;
    if (!value.is_structured()) continue;
    if (static_cast<int>(open.size()) >= max_depth) return false;
    open.push_back({value.cbegin(), value.cend()});
  }
  return true;
}

// --- Requests -----------------------------------------------------------------------------------

Json EventRequest(const BackendEvent& event) {
  Json request = Request(kLogEventRequest);
  request["eventKey"] = event.key();
  Json attributes = Json::array();
  for (const auto& attribute : event.attributes()) {
    Json entry = Json::object();
    entry["name"] = attribute.name;
    // The variant's index is used directly as the ValueKind, so the order of the variant's
    // alternatives and of the enum's values must stay the same.
    entry["type"] = KindName(static_cast<ValueKind>(attribute.value.index()));
    std::visit([&entry](const auto& value) { entry["value"] = value; }, attribute.value);
    attributes.push_back(std::move(entry));
  }
  request["attributes"] = std::move(attributes);
  return request;
}

Json AuthenticationRequest(const std::string& user_name, const std::string& password) {
  Json request = Request(kAuthenticationRequest);
  request["userName"] = user_name;
  request["password"] = password;
  return request;
}

Json RegistrationRequest(const std::string& display_name, const std::string& user_name, const std::string& password) {
  Json request = Request(kRegistrationRequest);
  request["displayName"] = display_name;
  request["userName"] = user_name;
  request["password"] = password;
  return request;
}

Json ChangeUserDetailsRequest(const BackendClient::UserDetails& details) {
  Json request = Request(kChangeUserDetailsRequest);
  // Unset details are left out rather than sent as null. A detail set to an empty string is still
  // written.
  if (details.displayName) request["displayName"] = *details.displayName;
  if (details.userName) request["userName"] = *details.userName;
  if (details.newPassword) request["newPassword"] = *details.newPassword;
  return request;
}

Json AccountDetailsRequest() { return Request(kAccountDetailsRequest); }

Json LeaderboardDataRequest(const std::string& short_code, int entry_count) {
  Json request = Request(kLeaderboardDataRequest);
  request["leaderboardShortCode"] = short_code;
  request["entryCount"] = entry_count;
  return request;
}

Json LeaderboardsEntriesRequest(const std::vector<std::string>& short_codes, const std::string& player_id) {
  Json request = Request(kLeaderboardsEntriesRequest);
  request["leaderboards"] = short_codes;
  request["player"] = player_id;
  return request;
}

Json CreateTeamRequest(const std::string& team_type, const std::string& team_name) {
  Json request = Request(kCreateTeamRequest);
  request["teamType"] = team_type;
  request["teamName"] = team_name;
  return request;
}

Json JoinTeamRequest(const std::string& team_type, const std::string& team_id) {
  Json request = Request(kJoinTeamRequest);
  request["teamType"] = team_type;
  request["teamId"] = team_id;
  return request;
}

Json GetMyTeamsRequest(const std::string& team_type) {
  Json request = Request(kGetMyTeamsRequest);
  request["teamType"] = team_type;
  return request;
}

Json ListTeamChatRequest(const std::string& team_id, int entry_count, const std::optional<std::string>& before_id) {
  Json request = Request(kListTeamChatRequest);
  request["teamId"] = team_id;
  request["entryCount"] = entry_count;
  // Without a message id the key is omitted altogether.
  if (before_id) request["beforeId"] = *before_id;
  return request;
}

Json SendTeamChatMessageRequest(const std::string& team_id, const std::string& message) {
  Json request = Request(kSendTeamChatMessageRequest);
  request["teamId"] = team_id;
  request["message"] = message;
  return request;
}

// --- Replies ------------------------------------------------------------------------------------

Json ErrorReply(std::string_view error) { return Json{{"error", Json{{"error", error}}}}; }

// The counterpart of ReadTeam: the keys here must match the ones it reads.
Json TeamDocument(const TeamInfo& team) {
  Json doc{
      {"teamId", team.teamId}, {"teamType", team.teamType}, {"teamName", team.teamName}, {"ownerId", team.ownerId}};
  // The backend sends no member list (a room may hold every player); a list is written only
  // when one was given.
  if (!team.memberIds.empty()) doc["members"] = team.memberIds;
  return doc;
}

// Uses the same keys as ReadChatFields, so a written entry reads back unchanged.
Json ChatEntryDocument(const ChatEntry& entry) {
  return Json{{"messageId", entry.messageId},
              {"fromId", entry.fromId},
              {"who", entry.who},
              {"message", entry.message},
              {"when", entry.when}};
}

template <>
BackendReply ReadReply<BackendReply>(const Json& doc) {
  // No payload of its own: errors and script data are all there is to read.
  return Read<BackendReply>(doc, [](Fields&, BackendReply&) {});
}

template <>
AuthenticationReply ReadReply<AuthenticationReply>(const Json& doc) {
  return Read<AuthenticationReply>(doc, [](Fields& fields, AuthenticationReply& reply) {
    fields.Text("userId", reply.userId);
    fields.Text("displayName", reply.displayName);
    fields.Flag("newPlayer", reply.newPlayer);
  });
}

template <>
AccountDetailsReply ReadReply<AccountDetailsReply>(const Json& doc) {
  return Read<AccountDetailsReply>(doc, [](Fields& fields, AccountDetailsReply& reply) {
    fields.Text("userId", reply.userId);
    fields.Text("displayName", reply.displayName);
  });
}

template <>
LeaderboardPageReply ReadReply<LeaderboardPageReply>(const Json& doc) {
  return Read<LeaderboardPageReply>(doc, [](Fields& fields, LeaderboardPageReply& reply) {
    const Json* data = fields.Array("data");
    // A missing list is a successful, empty page; if "data" had the wrong kind, Array has already
    // marked the reply.
    if (data == nullptr) return;
    for (const Json& entry : *data) {
      // One bad entry, null included, refuses the whole page rather than returning a shorter one.
      if (!entry.is_object()) return fields.Fail();
      reply.entries.emplace_back(entry);
    }
  });
}

template <>
LeaderboardEntriesReply ReadReply<LeaderboardEntriesReply>(const Json& doc) {
  return Read<LeaderboardEntriesReply>(doc, [](Fields& fields, LeaderboardEntriesReply& reply) {
    if (const Json* entries = fields.Object("entries")) reply.entries = ScriptData(*entries);
  });
}

template <>
TeamReply ReadReply<TeamReply>(const Json& doc) {
  return Read<TeamReply>(doc, [](Fields& fields, TeamReply& reply) {
    if (const Json* team = fields.Object("team")) {
      // ReadTeam uses its own Fields, so its failure has to be passed to the reply's Fields by
      // hand. A reply without "team" succeeds with a default team.
      if (!ReadTeam(*team, reply.team)) fields.Fail();
    }
  });
}

template <>
TeamsReply ReadReply<TeamsReply>(const Json& doc) {
  return Read<TeamsReply>(doc, [](Fields& fields, TeamsReply& reply) {
    const Json* teams = fields.Array("teams");
    if (teams == nullptr) return;
    for (const Json& team : *teams) {
      // The team is filled in place in the list; a half-read one does no harm, since Fail makes
      // Read discard the reply.
      if (!ReadTeam(team, reply.teams.emplace_back())) return fields.Fail();
    }
  });
}

template <>
TeamChatListReply ReadReply<TeamChatListReply>(const Json& doc) {
  return Read<TeamChatListReply>(doc, [](Fields& fields, TeamChatListReply& reply) {
    const Json* messages = fields.Array("messages");
    if (messages == nullptr) return;
    for (const Json& message : *messages) {
      if (!message.is_object()) return fields.Fail();
      // Every message needs its own reader because Fields is bound to one object; its verdict is
      // then carried over to the outer one.
      Fields entry_fields(message);
      ReadChatFields(entry_fields, reply.messages.emplace_back());
      if (!entry_fields.ok()) return fields.Fail();
    }
  });
}

// --- Pushed messages ----------------------------------------------------------------------------

std::optional<PushedMessage> ReadPush(const Json& doc) {
  // Checked ahead of everything else because Dropped prints the document. This message therefore
  // gives only the limit.
  if (!WithinDepth(doc)) {
    Log("Pushed message dropped (nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels)");
    return std::nullopt;
  }
  if (!doc.is_object()) return Dropped("not an object", doc);
  auto type = doc.find("@class");
  if (type == doc.end() || !type->is_string()) return Dropped("no class", doc);
  // Refers to the string inside doc, without a copy.
  const std::string& name = type->get_ref<const std::string&>();
  Fields fields(doc);

  if (name == "ScriptMessage") {
    ScriptMessage message;
    fields.Text("messageId", message.messageId);
    fields.Text("extCode", message.extCode);
    fields.Text("title", message.title);
    fields.Text("summary", message.summary);
    if (const Json* data = fields.Object("data")) message.data = ScriptData(*data);
    // A push is refused as a whole, like a reply, but no caller waits for it, so it is logged and
    // dropped instead of becoming an error.
    if (!fields.ok()) return Dropped("malformed", doc);
    return message;
  }
  if (name == "TeamChatMessage") {
    TeamChatMessage message;
    fields.Text("teamId", message.teamId);
    fields.Text("teamType", message.teamType);
    ReadChatFields(fields, message.entry);
    if (!fields.ok()) return Dropped("malformed", doc);
    return message;
  }
  if (name == "NewHighScoreMessage") {
    NewHighScoreMessage message;
    fields.Text("leaderboardShortCode", message.leaderboardShortCode);
    if (const Json* entry = fields.Object("entry")) message.entry = ScriptData(*entry);
    if (!fields.ok()) return Dropped("malformed", doc);
    return message;
  }
  // A class not handled above is logged and ignored, so a new kind of push needs its own branch
  // here.
  return Dropped("unknown class '" + name + "'", doc);
}

}  // namespace tri::wire
