/*
 * Builds the training panel's objects: the discipline tabs with their badges, the switches and a
 * recycled scroll list. The tabs and switches get their HomeUI actions here, while the row
 * template's buttons are only created, without an action. The list controller comes last, because
 * it needs the view, and is kept in the home's training state. Child names tie these objects to
 * the code that finds them by name, so a rename has to be made on both sides.
 */
#include <string>

#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "training/train_screen.h"
#include "training/training_lists.h"

namespace tri {

namespace {

// The row template of the training list, with every object its row view looks for.
GameObject& AddTrainRowTemplate(GameObject& list, const HomeUI& home) {
  // The template is only a pattern for the rows, so it stays inactive and never appears as a row
  // of its own.
  GameObject& row = list.AddChild("TrainRow");
  row.SetActive(false);
  row.AddComponent<Image>();
  AddLabelledButton(row, "StartButton", home, "BtnStart");
  AddLabelledButton(row, "SkipButton", home, "TrainSkipVideo");
  row.AddChild("FavButton").AddComponent<Button>();
  row.FindChild("FavButton")->AddComponent<Image>("Kesu/Cuadros/FavOn");
  row.AddChild("NoFavButton").AddComponent<Button>();
  row.FindChild("NoFavButton")->AddComponent<Image>("Kesu/Cuadros/FavOff");
  AddImage(row, "EnergiaButton");
  AddText(row, "TiempoText");
  AddText(row, "DoneText");
  AddText(row.AddChild("TiempoPanel"), "TiempoTotalText");
  AddText(row.AddChild("TituloPanel"), "TituloText");
  GameObject& prizes = row.AddChild("PremioPanel");
  for (int k = 1; k <= 3; ++k) {
    // The names count from 1: GainPanel1 holds PremioText1, up to GainPanel3 with PremioText3. The
    // image has the same name in each panel, so it can only be told apart through its parent.
    GameObject& gain = prizes.AddChild("GainPanel" + std::to_string(k));
    AddText(gain, "PremioText" + std::to_string(k));
    AddImage(gain, "Image");
  }
  AddText(row, "EnergiaText");
  AddText(row, "CostText");
  AddText(AddHidden(row, "BlockLevel"), "Text");
  AddImage(row, "IcImage");
  GameObject& mastery = row.AddChild("MasSlider");
  // The slider only displays the mastery, so the player must not be able to drag it.
  mastery.AddComponent<Slider>().interactable = false;
  AddText(mastery, "MasText");
  return row;
}

}  // namespace

void BuildTrainScreen(GameObject& train_panel, HomeUI& home) {
  TrainingState& state = home.training;
  for (int menu = 0; menu <= 3; ++menu) {
    // Indexed by `menu`, so a further tab needs a further sprite here, or the loop reads past the
    // end.
    static constexpr const char* kTabSprites[] = {"Kesu/Cuadros/Icono Swim", "Kesu/Cuadros/Icono Cycling",
                                                  "Kesu/Cuadros/Icono Running", "Kesu/Cuadros/Icono GYm"};
    Button& tab = AddButton(train_panel, "TrainTab" + std::to_string(menu),
                            home.ButtonAction([menu](HomeUI& h) { h.ChangeSubTrain(menu); }), kTabSprites[menu]);
    // Badges count from 1 while tabs count from 0: tab 0 carries NotiTrain1, the badge the timers
    // show for traintype 1.
    AddBadge(tab.gameObject(), "NotiTrain" + std::to_string(menu + 1));
  }
  // The favourites tab is the home screen's hidden "TFavButton"; the list shows it in the normal view.
  if (GameObject* favourites = train_panel.FindChild("TFavButton")) {
    if (Button* button = favourites->GetComponent<Button>()) {
      button->onClick.Add(home.ButtonAction([](HomeUI& h) { h.ChangeSubTrain(4); }));
    }
  }
  AddImage(train_panel, "OpenSubTrainPanel", "Kesu/Cuadros/Icono Swim");
  AddButton(train_panel, "CleanFavorite", home.ButtonAction(&HomeUI::CleanFav), "Kesu/Cerrar")
      .gameObject()
      .SetActive(false);
  AddButton(train_panel, "GenJunImg", home.ButtonAction(&HomeUI::GenJunChange), "Kesu/Interruptor-Off-B");
  Button& pro_series = AddButton(train_panel, "PSButton", home.ButtonAction(&HomeUI::PSChange));
  AddKeyedText(pro_series.gameObject(), "PSText", home, "ProSerie");

  GameObject& panel = train_panel.AddChild("AllTrainsPanel");
  panel.localPosition = Vec2{0, -25};
  GameObject& list = panel.AddChild("TrainScroll");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  RecycledListView& view = list.AddComponent<RecycledListView>();
  view.itemSize = 160;
  state.trainScroll = std::make_unique<TrainScroll>(home, view);
  // The template goes in before Start, so that the list has its row pattern from the beginning.
  state.trainScroll->Parameters.ItemPrefab = &AddTrainRowTemplate(list, home);
  state.trainScroll->Start();
}

}  // namespace tri
