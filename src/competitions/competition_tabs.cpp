/*
 * Switches the tabs and sub-tabs of the competitions menu and fills the panel each one shows.
 * ChangeTrialTab handles the upper row and passes on to ChangeSubTrials, which moves the host
 * panels off screen, brings back the one asked for and refreshes its list. The last discipline and
 * event sub-tab are remembered in `training` and `handover`, so returning to a tab restores them.
 * The remaining methods serve the event filter, the reward estimate and the closing of popups.
 */
#include <array>
#include <string>

#include "competitions/event_rules.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

// Host panels are put away by moving them here, not by switching them off.
constexpr Vec2 kOffScreen{-5000, 0};
constexpr Vec2 kTrialsOnScreen{0, -25};
constexpr Vec2 kEventsOnScreen{0, -50};

void TabText(HomeUI& home, std::string_view name, const std::string& text) {
  if (GameObject* object = home.FindObject(name, true)) {
    if (auto* label = object->GetComponent<Text>()) label->text = text;
  }
}

// Only y is set, so the tab keeps its place in the row.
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

// Notices are closed and all tabs unlit before the switch, because the branch taken lights one tab
// and may open a notice again. An unknown tab leaves all three unlit.
void CompetitionsUI::ChangeTrialTab(int tab) {
  HomeUI& home = this->home();
  for (const char* panel : {"NoEventsPanel", "NoEventsPPanel", "NoEvents10Panel", "NoEvents21Panel", "NoEvents25Panel",
                            "NoEventCPanel", "NoLiga5Panel"}) {
    home.ClosePanel(panel);
  }
  for (const char* name : {"TrialTab2", "TrialTab3", "TrialTab4"}) TabLook(home, name, false);
  // The club competitions open the club screen; the menu comes back to the trials.
  home.handover.lasttab = tab == 4 ? 1 : tab;
  switch (tab) {
    case 1:
    case 4:
      TabLook(home, "TrialTab2", true);
      Show(home, "TrialTipoPanel", true);
      Show(home, "EventsTipoPanel", false);
      // Reopens the discipline chosen last, 0 to 3.
      ChangeSubTrials(home.training.tabtrialactive);
      if (tab == 4) {
        // Tab 4 first sets up the trials as tab 1 does, then opens the club screen over them; the
        // club's competitions follow only when a club name is stored.
        OpenClub();
        if (!ReadKey(home.prefs(), keys::Club).empty()) home.OpenClubCompete();
      }
      return;
    case 2:
      TabLook(home, "TrialTab3", true);
      Show(home, "TrialTipoPanel", false);
      Show(home, "EventsTipoPanel", true);
      ChangeSubTrials(home.handover.tabeventactive);
      return;
    case 3:
      TabLook(home, "TrialTab4", true);
      Show(home, "TrialTipoPanel", false);
      Show(home, "EventsTipoPanel", false);
      // The league has no sub-tab to remember. For a player below level 5 this call opens
      // "NoLiga5Panel", which the next tab change closes.
      ChangeSubTrials(6);
      return;
    default:
      return;
  }
}

void CompetitionsUI::CreateEventData(int tipo, int dia) {
  HomeUI& home = this->home();
  for (const char* panel :
       {"NoEventsPanel", "NoEventsPPanel", "NoEvents10Panel", "NoEvents21Panel", "NoEvents25Panel"}) {
    Show(home, panel, false);
  }
  // Refresh is handed only `home`, so day and kind have to be in the state before it runs.
  competitions.EventDay = dia;
  competitions.EventType = tipo;
  competitions.eventScroll->Refresh(home);
}

// Shares EventDay and EventType with the regular list, so whichever list was built last owns their
// values.
void CompetitionsUI::CreateEvent21Data(int tipo, int dia) {
  HomeUI& home = this->home();
  for (const char* panel :
       {"NoEventsPanel", "NoEventsPPanel", "NoEvents10Panel", "NoEvents21Panel", "NoEvents25Panel"}) {
    Show(home, panel, false);
  }
  competitions.EventDay = dia;
  competitions.EventType = tipo;
  competitions.eventScroll->RefreshSpecial(home);
}

void CompetitionsUI::FilterEventChange() {
  HomeUI& home = this->home();
  competitions.bofilevent = !competitions.bofilevent;
  if (GameObject* filter = home.FindObject("FilterEvent", true)) {
    SetSprite(filter->GetComponent<Image>(),
              competitions.bofilevent ? "Kesu/Interruptor-ON-B" : "Kesu/Interruptor-Off-B");
  }
  // The list is rebuilt at once only while past results are showing; elsewhere the switch just
  // keeps its new setting.
  if (home.handover.tabeventactive == 5) ChangeSubTrials(5);
}

void CompetitionsUI::closeeventhelp() {
  HomeUI& home = this->home();
  home.ClickFX();
  Show(home, "EventHelpPanel", false);
  Show(home, "EventNoTimePanel", false);
  home.ClosePanel("OneMeTimePanel");
  // Closing the app comes last, after the popups are put away; closeresult ends the same way.
  if (home.flags.dontsave) home.CloseApp();
}

void CompetitionsUI::ECCal() {
  HomeUI& home = this->home();
  home.OpenPanel("ECalPanel");
  // Stays empty when the input field is missing, and TypedPosition then decides what an empty
  // entry means.
  std::string typed;
  if (GameObject* field = home.FindObject("ECPosInputField", true)) {
    if (auto* input = field->GetComponent<InputField>()) typed = input->text();
  }
  competitions.ECPos = TypedPosition(typed);
  // All groups are closed first, since an earlier estimate may have opened the other set. ECType 1
  // shows gold, experience and fans; any other type shows only "ECRGold".
  for (const char* group : {"ECRGold", "ECGold", "ECXp", "ECFans"}) home.ClosePanel(group);
  const bool individual = home.handover.ECType == 1;
  if (individual) {
    for (const char* group : {"ECGold", "ECXp", "ECFans"}) home.OpenPanel(group);
  } else {
    home.OpenPanel("ECRGold");
  }
  const RewardEstimate shown =
      EstimateRewards(home.handover.ECType, competitions.ECPos, competitions.ECprestige, competitions.ECreputation,
                      [&home](double value) { return home.FormatN(value, 0); });
  // All labels are written, including those in groups that are closed.
  TabText(home, "ECRGoldText", shown.rgold);
  TabText(home, "ECGoldText", shown.gold);
  TabText(home, "ECXpText", shown.xp);
  TabText(home, "ECFansText", shown.fans);
  TabText(home, "ECPointsText", shown.points);
}

void CompetitionsUI::ChangeSubTrials(int menu) {
  HomeUI& home = this->home();
  home.ClickFX();
  // Runs for any `menu`, so at most one host is on screen afterwards. An unknown value such as 9
  // leaves none.
  for (const char* host : {"AllTrialsPanel", "EventsPanel", "Events21Panel", "LigasPanel"}) {
    MoveTo(home, host, kOffScreen);
  }
  switch (menu) {
    case 4:
    case 5:
    case 7: {
      // Remembered so that ChangeTrialTab(2) comes back to this sub-tab.
      home.handover.tabeventactive = menu;
      if (menu != 4) Show(home, "NotiResult", false);
      Show(home, "EventOptPanel", menu == 5);
      // Turns the sub-tab into the list's kind: 4 gives 0 for today, 5 gives 1 for past results
      // and 7 gives 2 for the whole month.
      CreateEventData(menu == 4 ? 0 : menu == 5 ? 1 : 2, home.config.IsDay);
      Show(home, "EventsListPanel", true);
      MoveTo(home, "EventsPanel", kEventsOnScreen);
      return;
    }
    case 6:
      // Below level 5 only the notice opens, and the league panel stays off screen.
      if (ParseInt(home.player.lvNivel) < 5) {
        home.OpenPanel("NoLiga5Panel");
        return;
      }
      // The average time is shown only when IsSup is "1"; otherwise the label is blanked, so no
      // earlier text remains.
      TabText(
          home, "AvgTime",
          home.player.IsSup.value_or("") == "1" ? "Avg: " + home.SecondToHMS(home.PreviewTimeLiga()) : std::string());
      MoveTo(home, "LigasPanel", kTrialsOnScreen);
      if (GameObject* start = home.FindObject("LigaStartButton", true)) {
        if (auto* button = start->GetComponent<Button>()) button->interactable = !home.haveHardLesion();
      }
      return;
    case 8:
      home.handover.tabeventactive = 8;
      Show(home, "EventOptPanel", false);
      CreateEvent21Data(0, home.config.IsDay);
      Show(home, "Events21ListPanel", true);
      MoveTo(home, "Events21Panel", kEventsOnScreen);
      return;
    default:
      break;
  }
  // Values 4 to 8 have returned by now. This check keeps the index below within the four images,
  // as a negative `menu` would turn into a huge one.
  if (menu < 0 || menu > 3) return;
  static constexpr std::array<const char*, 4> kDisciplineImages{
      "Kesu/Cuadros/icono natacion", "Kesu/Cuadros/Icono ciclismo", "Kesu/Cuadros/icono atletismo",
      "Kesu/Cuadros/icono combinadas"};
  if (GameObject* selector = home.FindObject("OpenSubTrialPanel", true)) {
    SetSprite(selector->GetComponent<Image>(), kDisciplineImages[static_cast<std::size_t>(menu)]);
  }
  home.training.tabtrialactive = menu;
  // TrialType counts from 1 and the sub-tab from 0, so sub-tab 2 gives type 3. Both are set before
  // the refresh, which is not told the discipline.
  home.training.TrialType = menu + 1;
  if (home.training.trialScroll != nullptr) home.training.trialScroll->Refresh();
  MoveTo(home, "AllTrialsPanel", kTrialsOnScreen);
}

// The gift falls on draws of 20, 40, 60 and 80, the multiples of 20 within the range, and is given
// before the app may close.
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
