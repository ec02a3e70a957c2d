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
  // The sub-tabs: 0 to 3 the trial disciplines, 4 today's events, 5 past results, 6 league,
  // 7 whole month, 8 special events.
  void ChangeSubTrials(int menu);
  // Hides the no-events panels and rebuilds the regular (or special) event list for that kind
  // and day.
  void CreateEventData(int tipo, int dia);
  void CreateEvent21Data(int tipo, int dia);
  // The past results' filter switch.
  void FilterEventChange();
  // The close button of an event's results popup.
  void closeeventhelp();
  // The reward estimate of the information popups for the typed position.
  void ECCal();

  // --- competitions/event_entry.cpp -----------------------------------------------------------
  // The start button of a row of today: the confirm panel with the three entry modes.
  void UnlockEvent(const std::shared_ptr<EventsManager>& record);
  // The confirm panel's mode buttons (3 full effort, 2 normal, 1 relaxed): races the event on the
  // device and sends the time.
  void ConfirmEvent(int mode);
  void CancelEvent();
  // Sends the entry with the time in seconds as text.
  void SaveRankEvent(const std::string& TimeNow, int eventtipo);
  // Reloads the entry lists, after the push that an event was resolved.
  void LoadEventUnlock();
  // The close button of the race result panel.
  void closeresult();

  // --- competitions/clubs.cpp: not built yet, each only logs ----------------------------------
  // Called by the state reload.
  void CheckClubChat();
  void CheckClubNot();
  void CheckClubNeedTeam();
  // Run by the shared confirmation panel.
  void ChangeLider();

  // --- competitions/league.cpp: not built yet, it only logs -----------------------------------
  // Called by the rewarded video of the league run.
  void CheckLiga();

  CompetitionsState competitions;
};

}  // namespace tri
