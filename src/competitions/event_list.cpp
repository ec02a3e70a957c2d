/*
 * Builds the regular event list and draws its rows as today's events, past events or the whole
 * month. EventScroll::Refresh chooses catalogue positions and asks the list screen for new items;
 * EventRowList then turns those positions into models of its own. Each drawing first puts the
 * reused row into a common starting state and then applies the list kind, with the entry lists of
 * the competitions state deciding buttons and results. A pressed start button hands its event to
 * the entry flow, together with the row's two buttons to swap later.
 */
#include "competitions/event_list.h"

#include <string>

#include "competitions/event_podium.h"
#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "training/mastery.h"

namespace tri {

namespace {

// Rows may lack a button, so a null one is passed over.
void Lit(Button* button, bool on) {
  if (button != nullptr) button->interactable = on;
}

// The row's place, points and prizes, "-" where the entry has none.
std::string Figure(const HomeUI& home, const ScriptData& entry, std::string_view key) {
  const std::optional<double> value = entry.GetNumber(key);
  return value ? home.FormatN(*value, 0) : std::string("-");
}

}  // namespace

// The paths have to match the names in the row template letter for letter, "DecripPanel" included;
// callers cope with widgets that were not found.
void MyItemViewsHolderEvent::CollectViews() {
  StartButton = Find<Button>("StartPanel/StartButton");
  JoinButton = Find<Button>("StartPanel/JoinButton");
  ClaimedButton = Find<Button>("ClaimedButton");
  ResButton = Find<Button>("ResButton");
  InfoButton = Find<Button>("TrialsTitlePanel/InfoButton");
  Titulo = Find<Text>("TrialsTitlePanel/TitleText");
  Inscritos = Find<Text>("TrialsTitlePanel/Inscritos");
  EventImage = Find<Image>("TrialsTitlePanel/IcImage");
  EventImage2 = Find<Image>("TrialsTitlePanel/IcImage2");
  EspecialText = Find<Text>("EspecialText");
  WC = FindObject("WC");
  EventosImage = Find<Image>("Image");
  DescripPanel = FindObject("DecripPanel");
  DescripText = Find<Text>("DecripPanel/DescripText");
  BlockPanel = FindObject("BlockPanel");
  BlockActivePanel = FindObject("BlockPanel/ActivePanel");
  BlockActiveText = Find<Text>("BlockPanel/ActivePanel/ActiveText");
  BlockFinishPanel = FindObject("BlockPanel/FinishPanel");
  BlockFinishText = Find<Text>("BlockPanel/FinishPanel/FinishText");
  DayText = Find<Text>("DayPanel/DayText");
  for (int k = 1; k <= 5; ++k) {
    // Names count from 1 and the arrays from 0, so "Medal1" sits in star[0].
    star[static_cast<std::size_t>(k - 1)] = Find<Button>("DayPanel/Medal" + std::to_string(k));
    trofie[static_cast<std::size_t>(k - 1)] = Find<Button>("TrofiePanel/Trofies" + std::to_string(k));
  }
  StartPanel = FindObject("StartPanel");
  ResultadosPanel = FindObject("ResultsPanel");
  PosText = Find<Text>("ResultsPanel/ResultPanel/PosText");
  PointsText = Find<Text>("ResultsPanel/ResultPanel/PointsText");
  GoldText = Find<Text>("ResultsPanel/EventPrizePanel/GoldPrizeText");
  FansText = Find<Text>("ResultsPanel/EventPrizePanel/FansPrizeText");
  ExpText = Find<Text>("ResultsPanel/EventPrizePanel/ExpPrizeText");
  Tope = Find<Text>("ResultsPanel/EventPrizePanel/TopeText");
}

EventRowList::EventRowList(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

// The requested count is ignored: the positions of the last build decide how many rows there are.
void EventRowList::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  const EventScroll& scroll = *home_.competitions.eventScroll;
  const auto& events = home_.catalogues.EventsListData;
  results.clear();
  for (const int position : scroll.built.positions) {
    // The positions come from an earlier build, so each is checked against the catalogue as it is
    // now; one out of range or without a record gives no row.
    if (position < 0 || static_cast<std::size_t>(position) >= events.size()) continue;
    const auto& record = events[static_cast<std::size_t>(position)];
    if (record == nullptr) continue;
    // A copy, because the trial, list kind and entrants set below must not end up in the shared
    // catalogue record.
    auto row = std::make_shared<EventsManager>(*record);
    row->trial = home_.getTrial(record->idTrial);
    row->tipo = scroll.acttype;
    row->inscritos = "0";
    results.push_back(std::move(row));
  }
  // Counted after the skips above and set before onDone, so the total agrees with the models.
  totalitems = static_cast<int>(results.size());
  onDone();
}

void EventRowList::AfterNewModels() {
  // The whole month opens at today's first event; past the competition days it stays at the top.
  const EventScroll& scroll = *home_.competitions.eventScroll;
  if (scroll.acttype == 2 && home_.config.IsDay <= kLastCompetitionDay) view_.ScrollTo(scroll.built.before_today);
}

void EventRowList::ConnectRow(MyItemViewsHolderEvent& row) {
  auto bind = [this, &row](Button* button,
                           void (EventRowList::*action)(MyItemViewsHolderEvent&, const EventsManager&)) {
    if (button == nullptr) return;
    button->onClick.Add([this, &row, action] {
      // The model is looked up at the press, since a reused row may by then show another event.
      // The action gets a copy, which stays valid even if the list is rebuilt while it runs.
      if (const EventsManager* model = ModelAt(row.ItemIndex)) (this->*action)(row, EventsManager(*model));
    });
  };
  bind(row.StartButton, &EventRowList::UnlockEvent);
  bind(row.InfoButton, &EventRowList::MoreInfo);
  bind(row.ResButton, &EventRowList::ShowResult);
  bind(row.ClaimedButton, &EventRowList::Podium);
}

void EventRowList::UpdateViewsHolder(MyItemViewsHolderEvent& row, EventsManager& model) {
  HomeUI& home = home_;
  // An event whose trial is unknown is still drawn, with type 0 and no medals lit.
  const int trialtype = model.trial != nullptr ? model.trial->trialtype : 0;
  const float prestige = model.trial != nullptr ? model.trial->prestige : 0;
  // 1. Title and day.
  Show(row.Inscritos, false);
  Show(row.EventImage2, false);
  Show(row.EventImage, true);
  SetText(row.Titulo, home.Traductor("Trial" + ToText(model.idTrial)));
  SetText(row.DayText, ToText(model.dia));
  // 2. Badges and poster.
  if (model.type2 != 0) {
    // With two types, the first image carries type1 and the second type2. With type1 alone the
    // second stays hidden, and with neither both are.
    Show(row.EventImage2, true);
    SetSprite(row.EventImage2, "Kesu/Eventos/Insignia-" + ToText(model.type2));
    SetSprite(row.EventImage, "Kesu/Eventos/Insignia-" + ToText(model.type1));
  } else if (model.type1 != 0) {
    SetSprite(row.EventImage, "Kesu/Eventos/Insignia-" + ToText(model.type1));
  } else {
    Show(row.EventImage, false);
  }
  SetSprite(row.EventosImage, EventPoster(model, trialtype));
  // 3. The special title line.
  const SpecialTitle special = EventSpecialTitle(model);
  const std::string line = home.Traductor(special.key);
  SetText(row.EspecialText, special.upper ? UpperTitle(line) : line);
  Show(row.WC, special.wc);
  // 4. Medals by the trial's prestige, trophies by the event's level.
  for (int k = 1; k <= 5; ++k) {
    // Compared without rounding: a prestige of 3.5 lights medals 1 to 3 and leaves 4 and 5 unlit.
    Lit(row.star[static_cast<std::size_t>(k - 1)], prestige >= static_cast<float>(k));
    Lit(row.trofie[static_cast<std::size_t>(k - 1)], model.reputation >= k);
  }
  // 5. What every row starts from.
  SetText(row.DescripText, home.Traductor("DTrial" + ToText(model.idTrial)));
  for (GameObject* panel :
       {row.DescripPanel, row.StartPanel, row.BlockPanel, row.BlockActivePanel, row.BlockFinishPanel}) {
    // The row may last have shown an event of another kind, so these panels are all switched on
    // first and each kind hides the ones it does not want. A panel left out here could stay hidden
    // from its previous use.
    Show(panel, true);
  }
  Show(row.ResultadosPanel, false);
  Show(row.ClaimedButton, false);
  // 6. By the list kind.
  switch (model.tipo) {
    case 0:
      DrawToday(row, model);
      break;
    case 1:
      DrawPast(row, model);
      break;
    default:
      // The whole month is information only.
      for (GameObject* panel : {row.BlockActivePanel, row.BlockFinishPanel, row.BlockPanel}) Show(panel, false);
      for (Button* button : {row.JoinButton, row.StartButton, row.ResButton, row.ClaimedButton}) Show(button, false);
      Show(row.Inscritos, false);
      break;
  }
}

void EventRowList::DrawToday(MyItemViewsHolderEvent& row, const EventsManager& model) {
  HomeUI& home = home_;
  const CompetitionsState& state = home.competitions;
  Show(row.ResButton, false);
  Show(row.BlockFinishPanel, false);
  // Three cases follow: the lists arrived with the open entries, they arrived without them, or
  // nothing has arrived. In the first, an open entry in a different event also blocks this row's
  // start, because the list has to be empty.
  if (home.flags.loadevents && state.PEventsUnlockList) {
    Show(row.JoinButton, false);
    Show(row.StartButton, true);
    if (EntryFor(state.PEventsUnlockList, model.idEvent) != nullptr) {
      // Drawing also restores the daily flag that ConfirmEvent sets, so an entry known only from
      // the backend counts as active too.
      home.daily.EventActive = true;
      Show(row.JoinButton, true);
      Show(row.StartButton, false);
    }
    // One unresolved entry at a time, and none while an entry waits for its reply.
    Lit(row.StartButton, state.PEventsUnlockList->empty() && !state.eventSaving && !home.haveHardLesion());
  } else if (home.flags.loadevents) {
    Lit(row.StartButton, !state.eventSaving && !home.haveHardLesion());
  } else {
    // Before the entry lists arrive nobody can tell whether the player entered: no start yet.
    Show(row.JoinButton, false);
    Show(row.StartButton, true);
    Lit(row.StartButton, false);
  }
  // Hides the whole block, including the active panel that the common start switched on.
  Show(row.BlockPanel, false);
  std::string count = "0";
  for (const ScriptData& entry : home.caches.CounterEvents) {
    // An event without a counter shows 0, and if several counters match, the last one is shown.
    if (entry.GetInt(doc_keys::EventID) == model.idEvent) count = ToText(entry.GetLong("count").value_or(0));
  }
  SetText(row.Inscritos, home.Traductor("Inscritos") + ": " + count);
  Show(row.Inscritos, true);
}

void EventRowList::DrawPast(MyItemViewsHolderEvent& row, const EventsManager& model) {
  HomeUI& home = home_;
  const CompetitionsState& state = home.competitions;
  Show(row.BlockActivePanel, false);
  Show(row.BlockFinishPanel, true);
  SetText(row.BlockFinishText, home.Traductor("NoEvent"));
  Show(row.ResButton, true);
  // Until the entry lists arrive, the row stays on the finished block with its "NoEvent" text; the
  // common start has already hidden the results.
  if (!home.flags.loadevents) return;
  // Clears figures that a reused row may still hold from another event.
  for (Text* text : {row.PosText, row.GoldText, row.ExpText, row.FansText, row.PointsText}) SetText(text, "-");
  if (!state.EventsUnlockList) return;
  SetText(row.Tope, "");
  if (const ScriptData* entry = EntryFor(state.EventsUnlockList, model.idEvent)) {
    SetText(row.PosText, Figure(home, *entry, doc_keys::Pos));
    SetText(row.PointsText, Figure(home, *entry, doc_keys::EventPoints));
    // Gold marks whether prizes are known. An entry without it shows place and points, while gold,
    // experience and fans keep their dashes.
    if (entry->Has(doc_keys::Oro)) {
      SetText(row.GoldText, Figure(home, *entry, doc_keys::Oro));
      SetText(row.ExpText, Figure(home, *entry, doc_keys::EventExp));
      SetText(row.FansText, Figure(home, *entry, doc_keys::EventFans));
    }
    // The value SaveRankEvent sent as "Full": "1" for mode 3 and "-1" for mode 1 each get a note,
    // and the rest leave the line empty.
    const std::string full = entry->GetString(doc_keys::Full).value_or("");
    SetText(row.Tope, full == "1"    ? "* " + home.Traductor("Tope")
                      : full == "-1" ? "* " + home.Traductor("Relax")
                                     : std::string());
  }
  // Reached without an entry as well, so an event the player skipped shows the results panel with
  // dashes throughout.
  for (GameObject* panel : {row.DescripPanel, row.BlockPanel, row.StartPanel}) Show(panel, false);
  Show(row.ResultadosPanel, true);
  Show(row.ClaimedButton, true);
  Show(row.Inscritos, false);
}

void EventRowList::UnlockEvent(MyItemViewsHolderEvent& row, const EventsManager& model) {
  CompetitionsState& state = home_.competitions;
  // Stored before the confirm panel opens, because ConfirmEvent swaps these two buttons and has no
  // other way to reach the row.
  state.TempJoinButton = row.JoinButton;
  state.TempStartButton = row.StartButton;
  // The entry flow keeps this record until the confirm, so it gets a shared copy that does not
  // depend on the list's model.
  home_.UnlockEvent(std::make_shared<EventsManager>(model));
}

void EventScroll::Refresh(HomeUI& home) {
  const CompetitionsState& state = home.competitions;
  // The kind is kept with the build. The rows are fetched a frame later, when the state's
  // EventType may already have changed.
  acttype = state.EventType;
  built = EventListRows(state.EventType, state.EventDay, ParseDouble(home.player.lvNivel),
                        home.catalogues.EventsListData, state.EventsUnlockList, state.bofilevent);
  // The level message takes precedence over the empty-list ones, and an empty whole-month list
  // shows no panel.
  if (built.below_level) {
    Show(home, "NoEvents10Panel", true);
  } else if (built.positions.empty() && state.EventType == 0) {
    Show(home, "NoEventsPanel", true);
  } else if (built.positions.empty() && state.EventType == 1) {
    Show(home, "NoEventsPPanel", true);
  }
  // Also run for an empty build, so that the rows of the previous list are replaced.
  DrawRows();
}

void EventScroll::DrawRows() {
  // The 0 does not set the length of the list; the fetch sets the real total from the last build.
  // Before the events screen exists there is nothing to draw on.
  if (rows != nullptr) rows->OnItemCountChangeRequested(0);
}

void EventScroll::RefreshSpecial(HomeUI& /*home*/) { NotBuiltYet("CreateEvent21Data: the special event list"); }

float EventScroll::CalMasLvl(const PrefsStore& prefs, int idTrial) {
  // Looked up by trial, so two events on the same trial give the same level.
  return static_cast<float>(MasteryOf(prefs, keys::FTrial, idTrial).level);
}

}  // namespace tri
