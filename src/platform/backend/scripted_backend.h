#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/backend_client.h"
#include "platform/backend/pending_requests.h"
#include "platform/engine/engine_core.h"

namespace tri {

// One request the game sent to the scripted backend.
struct RecordedRequest {
  // "event" for a BackendEvent, otherwise the typed call's name ("Authenticate", "Register",
  // "ChangeUserDetails", "AccountDetails", "LeaderboardPage", "LeaderboardEntries", "CreateTeam",
  // "JoinTeam", "ListOwnTeams", "TeamChatList", "SendTeamChat").
  std::string kind;
  // The event key, or the typed call's name: the key its reply is looked up by.
  std::string key;
  // An event's attributes in the order they were set, each with its kind.
  std::vector<BackendEvent::Attribute> attributes;
  // The time-out the request asked for; none means the client default.
  std::optional<std::chrono::milliseconds> timeout;
  // A typed call's arguments under their request field names ("userName", "password",
  // "leaderboardShortCode", "entryCount", "leaderboards", "teamId", ...).
  ScriptData arguments;
  // True when no reply was queued for it and the unscripted default answered.
  bool unscripted = false;

  // An attribute of that name and kind; a different kind or an absent name gives no value.
  std::optional<std::string> Text(std::string_view name) const;
  std::optional<std::int32_t> Int(std::string_view name) const;
  std::optional<std::int64_t> Long(std::string_view name) const;
  // The attribute names in send order.
  std::vector<std::string> AttributeNames() const;
};

// What a request with no queued reply gets.
enum class UnscriptedReply {
  Error,         // a failed reply with the errors document {"error": "no scripted reply"}
  EmptySuccess,  // a successful reply with empty script data and default fields
  Never,         // no reply, so the request ends in its time-out
};

// The backend client of game tests. It records every request and answers from replies the
// test queues, per key (the event key, or the typed call's name) in the order they were
// queued. Replies and pushed messages reach the game in a later frame through the engine's
// queue, exactly as from a real backend, and go through the same reply reading.
//
//   ScriptedBackend backend(engine);
//   backend.Reply(events::LoadBasic.key, {{"TriData", {...}}});
//   backend.ReplyError(events::LoadBasic.key, {{"error", "busy"}});
//   backend.NeverReply(events::LoadBasic.key);  // ends in the time-out the event set
//   ... run frames ...
//   EXPECT_EQ(backend.Count(events::LoadBasic.key), 1);
//   EXPECT_EQ(backend.LastRequest(events::LoadBasic.key)->attributes.size(), 0u);
class ScriptedBackend final : public BackendClient {
 public:
  using Json = nlohmann::ordered_json;

  explicit ScriptedBackend(Engine& engine, std::string operating_system_name = "Linux",
                           std::string device_id = "test-device");
  ~ScriptedBackend() override;
  ScriptedBackend(const ScriptedBackend&) = delete;
  ScriptedBackend& operator=(const ScriptedBackend&) = delete;

  // --- Queuing replies (each is used by one request of that key, first queued first used) ---
  void Reply(std::string_view key, Json script_data = Json::object());
  void ReplyError(std::string_view key, Json errors = Json{{"error", "scripted error"}});
  void NeverReply(std::string_view key);
  // A reply document in the wire form, given as it is (for malformed replies, or fields the
  // helpers below do not cover).
  void ReplyDocument(std::string_view key, Json reply);

  // Typed replies with their fields.
  void ReplyAuthenticate(std::string user_id, std::string display_name, bool new_player = false,
                         Json script_data = Json::object());
  void ReplyRegister(std::string user_id, std::string display_name, bool new_player, Json script_data = Json::object());
  void ReplyAccountDetails(std::string user_id, std::string display_name);
  void ReplyLeaderboardPage(std::vector<Json> entries);
  void ReplyLeaderboardEntries(Json entries_by_short_code);
  // For "CreateTeam" or "JoinTeam".
  void ReplyTeam(std::string_view key, const TeamInfo& team);
  void ReplyOwnTeams(const std::vector<TeamInfo>& teams);
  void ReplyTeamChatList(const std::vector<ChatEntry>& messages);

  void SetUnscriptedReply(UnscriptedReply reply) { unscripted_ = reply; }

  // --- Pushed messages, delivered in a later frame -----------------------------------------
  void PushScriptMessage(ScriptMessage message);
  void PushScriptMessage(std::string ext_code, Json data = Json::object());
  void PushTeamChatMessage(TeamChatMessage message);
  void PushNewHighScore(std::string short_code, Json entry);

  // --- What was sent -------------------------------------------------------------------------
  const std::deque<RecordedRequest>& requests() const { return requests_; }
  // The latest request of that key, or null when none was sent.
  const RecordedRequest* LastRequest(std::string_view key) const;
  std::vector<const RecordedRequest*> RequestsOf(std::string_view key) const;
  int Count(std::string_view key) const;
  // Requests answered by the unscripted default: a test asserts none to show nothing
  // unexpected was sent.
  std::vector<const RecordedRequest*> Unscripted() const;
  // Queued replies not used yet, over all keys or for one.
  std::size_t QueuedReplies() const;
  std::size_t QueuedReplies(std::string_view key) const;
  std::size_t waitingRequests() const { return pending_->waiting(); }
  void ClearRequests() { requests_.clear(); }

  // --- BackendClient ---------------------------------------------------------------------------
  void SendEvent(const BackendEvent& event, ReplyHandler<BackendReply> on_reply) override;
  void Authenticate(const std::string& user_name, const std::string& password,
                    ReplyHandler<AuthenticationReply> on_reply) override;
  void Register(const std::string& display_name, const std::string& user_name, const std::string& password,
                ReplyHandler<RegistrationReply> on_reply) override;
  void ChangeUserDetails(const UserDetails& details, ReplyHandler<BackendReply> on_reply) override;
  void AccountDetails(ReplyHandler<AccountDetailsReply> on_reply) override;
  void LeaderboardPage(const std::string& short_code, int entry_count,
                       ReplyHandler<LeaderboardPageReply> on_reply) override;
  void LeaderboardEntries(const std::vector<std::string>& short_codes, const std::string& player_id,
                          ReplyHandler<LeaderboardEntriesReply> on_reply) override;
  void CreateTeam(const std::string& team_type, const std::string& team_name,
                  ReplyHandler<TeamReply> on_reply) override;
  void JoinTeam(const std::string& team_type, const std::string& team_id, ReplyHandler<TeamReply> on_reply) override;
  void ListOwnTeams(const std::string& team_type, ReplyHandler<TeamsReply> on_reply) override;
  void TeamChatList(const std::string& team_id, int entry_count, const std::optional<std::string>& before_id,
                    ReplyHandler<TeamChatListReply> on_reply) override;
  void SendTeamChat(const std::string& team_id, const std::string& message,
                    ReplyHandler<BackendReply> on_reply) override;

  std::string operatingSystemName() const override { return operating_system_name_; }
  std::string deviceId() const override { return device_id_; }
  void SetDevice(std::string operating_system_name, std::string device_id);

 private:
  // A queued reply: a wire reply document, or none for a reply that never comes.
  using Scripted = std::optional<Json>;

  void Queue(std::string_view key, Scripted reply);
  template <typename ReplyType>
  void Answer(RecordedRequest request, std::chrono::milliseconds timeout, ReplyHandler<ReplyType> on_reply);
  template <typename ReplyType>
  void Call(std::string_view name, const Json& request, ReplyHandler<ReplyType> on_reply);
  template <typename Deliver>
  void PostPush(Deliver deliver);

  Engine& engine_;
  std::string operating_system_name_;
  std::string device_id_;
  UnscriptedReply unscripted_ = UnscriptedReply::Error;
  std::map<std::string, std::deque<Scripted>, std::less<>> queued_;
  std::deque<RecordedRequest> requests_;
  std::shared_ptr<PendingRequests> pending_;
  std::shared_ptr<ScriptedBackend*> self_;
};

}  // namespace tri
