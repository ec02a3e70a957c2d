/*
 * Lists the club events of the current day and carries a booking from the press of a place to the
 * backend's reply. UnlockEvent blocks further presses, copies the choice into the shared
 * competition state and opens the confirmation; ConfirmEvent then computes the race time and hands
 * over to HomeUI. SaveClubEvent sends the stored choice, and its reply refreshes the entrants that
 * the rows are drawn from. The block set at the first step is released by that reply or by a
 * cancel, each followed by a redraw.
 */
#include "competitions/club_competitions.h"

#include <algorithm>
#include <string>

#include "competitions/event_info.h"
#include "competitions/event_rules.h"
#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/events/competitions.h"
#include "training/mastery.h"
#include "training/race_time.h"

namespace tri {

namespace {

// The row template gets this many place buttons, and the lookup, drawing and booking of places all
// stop at the same number.
constexpr int kMaxPlaces = 8;
// The entry mode that needs a club try left; it is sent to the backend as "1" and any other mode
// as "0".
constexpr int kFullEffortMode = 3;
constexpr int kClubBookingTask = 2;
constexpr Color kClubRowColour = Rgb(79, 123, 184);

// An entrant document's value as text, whether the backend sent it as text or as a number.
std::string EntrantField(const ScriptData& entrant, std::string_view key) {
  // Everything is brought to text so that callers can compare it with ToText of a number. A
  // missing field gives an empty text, which equals no number.
  if (std::optional<std::string> text = entrant.GetString(key)) return *text;
  if (std::optional<std::int64_t> number = entrant.GetLong(key)) return ToText(*number);
  return {};
}

// A button that may not be pressed is still opened, only switched off.
void ClubEntryButton(HomeUI& home, std::string_view name, bool pressable) {
  home.OpenPanel(name);
  if (GameObject* object = home.FindObject(name, true)) {
    if (auto* button = object->GetComponent<Button>()) button->interactable = pressable;
  }
}

}  // namespace

// Decides two things that must agree: the icon of each place and the formula variant used for its
// race time.
bool ClubEventRunsWholeTrial(int trialType) { return trialType == 1 || trialType == 2 || trialType == 4; }

std::vector<std::size_t> ClubEventsOfDay(const RecordList<EventClubsManager>& events, int day) {
  std::vector<std::size_t> positions;
  // Walks from the last event to the first; testing before the decrement keeps the unsigned index
  // from wrapping, also on an empty list. Day events at positions 3, 4 and 5 come out as 5, 4, 3.
  // Null events are left out, so callers can dereference every position returned.
  for (std::size_t i = events.size(); i-- > 0;) {
    if (events[i] != nullptr && events[i]->date == day) positions.push_back(i);
  }
  return positions;
}

std::string_view ClubPlaceIcon(int trialType, int trialDiscipline, int place) {
  // In a whole trial every place shows the icon of the trial's discipline, otherwise each place
  // has its own. With trial type 3, place 2 gives the second icon; with type 1 and discipline 3,
  // every place gives the third. A number outside the table gives an empty name, and the caller
  // hides the picture.
  const int k = ClubEventRunsWholeTrial(trialType) ? trialDiscipline : place;
  if (k < 1 || k > static_cast<int>(EventClubsScroll::bgico.size())) return {};
  return EventClubsScroll::bgico[static_cast<std::size_t>(k - 1)];
}

int ClubCupLevel(float prestige, int k) {
  const auto whole = static_cast<float>(k);
  if (prestige >= whole) return 2;
  if (k > 1 && prestige >= whole - 0.5f) return 1;
  return 0;
}

const std::string& ClubEventPoster(const EventClubsManager& event, int cycle) {
  // The function returns a reference, so the empty answer for a cycle outside 1 to 4 needs a
  // string that outlives the call.
  static const std::string kNone;
  switch (cycle) {
    case 1:
      return event.image1;
    case 2:
      return event.image2;
    case 3:
      return event.image3;
    case 4:
      return event.image4;
    default:
      return kNone;
  }
}

std::string ClubEventRowTitle(const EventClubsManager& event, int cycle,
                              const std::function<std::string(std::string_view)>& text) {
  if (event.trialType == 4) return "Club Individual Event: " + text("Trial" + ToText(event.idTrial));
  // The key is the event id followed directly by the cycle: event 12 in cycle 3 asks for
  // "EventC123".
  return text("EventC" + ToText(event.idEvent) + ToText(cycle));
}

std::string ClubRosterText(int day, const std::vector<std::shared_ptr<EventClubsManager>>& shuffled,
                           const std::vector<std::string>& members, int cycle,
                           const std::function<std::string(std::string_view)>& text) {
  std::string roster = text("Dia") + " " + ToText(day) + "\n";
  // Shared by all the events of the day, so each position in the member list is used at most once.
  // With four members and events of 3 and 2 athletes, the first event written takes three and the
  // second gets the one left.
  std::size_t next = 0;
  // Events are taken from the end of the list, so the last one of the day is the first to receive
  // members.
  for (std::size_t i = shuffled.size(); i-- > 0;) {
    const EventClubsManager* event = shuffled[i].get();
    if (event == nullptr || event->date != day) continue;
    roster += "\n" + ClubEventRowTitle(*event, cycle, text) + " - " + ToText(event->athletes) + "\n\n";
    for (int taken = 0; taken < event->athletes && next < members.size(); ++taken) roster += members[next++] + "\n";
  }
  return roster;
}

void MyItemViewsHolderEC::CollectViews() {
  for (int k = 1; k <= kMaxPlaces; ++k) {
    // These paths must match the objects made in BuildClubCompetitions.
    const std::string path = "StartPanel" + ToText(k) + "/StartButton" + ToText(k);
    const auto i = static_cast<std::size_t>(k - 1);
    StartButton[i] = Find<Button>(path);
    StartButtonText[i] = Find<Text>(path + "/Text");
    StartButtonImg[i] = Find<Image>(path + "/Image");
  }
  InfoButton = Find<Button>("TrialsTitlePanel/InfoButton");
  TitleText = Find<Text>("TrialsTitlePanel/TitleText");
  TeamText = Find<Text>("TeamText");
  DayText = Find<Text>("DayPanel/DayText");
  EventosImage = Find<Image>("Image");
  for (int k = 1; k <= 5; ++k) Copa[static_cast<std::size_t>(k - 1)] = Find<Image>("CECopa" + ToText(k));
  NeedText = Find<Text>("NeedText");
  Background = root != nullptr ? root->GetComponent<Image>() : nullptr;
}

EventClubsScroll::EventClubsScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

int EventClubsScroll::Cycle() const { return MonthCycleOf(home_.STime); }

float EventClubsScroll::CalMasLvl(int idTrial) { return home_.CalMasLvl(idTrial); }

std::shared_ptr<TrialManager> EventClubsScroll::getTrial(int idTrial) { return home_.getTrial(idTrial); }

void EventClubsScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  // Closed on each fetch and opened again below if the day has no events, so it follows a change
  // of day.
  home_.ClosePanel("NoEventCPanel");
  const auto& events = home_.catalogues.EventClubsListData;
  results.clear();
  for (const std::size_t position : ClubEventsOfDay(events, home_.config.IsDay)) {
    // Each row is a copy of the catalogue's event, so attaching the trial to it leaves the
    // catalogue unchanged.
    auto row = std::make_shared<EventClubsManager>(*events[position]);
    row->trial = getTrial(row->idTrial);
    results.push_back(std::move(row));
  }
  if (results.empty()) home_.OpenPanel("NoEventCPanel");
  totalitems = static_cast<int>(results.size());
  onDone();
}

void EventClubsScroll::ConnectRow(MyItemViewsHolderEC& row) {
  for (int k = 1; k <= kMaxPlaces; ++k) {
    Button* button = row.StartButton[static_cast<std::size_t>(k - 1)];
    if (button == nullptr) continue;
    // The row's index is read at the press, not when the handler is added. The model is copied
    // because UnlockEvent asks for a refresh, and a refresh clears the results the pointer leads
    // into.
    button->onClick.Add([this, &row, k] {
      if (const EventClubsManager* model = ModelAt(row.ItemIndex)) UnlockEvent(EventClubsManager(*model), k);
    });
  }
  if (row.InfoButton != nullptr) {
    row.InfoButton->onClick.Add([this, &row] {
      if (const EventClubsManager* model = ModelAt(row.ItemIndex)) MoreInfo(EventClubsManager(*model));
    });
  }
}

void EventClubsScroll::UpdateViewsHolder(MyItemViewsHolderEC& row, EventClubsManager& model) {
  HomeUI& home = home_;
  const CompetitionsState& state = home.competitions;
  SetText(row.DayText, ToText(model.date));
  // The row may have drawn an event with more places or cups before, so all are hidden first and
  // only the needed ones return.
  for (Button* button : row.StartButton) Show(button, false);
  for (Image* cup : row.Copa) Show(cup, false);
  SetText(row.NeedText, "Min: " + ToText(model.need) + " x ");
  for (int k = 1; k <= 5; ++k) {
    Image* cup = row.Copa[static_cast<std::size_t>(k - 1)];
    const int level = ClubCupLevel(model.prestige, k);
    Show(cup, level > 0);
    // The first cup keeps the template's picture.
    if (k > 1 && level > 0) SetSprite(cup, level == 2 ? "Kesu/CopaQ" : "Kesu/CopaM");
  }
  CodeTemp = Cycle();
  imgtoload = ClubEventPoster(model, CodeTemp);
  auto text = [&home](std::string_view key) { return home.Traductor(key); };
  SetText(row.TitleText, ClubEventRowTitle(model, CodeTemp, text));
  SetSprite(row.EventosImage, "Kesu/Eventos/" + imgtoload);

  // Free places can be pressed only while no booking is recorded under the ClubEvent key and none
  // is waiting for its confirmation or reply.
  const bool open = ReadKey(home.prefs(), keys::ClubEvent) == 0 && !state.clubblock;
  const int discipline = model.trial != nullptr ? model.trial->trialtype : 0;
  // Keeps the loop within the buttons of the row: 10 athletes show 8 places, and a negative number
  // shows none.
  const int places = std::clamp(model.athletes, 0, kMaxPlaces);
  for (int p = 1; p <= places; ++p) {
    const auto i = static_cast<std::size_t>(p - 1);
    Button* button = row.StartButton[i];
    Show(button, true);
    if (button != nullptr) button->interactable = open;
    SetText(row.StartButtonText[i], home.Traductor("Participar"));
    // An entrant takes a place when both the place and the club event match. Its button shows the
    // entrant's name and is switched off, even when the other places are open.
    for (const ScriptData& entrant : state.ClubEventData) {
      if (EntrantField(entrant, "Plaza") != ToText(p) ||
          EntrantField(entrant, "IdClubEvent") != ToText(model.idClubTrial)) {
        continue;
      }
      if (button != nullptr) button->interactable = false;
      SetText(row.StartButtonText[i], EntrantField(entrant, "displayName"));
    }
    const std::string_view icon = ClubPlaceIcon(model.trialType, discipline, p);
    Show(row.StartButtonImg[i], !icon.empty());
    if (!icon.empty()) SetSprite(row.StartButtonImg[i], "Kesu/Cuadros/" + std::string(icon));
  }
  if (row.Background != nullptr) row.Background->color = kClubRowColour;
  SetText(row.TeamText, home.Traductor("Team") + " " + ReadKey(home.prefs(), keys::Club));
}

// Prepares a booking without sending it: the choice is kept as text in the shared state, where
// SaveClubEvent reads it later.
void EventClubsScroll::UnlockEvent(const EventClubsManager& row, int place) {
  HomeUI& home = home_;
  CompetitionsState& state = home.competitions;
  // The buttons are off while a booking waits or after today's: a press that comes anyway books
  // nothing.
  if (state.clubblock || ReadKey(home.prefs(), keys::ClubEvent) != 0) return;
  if (place < 1 || place > std::min(row.athletes, kMaxPlaces)) return;
  // Set before the refresh at the end, which redraws every place as switched off while the
  // confirmation is open.
  state.clubblock = true;
  auto text = [&home](std::string_view key) { return home.Traductor(key); };
  const std::string title = ClubEventRowTitle(row, Cycle(), text);
  SetText(
      home, "ConfirmEventText",
      home.Traductor("Inscritoa") + "\n\n<color=#F6DD17>" + title + "</color>\n\n" + home.Traductor("ConfirmEvent"));
  home.OpenPanel("ConfirmEventPanel");
  // The same confirmation panel has other buttons; these are closed so that only the club pair is
  // offered.
  for (const char* name : {"OkButtonT", "OkButtonN", "OkButtonR"}) home.ClosePanel(name);
  state.TempCDayEvent = ToText(row.date);
  state.TempCPlazaEvent = ToText(place);
  // A player without a team is sent as "0".
  state.TempCTeamEvent = home.player.lvTeam.value_or("0");
  state.TempCIdTrialEvent = ToText(row.idTrial);
  state.TempCAtheletesEvent = ToText(row.athletes);
  state.TempCTypeEvent = ToText(row.trialType);
  // This is the id that entrants are matched against when the rows are drawn, not the trial's id.
  state.TempCidEvent = ToText(row.idClubTrial);
  state.TempCNeedEvent = ToText(row.need);
  // Marks the open confirmation as a club booking; ConfirmEvent does nothing without it.
  state.TypeEvent = 1;
  SetText(home, "RemainEvTextClub", "x" + ToText(home.daily.TryEventC));
  ClubEntryButton(home, "OkButtonTClub", home.daily.TryEventC > 0);
  ClubEntryButton(home, "OkButtonNClub", true);
  // A copy of its own, since the refresh below replaces the list's rows before the player
  // confirms.
  TManagerTemp = std::make_shared<EventClubsManager>(row);
  if (TManagerTemp->trial == nullptr) TManagerTemp->trial = getTrial(row.idTrial);
  tpos = place;
  home.CheckTuto("9");
  OnItemCountChangeRequested(0);
}

void EventClubsScroll::ConfirmEvent(int mode) {
  HomeUI& home = home_;
  if (home.competitions.TypeEvent != 1 || TManagerTemp == nullptr) return;
  // The full effort needs a club try; the button is off without one.
  if (mode == kFullEffortMode && home.daily.TryEventC <= 0) return;
  eventtipo = mode;
  // The result panel is not shown for a club race, but its stars start from nothing all the same.
  for (int k = 1; k <= 5; ++k) {
    if (GameObject* star = home.FindObject("ResultStar" + ToText(k), true)) {
      SetSprite(star->GetComponent<Image>(), "Kesu/Cuadros/StarOff");
    }
  }
  FinishTime(tpos);
}

void EventClubsScroll::FinishTime(int place) {
  HomeUI& home = home_;
  CompetitionsState& state = home.competitions;
  if (TManagerTemp == nullptr) return;
  // The trial is looked up again if the kept row carries none.
  const std::shared_ptr<TrialManager> trial =
      TManagerTemp->trial ? TManagerTemp->trial : getTrial(TManagerTemp->idTrial);
  RaceConditions conditions = TrialConditions(home, *trial);
  conditions.mastery = 5.0f * MasteryTotal(CalMasLvl(trial->idTrial), 1);
  conditions.entryMode = eventtipo;
  conditions.place = place;
  RandomSource& random = home.engine().random();
  const RaceVariant variant =
      ClubEventRunsWholeTrial(TManagerTemp->trialType) ? RaceVariant::ClubEventRace : RaceVariant::ClubEventPlaces;
  const RaceTime race = RaceTimeFormula(
      *trial, variant, conditions,
      [&home, &trial](int index) { return home.ValFormula(index, trial->idTrial, trial->trialtype); },
      [&random](int lo, int hi) { return random.Range(lo, hi); });
  resultsecond = race.total;
  // Times of the second and third legs, or 0 when the race has fewer: two legs fill the first of
  // these and leave the other at 0.
  p2resultsecond = race.legCount > 1 ? race.legs[1] : 0;
  p3resultsecond = race.legCount > 2 ? race.legs[2] : 0;
  // Stored before HomeUI is told, so the time is already in the shared state when its ConfirmEvent
  // runs.
  state.TempCEventTime = race.total;
  home.ConfirmEvent(eventtipo);
}

void EventClubsScroll::MoreInfo(const EventClubsManager& row) {
  HomeUI& home = home_;
  auto text = [&home](std::string_view key) { return home.Traductor(key); };
  const int cycle = Cycle();
  EventInfoContent info;
  info.title = ClubEventRowTitle(row, cycle, text);
  info.poster = "Kesu/Eventos/" + ClubEventPoster(row, cycle);
  info.locked = false;
  info.prestige = row.prestige;
  info.estimatePrestige = row.prestige;
  info.reputation = row.reputation;
  info.table = 2;
  OpenEventInfo(home, info);
}

// --- HomeUI's side ----------------------------------------------------------------------------

void CompetitionsUI::OpenClubCompete() {
  HomeUI& home = this->home();
  closeinternalclub();
  home.OpenPanel("CompeticionPanel");
  home.OpenPanel("TeamPanel");
  SetText(home, "SubTituloClubText", home.Traductor("Pruebas"));
  // The list is refreshed only when both it and its panel exist; the panels above are opened
  // regardless.
  if (competitions.clubEvents != nullptr && home.FindObject("CompeticionPanel", true) != nullptr) {
    competitions.clubEvents->OnItemCountChangeRequested(0);
  }
}

void CompetitionsUI::SaveClubEvent(const std::string& TimeNow, int eventtipo) {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  // A time that cannot be read as a number counts as 0. It is sent in whole hundredths of a
  // second, so 75.5 goes out as 7550.
  const double seconds = TryParseDouble(TimeNow).value_or(0);
  // Names are taken by position, so the calls below must keep to the order of this table.
  const auto& names = events::kClubEventAttributes;
  BackendEvent event(events::ClubEvent);
  event.SetString(names[0].name, ReadKey(home.prefs(), keys::ClubID))
      .SetLong(names[1].name, static_cast<std::int64_t>(seconds * 100))
      .SetString(names[2].name, state.TempCDayEvent)
      .SetString(names[3].name, state.TempCPlazaEvent)
      .SetString(names[4].name, state.TempCTeamEvent)
      .SetString(names[5].name, state.TempCIdTrialEvent)
      .SetString(names[6].name, state.TempCAtheletesEvent)
      .SetString(names[7].name, state.TempCTypeEvent)
      .SetString(names[8].name, home.config.TDTemp.value_or(""))
      .SetString(names[9].name, state.TempCidEvent)
      .SetString(names[10].name, state.TempCNeedEvent)
      .SetString(names[11].name, eventtipo == kFullEffortMode ? "1" : "0");
  // The mode is captured by value because the reply can arrive after this method has returned.
  home.SendEvent(event, [this, eventtipo](const BackendReply& reply) {
    HomeUI& h = this->home();
    CompetitionsState& s = competitions;
    if (reply.hasErrors) {
      // A refusal brings a list of entrants too, so the redraw shows the places as the backend has
      // them. The ClubEvent key stays unset and no entry is paid, which leaves the player free to
      // choose another place.
      s.ClubEventData = reply.errors.GetObjectList("KO");
      ShowMessage(h, h.Traductor("OtroPar"));
    } else {
      // Only an accepted booking is recorded, which keeps all places switched off from the next
      // redraw on.
      WriteKey(h.prefs(), keys::ClubEvent, 1);
      CheckClubNot();
      h.CompleteDTask(kClubBookingTask);
      PayEntryMode(eventtipo, h.daily.TryEventC);
      s.ClubEventData = reply.scriptData.GetObjectList("OK");
    }
    // Released for both outcomes and before the refresh, since the redraw reads the block to
    // decide which buttons are on.
    s.clubblock = false;
    s.TypeEvent = 0;
    if (s.clubEvents != nullptr && h.FindObject("CompeticionPanel", true) != nullptr) {
      s.clubEvents->OnItemCountChangeRequested(0);
    }
  });
}

void CompetitionsUI::GoClubResult() {
  HomeUI& home = this->home();
  home.ClosePanel("GesClubPanel");
  home.ChangeContent(5);
  home.CreateListCEvent(false);
  home.ClosePanel("IniRankListPanel");
}

// Gives up a booking that was not sent: nothing is recorded or paid, and the redraw opens the free
// places again.
void CompetitionsUI::CancelClubBooking() {
  competitions.clubblock = false;
  competitions.TypeEvent = 0;
  if (competitions.clubEvents != nullptr) competitions.clubEvents->OnItemCountChangeRequested(0);
}

void BuildClubCompetitions(GameObject& competicion_panel, HomeUI& home) {
  RecycledListView& view =
      AddListObject<RecycledListView>(competicion_panel, "EventClubsScroll", "EventClubRow",
                                      {"TrialsTitlePanel/TitleText", "DayPanel/DayText", "TeamText", "NeedText"},
                                      {"Image"}, {"TrialsTitlePanel/InfoButton"});
  view.itemSize = 260;
  GameObject& row = *view.gameObject().FindChild("EventClubRow");
  // This picture on the row object itself is the background that CollectViews takes from the root
  // and UpdateViewsHolder colours.
  row.AddComponent<Image>();
  for (int k = 1; k <= kMaxPlaces; ++k) {
    GameObject& button = ObjectAtPath(row, "StartPanel" + ToText(k) + "/StartButton" + ToText(k));
    button.AddComponent<Button>();
    AddText(button, "Text");
    AddImage(button, "Image");
  }
  // The first cup keeps this picture for good; the other four get theirs at each draw.
  for (int k = 1; k <= 5; ++k) AddImage(row, "CECopa" + ToText(k), "Kesu/Copa");
  home.competitions.clubEvents = std::make_unique<EventClubsScroll>(home, view);
  // The template is complete and assigned before Start, as the list makes its rows from it.
  home.competitions.clubEvents->Parameters.ItemPrefab = &row;
  home.competitions.clubEvents->Start();
  AddLabelledButton(competicion_panel, "ClubResultButton", home, "Resultados",
                    home.ButtonAction(&HomeUI::GoClubResult));
}

}  // namespace tri
