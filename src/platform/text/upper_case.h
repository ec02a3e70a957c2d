#pragma once

#include <string>
#include <string_view>

namespace tri {

// `utf8` in capitals by Unicode's full case mapping, the same in every language ("ß" becomes
// "SS", "é" "É", "я" "Я"); scripts without capitals stay as they are. Bytes that are no UTF-8
// are left out rather than carried into the result.
std::string ToUpperCase(std::string_view utf8);

}  // namespace tri
