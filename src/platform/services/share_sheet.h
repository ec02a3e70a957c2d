#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine_core.h"
#include "platform/services/service_queue.h"

namespace tri {

enum class ShareResult { Shared, Cancelled };
// "Shared", "Cancelled": the result code name the completion carries.
const char* ShareResultName(ShareResult result);

struct ShareRecord {
  std::string text;
  bool withScreenshot = false;
  int screenshotWidth = 0;  // the screen's size when shared
  int screenshotHeight = 0;
};

// The simulated share sheet: every share is recorded, nothing leaves the machine.
class ShareSheet {
 public:
  using Completion = std::function<void(ShareResult result, const std::string& result_name)>;
  enum class Screenshot { None, CurrentScreen };

  explicit ShareSheet(Engine& engine) : queue_(engine) {}

  // The completion, when given, runs in a later frame with the chosen answer.
  void Share(std::string text, Screenshot screenshot, Completion completion = {});
  const std::vector<ShareRecord>& shares() const { return shares_; }

  // How the player leaves the next sheets (shared by default).
  void SetAnswer(ShareResult answer) { answer_ = answer; }

 private:
  ServiceQueue queue_;
  std::vector<ShareRecord> shares_;
  ShareResult answer_ = ShareResult::Shared;
};

}  // namespace tri
