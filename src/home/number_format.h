#pragma once

#include <string>
#include <string_view>

namespace tri {

// An amount as the player reads it: rounded to `decimals` places (halves away from zero), with
// the group separator and decimal mark of the display culture ("1,500.5" in English,
// "1.500,5" in Spanish and the other languages).
std::string FormatNumber(double value, int decimals, std::string_view culture);

}  // namespace tri
