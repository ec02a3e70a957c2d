/*
 * Writes numbers for display with the group and decimal marks of a culture. FormatNumber looks the
 * culture up, rounds the value into separate strings of integer and fraction digits, groups the
 * integer part and joins the pieces. The sign is held apart until the end, so grouping sees digits
 * only.
 */
#include "platform/text/display_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

namespace tri {

namespace {

// U+00A0 no-break space and U+202F narrow no-break space, the group marks of the cultures that
// group with a space.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

// When a name has no exact entry, the first row of its language is used, so order matters once a
// language has two rows.
constexpr std::array<NumberCulture, 18> kCultures{{
    {"es-ES", ".", ","},
    {"en-US", ",", "."},
    {"fr-FR", kNarrowNoBreakSpace, ","},
    {"pt-PT", kNoBreakSpace, ","},
    {"it-IT", ".", ","},
    {"de-DE", ".", ","},
    {"zh-CN", ",", "."},
    {"ru-RU", kNoBreakSpace, ","},
    {"nl-NL", ".", ","},
    {"ja-JP", ",", "."},
    {"ko-KR", ",", "."},
    {"hi-IN", ",", ".", true},
    {"ar-SA", ",", "."},
    {"id-ID", ".", ","},
    {"ms-MY", ",", "."},
    {"tr-TR", ".", ","},
    {"vi-VN", ".", ","},
    {"th-TH", ",", "."},
}};

constexpr NumberCulture kInvariant{"", ",", "."};

// Without a hyphen the whole name is the language: "es" finds "es-ES".
std::string_view LanguageOf(std::string_view name) { return name.substr(0, name.find('-')); }

// The integer digits with the culture's group marks inserted.
std::string Grouped(std::string_view digits, const NumberCulture& culture) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 2 * culture.group.size());
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    const std::size_t left = n - i - 1;  // digits still to come
    // Zero left would also pass the test for threes and put a mark after the last digit.
    if (left == 0) continue;
    // For 100000 with Indian grouping, marks fall where 5 and 3 digits are left: 1,00,000. By
    // threes it is 100,000.
    const bool boundary = culture.indianGrouping ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
    if (boundary) out.append(culture.group);
  }
  return out;
}

}  // namespace

const NumberCulture& CultureByName(std::string_view name) {
  for (const NumberCulture& culture : kCultures) {
    if (culture.name == name) return culture;
  }
  const std::string_view language = LanguageOf(name);
  for (const NumberCulture& culture : kCultures) {
    if (LanguageOf(culture.name) == language) return culture;
  }
  return kInvariant;
}

std::string FormatNumber(double value, int decimals, std::string_view culture_name) {
  const NumberCulture& culture = CultureByName(culture_name);
  decimals = std::clamp(decimals, 0, 15);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  std::string integer;
  std::string fraction;
  bool negative = false;
  const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
  if (scaled < 9.0e15) {
    // Exact in a double below 2^53, so the digits are those of the rounded value.
    const auto units = static_cast<std::uint64_t>(scaled);
    // Padding to one digit more than the decimals leaves at least one for the integer part: 0.05
    // with 2 decimals is 5 units, "005", split into "0" and "05".
    const std::string digits = fmt::format("{:0{}}", units, decimals + 1);
    integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    fraction = digits.substr(integer.size());
    // A value that rounds to zero loses its sign: -0.001 with 2 decimals gives "0.00".
    negative = value < 0 && units != 0;
  } else {
    // Too large to scale into exact units, so fmt writes the decimals itself; with 0 decimals
    // there is no point to find and the fraction stays empty.
    const std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals);
    const std::size_t point = digits.find('.');
    integer = digits.substr(0, point);
    if (point != std::string::npos) fraction = digits.substr(point + 1);
    negative = value < 0;
  }

  std::string out = negative ? "-" : "";
  out += Grouped(integer, culture);
  if (!fraction.empty()) {
    out.append(culture.decimal);
    out += fraction;
  }
  return out;
}

}  // namespace tri
