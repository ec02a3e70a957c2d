/*
 * Turns typed backend calls into request documents and routes the replies back to their callers. A
 * call builds its document with a wire function and passes it to Send, which opens an entry in the
 * pending table before the transport sees the request. The transport's reply finds that entry by
 * id, is parsed into the typed reply and is posted to the engine, which runs the caller's handler.
 * Pushed messages skip the table: they are parsed, posted and then dispatched by type to a
 * listener list.
 */
#include "platform/backend/protocol_client.h"

#include <utility>

#include "platform/backend/wire_format.h"

namespace tri {
namespace {

// The name of a request in the debug log: an event by its key, a typed request by its class.
std::string RequestName(const nlohmann::ordered_json& request) {
  // A request without a string eventKey is named by its @class, and by the plain word "request"
  // when that is absent too.
  auto key = request.find("eventKey");
  if (key != request.end() && key->is_string()) return "event " + key->get<std::string>();
  return request.value("@class", std::string("request"));
}

}  // namespace

ProtocolClient::ProtocolClient(Transport& transport, Engine& engine, std::string operating_system_name,
                               std::string device_id)
    : transport_(transport),
      engine_(engine),
      operating_system_name_(std::move(operating_system_name)),
      device_id_(std::move(device_id)),
      pending_(std::make_shared<PendingRequests>(engine)),
      self_(std::make_shared<ProtocolClient*>(this)) {
  // The destructor leaves this handler installed in the transport. It therefore holds a weak
  // reference, and a message pushed after the client is gone does nothing.
  std::weak_ptr<ProtocolClient*> self = self_;
  transport_.SetPushHandler([self](nlohmann::ordered_json message) {
    if (auto client = self.lock()) (*client)->OnPush(message);
  });
}

// Releasing pending_ and self_ is what makes the weak references in the callbacks expire. Requests
// still open are discarded without a call to their handlers.
ProtocolClient::~ProtocolClient() = default;

// Reply selects the parser for the reply document. Time-out and no-connection errors are documents
// too and pass through the same parser, so the one handler covers success and failure.
template <typename Reply>
void ProtocolClient::Send(const nlohmann::ordered_json& request, std::chrono::milliseconds timeout,
                          ReplyHandler<Reply> on_reply) {
  Engine& engine = engine_;
  // The entry must exist before Exchange is called: a transport may answer inside that call, as
  // NetworkGate does without a network, and Answer drops a reply whose id it cannot find.
  const PendingRequests::Id id = pending_->Open(
      RequestName(request), timeout, [&engine, on_reply = std::move(on_reply)](const nlohmann::ordered_json& doc) {
        // Parsing happens now, the handler call later, so the handler never runs inside Send. The
        // posted callback owns its handler and reply and needs only the engine, so a reply already
        // posted is still delivered if the client is destroyed meanwhile.
        engine.Post([on_reply, reply = wire::ReadReply<Reply>(doc)] {
          if (on_reply) on_reply(reply);
        });
      });
  std::weak_ptr<PendingRequests> pending = pending_;
  transport_.Exchange(request, [pending, id](nlohmann::ordered_json reply) {
    if (auto requests = pending.lock()) requests->Answer(id, reply);
  });
}

void ProtocolClient::OnPush(const nlohmann::ordered_json& message) {
  // A document that ReadPush gives no value for is ignored without reaching a listener.
  auto pushed = wire::ReadPush(message);
  if (!pushed) return;
  std::weak_ptr<ProtocolClient*> self = self_;
  engine_.Post([self, pushed = std::move(*pushed)] {
    auto client = self.lock();
    if (!client) return;
    ProtocolClient& c = **client;
    std::visit(
        [&c](const auto& m) {
          using M = std::decay_t<decltype(m)>;
          // The visitor is compiled once for each message type and keeps only the matching branch.
          // A type added to the variant without a branch here would compile and reach no listener.
          if constexpr (std::is_same_v<M, ScriptMessage>) c.onScriptMessage.Invoke(m);
          if constexpr (std::is_same_v<M, TeamChatMessage>) c.onTeamChatMessage.Invoke(m);
          if constexpr (std::is_same_v<M, NewHighScoreMessage>) c.onNewHighScore.Invoke(m);
        },
        pushed);
  });
}

void ProtocolClient::SendEvent(const BackendEvent& event, ReplyHandler<BackendReply> on_reply) {
  // An event's own time-out wins over the default of 15,000 ms; the typed calls below use the
  // default.
  Send(wire::EventRequest(event), event.timeout().value_or(kDefaultBackendTimeout), std::move(on_reply));
}

void ProtocolClient::Authenticate(const std::string& user_name, const std::string& password,
                                  ReplyHandler<AuthenticationReply> on_reply) {
  Send(wire::AuthenticationRequest(user_name, password), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::Register(const std::string& display_name, const std::string& user_name,
                              const std::string& password, ReplyHandler<RegistrationReply> on_reply) {
  Send(wire::RegistrationRequest(display_name, user_name, password), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::ChangeUserDetails(const UserDetails& details, ReplyHandler<BackendReply> on_reply) {
  Send(wire::ChangeUserDetailsRequest(details), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::AccountDetails(ReplyHandler<AccountDetailsReply> on_reply) {
  Send(wire::AccountDetailsRequest(), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::LeaderboardPage(const std::string& short_code, int entry_count,
                                     ReplyHandler<LeaderboardPageReply> on_reply) {
  Send(wire::LeaderboardDataRequest(short_code, entry_count), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::LeaderboardEntries(const std::vector<std::string>& short_codes, const std::string& player_id,
                                        ReplyHandler<LeaderboardEntriesReply> on_reply) {
  Send(wire::LeaderboardsEntriesRequest(short_codes, player_id), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::CreateTeam(const std::string& team_type, const std::string& team_name,
                                ReplyHandler<TeamReply> on_reply) {
  Send(wire::CreateTeamRequest(team_type, team_name), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::JoinTeam(const std::string& team_type, const std::string& team_id,
                              ReplyHandler<TeamReply> on_reply) {
  Send(wire::JoinTeamRequest(team_type, team_id), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::ListOwnTeams(const std::string& team_type, ReplyHandler<TeamsReply> on_reply) {
  Send(wire::GetMyTeamsRequest(team_type), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::TeamChatList(const std::string& team_id, int entry_count,
                                  const std::optional<std::string>& before_id,
                                  ReplyHandler<TeamChatListReply> on_reply) {
  Send(wire::ListTeamChatRequest(team_id, entry_count, before_id), kDefaultBackendTimeout, std::move(on_reply));
}

void ProtocolClient::SendTeamChat(const std::string& team_id, const std::string& message,
                                  ReplyHandler<BackendReply> on_reply) {
  Send(wire::SendTeamChatMessageRequest(team_id, message), kDefaultBackendTimeout, std::move(on_reply));
}

}  // namespace tri
