/*
 * Reads and writes US-style dates as UTC instants. The parsing helpers share a cursor, `pos`,
 * which each moves past what it accepted, and the first mismatch ends the parse with no value.
 * Field widths are capped while reading, ranges are checked afterwards, and the calendar check is
 * left to std::chrono.
 */
#include "platform/text/us_date.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace tri {
namespace {

using namespace std::chrono;

// Reads an unsigned number of 1..max_digits digits at `pos`, moving past it.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int max_digits) {
  std::size_t end = pos;
  // Reading stops at max_digits even if more digits follow; the surplus then fails the caller's
  // next check. "9/30/21175" reads the year 2117 and is refused at the 5.
  while (end < text.size() && end - pos < static_cast<std::size_t>(max_digits) && text[end] >= '0' &&
         text[end] <= '9') {
    ++end;
  }
  if (end == pos) return std::nullopt;
  int value = 0;
  // The result needs no check: the range holds only digits, and callers ask for at most four.
  std::from_chars(text.data() + pos, text.data() + end, value);
  pos = end;
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The time of day after a date: "H:mm", "H:mm:ss", each optionally followed by " AM" or " PM".
std::optional<seconds> ReadTimeOfDay(std::string_view text, std::size_t& pos) {
  auto hour = ReadNumber(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  auto minute = ReadNumber(text, pos, 2);
  if (!minute) return std::nullopt;
  int second = 0;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    auto s = ReadNumber(text, pos, 2);
    if (!s) return std::nullopt;
    second = *s;
  }
  int h = *hour;
  if (pos < text.size()) {
    // After the space exactly two characters must remain, which makes the substr below whole and
    // rules out trailing text.
    if (!Expect(text, pos, ' ') || pos + 2 != text.size()) return std::nullopt;
    const std::string_view mark = text.substr(pos, 2);
    // With a mark the hour must be 1 to 12, so "14:05 PM" and "0:05 AM" are refused, though 14:05
    // and 0:05 are valid without one.
    if (h < 1 || h > 12) return std::nullopt;
    if (mark == "AM") {
      // Twelve is the odd hour: 12 AM becomes 0 and 12 PM stays 12, while 2 PM becomes 14.
      h = h == 12 ? 0 : h;
    } else if (mark == "PM") {
      h = h == 12 ? 12 : h + 12;
    } else {
      return std::nullopt;
    }
    pos += 2;
  }
  if (h > 23 || *minute > 59 || second > 59) return std::nullopt;
  return hours{h} + minutes{*minute} + seconds{second};
}

}  // namespace

std::optional<UtcTime> ParseUsDate(std::string_view text) {
  std::size_t pos = 0;
  const auto m = ReadNumber(text, pos, 2);
  if (!m || !Expect(text, pos, '/')) return std::nullopt;
  const auto d = ReadNumber(text, pos, 2);
  if (!d || !Expect(text, pos, '/')) return std::nullopt;
  const auto y = ReadNumber(text, pos, 4);
  if (!y || *y < 1) return std::nullopt;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  // ok() knows month lengths and leap years, so 2/30 or month 0 ends here, before sys_days turns
  // the date into a day count.
  if (!date.ok()) return std::nullopt;

  seconds time_of_day{0};
  if (pos < text.size()) {
    if (!Expect(text, pos, ' ')) return std::nullopt;
    const auto t = ReadTimeOfDay(text, pos);
    if (!t || pos != text.size()) return std::nullopt;
    time_of_day = *t;
  }
  return UtcTime{sys_days{date}} + time_of_day;
}

std::string FormatUsDate(UtcTime t) {
  // floor rounds towards the past, so for instants before 1970 the remainder `t - day` is still a
  // time from 00:00:00 up to the end of that day.
  const sys_days day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace tri
