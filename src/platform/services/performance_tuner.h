#pragma once

#include <string>

#include "platform/engine/engine_core.h"
#include "platform/engine/event.h"
#include "platform/services/service_queue.h"

namespace tri {

enum class TunerResult { Ok, AlreadyStarted, NotSupported };
// "Ok", "AlreadyStarted", "NotSupported".
const char* TunerResultName(TunerResult result);

// The simulated performance tuner: it starts, and reports the telemetry uploads that a test or
// the console triggers.
class PerformanceTuner {
 public:
  explicit PerformanceTuner(Engine& engine) : queue_(engine) {}

  // The first start gives Ok, a repeat AlreadyStarted; a tuner made unsupported gives NotSupported.
  TunerResult Start();
  bool started() const { return started_; }

  // Carries the upload request's name; delivered in a later frame.
  Event<std::string> onTelemetryUploaded;

  // --- Simulation controls ------------------------------------------------------------------
  void SetSupported(bool supported) { supported_ = supported; }
  void SimulateUpload(std::string request_name);

 private:
  ServiceQueue queue_;
  bool started_ = false;
  bool supported_ = true;
};

}  // namespace tri
