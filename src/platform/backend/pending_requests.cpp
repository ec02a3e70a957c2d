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
  // A reply is judged by when it arrived: when it was queued for the main thread, or now when
  // it is handed over directly. One that arrived while the game was in the background is in
  // time if it came before the deadline, however long the game stayed away; one that came
  // after the deadline is late even if no frame has looked at the deadline yet.
  if (engine_.postedAt() >= request.deadline) {
    Log("Backend request #" + std::to_string(id) + " (" + request.what + ") timed out; its late reply is dropped");
    request.deliver(wire::ErrorReply(wire::kTimeoutError));
    return;
  }
  request.deliver(reply);
}

void PendingRequests::ExpireDue() {
  // Run from an update hook, after the frame has run the callbacks queued before it: a reply
  // that had arrived by then has been answered before the deadlines are judged here.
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
