#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/engine_core.h"

namespace tri {

// Hands a service's notifications to the engine's main-thread queue. A notification still
// waiting in the queue when its sender goes away is dropped instead of reaching freed memory,
// so a service (or an advert object) may be destroyed at any time.
class ServiceQueue {
 public:
  explicit ServiceQueue(Engine& engine) : engine_(engine) {}
  ServiceQueue(const ServiceQueue&) = delete;
  ServiceQueue& operator=(const ServiceQueue&) = delete;

  Engine& engine() const { return engine_; }

  void Post(std::function<void()> callback) {
    engine_.Post([alive = std::weak_ptr<int>(alive_), callback = std::move(callback)] {
      if (!alive.expired() && callback) callback();
    });
  }

  // Drops every notification posted so far that has not run yet.
  void DropPending() { alive_ = std::make_shared<int>(0); }

 private:
  Engine& engine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tri
