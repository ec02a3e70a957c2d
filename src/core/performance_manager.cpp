/*
 * Starts the performance tuner once the frame has ended and logs the result; a repeated run starts
 * the tuner again, while the flag keeps the upload handler from being added twice.
 */
#include "core/performance_manager.h"

#include <string>

#include "platform/engine/debug_log.h"

namespace tri {

Routine GamePerformanceManager::Initialize() {
  co_await WaitEndOfFrame{};
  const TunerResult result = tuner_.Start();
  Log(std::string("Performance tuner start result: ") + TunerResultName(result));
  if (!subscribed_) {
    subscribed_ = true;
    tuner_.onTelemetryUploaded.Add([alive = std::weak_ptr<int>(alive_)](const std::string& request_name) {
      if (!alive.expired()) Log("Telemetry uploaded with request name: " + request_name);
    });
  }
}

}  // namespace tri
