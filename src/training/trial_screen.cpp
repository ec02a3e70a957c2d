/*
 * Builds the trial screen's objects in code: the top tabs, the discipline sub-tabs with their
 * badges, the scrolling trial list, and the lines of the result and information panels.
 * BuildTrialScreen is the entry point and hands the finished list to a TrialScroll kept in
 * home.training. Other code finds these objects by name, so a name changed here has to change
 * there too. The result and information panels themselves are not made here, and their lines are
 * left out when the panel is absent.
 */
#include <string>

#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "training/trial_list.h"

namespace tri {

namespace {

// The row template of the trial list, with every object its row view looks for.
GameObject& AddTrialRowTemplate(GameObject& list, const HomeUI& home) {
  GameObject& row = list.AddChild("TrialRow");
  // The template only serves as a pattern for the rows, so it stays hidden itself.
  row.SetActive(false);
  row.AddComponent<Image>();
  GameObject& start = row.AddChild("StartPanel");
  AddLabelledButton(start, "Button", home, "BtnStart");
  AddLabelledButton(start, "AccButton", home, "BtnAccelerate");
  GameObject& acc = AddHidden(row, "AccPanel");
  AddLabelledButton(acc, "AdButton", home, "BtnTrialSkip");
  Button& gem = AddLabelledButton(acc, "GemButton", home, "Usar");
  AddText(gem.gameObject(), "TextGem");
  AddLabelledButton(row, "InfoButton", home, "Info");
  AddText(row, "TimeText");
  AddText(row, "PTimeText");
  GameObject& title = row.AddChild("TrialsTitlePanel");
  AddText(title, "Text");
  AddImage(title, "IcImage");
  GameObject& description = row.AddChild("DecripPanel");
  AddText(description, "DescripText");
  AddKeyedText(description, "ETAText", home, "ETA");
  AddText(description, "ETA");
  AddText(row.AddChild("TimeMMTPanel"), "Text");
  AddText(row.AddChild("TimeMMPPanel"), "Text");
  // The lock cover and the box of requirements inside it are both called Panel, so the outer one
  // has to be told from the inner by its place in the row.
  GameObject& lock = row.AddChild("Panel");
  lock.AddComponent<Image>("Kesu/Cuadros/Bloqueo");
  AddLabelledButton(lock, "Button", home, "BtnUnlock");
  GameObject& needs = lock.AddChild("Panel");
  AddText(needs, "lvGenText");
  AddText(needs, "oroText");
  for (int k = 1; k <= 7; ++k) AddText(needs, "lvreq" + std::to_string(k) + "Text");
  for (int k = 1; k <= 6; ++k) AddImage(row, "Attr" + std::to_string(k));
  AddText(row, "DoneText");
  GameObject& mastery = row.AddChild("MasSlider");
  // The slider only displays a value, so the player cannot drag it.
  mastery.AddComponent<Slider>().interactable = false;
  AddText(mastery, "MasText");
  return row;
}

// The result panel's lines of a trial, beside the gold the video offer already reads.
void AddResultLines(HomeUI& home) {
  GameObject* panel = home.FindObject("TrialResultPanel", true);
  if (panel == nullptr) return;
  // ShowRaceResult, FinishTime and CheckAllTimes fill these lines by the same names.
  for (const char* name : {"ResultTitleText", "ResultRankText", "ResultTimeText", "ResultT1Text", "ResultT2Text",
                           "ResultT3Text", "ResultExpText", "ResultMMPText", "ResultMMTText", "ResultRMText",
                           "ResultRMNameText", "ResultRNText", "ResultRNNameText"}) {
    AddText(*panel, name);
  }
  for (int k = 1; k <= 5; ++k) AddImage(*panel, "ResultStar" + std::to_string(k), "Kesu/Cuadros/StarOff");
  AddButton(*panel, "TrialResultPanelCloseButton", home.ButtonAction(&HomeUI::closeresult), "Kesu/Cerrar");
}

// The information panel's figures of a trial.
void AddInfoFigures(HomeUI& home) {
  GameObject* panel = home.progression.InfoPanel;
  if (panel == nullptr) return;
  AddText(*panel, "InfoTitle");
  AddImage(*panel, "InfoImage");
  AddHidden(*panel, "InfoLockImage").AddComponent<Image>("Kesu/Cuadros/Bloqueo");
  for (int k = 1; k <= 5; ++k) AddImage(*panel, "InfoMedal" + std::to_string(k), "Kesu/Cuadros/Medal");
  // Ten lines, each with a time, gold and experience text under the same number, as in InfoTime3,
  // InfoGold3 and InfoExp3.
  for (int k = 1; k <= 10; ++k) {
    const std::string n = std::to_string(k);
    AddText(*panel, "InfoTime" + n);
    AddText(*panel, "InfoGold" + n);
    AddText(*panel, "InfoExp" + n);
  }
}

}  // namespace

void BuildTrialScreen(GameObject& pruebas_panel, HomeUI& home) {
  // The top tabs: trials, events, league and the club shortcut.
  for (int tab = 1; tab <= 4; ++tab) {
    // Tabs count from 1 and the arrays from 0. The object names run one ahead of the tab number:
    // tab 1 is TrialTab2, and tab 4 is ClubTabButton.
    static constexpr const char* kTabKeys[] = {"Pruebas", "Events", "Liga", "TabClub"};
    static constexpr const char* kTabNames[] = {"TrialTab2", "TrialTab3", "TrialTab4", "ClubTabButton"};
    Button& button = AddLabelledButton(pruebas_panel, kTabNames[tab - 1], home, kTabKeys[tab - 1],
                                       home.ButtonAction([tab](HomeUI& h) { h.ChangeTrialTab(tab); }));
    // Every tab starts with the inactive picture, the selected one included.
    button.gameObject().AddComponent<Image>("Kesu/Tabs/Fondo-TabInactiva");
  }
  // The discipline sub-tabs, each with the badge of a running trial of its discipline.
  GameObject& disciplines = pruebas_panel.AddChild("TrialTipoPanel");
  static constexpr const char* kSubTabSprites[] = {"Kesu/Cuadros/icono natacion", "Kesu/Cuadros/Icono ciclismo",
                                                   "Kesu/Cuadros/icono atletismo", "Kesu/Cuadros/icono combinadas"};
  for (int menu = 0; menu <= 3; ++menu) {
    Button& tab = AddButton(disciplines, "SubTrial" + std::to_string(menu),
                            home.ButtonAction([menu](HomeUI& h) { h.ChangeSubTrials(menu); }), kSubTabSprites[menu]);
    // Menus count from 0 but badges follow the trial types from 1, so menu 0 carries NotiTrial1,
    // which ShowBadge switches for type 1.
    AddBadge(tab.gameObject(), "NotiTrial" + std::to_string(menu + 1));
  }
  AddImage(pruebas_panel, "OpenSubTrialPanel", "Kesu/Cuadros/icono natacion");

  GameObject& panel = pruebas_panel.AddChild("AllTrialsPanel");
  // The list starts far to the left of its usual place instead of being switched off, so its
  // objects are active from the start.
  panel.localPosition = Vec2{-5000, 0};
  GameObject& list = panel.AddChild("TrialScroll");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  RecycledListView& view = list.AddComponent<RecycledListView>();
  view.itemSize = 220;
  home.training.trialScroll = std::make_unique<TrialScroll>(home, view);
  // The row template and the item size are both set before Start, so that the list has them when
  // it begins.
  home.training.trialScroll->Parameters.ItemPrefab = &AddTrialRowTemplate(list, home);
  home.training.trialScroll->Start();

  // The result panel is looked up by name, so it has to exist before this screen is built, or its
  // lines are not added.
  AddResultLines(home);
  AddInfoFigures(home);
}

}  // namespace tri
