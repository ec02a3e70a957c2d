#pragma once

#include <string>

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
  // The sub-tabs: 0 to 3 the trial disciplines; the events' and the league's are not built yet.
  void ChangeSubTrials(int menu);
  // The close button of the race result panel.
  void closeresult();

  // --- competitions/clubs.cpp: not built yet, each only logs ----------------------------------
  // Called by the state reload.
  void CheckClubChat();
  void CheckClubNot();
  void CheckClubNeedTeam();
  // Run by the shared confirmation panel.
  void ChangeLider();
  // Opens the card of a club (the ranking lists' club rows).
  void LoadCProfile(const std::string& club_id);

  // --- competitions/league.cpp: not built yet, it only logs -----------------------------------
  // Called by the rewarded video of the league run.
  void CheckLiga();

  CompetitionsState competitions;
};

}  // namespace tri
