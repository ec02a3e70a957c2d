/*
 * Builds the object tree of the events tab: sub-tabs, the event list, the special event list,
 * their popups, and the league and calendar screens. BuildEventsScreen is the way in, and the
 * helpers above it each fill one panel or one row template. Objects are looked up later by their
 * name strings, so a renamed object is lost to the code that shows or fills it. Buttons hold
 * callbacks into HomeUI rather than logic of their own. Both lists hang from the EventScroll in
 * home.competitions, which has to exist before the build starts.
 */
#include <string>

#include "competitions/calendar.h"
#include "competitions/event_countdown.h"
#include "competitions/event_list.h"
#include "competitions/events_screen.h"
#include "competitions/league.h"
#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

// A hidden panel with one line of text, shown when a list has nothing to show.
void AddNoEventsPanel(GameObject& parent, std::string name, const HomeUI& home, std::string key) {
  // The name given here is the handle for showing the panel later, through calls such as
  // Show(home, name, true).
  GameObject& panel = AddHidden(parent, std::move(name));
  panel.AddComponent<Image>();
  AddKeyedText(panel, "Text", home, std::move(key));
}

// The reward estimate of the information popups: the typed position and the five figures.
void AddEstimatePanel(GameObject& parent, HomeUI& home) {
  GameObject& panel = AddHidden(parent, "ECalPanel");
  AddKeyedText(panel, "ECPosText", home, "EvPosition");
  // The button below hands ECCal nothing but the HomeUI, so the typed position is not captured at
  // build time.
  panel.AddChild("ECPosInputField").AddComponent<InputField>();
  AddLabelledButton(panel, "ECCalButton", home, "Aceptar", home.ButtonAction([](HomeUI& h) { h.ECCal(); }));
  // Each figure's text sits inside its own hidden group, so it can be shown or left out
  // separately: "ECGold" holds "ECGoldText". The fifth figure, the points, has no group and shows
  // with the panel.
  for (const char* group : {"ECRGold", "ECGold", "ECXp", "ECFans"}) {
    AddText(AddHidden(panel, group), std::string(group) + "Text");
  }
  AddText(panel, "ECPointsText");
}

// The confirm panel of an entry: the three entry modes with their counts, the club modes hidden.
void AddConfirmPanel(GameObject& parent, HomeUI& home) {
  GameObject& panel = AddHidden(parent, "ConfirmEventPanel");
  AddText(panel, "ConfirmEventText");
  // Pairs the mode number passed to ConfirmEvent with its label key. The entries match kNames by
  // index: k = 0 gives OkButtonT, mode 3 and "EvFull", so both arrays must keep the same order.
  static constexpr std::pair<int, const char*> kModes[] = {{3, "EvFull"}, {2, "EvNormal"}, {1, "EvRelax"}};
  static constexpr const char* kNames[] = {"OkButtonT", "OkButtonN", "OkButtonR"};
  for (int k = 0; k < 3; ++k) {
    // Copied so that the callback captures the number by value; the click comes after the loop and
    // its k are gone.
    const int mode = kModes[k].first;
    AddLabelledButton(panel, kNames[k], home, kModes[k].second,
                      home.ButtonAction([mode](HomeUI& h) { h.ConfirmEvent(mode); }));
  }
  AddText(panel, "RemainEvText");
  AddText(panel, "RemainREvText");
  // The club places offer the full effort and the normal entry only.
  static constexpr std::pair<int, const char*> kClubModes[] = {{3, "EvFull"}, {2, "EvNormal"}};
  // Matched to kClubModes by index, like the pair of arrays above. These buttons start hidden
  // because they share the panel with the normal ones.
  static constexpr const char* kClubNames[] = {"OkButtonTClub", "OkButtonNClub"};
  for (int k = 0; k < 2; ++k) {
    const int mode = kClubModes[k].first;
    AddLabelledButton(panel, kClubNames[k], home, kClubModes[k].second, home.ButtonAction([mode](HomeUI& h) {
      // The club screen is looked up at click time, so it may be set after this build; without one
      // the click does nothing.
      if (h.competitions.clubEvents != nullptr) h.competitions.clubEvents->ConfirmEvent(mode);
    }))
        .gameObject()
        .SetActive(false);
  }
  AddText(panel, "RemainEvTextClub");
  AddLabelledButton(panel, "CancelEventButton", home, "Cancelar",
                    home.ButtonAction([](HomeUI& h) { h.CancelEvent(); }));
}

// A list row's day with its five prestige medals, and its five reputation cups.
void AddDayMedalsAndCups(GameObject& row) {
  GameObject& day = row.AddChild("DayPanel");
  AddText(day, "DayText");
  GameObject& trophies = row.AddChild("TrofiePanel");
  // Numbering starts at 1, giving Medal1 to Medal5 and Trofies1 to Trofies5.
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    GameObject& medal = day.AddChild("Medal" + n);
    medal.AddComponent<Image>("Kesu/icono medalla");
    medal.AddComponent<Button>();
    GameObject& cup = trophies.AddChild("Trofies" + n);
    cup.AddComponent<Image>("Kesu/Copa");
    cup.AddComponent<Button>();
  }
}

// The row template of the event list, with every object its row view looks for.
GameObject& AddEventRowTemplate(GameObject& list, const HomeUI& home) {
  GameObject& row = list.AddChild("EventRow");
  // The template stays inactive because it is only the pattern handed to the list as ItemPrefab,
  // not a row of its own.
  row.SetActive(false);
  row.AddComponent<Image>();
  GameObject& start = row.AddChild("StartPanel");
  // The template stands for no particular event, so its buttons get a label but no action here.
  AddLabelledButton(start, "StartButton", home, "BtnStart");
  GameObject& join = AddHidden(start, "JoinButton");
  join.AddComponent<Image>("Kesu/Eventos/Inscrito");
  // The "joined" mark is a button that cannot be pressed; it serves as a sign only.
  join.AddComponent<Button>().interactable = false;
  AddLabelledButton(row, "ClaimedButton", home, "Podium");
  AddLabelledButton(row, "ResButton", home, "Resultados");
  GameObject& title = row.AddChild("TrialsTitlePanel");
  AddLabelledButton(title, "InfoButton", home, "Info");
  AddText(title, "TitleText");
  AddText(title, "Inscritos");
  AddImage(title, "IcImage");
  AddImage(title, "IcImage2");
  AddText(row, "EspecialText");
  AddImage(row, "WC", "Kesu/Eventos/WC");
  AddImage(row, "Image");
  GameObject& description = row.AddChild("DecripPanel");
  AddText(description, "DescripText");
  GameObject& block = row.AddChild("BlockPanel");
  block.AddComponent<Image>("Kesu/Cuadros/Bloqueo");
  AddText(block.AddChild("ActivePanel"), "ActiveText");
  AddText(block.AddChild("FinishPanel"), "FinishText");
  AddDayMedalsAndCups(row);
  // Hidden at first, so a row shows no results until they are switched on.
  GameObject& results = AddHidden(row, "ResultsPanel");
  GameObject& result = results.AddChild("ResultPanel");
  AddText(result, "PosText");
  AddText(result, "PointsText");
  GameObject& prizes = results.AddChild("EventPrizePanel");
  for (const char* name : {"GoldPrizeText", "FansPrizeText", "ExpPrizeText", "TopeText"}) AddText(prizes, name);
  return row;
}

// The row template of the special event list, with every object its row view looks for.
GameObject& AddEvent21RowTemplate(GameObject& list, const HomeUI& home) {
  // Differs from EventRow in its objects: the results button sits inside StartPanel, there is a
  // cost text, and there are no podium button, block panel or results panel. A view written for
  // one template cannot be used on the other.
  GameObject& row = list.AddChild("Event21Row");
  row.SetActive(false);
  row.AddComponent<Image>();
  GameObject& start = row.AddChild("StartPanel");
  AddLabelledButton(start, "StartButton", home, "BtnStart");
  AddLabelledButton(start, "ResButton", home, "Resultados");
  GameObject& title = row.AddChild("TrialsTitlePanel");
  AddLabelledButton(title, "InfoButton", home, "Info");
  AddText(title, "TitleText");
  AddText(title, "Inscritos");
  AddImage(title, "IcImage");
  AddImage(title, "IcImage2");
  AddText(row, "EspecialText");
  AddImage(row, "Image");
  GameObject& description = row.AddChild("DecripPanel");
  AddText(description, "DescripText");
  // The price starts out as the free label, in line with SpecialRunPrice, which gives 0 for a
  // counter of 0.
  AddKeyedText(row, "E21CostNum", home, "E21Free");
  AddDayMedalsAndCups(row);
  return row;
}

// The information popup's own objects: title, poster, lock, medals and cups.
void AddInfoPopupObjects(HomeUI& home) {
  // The popup itself is not created here. If it is not set yet, its objects are skipped without a
  // message, so it must be built before this runs.
  GameObject* panel = home.progression.InfoEPanel;
  if (panel == nullptr) return;
  AddText(*panel, "InfoETitle");
  AddImage(*panel, "InfoEImage");
  AddHidden(*panel, "InfoELockImage").AddComponent<Image>("Kesu/Cuadros/Bloqueo");
  for (const char* prefix : {"InfoEMedal", "InfoECopa"}) {
    for (int k = 1; k <= 5; ++k) {
      GameObject& object = panel->AddChild(prefix + std::to_string(k));
      // The prefix is turned into a std::string so that == compares the text; on two const char*
      // it would compare addresses.
      object.AddComponent<Image>(std::string(prefix) == "InfoEMedal" ? "Kesu/icono medalla" : "Kesu/Copa");
      object.AddComponent<Button>().interactable = false;
    }
  }
}

// The podium panels' objects: the player's line and the first three with flag and avatar.
void AddPodiumObjects(GameObject* panel, const std::string& p, bool titled) {
  // A panel that is not set is skipped, as in the information popup.
  if (panel == nullptr) return;
  // Only the "RE" panel is built with a title and picture; the "RT" panel is built without them.
  if (titled) {
    AddText(*panel, p + "Title");
    AddImage(*panel, p + "Img");
  }
  // These names carry no number and belong to the player's line. The numbered ones below belong to
  // the places, so "REPrizeTime" is the player's time and "REPrizeTime1" the winner's. The prefix
  // p keeps the two podium panels' objects apart.
  for (const char* name : {"PrizePos", "PrizeGold", "PrizeExp", "PrizeTime"}) AddText(*panel, p + name);
  for (int place = 1; place <= 3; ++place) {
    const std::string n = std::to_string(place);
    AddText(*panel, p + "PrizeName" + n);
    AddText(*panel, p + "PrizeTime" + n);
    for (const char* image : {"PrizeFlag", "AvatarImg", "CAvatarImg", "PAvatarImg", "AccAvatarImg", "FacAvatarImg"}) {
      AddImage(*panel, p + image + n);
    }
  }
}

}  // namespace

// The order matters at two points: each list gets its row template before Start, and the popups
// filled near the end must already be set in home.progression.
void BuildEventsScreen(GameObject& pruebas_panel, HomeUI& home) {
  // The events' sub-tabs: today, past results, the whole month and the special events.
  GameObject& subtabs = AddHidden(pruebas_panel, "EventsTipoPanel");
  // The first value is the menu number ChangeSubTrials receives and also the end of the button's
  // name, as in SubEvent4. The numbers are not consecutive: 6 has no button here.
  static constexpr std::pair<int, const char*> kSubTabs[] = {
      {4, "EvTabToday"}, {5, "EvTabPast"}, {7, "EvTabMonth"}, {8, "EvTabSpecial"}};
  for (const auto& [menu, key] : kSubTabs) {
    const int chosen = menu;
    AddLabelledButton(subtabs, "SubEvent" + std::to_string(menu), home, key,
                      home.ButtonAction([chosen](HomeUI& h) { h.ChangeSubTrials(chosen); }));
  }
  AddBadge(subtabs, "NotiResult");

  GameObject& events = pruebas_panel.AddChild("EventsPanel");
  // Placed far to the left instead of being made inactive, unlike the panels added with AddHidden.
  // The special events panel starts the same way.
  events.localPosition = Vec2{-5000, 0};
  GameObject& list_host = events.AddChild("EventsListPanel");
  GameObject& list = list_host.AddChild("EventScroll");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  RecycledListView& view = list.AddComponent<RecycledListView>();
  view.itemSize = 240;
  // Dereferenced without a check, so eventScroll must have been created before this function is
  // called.
  EventScroll& event_scroll = *home.competitions.eventScroll;
  event_scroll.rows = std::make_unique<EventRowList>(home, view);
  // Set before Start, so that the list has its pattern when it begins.
  event_scroll.rows->Parameters.ItemPrefab = &AddEventRowTemplate(list, home);
  event_scroll.rows->Start();
  // The calendars and the countdown to the end of the event day.
  AddLabelledButton(events, "CalendarButton", home, "CalEvents", home.ButtonAction([](HomeUI& h) { h.OpenCal(1); }));
  AddLabelledButton(events, "CalendarClubButton", home, "CalClub", home.ButtonAction([](HomeUI& h) { h.OpenCal(2); }));
  AddKeyedText(events, "EventEndsText", home, "EvEndsIn");
  Text& remain = AddText(events, "EventTimeRemain");
  // The countdown is attached to the very text it writes to, so the two live and die together.
  // Home keeps just its address.
  EventUI& countdown = remain.gameObject().AddComponent<EventUI>();
  countdown.TimeRemain = &remain;
  countdown.IsEvent = true;
  home.competitions.eventUI = &countdown;
  GameObject& options = AddHidden(events, "EventOptPanel");
  AddKeyedText(options, "FilterText", home, "EvAllPast");
  AddButton(options, "FilterEvent", home.ButtonAction([](HomeUI& h) { h.FilterEventChange(); }),
            "Kesu/Interruptor-Off-B");
  AddNoEventsPanel(events, "NoEventsPanel", home, "EvNoneToday");
  AddNoEventsPanel(events, "NoEventsPPanel", home, "EvNonePast");
  AddNoEventsPanel(events, "NoEvents10Panel", home, "EvLevel10");

  GameObject& special = pruebas_panel.AddChild("Events21Panel");
  special.localPosition = Vec2{-5000, 0};
  GameObject& special_list = special.AddChild("Events21ListPanel").AddChild("Event21Scroll");
  ScrollView& special_scroll = special_list.AddComponent<ScrollView>();
  special_scroll.content = &special_list.AddChild("Content");
  RecycledListView& special_view = special_list.AddComponent<RecycledListView>();
  special_view.itemSize = 240;
  // The special list belongs to the same EventScroll as the normal one, but has its own view and
  // its own template.
  event_scroll.specialRows = std::make_unique<Event21Scroll>(home, special_view);
  event_scroll.specialRows->Parameters.ItemPrefab = &AddEvent21RowTemplate(special_list, home);
  event_scroll.specialRows->Start();
  // RefreshSpecial shows this panel when the day has no special event, and the next one when the
  // player is below level 25.
  AddHidden(special, "NoEvents21Panel").AddComponent<Image>();
  AddHidden(special, "NoEvents25Panel").AddComponent<Image>();
  GameObject& confirm21 = AddHidden(pruebas_panel, "ConfirmE21Panel");
  AddText(confirm21, "ConfirmE21Text");
  // The button names no event: CheckLiga21 has stored the chosen one before it opens this panel.
  // Cancelling only closes the panel.
  AddLabelledButton(confirm21, "OkE21Button", home, "Aceptar", home.ButtonAction([](HomeUI& h) { h.StartE21(); }));
  AddLabelledButton(confirm21, "CancelE21Button", home, "Cancelar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("ConfirmE21Panel"); }));

  AddEstimatePanel(pruebas_panel, home);
  AddConfirmPanel(pruebas_panel, home);
  BuildLeagueScreen(pruebas_panel, home);
  // This and the two podium calls add to panels held in home.progression and not made here; one
  // that is null is left out.
  AddInfoPopupObjects(home);
  AddPodiumObjects(home.progression.REPanel, "RE", true);
  AddPodiumObjects(home.progression.RTPanel, "RT", false);
  BuildCalendarScreen(pruebas_panel, home);
}

}  // namespace tri
