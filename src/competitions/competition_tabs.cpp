#include <array>
#include <string>

#include "core/home_ui.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

constexpr Vec2 kOffScreen{-5000, 0};
constexpr Vec2 kTrialsOnScreen{0, -25};

void TabLook(HomeUI& home, std::string_view name, bool active) {
  GameObject* tab = home.FindObject(name, true);
  if (tab == nullptr) return;
  SetSprite(tab->GetComponent<Image>(), active ? "Kesu/Tabs/Fondo-TabActiva" : "Kesu/Tabs/Fondo-TabInactiva");
  // The chosen tab stands out above the others.
  tab->localPosition.y = active ? 3 : 0;
}

void MoveTo(HomeUI& home, std::string_view name, Vec2 position) {
  if (GameObject* host = home.FindObject(name, true)) host->localPosition = position;
}

}  // namespace

void CompetitionsUI::ChangeTrialTab(int tab) {
  HomeUI& home = this->home();
  for (const char* panel : {"NoEventsPanel", "NoEventsPPanel", "NoEvents10Panel", "NoEvents21Panel", "NoEvents25Panel",
                            "NoEventCPanel", "NoLiga5Panel"}) {
    home.ClosePanel(panel);
  }
  for (const char* name : {"TrialTab2", "TrialTab3", "TrialTab4"}) TabLook(home, name, false);
  // The club competitions open the club screen; the menu comes back to the trials.
  home.handover.lasttab = tab == 4 ? 1 : tab;
  if (tab == 1) {
    TabLook(home, "TrialTab2", true);
    Show(home, "TrialTipoPanel", true);
    Show(home, "EventsTipoPanel", false);
    ChangeSubTrials(home.training.tabtrialactive);
    return;
  }
  competitions.eventScroll->ShowTab(tab);
}

void CompetitionsUI::ChangeSubTrials(int menu) {
  HomeUI& home = this->home();
  home.ClickFX();
  for (const char* host : {"AllTrialsPanel", "EventsPanel", "Events21Panel", "LigasPanel"}) {
    MoveTo(home, host, kOffScreen);
  }
  if (menu < 0 || menu > 3) return;
  static constexpr std::array<const char*, 4> kDisciplineImages{
      "Kesu/Cuadros/icono natacion", "Kesu/Cuadros/Icono ciclismo", "Kesu/Cuadros/icono atletismo",
      "Kesu/Cuadros/icono combinadas"};
  if (GameObject* selector = home.FindObject("OpenSubTrialPanel", true)) {
    SetSprite(selector->GetComponent<Image>(), kDisciplineImages[static_cast<std::size_t>(menu)]);
  }
  home.training.tabtrialactive = menu;
  home.training.TrialType = menu + 1;
  if (home.training.trialScroll != nullptr) home.training.trialScroll->Refresh();
  MoveTo(home, "AllTrialsPanel", kTrialsOnScreen);
}

void CompetitionsUI::closeresult() {
  HomeUI& home = this->home();
  home.ClickFX();
  home.ClosePanel("TrialResultPanel");
  home.ClosePanel("ExtraVideo2X");
  // Now and then the close brings a gift of one item 1.
  if (home.engine().random().Range(1, 99) % 20 == 0) home.GivePrize({{"18", "1"}}, "18");
  if (home.flags.dontsave) home.CloseApp();
}

}  // namespace tri
