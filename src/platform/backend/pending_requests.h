#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"

namespace tri {

// The requests sent and not yet answered, each with the moment its time-out ends on the engine
// clock. Every request gets exactly one reply document: the one that arrived in time, or the
// time-out error when the clock passed its moment first (checked once a frame from an update
// hook, and again when a reply arrives). A reply arrives when it is queued for the main thread
// (Engine::postedAt), so one that came while the game was in the background and no frame ran
// is still in time. A reply that comes later, or twice, is dropped.
//
// The owner keeps this object in a shared_ptr and gives transports only weak references to it,
// so a reply arriving after the client is gone finds nothing to call.
class PendingRequests {
 public:
  using Id = std::uint64_t;
  using Deliver = std::function<void(const nlohmann::ordered_json& reply)>;

  explicit PendingRequests(Engine& engine);
  ~PendingRequests();
  PendingRequests(const PendingRequests&) = delete;
  PendingRequests& operator=(const PendingRequests&) = delete;

  // Registers a request; `deliver` is called once with its reply document (from Answer or
  // from the time-out check, never from Open itself). `what` names the request in the debug
  // log (its class or event key, never its fields: they may hold a password).
  Id Open(std::string what, std::chrono::milliseconds timeout, Deliver deliver);

  // The reply of request `id` arrived.
  void Answer(Id id, const nlohmann::ordered_json& reply);

  // Gives every request whose time-out has ended its time-out error.
  void ExpireDue();

  std::size_t waiting() const { return waiting_.size(); }

 private:
  struct Waiting {
    std::string what;
    UtcTime deadline;
    Deliver deliver;
  };

  Engine& engine_;
  HookId hook_ = 0;
  Id last_id_ = 0;
  std::map<Id, Waiting> waiting_;
};

}  // namespace tri
