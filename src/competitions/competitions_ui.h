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

  // --- competitions/clubs.cpp: not built yet, each only logs ----------------------------------
  // Called by the state reload.
  void CheckClubChat();
  void CheckClubNot();
  void CheckClubNeedTeam();
  // Run by the shared confirmation panel.
  void ChangeLider();
  // The club screen.
  void OpenClub();

  // --- competitions/league.cpp: not built yet, it only logs -----------------------------------
  // Called by the rewarded video of the league run.
  void CheckLiga();

  CompetitionsState competitions;
};

}  // namespace tri
