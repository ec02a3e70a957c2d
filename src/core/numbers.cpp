/*
 * Reads numbers from decimal texts and keeps sums and counts within fixed ranges. The readers rest
 * on the TryParse functions and turn their empty result into 0, except VersionNumber, which passes
 * it on so that a gate can tell it from version 0.
 */
#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace tri {

std::int32_t ParseInt(std::string_view text) { return TryParseInt(text).value_or(0); }
std::int64_t ParseLong(std::string_view text) { return TryParseLong(text).value_or(0); }
double ParseDouble(std::string_view text) { return TryParseDouble(text).value_or(0.0); }

std::int32_t ParseInt(const std::optional<std::string>& text) { return text ? ParseInt(std::string_view(*text)) : 0; }
std::int64_t ParseLong(const std::optional<std::string>& text) { return text ? ParseLong(std::string_view(*text)) : 0; }
double ParseDouble(const std::optional<std::string>& text) { return text ? ParseDouble(std::string_view(*text)) : 0.0; }

std::optional<float> VersionNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::optional<double> value = TryParseDouble(*text);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands share a sign, so b alone tells which end was passed:
  // the maximum plus 1 stays the maximum.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t ClampToInt32(std::int64_t value) {
  return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
}

std::string TwoDigits(std::int64_t value) {
  // The magnitude is taken unsigned so that the most negative value has one too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // A 64-bit magnitude has at most 20 digits, so the conversion cannot run out of room.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  (void)ec;
  std::string digits(buffer, end);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  // The sign follows the padding: -5 becomes "05", then "-05". Added earlier, it would count as a
  // digit and leave "-5".
  if (value < 0) digits.insert(0, 1, '-');
  return digits;
}

}  // namespace tri
