#include <string>

#include "competitions/events_screen.h"
#include "competitions/league.h"
#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

// A hidden panel with one line of text, shown when a list has nothing to show.
void AddNoEventsPanel(GameObject& parent, std::string name, const HomeUI& home, std::string key) {
  GameObject& panel = AddHidden(parent, std::move(name));
  panel.AddComponent<Image>();
  AddKeyedText(panel, "Text", home, std::move(key));
}

// The reward estimate of the information popups: the typed position and the five figures.
void AddEstimatePanel(GameObject& parent, HomeUI& home) {
  GameObject& panel = AddHidden(parent, "ECalPanel");
  AddKeyedText(panel, "ECPosText", home, "EvPosition");
  panel.AddChild("ECPosInputField").AddComponent<InputField>();
  AddLabelledButton(panel, "ECCalButton", home, "Aceptar", home.ButtonAction([](HomeUI& h) { h.ECCal(); }));
  for (const char* group : {"ECRGold", "ECGold", "ECXp", "ECFans"}) {
    AddText(AddHidden(panel, group), std::string(group) + "Text");
  }
  AddText(panel, "ECPointsText");
}

// The confirm panel of an entry: the three entry modes with their counts, the club modes hidden.
void AddConfirmPanel(GameObject& parent, HomeUI& home) {
  GameObject& panel = AddHidden(parent, "ConfirmEventPanel");
  AddText(panel, "ConfirmEventText");
  static constexpr std::pair<int, const char*> kModes[] = {{3, "EvFull"}, {2, "EvNormal"}, {1, "EvRelax"}};
  static constexpr const char* kNames[] = {"OkButtonT", "OkButtonN", "OkButtonR"};
  for (int k = 0; k < 3; ++k) {
    const int mode = kModes[k].first;
    AddLabelledButton(panel, kNames[k], home, kModes[k].second,
                      home.ButtonAction([mode](HomeUI& h) { h.ConfirmEvent(mode); }));
  }
  AddText(panel, "RemainEvText");
  AddText(panel, "RemainREvText");
  for (const char* name : {"OkButtonTClub", "OkButtonNClub"}) AddHidden(panel, name).AddComponent<Button>();
  AddLabelledButton(panel, "CancelEventButton", home, "Cancelar",
                    home.ButtonAction([](HomeUI& h) { h.CancelEvent(); }));
}

}  // namespace

void BuildEventsScreen(GameObject& pruebas_panel, HomeUI& home) {
  // The events' sub-tabs: today, past results, the whole month and the special events.
  GameObject& subtabs = AddHidden(pruebas_panel, "EventsTipoPanel");
  static constexpr std::pair<int, const char*> kSubTabs[] = {
      {4, "EvTabToday"}, {5, "EvTabPast"}, {7, "EvTabMonth"}, {8, "EvTabSpecial"}};
  for (const auto& [menu, key] : kSubTabs) {
    const int chosen = menu;
    AddLabelledButton(subtabs, "SubEvent" + std::to_string(menu), home, key,
                      home.ButtonAction([chosen](HomeUI& h) { h.ChangeSubTrials(chosen); }));
  }
  AddBadge(subtabs, "NotiResult");

  GameObject& events = pruebas_panel.AddChild("EventsPanel");
  events.localPosition = Vec2{-5000, 0};
  events.AddChild("EventsListPanel");
  GameObject& options = AddHidden(events, "EventOptPanel");
  AddKeyedText(options, "FilterText", home, "EvAllPast");
  AddButton(options, "FilterEvent", home.ButtonAction([](HomeUI& h) { h.FilterEventChange(); }),
            "Kesu/Interruptor-Off-B");
  AddNoEventsPanel(events, "NoEventsPanel", home, "EvNoneToday");
  AddNoEventsPanel(events, "NoEventsPPanel", home, "EvNonePast");
  AddNoEventsPanel(events, "NoEvents10Panel", home, "EvLevel10");

  GameObject& special = pruebas_panel.AddChild("Events21Panel");
  special.localPosition = Vec2{-5000, 0};
  special.AddChild("Events21ListPanel");
  AddHidden(special, "NoEvents21Panel").AddComponent<Image>();
  AddHidden(special, "NoEvents25Panel").AddComponent<Image>();
  GameObject& confirm21 = AddHidden(pruebas_panel, "ConfirmE21Panel");
  AddText(confirm21, "ConfirmE21Text");
  AddLabelledButton(confirm21, "OkE21Button", home, "Aceptar", home.ButtonAction([](HomeUI& h) { h.StartE21(); }));
  AddLabelledButton(confirm21, "CancelE21Button", home, "Cancelar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("ConfirmE21Panel"); }));

  AddEstimatePanel(pruebas_panel, home);
  AddConfirmPanel(pruebas_panel, home);
  BuildLeagueScreen(pruebas_panel, home);
}

}  // namespace tri
