#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void HomeUI::ChangeRankTab(int tab) {
  ClosePanel("SearchPanel");
  ClosePanel("SubsPanel");
  handover.activeRank = tab;
  rankings.PListType = tab;
  if (tab == 1) {
    OpenPanel("SubsPanel");
    if (handover.PListTypeF == 0) handover.PListTypeF = 1;
  } else if (tab == 5) {
    OpenPanel("SearchPanel");
  }
  OpenPanel("IniRankListPanel");
  NotBuiltYet("ChangeRankTab(" + std::to_string(tab) + "): the rankings menu rows");
}

void HomeUI::LoadShare() {
  auto set_usable = [this](std::string_view name, bool usable) {
    GameObject* object = FindObject(name, true);
    if (Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr) button->interactable = usable;
  };
  set_usable("LastButton", true);
  set_usable("ShareButton", false);
  rankings.StatusLS = "Share";
  NotBuiltYet("LoadShare: the shared-records list");
}

}  // namespace tri
