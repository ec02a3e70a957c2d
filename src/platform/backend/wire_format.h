#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backend/backend_client.h"

// The documents of the wire protocol described in transport.h: the requests the typed calls
// become, and the readers that turn reply and push documents back into typed values. The
// protocol client and the scripted test double share them, so a game test exercises the same
// reply reading as the game does against a real backend.
namespace tri::wire {

using Json = nlohmann::ordered_json;

// The error texts the client itself reports in the errors document's "error" field.
inline constexpr std::string_view kTimeoutError = "timeout";
inline constexpr std::string_view kMalformedReplyError = "malformed reply";
inline constexpr std::string_view kNoConnectionError = "no connection";
inline constexpr std::string_view kTooDeepError = "document nested too deeply";

// How deeply objects and arrays may nest in a document that crosses the wire. The protocol's own
// documents need a handful of levels; the limit keeps every reader that walks a document (copies,
// dumps, text checks) off an unbounded recursion.
inline constexpr int kMaxDocumentDepth = 64;

// Whether `doc` nests objects and arrays at most `max_depth` levels deep (a scalar is level 0,
// {"a": 1} level 1). Walks the document without recursion, so any depth can be measured, and
// stops as soon as the limit is passed.
bool WithinDepth(const Json& doc, int max_depth = kMaxDocumentDepth);

// --- Names ----------------------------------------------------------------------------------------

// The request classes, each request's "@class".
inline constexpr std::string_view kLogEventRequest = "LogEventRequest";
inline constexpr std::string_view kAuthenticationRequest = "AuthenticationRequest";
inline constexpr std::string_view kRegistrationRequest = "RegistrationRequest";
inline constexpr std::string_view kChangeUserDetailsRequest = "ChangeUserDetailsRequest";
inline constexpr std::string_view kAccountDetailsRequest = "AccountDetailsRequest";
inline constexpr std::string_view kLeaderboardDataRequest = "LeaderboardDataRequest";
inline constexpr std::string_view kLeaderboardsEntriesRequest = "LeaderboardsEntriesRequest";
inline constexpr std::string_view kCreateTeamRequest = "CreateTeamRequest";
inline constexpr std::string_view kJoinTeamRequest = "JoinTeamRequest";
inline constexpr std::string_view kGetMyTeamsRequest = "GetMyTeamsRequest";
inline constexpr std::string_view kListTeamChatRequest = "ListTeamChatRequest";
inline constexpr std::string_view kSendTeamChatMessageRequest = "SendTeamChatMessageRequest";

// The kinds of value an event attribute carries, in the order of BackendEvent::Value's
// alternatives, so a value's index is its kind.
enum class ValueKind { Text, Int, Long };

// The "type" of an event attribute, by its kind.
inline constexpr std::array<std::string_view, 3> kAttributeKindNames{"text", "int", "long"};
constexpr std::string_view KindName(ValueKind kind) { return kAttributeKindNames[static_cast<std::size_t>(kind)]; }
// The kind a "type" names, or none for a name the protocol does not have.
constexpr std::optional<ValueKind> KindByName(std::string_view name) {
  for (std::size_t i = 0; i < kAttributeKindNames.size(); ++i) {
    if (kAttributeKindNames[i] == name) return static_cast<ValueKind>(i);
  }
  return std::nullopt;
}

// --- Requests -----------------------------------------------------------------------------------

Json EventRequest(const BackendEvent& event);
Json AuthenticationRequest(const std::string& user_name, const std::string& password);
Json RegistrationRequest(const std::string& display_name, const std::string& user_name, const std::string& password);
Json ChangeUserDetailsRequest(const BackendClient::UserDetails& details);
Json AccountDetailsRequest();
Json LeaderboardDataRequest(const std::string& short_code, int entry_count);
Json LeaderboardsEntriesRequest(const std::vector<std::string>& short_codes, const std::string& player_id);
Json CreateTeamRequest(const std::string& team_type, const std::string& team_name);
Json JoinTeamRequest(const std::string& team_type, const std::string& team_id);
Json GetMyTeamsRequest(const std::string& team_type);
// The newest `entry_count` messages, or those before the message `before_id` of the team.
Json ListTeamChatRequest(const std::string& team_id, int entry_count,
                         const std::optional<std::string>& before_id = std::nullopt);
Json SendTeamChatMessageRequest(const std::string& team_id, const std::string& message);

// --- Replies ------------------------------------------------------------------------------------

// A failed reply whose errors document is {"error": text}.
Json ErrorReply(std::string_view error);

// Writers of the parts of a reply that carry structure, for building replies in tests.
Json TeamDocument(const TeamInfo& team);
Json ChatEntryDocument(const ChatEntry& entry);

// Turns a reply document into the typed reply. A document that is not an object, or a field
// of another kind than the protocol gives it, becomes a failed reply with the errors document
// {"error": "malformed reply"} (and a line in the debug log), and one nested deeper than
// kMaxDocumentDepth becomes {"error": "document nested too deeply"} before anything else reads
// it. Absent or null fields keep their defaults.
template <typename Reply>
Reply ReadReply(const Json& doc);

template <>
BackendReply ReadReply<BackendReply>(const Json& doc);
template <>
AuthenticationReply ReadReply<AuthenticationReply>(const Json& doc);
template <>
AccountDetailsReply ReadReply<AccountDetailsReply>(const Json& doc);
template <>
LeaderboardPageReply ReadReply<LeaderboardPageReply>(const Json& doc);
template <>
LeaderboardEntriesReply ReadReply<LeaderboardEntriesReply>(const Json& doc);
template <>
TeamReply ReadReply<TeamReply>(const Json& doc);
template <>
TeamsReply ReadReply<TeamsReply>(const Json& doc);
template <>
TeamChatListReply ReadReply<TeamChatListReply>(const Json& doc);

// --- Pushed messages ----------------------------------------------------------------------------

using PushedMessage = std::variant<ScriptMessage, TeamChatMessage, NewHighScoreMessage>;

// A pushed message, or nothing for one of an unknown class, a malformed one or one nested too
// deeply (each is written to the debug log).
std::optional<PushedMessage> ReadPush(const Json& doc);

}  // namespace tri::wire
