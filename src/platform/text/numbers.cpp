/*
 * Converts between numbers and text through std::from_chars and std::to_chars, so the locale plays
 * no part. The parsers share one template that insists on consuming the whole text, and the
 * fixed-notation writers share another. Failure to parse is an empty optional, never an exception.
 */
#include "platform/text/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tri {
namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  T value{};
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, value);
  // Stopping early is as much a failure as an error code: "12a" parses as 12 but leaves `end` at
  // the 'a', so it gives no value.
  if (ec != std::errc{} || end != last) return std::nullopt;
  return value;
}

template <typename T>
std::string Fixed(T value) {
  // The longest such text, the smallest subnormal double, has some 330 characters.
  std::array<char, 512> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("nan");
}

}  // namespace

std::optional<std::int32_t> TryParseInt(std::string_view text) { return ParseWhole<std::int32_t>(text); }
std::optional<std::int64_t> TryParseLong(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<std::uint64_t> TryParseUInt64(std::string_view text) { return ParseWhole<std::uint64_t>(text); }

std::optional<double> TryParseDouble(std::string_view text, NonFinite non_finite) {
  std::optional<double> value = ParseWhole<double>(text);
  // from_chars itself accepts "inf" and "nan", so they have to be turned away after parsing.
  if (value && non_finite == NonFinite::Refuse && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string ToText(std::int64_t value) {
  std::array<char, 24> buffer{};  // every 64-bit value fits
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  (void)ec;
  // to_chars writes no terminating null, so `end` alone marks where the text stops.
  return std::string(buffer.data(), end);
}

std::string FormatDouble(double value) {
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("nan");
}

std::string FixedText(double value) { return Fixed(value); }
std::string FixedText(float value) { return Fixed(value); }

}  // namespace tri
