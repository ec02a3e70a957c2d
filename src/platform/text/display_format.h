#pragma once

#include <string>
#include <string_view>

namespace tri {

// The marks a culture writes numbers with for display. Parsing never uses them: every number
// the game reads is invariant text.
struct NumberCulture {
  std::string_view name;     // "es-ES"
  std::string_view group;    // between groups of the integer part (UTF-8, may be a space)
  std::string_view decimal;  // before the decimals
  // Groups of two after the first three digits (1,00,000), as in India.
  bool indianGrouping = false;
};

// The culture of a name. A name the table lacks takes the first culture of its language
// ("vi-VI" writes as "vi-VN"), and a language it lacks the invariant culture (1,234.5).
const NumberCulture& CultureByName(std::string_view name);

// `value` with `decimals` decimals (rounded half away from zero) and the integer part in
// groups, in the marks of `culture`: FormatNumber(1500, 0, "es-ES") is "1.500", in "en-US"
// "1,500". The display form of every amount shown with group separators.
std::string FormatNumber(double value, int decimals, std::string_view culture);

}  // namespace tri
