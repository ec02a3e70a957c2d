#pragma once

#include "competitions/competitions_state.h"
#include "core/facet.h"

namespace tri {

// The entry points of the events, the league, the calendar and the clubs, members of the state
// holder `HomeUI`, which derives from this facet and the six others. `HomeUI::competitions` is
// this subsystem's state.
class CompetitionsUI : public Facet<CompetitionsUI> {
 public:
  // --- competitions/competition_tabs.cpp ------------------------------------------------------
  void ChangeTrialTab(int tab);

  CompetitionsState competitions;
};

}  // namespace tri
