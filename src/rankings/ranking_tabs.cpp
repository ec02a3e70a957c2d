/*
 * Moves the rankings tab between its menu, its pick lists and its rankings. The openers write what
 * is wanted into the shared RankingsState (ListType, PrevType, RankType and the season and country
 * flags) and then ask a list to refresh, so the fields must be set before the refresh. Ranklevel
 * counts the depth, and BackRank uses it with PrevType and BackType to rebuild the screen above.
 * TrialListCall stops the guarded openers until ChangeRankTab clears it. The popup lists share
 * RankType but leave that stack alone.
 */
#include <string_view>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

// --- The tab bar -------------------------------------------------------------------------------

void RankingsUI::ChangeRankTab(int tab) {
  HomeUI& home = this->home();
  RankingsState& s = rankings;
  RankingWidgets& w = s.widgets;
  // Clearing TrialListCall here is what lets the guarded openers work again. RankType, ListType
  // and PrevType keep their old values.
  s.BackType = 0;
  s.Ranklevel = 0;
  s.isNational = false;
  s.isOFlag = false;
  s.TrialListCall = false;
  s.TimeListCall = false;
  s.isTemp = false;

  Show(w.BackButton, false);
  Show(home.progression.WTTButton, false);
  Show(w.TrialListPanel, false);
  Show(w.TimeListPanel, false);
  Show(w.NoTimePanel, false);
  Show(w.NamePanel, false);
  SetText(w.TitleRankText, "");
  SetText(w.SubTitleRankText, "");

  for (Image* each : w.RankTabs) DrawTab(each, false);
  home.ClosePanel("SearchPanel");
  home.ClosePanel("SubsPanel");

  // Stored as it came, 0 included, because BackRank passes it back to reopen the same tab.
  home.handover.activeRank = tab;
  // The widgets count from zero: tab 3 lights RankTabs[2] and sets PListType to 3.
  if (tab >= 2 && tab <= 4) {
    DrawTab(w.RankTabs[tab - 1], true);
    s.PListType = tab;
  } else if (tab == 5) {
    DrawTab(w.RankTabs[4], true);
    s.PListType = 5;
    home.OpenPanel("SearchPanel");
  } else if (tab == 0 || tab == 1) {
    // The index is fixed because tab 0 is accepted too, and tab - 1 would then be -1.
    DrawTab(w.RankTabs[0], true);
    s.PListType = 1;
    // An age filter chosen earlier survives a change of tab; just an unset 0 becomes 1.
    if (s.PListTypeF == 0) s.PListTypeF = 1;
    home.OpenPanel("SubsPanel");
  }
  home.OpenPanel("IniRankListPanel");
  if (s.menuScroll != nullptr) s.menuScroll->OnItemCountChangeRequested(0);
}

void RankingsUI::ChangeRankTabF(int tab) {
  rankings.PListTypeF = tab;
  if (rankings.menuScroll != nullptr) rankings.menuScroll->OnItemCountChangeRequested(0);
}

// --- Openers -------------------------------------------------------------------------------------

bool RankingsUI::OpenerGuard(bool guarded) {
  // Unguarded calls cannot fail, so their callers ignore the result. BackRank needs that: coming
  // up from level 2, TrialListCall is still set and a guarded opener would refuse.
  if (guarded && rankings.TrialListCall) return false;
  rankings.TrialListCall = true;
  Show(rankings.widgets.BackButton, true);
  rankings.Ranklevel = 1;
  return true;
}

void RankingsUI::OpenPickList() {
  Show(rankings.widgets.TrialListPanel, true);
  RefreshPickList();
}

void RankingsUI::RefreshPickList() {
  if (rankings.pickList != nullptr) rankings.pickList->OnItemCountChangeRequested(0);
}

void RankingsUI::OpenRanking() {
  RankingWidgets& w = rankings.widgets;
  // A ranking opened from the menu stays at level 1, so one Back returns to the menu.
  Show(w.TrialListPanel, false);
  Show(w.NamePanel, true);
  Show(w.TimeListPanel, true);
  if (rankings.timeList != nullptr) rankings.timeList->OnItemCountChangeRequested(0);
}

void RankingsUI::CreateListTrial(bool national) {
  if (!OpenerGuard(true)) return;
  // -1 matches none of BackRank's PrevType checks, so Back has no earlier pick list to rebuild
  // from it.
  rankings.PrevType = -1;
  rankings.isOFlag = false;
  rankings.isNational = national;
  rankings.ListType = 1;
  OpenPickList();
}

void RankingsUI::CreateListTrialTemp(bool national) {
  // The season view is chosen even when the guard then stops the list.
  rankings.isTemp = true;
  // CreateListTrial leaves isTemp alone, so the season choice lasts.
  CreateListTrial(national);
}

void RankingsUI::CreateListEvent(bool national) {
  if (!OpenerGuard(true)) return;
  rankings.PrevType = -1;
  rankings.isNational = national;
  rankings.isTemp = true;
  rankings.ListType = 2;
  home().handover.HelpTemp = "0";
  OpenPickList();
}

void RankingsUI::CreateListCEvent(bool national) {
  if (!OpenerGuard(true)) return;
  rankings.PrevType = -1;
  rankings.isNational = national;
  rankings.isTemp = true;
  rankings.ListType = 4;
  home().handover.HelpTemp = "0";
  OpenPickList();
}

void RankingsUI::CreateListEventP(int type) {
  if (!OpenerGuard(true)) return;
  rankings.isNational = false;
  rankings.isTemp = true;
  rankings.PrevType = type;
  rankings.ListType = 10;
  home().handover.HelpTemp = "0";
  OpenPickList();
}

void RankingsUI::CreateListEvent21(int type) {
  if (!OpenerGuard(true)) return;
  rankings.isNational = false;
  rankings.isTemp = true;
  rankings.PrevType = type;
  rankings.ListType = 11;
  home().handover.HelpTemp = "0";
  OpenPickList();
}

void RankingsUI::CreateRListEvent() {
  if (!OpenerGuard(true)) return;
  rankings.isNational = false;
  rankings.isTemp = true;
  rankings.PrevType = 16;
  rankings.ListType = 2;
  // The old event catalogue.
  home().handover.HelpTemp = "-2";
  OpenPickList();
}

// Differs from CreateRListEvent in the HelpTemp value alone.
void RankingsUI::CreateRListEventN() {
  if (!OpenerGuard(true)) return;
  rankings.isNational = false;
  rankings.isTemp = true;
  rankings.PrevType = 16;
  rankings.ListType = 2;
  home().handover.HelpTemp = "-1";
  OpenPickList();
}

// Also called by BackRank to rebuild a first pick list, hence unguarded. It leaves isTemp,
// isNational and BackType as they were.
void RankingsUI::CreateListTemp(int type) {
  OpenerGuard(false);
  rankings.PrevType = type;
  rankings.ListType = 3;
  OpenPickList();
}

void RankingsUI::CreateListCat(int type) {
  OpenerGuard(false);
  rankings.PrevType = type;
  rankings.ListType = 5;
  OpenPickList();
}

void RankingsUI::CreateListDay(int type) {
  OpenerGuard(false);
  rankings.PrevType = type;
  rankings.ListType = 6;
  OpenPickList();
}

void RankingsUI::CreateListByCountry() {
  OpenerGuard(false);
  rankings.PrevType = -1;
  // Stays set until ChangeRankTab or CreateListTrial clears it.
  rankings.isOFlag = true;
  rankings.ListType = 7;
  OpenPickList();
}

void RankingsUI::CreateListByType(int type) {
  if (!OpenerGuard(true)) return;
  rankings.PrevType = -1;
  // Set after the guard, so a refused tap does not change the kind of the ranking already open.
  rankings.RankType = type;
  OpenRanking();
}

void RankingsUI::CreateListEvent21P(int type) {
  if (!OpenerGuard(true)) return;
  rankings.PrevType = -1;
  rankings.RankType = type;
  home().handover.HelpTemp = home().config.TDTemp.value_or("");
  OpenRanking();
}

// Skips OpenerGuard so that the level 2 set by BackRank is kept. BackType 2 makes the next Back
// call CreateListTemp(1).
void RankingsUI::ListEventsbyPSTemp() {
  rankings.isTemp = true;
  rankings.TrialListCall = true;
  rankings.ListType = 2;
  rankings.BackType = 2;
  RefreshPickList();
}

// The club counterpart: BackType 4 makes the next Back call CreateListTemp(25).
void RankingsUI::ListEventsbyCPSTemp() {
  rankings.isTemp = true;
  rankings.TrialListCall = true;
  rankings.ListType = 4;
  rankings.BackType = 4;
  RefreshPickList();
}

// --- Back ----------------------------------------------------------------------------------------

void RankingsUI::BackRank() {
  HomeUI& home = this->home();
  RankingsState& s = rankings;
  RankingWidgets& w = s.widgets;
  if (s.Ranklevel == 1) {
    s.Ranklevel = 0;
    s.BackType = 0;
    s.TrialListCall = false;
    Show(w.BackButton, false);
    // Reopens the menu of the tab last chosen and resets the rest of the context.
    ChangeRankTab(home.handover.activeRank);
    Show(w.TrialListPanel, false);
    Show(w.TimeListPanel, false);
    Show(w.NoTimePanel, false);
  } else if (s.Ranklevel == 2) {
    s.TimeListCall = false;
    s.Ranklevel = 1;
    // The first pick list, where a second one took its place; each call changes PrevType, so
    // at most one of them runs.
    if (s.PrevType == 1) CreateListTemp(1);
    // The one kind reopened under another number: 3 goes back to list 5.
    if (s.PrevType == 3) CreateListTemp(5);
    if (s.PrevType == 14) CreateListTemp(14);
    if (s.PrevType == 15) CreateListTemp(15);
    if (s.PrevType == 18) CreateListTemp(18);
    if (s.PrevType == 58) CreateListTemp(58);
    if (s.PrevType == 7) CreateListByCountry();
    if (s.BackType == 2) CreateListTemp(1);
    if (s.BackType == 4) CreateListTemp(25);
    Show(w.TrialListPanel, true);
    Show(w.TimeListPanel, false);
    Show(w.NoTimePanel, false);
  } else if (s.Ranklevel == 3) {
    s.TimeListCall = false;
    s.Ranklevel = 2;
    // Example: at level 3 with BackType 1, the events are listed, BackType becomes 2 and the level
    // 2; the next Back runs CreateListTemp(1) at level 1, and one more shows the menu.
    if (s.BackType == 3) ListEventsbyCPSTemp();
    if (s.BackType == 1) ListEventsbyPSTemp();
    Show(w.TrialListPanel, true);
    Show(w.TimeListPanel, false);
    Show(w.NoTimePanel, false);
  }
  Show(home.progression.WTTButton, false);
  Show(home.progression.RankBlockPanel, false);
  Show(w.NamePanel, false);
  SetText(w.TitleRankText, "");
  SetText(w.SubTitleRankText, "");
}

// --- The administrators' lists ---------------------------------------------------------------------

void RankingsUI::ShowInPopup(int kind, std::string_view caption_key) {
  HomeUI& home = this->home();
  ProfileWidgets& popup = home.progression.profile;
  Show(popup.EventNoTimePanel, false);
  // The tab's ranking list reads the same field, so a later refresh of that list would show this
  // kind too.
  rankings.RankType = kind;
  SetText(popup.EventHelpText, home.Traductor(caption_key));
  Show(popup.EventHelpPanel, true);
  if (rankings.eventList != nullptr) rankings.eventList->OnItemCountChangeRequested(0);
}

void RankingsUI::GetActives() { ShowInPopup(17, "Actives"); }
void RankingsUI::GetEventos() { ShowInPopup(18, "Eventos"); }
void RankingsUI::GetInActives() { ShowInPopup(30, "InActives"); }
void RankingsUI::GetNewsActives() { ShowInPopup(31, "NewsActives"); }
void RankingsUI::GetActivesWC() { ShowInPopup(40, "ActivesWC"); }
void RankingsUI::GetActivesSC() { ShowInPopup(41, "ActivesSC"); }
void RankingsUI::GetActivesClubs() { ShowInPopup(43, "ActivesClubs"); }
void RankingsUI::GetMulesActives() { ShowInPopup(44, "MuleActives"); }

}  // namespace tri
