/*
 * Turns a fixed-form UTC text into an instant by checking its shape, then its digits, then the
 * calendar, and keeps a clock that adds one constant offset to the system's.
 */
#include "server/server_clock.h"

#include <chrono>

namespace tri {
namespace {

// The digits of `text` from `at`, `count` of them, as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Bounds are not checked here, so the caller tests the length first; with at most four digits
  // the int cannot overflow.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<UtcTime> ParseUtcInstant(std::string_view text) {
  // 2026-01-01T12:00:00Z
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != 'Z') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // ok() knows month lengths and leap years: 2026-02-29 passes the digit checks and is refused
  // here.
  if (!date.ok()) return std::nullopt;
  return std::chrono::time_point_cast<Micros>(std::chrono::sys_days{date} + std::chrono::hours{*hour} +
                                              std::chrono::minutes{*minute} + std::chrono::seconds{*second});
}

// real_ is declared before shift_, so it is ready for this call. A start of 12:00 at system time
// 10:00 gives +2 h.
ShiftedClock::ShiftedClock(UtcTime start) : shift_(start - real_.Now()) {}

}  // namespace tri
