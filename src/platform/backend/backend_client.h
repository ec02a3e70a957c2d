#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/backend/script_data.h"
#include "platform/engine/event.h"

namespace tri {

// --- Replies ------------------------------------------------------------------------------------

// The reply to an event or a typed request. With hasErrors the errors document says what went
// wrong (a refusal the server chose, or a transport error such as {"error": "timeout"}).
struct BackendReply {
  bool hasErrors = false;
  ScriptData errors;
  ScriptData scriptData;
};

struct AuthenticationReply : BackendReply {
  std::string userId;
  std::string displayName;
  bool newPlayer = false;
};
using RegistrationReply = AuthenticationReply;

struct AccountDetailsReply : BackendReply {
  std::string userId;
  std::string displayName;
};

// A leaderboard page: entries in leaderboard order, each read as a key-value map
// ("rank", "userName", "userId", and the posted fields such as "Lv", "Time", "Flag").
struct LeaderboardPageReply : BackendReply {
  std::vector<ScriptData> entries;
};

// The player's own entries: under each short code asked for, the entry object. On a leaderboard
// where the player has no entry the object has no "rank" (and no posted fields); a short code
// that names no leaderboard is absent.
struct LeaderboardEntriesReply : BackendReply {
  ScriptData entries;
};

struct TeamInfo {
  std::string teamId;
  std::string teamType;
  std::string teamName;
  std::string ownerId;
  std::vector<std::string> memberIds;
};

struct TeamReply : BackendReply {
  TeamInfo team;
};

struct TeamsReply : BackendReply {
  std::vector<TeamInfo> teams;
};

struct ChatEntry {
  std::string messageId;
  std::string fromId;
  std::string who;  // the sender's display name
  std::string message;
  std::int64_t when = 0;  // milliseconds since 1970
};

struct TeamChatListReply : BackendReply {
  std::vector<ChatEntry> messages;  // newest first
};

// --- Pushed messages ----------------------------------------------------------------------------

// A message a server script pushes to one player: a code ("FinishEvent", "NewData", ...) and data.
struct ScriptMessage {
  std::string messageId;
  std::string extCode;
  std::string title;
  std::string summary;
  ScriptData data;
};

struct TeamChatMessage {
  std::string teamId;
  std::string teamType;
  ChatEntry entry;
};

struct NewHighScoreMessage {
  std::string leaderboardShortCode;
  ScriptData entry;
};

// --- Events -------------------------------------------------------------------------------------

class BackendClient;

// What a request takes from an entry of the game's event catalogue: the key and the time-out of
// the reply. Any entry of that shape will do, so the client needs no catalogue of its own.
template <typename Entry>
concept EventEntry = requires(const Entry& entry) {
  { entry.key } -> std::convertible_to<std::string_view>;
  { entry.timeout } -> std::convertible_to<std::optional<std::chrono::milliseconds>>;
};

// One generic request to a server script: a key, attributes in the order they are set, an
// optional response time-out, and one reply handler. It is sent once and never repeated.
class BackendEvent {
 public:
  using Value = std::variant<std::string, std::int32_t, std::int64_t>;
  struct Attribute {
    std::string name;
    Value value;
  };

  // An event of the catalogue, with its time-out; the caller sets its attributes.
  template <EventEntry Entry>
  explicit BackendEvent(const Entry& entry) : key_(entry.key), timeout_(entry.timeout) {}
  // An event by a bare key, for tests of the protocol itself.
  explicit BackendEvent(std::string key) : key_(std::move(key)) {}

  BackendEvent& SetString(std::string_view name, std::string value);
  BackendEvent& SetInt(std::string_view name, std::int32_t value);
  BackendEvent& SetLong(std::string_view name, std::int64_t value);
  BackendEvent& SetTimeout(std::chrono::milliseconds timeout);

  // Sends the request; `on_reply` runs once, on the main thread, in a later frame.
  void Send(BackendClient& client, std::function<void(const BackendReply&)> on_reply) const;

  const std::string& key() const { return key_; }
  const std::vector<Attribute>& attributes() const { return attributes_; }
  std::optional<std::chrono::milliseconds> timeout() const { return timeout_; }

 private:
  void Set(std::string name, Value value);

  std::string key_;
  std::vector<Attribute> attributes_;
  std::optional<std::chrono::milliseconds> timeout_;
};

template <typename Reply>
using ReplyHandler = std::function<void(const Reply&)>;

// The game-backend client. Every reply and every pushed message reaches the game on the main
// thread, in a later frame than the call that caused it (through Engine::Post). Nothing is
// retried.
class BackendClient {
 public:
  virtual ~BackendClient() = default;

  virtual void SendEvent(const BackendEvent& event, ReplyHandler<BackendReply> on_reply) = 0;

  virtual void Authenticate(const std::string& user_name, const std::string& password,
                            ReplyHandler<AuthenticationReply> on_reply) = 0;
  virtual void Register(const std::string& display_name, const std::string& user_name, const std::string& password,
                        ReplyHandler<RegistrationReply> on_reply) = 0;
  // Each present field is changed; the user name and password move the account to a new login.
  struct UserDetails {
    std::optional<std::string> displayName;
    std::optional<std::string> userName;
    std::optional<std::string> newPassword;
  };
  virtual void ChangeUserDetails(const UserDetails& details, ReplyHandler<BackendReply> on_reply) = 0;
  virtual void AccountDetails(ReplyHandler<AccountDetailsReply> on_reply) = 0;

  virtual void LeaderboardPage(const std::string& short_code, int entry_count,
                               ReplyHandler<LeaderboardPageReply> on_reply) = 0;
  virtual void LeaderboardEntries(const std::vector<std::string>& short_codes, const std::string& player_id,
                                  ReplyHandler<LeaderboardEntriesReply> on_reply) = 0;

  virtual void CreateTeam(const std::string& team_type, const std::string& team_name,
                          ReplyHandler<TeamReply> on_reply) = 0;
  virtual void JoinTeam(const std::string& team_type, const std::string& team_id, ReplyHandler<TeamReply> on_reply) = 0;
  virtual void ListOwnTeams(const std::string& team_type, ReplyHandler<TeamsReply> on_reply) = 0;
  // The newest `entry_count` messages of the team, newest first; with `before_id` (a message id
  // of that team, the last of the page before) the ones before it.
  virtual void TeamChatList(const std::string& team_id, int entry_count, const std::optional<std::string>& before_id,
                            ReplyHandler<TeamChatListReply> on_reply) = 0;
  virtual void SendTeamChat(const std::string& team_id, const std::string& message,
                            ReplyHandler<BackendReply> on_reply) = 0;

  // The device's operating-system name and identifier as the client reports them; the login
  // names are formed from them.
  virtual std::string operatingSystemName() const = 0;
  virtual std::string deviceId() const = 0;

  // Listeners of pushed messages; add each handler once.
  Event<const ScriptMessage&> onScriptMessage;
  Event<const TeamChatMessage&> onTeamChatMessage;
  Event<const NewHighScoreMessage&> onNewHighScore;
};

}  // namespace tri
