#pragma once

#include <string>
#include <string_view>

#include "core/facet.h"
#include "rankings/rankings_state.h"

namespace tri {

// The entry points of the rankings, the records and the prize tables, members of the state
// holder `HomeUI`, which derives from this facet and the six others. `HomeUI::rankings` is this
// subsystem's state.
class RankingsUI : public Facet<RankingsUI> {
 public:
  // --- rankings/ranking_tabs.cpp: the tab bar, the openers, Back and the list setters ----------
  // Shows the menu of a tab (0 and 1 are the first tab) and resets the context.
  void ChangeRankTab(int tab);
  // The age filter of the first tab.
  void ChangeRankTabF(int tab);

  // Pick-list openers; the guarded ones do nothing while a list of the tab is open.
  void CreateListTrial(bool national);
  void CreateListTrialTemp(bool national);
  void CreateListEvent(bool national);
  void CreateListCEvent(bool national);
  void CreateListEventP(int type);
  void CreateListEvent21(int type);
  void CreateRListEvent();
  void CreateRListEventN();
  void CreateListTemp(int type);
  void CreateListCat(int type);
  void CreateListDay(int type);
  void CreateListByCountry();
  // Ranking openers of the menu.
  void CreateListByType(int type);
  void CreateListEvent21P(int type);
  // The events, or club events, of the season chosen before.
  void ListEventsbyPSTemp();
  void ListEventsbyCPSTemp();
  // The Back button of the tab: one level up.
  void BackRank();

  // The administrators' lists, shown in the popup.
  void GetActives();
  void GetEventos();
  void GetInActives();
  void GetNewsActives();
  void GetActivesWC();
  void GetActivesSC();
  void GetActivesClubs();
  void GetMulesActives();

  // --- rankings/history.cpp: the activity history and its two feeds -------------------------
  // The feeds' tabs: the latest records, the shared records, and the shared records the player
  // load brought (no request).
  void LoadLast();
  void LoadShare();
  void LoadShareW();
  void OpenHistory();
  void CloseHistory();

  // --- rankings/records_panel.cpp: the records panel ------------------------------------------
  // The records button: the held record lists for an hour after they came, else "Load_GTime2".
  void openstatus();
  // The time comparison with the player `name` (the profile card's).
  void CompareTime(const std::string& name);
  void closestatus();
  // Rebuilds the table; 1 to 4 then bring row 0, 14, 28 or 42 to the top.
  void ScrollStatus(int tipo);

  // A ranking kind in the rankings popup, under the translation of `caption_key`.
  void ShowInPopup(int kind, std::string_view caption_key);

  RankingsState rankings;

 private:
  // Shared steps of the openers.
  bool OpenerGuard(bool guarded);
  void OpenPickList();
  // Builds the pick list the ranking context names for the rankings tab.
  void RefreshPickList();
  void OpenRanking();
  void ShowRecords();
};

}  // namespace tri
