#pragma once

#include <string_view>

namespace tri {

// Steps of the game that later work fills in call this, so the debug log shows where a run
// reached a part of the game that does not exist yet.
void NotBuiltYet(std::string_view call);

}  // namespace tri
