/*
 * Handles the buttons that choose what the training and improvement screens show: the tab, the
 * favourites, the youth switch and the Pro Series view. The training list handlers change the
 * shared training state or the stored favourites count first and only then ask the list to redraw,
 * so the redraw comes after the new values are in place. The improvement tab goes straight to its
 * own screen instead.
 */
#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

// Where the list waits while a tab rebuilds it, and where it shows.
constexpr float kTrainListOffX = -5000;
constexpr Vec2 kTrainListShown{0, -25};

void SetTabImage(HomeUI& home, const char* sprite) {
  if (GameObject* button = home.FindObject("OpenSubTrainPanel", true)) SetSprite(button->GetComponent<Image>(), sprite);
}

// The list exists only once the training panel is built; before that the new state is kept and
// nothing is redrawn.
void Rebuild(HomeUI& home) {
  if (home.training.trainScroll != nullptr) home.training.trainScroll->OnItemCountChangeRequested(0);
}

}  // namespace

void TrainingUI::ChangeSubTrain(int menu) {
  HomeUI& home = this->home();
  home.ClickFX();
  Show(home, "CleanFavorite", false);
  GameObject* list = home.FindObject("AllTrainsPanel", true);
  // Moved out of sight before the tab and its rows change; the last line of the method brings it
  // back.
  if (list != nullptr) list->localPosition.x = kTrainListOffX;
  training.tabtrainactive = menu;
  // 0 (and any value outside the tabs) swimming, 1 cycling, 2 running, 3 gym, 4 favourites.
  switch (menu) {
    case 1:
      SetTabImage(home, "Kesu/Cuadros/Icono Cycling");
      training.TrainType = 2;
      break;
    case 2:
      SetTabImage(home, "Kesu/Cuadros/Icono Running");
      training.TrainType = 3;
      break;
    case 3:
      SetTabImage(home, "Kesu/Cuadros/Icono GYm");
      training.TrainType = 4;
      break;
    case 4:
      SetTabImage(home, "Kesu/Cuadros/Favoritos");
      Show(home, "CleanFavorite", true);
      training.TrainType = 5;
      break;
    default:
      SetTabImage(home, "Kesu/Cuadros/Icono Swim");
      training.TrainType = 1;
      break;
  }
  Rebuild(home);
  if (list != nullptr) list->localPosition = kTrainListShown;
}

void TrainingUI::CleanFav() {
  HomeUI& home = this->home();
  // The "Fav" keys stay; the count alone says which of them are favourites.
  WriteKey(home.prefs(), keys::TotalFav, 0);
  Rebuild(home);
}

void TrainingUI::GenJunChange() {
  HomeUI& home = this->home();
  // Read before typetrain is cleared: leaving the Pro Series needs a full rebuild, while a switch
  // within the normal view only calls Refresh.
  const bool was_pro_series = training.typetrain != 0;
  training.typetrain = 0;
  // Any value other than "1" counts as off, so the first press turns it to "1".
  const bool youth = home.player.lvGenJun == "1";
  home.player.lvGenJun = youth ? "0" : "1";
  if (GameObject* image = home.FindObject("GenJunImg", true)) {
    SetSprite(image->GetComponent<Image>(), youth ? "Kesu/Interruptor-Off-B" : "Kesu/Interruptor-ON-B");
  }
  if (was_pro_series) {
    Rebuild(home);
  } else if (home.training.trainScroll != nullptr) {
    home.training.trainScroll->Refresh();
  }
}

void TrainingUI::PSChange() {
  HomeUI& home = this->home();
  // The label names the view the button leads to.
  if (training.typetrain != 0) {
    training.typetrain = 0;
    SetKeyedText(home, "PSText", "ProSerie");
  } else {
    training.typetrain = 1;
    SetKeyedText(home, "PSText", "General");
  }
  Rebuild(home);
}

void TrainingUI::ChangeImproveTab(int tab) {
  // A tab outside 1 to 3 is not remembered, though ShowTab still receives it.
  if (tab >= 1 && tab <= 3) training.tabimproveactive = tab;
  training.improveScroll->ShowTab(tab);
}

}  // namespace tri
