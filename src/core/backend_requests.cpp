/*
 * Sends events for the features, with replies guarded against a controller that has gone.
 */
#include "core/backend_requests.h"

#include <utility>

#include "core/home_ui.h"

namespace tri {

// Wraps both reactions into one handler for the overload below, whose guard makes capturing this
// possible. An empty on_success is allowed.
void CoreUI::SendEvent(const BackendEvent& event, ErrorReaction on_error,
                       std::function<void(const ScriptData& data)> on_success) {
  SendEvent(event, [this, on_error, on_success = std::move(on_success)](const BackendReply& reply) {
    if (reply.hasErrors) {
      if (on_error == ErrorReaction::NoConnectionMessage) nointernet();
      return;
    }
    if (on_success) on_success(reply.scriptData);
  });
}

void CoreUI::SendEvent(const BackendEvent& event, std::function<void(const BackendReply& reply)> on_reply) {
  event.Send(home().backend(), Guarded<BackendReply>(std::move(on_reply)));
}

}  // namespace tri
