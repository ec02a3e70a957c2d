#include "core/home_ui.h"
#include "core/store_keys.h"

namespace tri {

void CompetitionsUI::ChangeTrialTab(int tab) {
  HomeUI& home = this->home();
  home.ClosePanel("NoEventCPanel");
  home.ClosePanel("NoLiga5Panel");
  // The club competitions open the club screen; the menu comes back to the trials.
  home.handover.lasttab = tab == 4 ? 1 : tab;
  competitions.eventScroll->ShowTab(tab);
  if (tab == 4) {
    OpenClub();
    if (!ReadKey(home.prefs(), keys::Club).empty()) home.OpenClubCompete();
  }
}

}  // namespace tri
