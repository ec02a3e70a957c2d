#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/backend/backend_client.h"
#include "platform/backend/pending_requests.h"
#include "platform/backend/transport.h"
#include "platform/engine/engine_core.h"

namespace tri {

// How long a request waits for its reply when the request names no time-out of its own.
inline constexpr std::chrono::milliseconds kDefaultBackendTimeout{15'000};

// The backend client over a transport: each call becomes one request document, and each reply
// document becomes the typed reply, handed to the caller's handler in a later frame. Pushed
// messages from the transport reach the listeners the same way. The transport and the engine
// must outlive the client.
class ProtocolClient final : public BackendClient {
 public:
  ProtocolClient(Transport& transport, Engine& engine, std::string operating_system_name, std::string device_id);
  ~ProtocolClient() override;
  ProtocolClient(const ProtocolClient&) = delete;
  ProtocolClient& operator=(const ProtocolClient&) = delete;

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

  // The number of requests still waiting for their reply.
  std::size_t waitingRequests() const { return pending_->waiting(); }

 private:
  template <typename Reply>
  void Send(const nlohmann::ordered_json& request, std::chrono::milliseconds timeout, ReplyHandler<Reply> on_reply);
  void OnPush(const nlohmann::ordered_json& message);

  Transport& transport_;
  Engine& engine_;
  std::string operating_system_name_;
  std::string device_id_;
  std::shared_ptr<PendingRequests> pending_;
  // Posted deliveries of pushed messages hold a weak reference to this, so a message queued
  // just before the client goes away is dropped instead of reaching a destroyed listener list.
  std::shared_ptr<ProtocolClient*> self_;
};

}  // namespace tri
