#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void RankingsUI::ChangeRankTab(int tab) {
  HomeUI& home = this->home();
  home.ClosePanel("SearchPanel");
  home.ClosePanel("SubsPanel");
  home.handover.activeRank = tab;
  rankings.PListType = tab;
  if (tab == 1) {
    home.OpenPanel("SubsPanel");
    if (rankings.PListTypeF == 0) rankings.PListTypeF = 1;
  } else if (tab == 5) {
    home.OpenPanel("SearchPanel");
  }
  home.OpenPanel("IniRankListPanel");
  rankings.rankScroll->ShowMenu(tab);
}

void RankingsUI::LoadShare() {
  auto set_usable = [this](std::string_view name, bool usable) {
    GameObject* object = home().FindObject(name, true);
    if (Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr) button->interactable = usable;
  };
  set_usable("LastButton", true);
  set_usable("ShareButton", false);
  rankings.StatusLS = "Share";
  rankings.historyScroll->LoadShare();
}

void RankingsUI::LoadShareW() { NotBuiltYet("LoadShareW"); }

}  // namespace tri
