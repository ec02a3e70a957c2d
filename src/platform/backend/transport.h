#pragma once

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace tri {

// The wire between the game's backend client and a backend. A request and its reply are JSON
// documents; the backend may also push messages at any time. The client (ProtocolClient) turns
// the typed calls into requests; the embedded local backend, or later a network connection,
// answers them.
//
// Requests carry "@class" and the fields of that request (and, over a network, a "requestId"
// text that the reply carries back):
//   {"@class": "LogEventRequest", "eventKey": "Load_Basic",
//    "attributes": [{"name": "Ver", "type": "text"|"int"|"long", "value": ...}, ...]}
//   {"@class": "AuthenticationRequest", "userName": ..., "password": ...}
//   {"@class": "RegistrationRequest", "displayName": ..., "userName": ..., "password": ...}
//   {"@class": "ChangeUserDetailsRequest", "displayName"?: ..., "userName"?: ..., "newPassword"?: ...}
//   {"@class": "AccountDetailsRequest"}
//   {"@class": "LeaderboardDataRequest", "leaderboardShortCode": ..., "entryCount": n}
//   {"@class": "LeaderboardsEntriesRequest", "leaderboards": [short codes], "player": id}
//   {"@class": "CreateTeamRequest", "teamType": ..., "teamName": ...}
//   {"@class": "JoinTeamRequest", "teamType": ..., "teamId": ...}
//   {"@class": "GetMyTeamsRequest", "teamType": ...}
//   {"@class": "ListTeamChatRequest", "teamId": ..., "entryCount": n, "beforeId"?: messageId}
//   {"@class": "SendTeamChatMessageRequest", "teamId": ..., "message": ...}
//
// A reply is {"error": {...}} on failure, otherwise the request's fields:
//   every reply may carry "scriptData": {...};
//   authentication and registration: "userId", "displayName", "newPlayer";
//   account details: "userId", "displayName";
//   leaderboard data: "data": [entries]; own entries: "entries": {short code: entry};
//   teams: "team": {"teamId", "teamType", "teamName", "ownerId"} (optionally "members": [ids];
//   the backend sends none), or "teams": [...];
//   team chat list: "messages": [{"messageId", "fromId", "who", "message", "when"}] newest first.
//
// Pushed messages carry "@class" too:
//   {"@class": "ScriptMessage", "messageId", "extCode", "title", "summary", "data": {...}}
//   {"@class": "TeamChatMessage", "teamId", "teamType", "messageId", "fromId", "who", "message", "when"}
//   {"@class": "NewHighScoreMessage", "leaderboardShortCode", "entry": {...}}
class Transport {
 public:
  using ReplyCallback = std::function<void(nlohmann::ordered_json reply)>;
  using PushCallback = std::function<void(nlohmann::ordered_json message)>;

  virtual ~Transport() = default;

  // Sends one request. `on_reply` is called at most once, possibly from inside this call: the
  // client moves it to a later frame. The client enforces the response time-out: a reply that
  // has not come in time becomes {"error": {"error": "timeout"}} and a late one is dropped.
  virtual void Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) = 0;

  // Where pushed messages go; set once by the client.
  virtual void SetPushHandler(PushCallback on_push) = 0;
};

}  // namespace tri
