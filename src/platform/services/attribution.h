#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tri {

struct AttributionEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in the order given
};

// The simulated install-attribution service: in-game events are recorded (and logged), never
// sent anywhere.
class Attribution {
 public:
  void ReportEvent(std::string name, std::vector<std::pair<std::string, std::string>> attributes = {});
  const std::vector<AttributionEvent>& events() const { return events_; }

 private:
  std::vector<AttributionEvent> events_;
};

}  // namespace tri
