#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void TrainingUI::ChangeSubTrain(int menu) {
  HomeUI& home = this->home();
  home.ClickFX();
  training.tabtrainactive = menu;
  // 0 (and any value outside the tabs) swimming, 1 cycling, 2 running, 3 gym, 4 favourites.
  training.TrainType = menu >= 1 && menu <= 4 ? menu + 1 : 1;
  if (training.TrainType == 5) {
    home.OpenPanel("TFavButton");
  } else {
    home.ClosePanel("TFavButton");
  }
  NotBuiltYet("TrainScroll.OnItemCountChangeRequested(0)");
}

void TrainingUI::ChangeImproveTab(int tab) {
  if (tab >= 1 && tab <= 3) training.tabimproveactive = tab;
  NotBuiltYet("ChangeImproveTab(" + std::to_string(tab) + "): the improvement lists and equipment slots");
}

}  // namespace tri
