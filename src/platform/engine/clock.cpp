#include "platform/engine/clock.h"

#include <cmath>
#include <limits>

namespace tri {

std::int64_t ToUnixSeconds(UtcTime t) {
  // duration_cast truncates toward zero, which is the rule for instants before 1970 too.
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::int64_t ToUnixMillis(UtcTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

UtcTime FromUnixSeconds(std::int64_t seconds) { return UtcTime{std::chrono::seconds{seconds}}; }

UtcTime FromUnixMillis(std::int64_t millis) { return UtcTime{std::chrono::milliseconds{millis}}; }

UtcTime AddSeconds(UtcTime t, double seconds) {
  // A NaN moves nothing; an amount beyond the representable range stops at its edge instead
  // of overflowing (which would be undefined).
  if (std::isnan(seconds)) return t;
  const double micros = std::round(seconds * 1e6);
  const auto current = static_cast<double>(t.time_since_epoch().count());
  constexpr auto kMax = std::numeric_limits<Micros::rep>::max();
  constexpr auto kMin = std::numeric_limits<Micros::rep>::min();
  const double target = current + micros;
  if (target >= static_cast<double>(kMax)) return UtcTime{Micros{kMax}};
  if (target <= static_cast<double>(kMin)) return UtcTime{Micros{kMin}};
  return t + Micros{static_cast<Micros::rep>(micros)};
}

UtcTime RealClock::Now() const { return std::chrono::time_point_cast<Micros>(std::chrono::system_clock::now()); }

ManualClock::ManualClock() : now_(std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 1}) {}

}  // namespace tri
