#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/transport.h"

namespace tri {

class Engine;

// Where a backend server listens: "ws://host:port" or, over TLS, "wss://host:port", with an
// optional path ("/" by default).
struct BackendAddress {
  bool tls = false;
  std::string host;
  std::string port;
  std::string path = "/";
};

// The address a backend setting names, or nothing for one that is not a ws:// or wss:// address
// with a host and a port; `error` says why.
std::optional<BackendAddress> ParseBackendAddress(std::string_view text, std::string* error = nullptr);
// Whether the setting names a network backend at all (it starts with ws:// or wss://).
bool IsNetworkBackend(std::string_view text);

// The wire to a backend server over WebSocket, one JSON document per text message. Every request
// carries a "requestId" of this connection, which its reply carries back (pushed messages carry
// none); replies and pushes reach the game through the engine's queue, on the main thread, in a
// later frame, like those of the embedded backend.
//
// The connection opens with the first request. When it is lost, the requests sent on it and
// not yet answered are answered with the no-connection error (whether the server carried them
// out is unknown, and the game's no-connection path decides); a request that had not been sent
// yet gets one new connection, on which the last login of this transport is sent again first.
// A failed reconnection answers it with the no-connection error too. Once the server ends the
// session because another device logged in to the account, nothing is sent any more: every
// request is answered with the no-connection error.
class WsTransport final : public Transport {
 public:
  WsTransport(BackendAddress address, Engine& engine);
  ~WsTransport() override;
  WsTransport(const WsTransport&) = delete;
  WsTransport& operator=(const WsTransport&) = delete;

  void Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) override;
  void SetPushHandler(PushCallback on_push) override;

  // Returns once every request exchanged so far has had its reply posted to the engine, or
  // after `most`; false when it gave up waiting. Scripted play waits so before each frame.
  bool WaitIdle(std::chrono::milliseconds most);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tri
