/*
 * Turns each reported event into one log line, then stores it in memory.
 */
#include "platform/services/attribution.h"

#include <utility>

#include "platform/engine/debug_log.h"

namespace tri {

void Attribution::ReportEvent(std::string name, std::vector<std::pair<std::string, std::string>> attributes) {
  std::string line = "Attribution event: " + name;
  for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
  Log(line);
  // Moved from only now, since building the line above reads both values.
  events_.push_back({std::move(name), std::move(attributes)});
}

}  // namespace tri
