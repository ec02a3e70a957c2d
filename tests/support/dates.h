#pragma once

#include <chrono>
#include <cstdint>

#include "platform/engine/clock.h"

namespace tri::test {

// A moment of the UTC calendar, for clocks and stored times in tests.
inline UtcTime Date(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
  return UtcTime{std::chrono::sys_days{std::chrono::year{y} / m / d}} + std::chrono::hours{hour} +
         std::chrono::minutes{minute} + std::chrono::seconds{second};
}

// The same moment as Unix milliseconds, as the backend keeps its times.
inline std::int64_t DateMillis(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
  return ToUnixMillis(Date(y, m, d, hour, minute));
}

}  // namespace tri::test
