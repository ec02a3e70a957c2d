#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/text/us_date.h"

namespace tri {

// The zero date-time: 0001-01-01 00:00 UTC, the value of an instant nobody has set yet. The
// server clock holds it until the login sets it.
inline constexpr UtcTime kZeroDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

// The home screen's calendar runs two hours ahead of the server clock.
inline constexpr std::chrono::hours kGameDateOffset{2};

inline UtcTime GameDateOf(UtcTime server_time) { return server_time + kGameDateOffset; }

// The day of the month (1..31) of an instant.
int DayOfMonth(UtcTime t);

// A signed duration split into its parts the way a countdown shows them: whole days, and the
// hours, minutes and seconds within the day, every part cut toward zero (all negative, or zero,
// for a duration in the past).
struct DurationParts {
  std::int64_t days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};
DurationParts SplitDuration(Micros d);

}  // namespace tri
