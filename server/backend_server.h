#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "localbackend/local_backend.h"
#include "server/server_config.h"

namespace tri {

// The close reason a session gets when another login of its player takes its place, after the
// pushed message that tells the game so.
inline constexpr std::string_view kOtherLoginReason = "other login";
// The script message code of that message.
inline constexpr std::string_view kOtherLoginCode = "OtherLogin";

// The counts the health line shows.
struct ServerCounts {
  std::int64_t connections = 0;      // open WebSocket connections
  std::int64_t players = 0;          // connections with a logged-in player
  std::int64_t requests = 0;         // answered since the start
  std::int64_t errors = 0;           // error replies and refused messages since the start
  std::int64_t eventsPerSecond = 0;  // requests answered in the last whole second
};

// The backend as a network service: a WebSocket listener (TLS when the configuration names a
// certificate), one session per connection speaking the client's wire protocol, and a health
// line over HTTP. Each request document may carry a "requestId" text, which its reply carries
// back; a request sent again with the same id after a lost reply is answered from the stored
// reply. Requests of one session are answered one after another, in order; those of different
// sessions at once, on the worker pool. What a committed request pushes goes to the connected
// sessions of its players. A session's player is the one its own login or registration gave;
// a second login of the same player ends the first session.
class BackendServer {
 public:
  struct StartResult {
    std::unique_ptr<BackendServer> server;
    std::string error;
  };
  // `backends` are the workers' backends, each on its own connection to the one database.
  static StartResult Start(const ServerConfig& config, std::vector<std::unique_ptr<LocalBackend>> backends);

  // Stops, as Stop does.
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  std::uint16_t port() const;
  std::uint16_t healthPort() const;
  ServerCounts counts() const;
  // "ok connections=N players=N requests=N errors=N events_per_second=N"
  std::string HealthLine() const;

  // Returns once SIGINT or SIGTERM came or Stop was called.
  void WaitForStop();
  // Closes the listeners and the connections, answers the requests already taken, and ends.
  void Stop();

  class Impl;

 private:
  explicit BackendServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tri
