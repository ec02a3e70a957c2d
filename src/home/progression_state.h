#pragma once

#include "home/attribute_bars.h"
#include "home/general_level.h"
#include "home/home_header.h"

namespace tri {

// What the home, progression and task screens keep on the state holder (as
// `HomeUI::progression`) beyond the groups of core/home_state.h: their caches, flags and screen
// pointers.
struct ProgressionState {
  HomeHeader header;
  LevelUpWidgets levelUp;
  AttributeBars bars;  // registered by the bars themselves when they start
  // A share was made whose reward is still to be claimed.
  bool ToShareClaim = false;
  // Some daily task or the chest is claimable: the task screen shows its claim-all button.
  bool canshowclaimtask = false;
};

}  // namespace tri
