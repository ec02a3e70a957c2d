#pragma once

#include <string>
#include <string_view>

namespace tri {

// Every occurrence of `from` in `text` replaced by `to`, left to right in one pass: what `to`
// brings in is never searched again, so a player's name holding the placeholder stays as typed.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace tri
