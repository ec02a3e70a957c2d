#include "core/home_ui.h"
#include "platform/engine/widgets.h"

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
  HomeUI& home = this->home();
  home.RefreshInvCounter("InvEAlm", 1);
  for (const char* panel : {"AllImprovesPanel", "EquipmentPanel"}) {
    if (GameObject* object = home.FindObject(panel, true)) object->localPosition.x = -kOffScreenDistance;
  }
  for (int t = 1; t <= 3; ++t) {
    GameObject* object = home.FindObject("ImproveTab" + std::to_string(t), true);
    Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
    if (image == nullptr) continue;
    image->sprite = t == tab ? "Kesu/Tabs/Fondo-TabActiva" : "Kesu/Tabs/Fondo-TabInactiva";
    // The chosen tab stands out above the others.
    object->localPosition.y = t == tab ? 3 : 0;
  }
  // Any other number (the first opening in a run of the game) shows no tab and no list.
  if (tab < 1 || tab > 3) return;
  training.tabimproveactive = tab;
  ChangeImprove(tab);
}

void TrainingUI::ChangeImprove(int menu) {
  HomeUI& home = this->home();
  const char* shown = nullptr;
  switch (menu) {
    case 1:
    case 3:
      training.ImproveType = menu == 1 ? 1 : 2;
      if (training.improveScroll) training.improveScroll->ShowFromTop();
      shown = "AllImprovesPanel";
      break;
    case 2:
      home.RefreshEquipmentSlots();
      shown = "EquipmentPanel";
      break;
    default:
      return;
  }
  if (GameObject* object = home.FindObject(shown, true)) object->localPosition = {0, -50};
}

}  // namespace tri
