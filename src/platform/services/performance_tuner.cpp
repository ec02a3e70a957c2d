/*
 * Start moves the tuner once from stopped to started, while simulated uploads go through the
 * service queue to the event and do not depend on that state.
 */
#include "platform/services/performance_tuner.h"

#include <utility>

namespace tri {

const char* TunerResultName(TunerResult result) {
  switch (result) {
    case TunerResult::Ok:
      return "Ok";
    case TunerResult::AlreadyStarted:
      return "AlreadyStarted";
    case TunerResult::NotSupported:
      return "NotSupported";
  }
  return "NotSupported";
}

TunerResult PerformanceTuner::Start() {
  // Support is tested first, so a started tuner that is later made unsupported answers
  // NotSupported.
  if (!supported_) return TunerResult::NotSupported;
  if (started_) return TunerResult::AlreadyStarted;
  started_ = true;
  return TunerResult::Ok;
}

void PerformanceTuner::SimulateUpload(std::string request_name) {
  queue_.Post([this, request_name = std::move(request_name)] { onTelemetryUploaded.Invoke(request_name); });
}

}  // namespace tri
