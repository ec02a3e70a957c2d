/*
 * Prints the rounded magnitude with snprintf, then adds separators, decimal mark and sign by hand;
 * a value that is not finite becomes "0".
 */
#include "home/number_format.h"

#include <cmath>
#include <cstdint>

#include <cstdio>

namespace tri {

std::string FormatNumber(double value, int decimals, std::string_view culture) {
  const bool english = culture.substr(0, 3) == "en-";
  const char group = english ? ',' : '.';
  const char mark = english ? '.' : ',';
  if (!std::isfinite(value)) return "0";
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(std::fabs(value) * scale) / scale;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string digits = buffer;
  std::string fraction;
  if (const std::size_t point = digits.find('.'); point != std::string::npos) {
    fraction = digits.substr(point + 1);
    digits.resize(point);
  }
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits is left: "1500" has three left at i =
    // 1, giving "1.500".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
    out += digits[i];
  }
  if (!fraction.empty()) out += mark + fraction;
  // Tested after rounding, so -0.004 at two decimals gets no minus.
  const bool negative = value < 0 && rounded != 0;
  return negative ? "-" + out : out;
}

}  // namespace tri
