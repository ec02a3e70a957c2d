#pragma once

#include "core/facet.h"
#include "rankings/rankings_state.h"

namespace tri {

// The entry points of the rankings, the records and the prize tables, members of the state holder
// `HomeUI`, which derives from this facet and the six others. `HomeUI::rankings` is this
// subsystem's state.
class RankingsUI : public Facet<RankingsUI> {
 public:
  // --- rankings/ranking_tabs.cpp --------------------------------------------------------------
  void ChangeRankTab(int tab);
  void LoadShare();
  // The records feed of the player load: not built yet, it only logs.
  void LoadShareW();

  RankingsState rankings;
};

}  // namespace tri
