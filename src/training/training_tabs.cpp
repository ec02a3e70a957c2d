#include "core/home_ui.h"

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
  training.trainScroll->OnItemCountChangeRequested(0);
}

void TrainingUI::ChangeImproveTab(int tab) {
  if (tab >= 1 && tab <= 3) training.tabimproveactive = tab;
  training.improveScroll->ShowTab(tab);
}

}  // namespace tri
