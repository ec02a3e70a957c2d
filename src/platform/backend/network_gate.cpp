/*
 * Checks reachability at each request and each push, not when the handler is set, so a network
 * change takes effect at once.
 */
#include "platform/backend/network_gate.h"

#include <utility>

#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"

namespace tri {

void NetworkGate::Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) {
  if (app_.reachable()) {
    inner_.Exchange(request, std::move(on_reply));
    return;
  }
  Log("Backend: no network; the request was not sent");
  if (on_reply) on_reply(wire::ErrorReply(wire::kNoConnectionError));
}

void NetworkGate::SetPushHandler(PushCallback on_push) {
  // The handler captures the application rather than this, so it does not depend on the gate's
  // lifetime.
  const Application& app = app_;
  inner_.SetPushHandler([&app, on_push = std::move(on_push)](nlohmann::ordered_json message) {
    if (app.reachable() && on_push) on_push(std::move(message));
  });
}

}  // namespace tri
