#pragma once

#include <string>
#include <string_view>

namespace tri {

// Arabic text made ready for a display that draws characters left to right one by one: each
// letter takes the joined form its neighbours give it (with the lam-alef ligatures), and each
// line is put in visual order, right to left, while runs of digits and Latin text keep their own
// order and digits stay as they are. Brackets outside such runs are mirrored. Lines are not
// wrapped, however long.
std::string RightToLeftFix(std::string_view utf8);

}  // namespace tri
