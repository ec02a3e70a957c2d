#pragma once

namespace tri {

// What the home, progression and task screens keep on the state holder (as
// `HomeUI::progression`) beyond the groups of core/home_state.h: their caches, flags and screen
// pointers.
struct ProgressionState {};

}  // namespace tri
