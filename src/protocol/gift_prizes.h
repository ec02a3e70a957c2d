#pragma once

#include <array>

#include "protocol/tutorial_missions.h"

// The newbie gift as one table, which the game grants and the embedded backend bounds its
// supporter grants by. Like the missions' table it depends on nothing else, so that both sides
// link it.

namespace tri {

// Three supporter days, three of item 2 and 100 gems; each pair a reward code and its amount.
inline constexpr std::array<MissionPrize, 3> kNewbieGift{{{"40", "3"}, {"19", "3"}, {"5", "100"}}};

}  // namespace tri
