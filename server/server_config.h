#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"

namespace tri {

// How the backend server listens and what it lets one connection do, from the "server" object
// of the backend's configuration; the command line may override the address and the ports.
struct ServerConfig {
  // Where the game connects. Without a certificate the server only listens on a loopback
  // address: plain WebSocket never leaves the machine.
  std::string address = "127.0.0.1";
  std::uint16_t port = 9100;
  // The health line (plain HTTP, GET /health) on the same address; 0 lets the system choose.
  std::uint16_t healthPort = 9101;
  // A PEM certificate chain and its private key: with both, every connection is TLS.
  std::string certificateFile;
  std::string privateKeyFile;
  // Threads answering requests, each with its own database connection.
  int workers = 4;
  // Threads reading and writing the connections.
  int ioThreads = 2;
  // Connections at once; the next one is refused until one ends.
  std::int64_t maxSessions = 20'000;
  // One WebSocket message, the request document as text.
  std::int64_t maxMessageBytes = 2 * 1024 * 1024;
  // The requests one connection may send: this many a second on average, this many at once.
  double requestsPerSecond = 20;
  std::int64_t requestBurst = 40;
  // Requests of one connection waiting for their turn; more are refused.
  std::int64_t maxQueuedRequests = 32;
  // Messages waiting to be written to one connection; a client that reads none of them is cut
  // when there are more.
  std::int64_t maxQueuedWrites = 1024;
  // A connection that sends nothing for this long is closed.
  std::int64_t idleSeconds = 300;
  // The WebSocket (and TLS) opening handshake.
  std::int64_t handshakeSeconds = 10;

  bool tls() const { return !certificateFile.empty(); }
};

// Reads the "server" object of `config` into `server`; keys left out keep their defaults. An
// error line (starting with `where`) for a value of the wrong kind or out of range, or a
// certificate without its key; empty when all is well.
std::string ReadServerConfig(const BackendJson& config, std::string_view where, ServerConfig& server);

}  // namespace tri
