/*
 * Wraps std::from_chars so that a parse either uses up the whole text or gives nullopt.
 */
#include "app/parse_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tri {

namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops without an error at the first character it cannot use: "12x" gives 12 with
  // ptr at the "x", which the last test refuses.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ParseFiniteDouble(std::string_view text) {
  auto value = ParseWhole<double>(text);
  // from_chars accepts "inf" and "nan" as doubles, hence this extra test.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }

std::optional<std::uint64_t> ParseUInt64(std::string_view text) { return ParseWhole<std::uint64_t>(text); }

}  // namespace tri
