#pragma once

#include <cstdint>

#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// The length in seconds of an injury of duration class `duration_class`: 1 to 3 are the injuries
// of 4, 8 and 12 hours, 4 the re-injury of 12; 0 for any other class.
std::int64_t InjurySeconds(int duration_class);

// Builds the four injury buttons, one per kind, each opening the help on its kind, and the
// injury countdown text, all hidden until an injury runs.
void BuildInjuryWidgets(GameObject& parent, HomeUI& home);

}  // namespace tri
