#include "platform/backend/pending_requests.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"

namespace tri {

PendingRequests::PendingRequests(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddUpdate([this](double) { ExpireDue(); });
}

PendingRequests::~PendingRequests() { engine_.RemoveUpdate(hook_); }

PendingRequests::Id PendingRequests::Open(std::string what, std::chrono::milliseconds timeout, Deliver deliver) {
  const Id id = ++last_id_;
  // A year is as good as never, and keeps the deadline's arithmetic far from overflowing.
  const auto longest = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days{365});
  const UtcTime deadline = engine_.clock().Now() + std::chrono::duration_cast<Micros>(std::min(timeout, longest));
  waiting_.emplace(id, Waiting{std::move(what), deadline, std::move(deliver)});
  return id;
}

void PendingRequests::Answer(Id id, const nlohmann::ordered_json& reply) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) {
    Log("Backend reply to request #" + std::to_string(id) + " came after its time-out or twice; dropped");
    return;
  }
  Waiting request = std::move(it->second);
  waiting_.erase(it);
  // The clock may have passed the deadline since the last frame's check: the reply is late
  // all the same.
  if (engine_.clock().Now() >= request.deadline) {
    Log("Backend request #" + std::to_string(id) + " (" + request.what + ") timed out; its late reply is dropped");
    request.deliver(wire::ErrorReply(wire::kTimeoutError));
    return;
  }
  request.deliver(reply);
}

void PendingRequests::ExpireDue() {
  if (waiting_.empty()) return;
  const UtcTime now = engine_.clock().Now();
  std::vector<Deliver> expired;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (now >= it->second.deadline) {
      Log("Backend request #" + std::to_string(it->first) + " (" + it->second.what + ") timed out");
      expired.push_back(std::move(it->second.deliver));
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  // Delivered after the sweep, so a delivery that opens a new request cannot disturb it.
  for (auto& deliver : expired) deliver(wire::ErrorReply(wire::kTimeoutError));
}

}  // namespace tri
