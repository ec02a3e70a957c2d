#pragma once

#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// The advertisement's time away is added to the server clock only when it was shorter than
// this; a longer absence is not trusted to the device clock.
inline constexpr long long kMaxAdvertAbsenceSeconds = 180;

// Seconds left of the running energy interval as the store keeps them: its minutes and seconds,
// the hours not counted.
int RemainingIntervalSeconds(const HomeUI& home);

// When the pause schedules the energy notification: once the energy is full, `missing_points`
// intervals of 600 seconds, the first of which is the running one with `remaining_seconds` left.
int EnergyNotificationDelay(int missing_points, int remaining_seconds);

// When the quit schedules it: `missing_points` intervals of 600 seconds plus the running one's
// `remaining_seconds`, which is 600 seconds later than the pause for the same state when the
// running interval has time left.
int QuitEnergyNotificationDelay(int missing_points, int remaining_seconds);

// Builds the quit prompt (hidden) under `parent`.
void BuildQuitPrompt(GameObject& parent, HomeUI& home);

}  // namespace tri
