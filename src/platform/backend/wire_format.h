#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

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

// --- Requests -----------------------------------------------------------------------------------

Json EventRequest(const BackendEvent& event);
Json AuthenticationRequest(const std::string& user_name, const std::string& password);
Json RegistrationRequest(const std::string& display_name, const std::string& user_name,
                         const std::string& password);
Json ChangeUserDetailsRequest(const BackendClient::UserDetails& details);
Json AccountDetailsRequest();
Json LeaderboardDataRequest(const std::string& short_code, int entry_count);
Json LeaderboardsEntriesRequest(const std::vector<std::string>& short_codes, const std::string& player_id);
Json CreateTeamRequest(const std::string& team_type, const std::string& team_name);
Json JoinTeamRequest(const std::string& team_type, const std::string& team_id);
Json GetMyTeamsRequest(const std::string& team_type);
Json ListTeamChatRequest(const std::string& team_id, int entry_count, int offset);
Json SendTeamChatMessageRequest(const std::string& team_id, const std::string& message);

// --- Replies ------------------------------------------------------------------------------------

// A failed reply whose errors document is {"error": text}.
Json ErrorReply(std::string_view error);

// Writers of the parts of a reply that carry structure, for building replies in tests.
Json TeamDocument(const TeamInfo& team);
Json ChatEntryDocument(const ChatEntry& entry);

// Turns a reply document into the typed reply. A document that is not an object, or a field
// of another kind than the protocol gives it, becomes a failed reply with the errors document
// {"error": "malformed reply"} (and a line in the debug log). Absent or null fields keep their
// defaults.
template <typename Reply>
Reply ReadReply(const Json& doc);

template <> BackendReply ReadReply<BackendReply>(const Json& doc);
template <> AuthenticationReply ReadReply<AuthenticationReply>(const Json& doc);
template <> AccountDetailsReply ReadReply<AccountDetailsReply>(const Json& doc);
template <> LeaderboardPageReply ReadReply<LeaderboardPageReply>(const Json& doc);
template <> LeaderboardEntriesReply ReadReply<LeaderboardEntriesReply>(const Json& doc);
template <> TeamReply ReadReply<TeamReply>(const Json& doc);
template <> TeamsReply ReadReply<TeamsReply>(const Json& doc);
template <> TeamChatListReply ReadReply<TeamChatListReply>(const Json& doc);

// --- Pushed messages ----------------------------------------------------------------------------

using PushedMessage = std::variant<ScriptMessage, TeamChatMessage, NewHighScoreMessage>;

// A pushed message, or nothing for one of an unknown class or a malformed one (both are
// written to the debug log).
std::optional<PushedMessage> ReadPush(const Json& doc);

}  // namespace tri::wire
