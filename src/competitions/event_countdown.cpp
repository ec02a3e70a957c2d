/*
 * Refreshes the day countdown while its text is active in the scene, and touches the text only
 * when the wording changed.
 */
#include "competitions/event_countdown.h"

#include <chrono>

#include "competitions/event_rules.h"

namespace tri {

void EventUI::Update(UtcTime server_clock) {
  if (TimeRemain == nullptr || !TimeRemain->gameObject().activeInHierarchy()) return;
  TimeCalc = GameDateOf(server_clock);
  const auto midnight = std::chrono::floor<std::chrono::days>(TimeCalc);
  // At 21:30 this leaves 2 h 30 min; at exactly midnight it is a full day, never zero.
  TimeDelta = std::chrono::duration_cast<Micros>(midnight + std::chrono::days{1} - TimeCalc);
  const std::string shown = EventCountdown(server_clock, IsEvent);
  if (TimeRemain->text != shown) TimeRemain->text = shown;
}

}  // namespace tri
