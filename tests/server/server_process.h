#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tri::test {

using Json = nlohmann::ordered_json;

// The backend configuration the tests start the server with: the shipped one, with the
// "server" and "limits" keys of `overrides` laid over it and its "database" in place, written to
// `file`.
void WriteServerConfig(const std::filesystem::path& file, const Json& overrides);

// A free port on the loopback address at the time of asking.
std::uint16_t FreePort();

// The real server program in a process of its own, on a data folder that outlives it.
class ServerProcess {
 public:
  ServerProcess(std::filesystem::path data_dir, std::filesystem::path config_file);
  ~ServerProcess();  // kills it when it still runs
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts it, with `arguments` after the usual ones, and waits for its listening line; `port` 0
  // lets it choose. Empty when it listens, else what went wrong.
  std::string Start(std::uint16_t port = 0, const std::vector<std::string>& arguments = {});
  void Kill();  // SIGKILL: no clean-up at all
  int Stop();   // SIGTERM, and its exit status
  bool running() const { return pid_ > 0; }

  std::uint16_t port() const { return port_; }
  std::uint16_t healthPort() const { return health_port_; }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
  // The body of GET /health, empty when it cannot be read.
  std::string Health() const;
  // What the server wrote to standard error (its log) so far.
  std::string Log() const;

 private:
  std::filesystem::path data_dir_;
  std::filesystem::path config_file_;
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
  std::uint16_t health_port_ = 0;
};

// A WebSocket client that speaks the wire protocol by hand, for what the game's transport
// never sends.
class RawClient {
 public:
  RawClient();
  ~RawClient();
  bool Connect(std::uint16_t port);
  // Sends text as one message.
  void SendText(const std::string& text);
  // Sends the request with `id` as its request id (a fresh one when empty) and waits for the
  // reply of that id; pushes that come before it are kept. Null after `wait` without it.
  Json Send(Json request, std::string id = {}, std::chrono::milliseconds wait = std::chrono::seconds(10));
  // The next message (kept pushes first), or nothing after `wait`.
  std::optional<Json> Next(std::chrono::milliseconds wait = std::chrono::seconds(5));
  // Waits for the server to close the connection; its close reason then.
  std::optional<std::string> WaitClosed(std::chrono::milliseconds wait = std::chrono::seconds(5));
  void Cut();  // drops the connection without a close handshake

  std::deque<Json> pushes;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int client_number_ = 0;
  int counter_ = 0;
};

// This process's connected TCP sockets whose own (Local) or far (Peer) end is on `port` of
// the loopback address.
enum class SocketEnd { Local, Peer };
std::vector<int> ConnectedSockets(std::uint16_t port, SocketEnd end);
// Whether the socket sends small messages at once (Nagle's algorithm off).
bool SendsAtOnce(int fd);

struct GameRun {
  int exitCode = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};
// Plays a script of the console with the real game against `backend_url`.
GameRun RunGame(const std::filesystem::path& script, const std::filesystem::path& data_dir,
                const std::string& backend_url);

}  // namespace tri::test
