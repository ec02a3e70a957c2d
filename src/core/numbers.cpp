#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tri {
namespace {

// from_chars refuses a leading '+' and white space, which is what an invariant decimal text
// never holds; every character of the text must belong to the number.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first == last) return std::nullopt;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc{} || end != last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> TryParseInt(std::string_view text) { return ParseWhole<std::int32_t>(text); }
std::optional<std::int64_t> TryParseLong(std::string_view text) { return ParseWhole<std::int64_t>(text); }

std::optional<double> TryParseDouble(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first == last) return std::nullopt;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // "inf" and "nan" are not decimal numbers, whatever from_chars thinks of them.
  if (ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::int32_t ParseInt(std::string_view text) { return TryParseInt(text).value_or(0); }
std::int64_t ParseLong(std::string_view text) { return TryParseLong(text).value_or(0); }
double ParseDouble(std::string_view text) { return TryParseDouble(text).value_or(0.0); }

std::int32_t ParseInt(const std::optional<std::string>& text) {
  return text ? ParseInt(std::string_view(*text)) : 0;
}
std::int64_t ParseLong(const std::optional<std::string>& text) {
  return text ? ParseLong(std::string_view(*text)) : 0;
}
double ParseDouble(const std::optional<std::string>& text) {
  return text ? ParseDouble(std::string_view(*text)) : 0.0;
}

std::string ToText(std::int64_t value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;  // 24 characters hold every 64-bit value
  return std::string(buffer, end);
}

std::string TwoDigits(std::int64_t value) {
  // The magnitude is taken unsigned so that the most negative value has one too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  (void)ec;
  std::string digits(buffer, end);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  if (value < 0) digits.insert(0, 1, '-');
  return digits;
}

}  // namespace tri
