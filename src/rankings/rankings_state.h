#pragma once

#include <cstdint>
#include <string>

namespace tri {

// What the ranking, record and prize-table screens keep on the state holder (as
// `HomeUI::rankings`): their caches, flags, hand-over values and screen pointers.
struct RankingsState {
  // The ranking menu's tab, as the pick lists read it.
  std::int32_t PListType = 0;
  // Which feed the records panel shows.
  std::string StatusLS;
  // The friends' ranking list kind, 1 when none was chosen.
  std::int32_t PListTypeF = 1;
  // The rankings are read again at the next opening of their screen.
  bool ForceLoadRank = false;
};

}  // namespace tri
