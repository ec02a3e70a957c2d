/*
 * Takes an event entry from the start button to the backend's reply. UnlockEvent copies the picked
 * record into the competitions state and opens the confirm panel, ConfirmEvent races that record,
 * and SaveRankEvent sends the time with the copied fields, so the three have to run in that order.
 * The eventSaving flag spans the wait for the reply, whose handler takes the entry's cost and
 * replaces the entry lists. Club entries use the same confirm panel but leave this path on a
 * nonzero TypeEvent.
 */
#include <cmath>
#include <string>

#include "competitions/event_rules.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "training/race_time.h"

namespace tri {

namespace {

constexpr int kClubEntryAchievement = 14;

// The button is opened even when it may not be pressed, so an entry mode that is used up stays
// visible.
void EntryButton(HomeUI& home, std::string_view name, bool pressable) {
  home.OpenPanel(name);
  if (GameObject* object = home.FindObject(name, true)) {
    if (auto* button = object->GetComponent<Button>()) button->interactable = pressable;
  }
}

void EntryText(HomeUI& home, std::string_view name, const std::string& text) {
  if (GameObject* object = home.FindObject(name, true)) {
    if (auto* label = object->GetComponent<Text>()) label->text = text;
  }
}

// The entry lists of a reply; the badge follows when the open entries came with it.
void ApplyEntryLists(HomeUI& home, const ScriptData& data) {
  // Both lists are replaced by what this reply holds, not merged with the earlier ones.
  CompetitionsState& state = home.competitions;
  state.EventsUnlockList = data.GetObjectList(doc_keys::EventsData);
  state.PEventsUnlockList = data.GetObjectList(doc_keys::PEventsData);
  if (data.Has(doc_keys::PEventsData)) {
    // The "0" is written into the player's data itself, so the level parsed below has a number to
    // read.
    if (!home.player.lvNivel || home.player.lvNivel->empty()) home.player.lvNivel = "0";
    const bool shown = EventsBadgeShown(DayOfMonth(GameDateOf(home.STime)), state.PEventsUnlockList->empty(),
                                        ParseDouble(home.player.lvNivel));
    Show(home, "NotiEvent", shown);
    Show(home, "NotiActive", shown);
  }
  // Set after each reply handled here, with or without lists in it; until then DrawToday keeps the
  // start button unpressable.
  home.flags.loadevents = true;
}

}  // namespace

void CompetitionsUI::UnlockEvent(const std::shared_ptr<EventsManager>& record) {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  // One entry at a time: a start while another entry waits for its reply, or is not resolved,
  // opens nothing.
  if (record == nullptr || state.eventSaving || (state.PEventsUnlockList && !state.PEventsUnlockList->empty())) return;
  const std::shared_ptr<TrialManager> trial = home.getTrial(record->idTrial);
  const std::string title = home.Traductor("Trial" + std::to_string(record->idTrial));
  EntryText(
      home, "ConfirmEventText",
      home.Traductor("Inscritoa") + "\n\n<color=#F6DD17>" + title + "</color>\n\n" + home.Traductor("ConfirmEvent"));
  state.TempidEvent = record->idEvent;
  state.TempWCEvent = record->wc;
  state.TempTypeEvent = record->type1;
  state.TempType2Event = record->type2;
  // The prestige loses its fraction here, and an unknown trial counts as 0.
  state.TempPresEvent = trial != nullptr ? static_cast<std::int32_t>(trial->prestige) : 0;
  state.TempRepEvent = record->reputation;
  state.TempTrialEvent = record->idTrial;
  state.TempTrialDay = record->dia;
  // ConfirmEvent and CancelEvent branch on this field. A value left over from a club booking would
  // send this regular entry down the club path.
  state.TypeEvent = 0;
  home.OpenPanel("ConfirmEventPanel");
  home.ClosePanel("OkButtonTClub");
  home.ClosePanel("OkButtonNClub");
  EntryText(home, "RemainEvText", "x" + ToText(home.daily.TryEvent));
  EntryButton(home, "OkButtonT", home.daily.TryEvent >= 1);
  EntryButton(home, "OkButtonN", true);
  const int allowance = RelaxAllowance(home.player.lvAge);
  // With an allowance of 3, a count of 2 leaves the button pressable and a count of 3 does not.
  EntryButton(home, "OkButtonR", home.daily.RelaxC < allowance);
  // Shown as it stands, below 0 too when the allowance of a greater age is smaller than the count.
  EntryText(home, "RemainREvText", "x" + ToText(allowance - home.daily.RelaxC));
  // The record ConfirmEvent will race; while it is null, a regular confirm sends nothing.
  state.TManagerTempo = record;
  home.CheckTuto("9");
}

void CompetitionsUI::ConfirmEvent(int mode) {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  state.eventtipo = mode;
  home.ClosePanel("ConfirmEventPanel");
  if (state.TypeEvent != 0) {
    // A club place: its race was run by the club list, which kept the time.
    SaveClubEvent(FormatDouble(state.TempCEventTime), mode);
    const auto achievement = keys::EndLogros(kClubEntryAchievement);
    WriteKey(home.prefs(), achievement, ReadKey(home.prefs(), achievement) + 1);
    home.CheckNotiTask();
    return;
  }
  // Checked again although UnlockEvent did so, because a confirm can come while an earlier save
  // still waits. The panel is already closed by then, so a refused confirm only closes it.
  if (state.TManagerTempo == nullptr || state.eventSaving) return;
  const std::shared_ptr<TrialManager> trial = home.getTrial(state.TManagerTempo->idTrial);
  if (trial == nullptr) return;
  RaceConditions conditions = TrialConditions(home, *trial);
  conditions.injury = 1;  // an ordinary injury does not slow an event race
  conditions.entryMode = mode;
  RandomSource& random = home.engine().random();
  const RaceTime race = RaceTimeFormula(
      *trial, RaceVariant::EventRace, conditions,
      [&home, &trial](int index) { return home.ValFormula(index, trial->idTrial, trial->trialtype); },
      [&random](int lo, int hi) { return random.Range(lo, hi); });
  // The total is in seconds; SaveRankEvent turns it into hundredths.
  state.TempEventTime = race.total;
  home.daily.EventActive = true;
  home.daily.EventActiveDay = DayOfMonth(home.STime);
  // These two buttons belong to the row whose start was pressed, as EventRowList::UnlockEvent
  // stored them. They swap at confirm, before the backend has answered.
  Show(state.TempJoinButton, true);
  Show(state.TempStartButton, false);
  Show(home, "NotiEvent", false);
  SaveRankEvent(FormatDouble(state.TempEventTime), mode);
}

void CompetitionsUI::CancelEvent() {
  home().ClosePanel("ConfirmEventPanel");
  // A regular entry has sent nothing before the confirm, so closing the panel is enough for it;
  // only a TypeEvent of 1 has a booking to cancel.
  if (competitions.TypeEvent == 1) CancelClubBooking();
}

void CompetitionsUI::SaveRankEvent(const std::string& TimeNow, int eventtipo) {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  // The time arrives as text and counts as 0 when it is no number.
  const double seconds = TryParseDouble(TimeNow).value_or(0);
  // Mode 3 is stored as "1", mode 1 as "-1" and the others as "0". DrawPast reads such a value
  // back to choose the note under a past result.
  const std::string full = eventtipo == 3 ? "1" : eventtipo == 1 ? "-1" : "0";
  BackendEvent event(events::EventT);
  // Sent in whole hundredths with the rest cut off: 83.456 s becomes 8345.
  event.SetLong("Time", static_cast<std::int64_t>(seconds * 100))
      .SetString("Flag", home.player.lvFlag.value_or(""))
      .SetString("Temp", home.config.TDTemp.value_or(""))
      .SetString("Event", ToText(state.TempidEvent))
      .SetString("Full", full)
      .SetString("WC", ToText(state.TempWCEvent))
      .SetString("Type", ToText(state.TempTypeEvent))
      .SetString("Type2", ToText(state.TempType2Event))
      .SetString("Pres", ToText(state.TempPresEvent))
      .SetString("Rep", ToText(state.TempRepEvent))
      .SetString("Trial", ToText(state.TempTrialEvent))
      .SetString("Day", ToText(state.TempTrialDay));
  // Raised before the send, so that no second start or confirm gets through while the reply is
  // awaited.
  state.eventSaving = true;
  home.SendEvent(event, ErrorReaction::NoConnectionMessage, [this, eventtipo](const ScriptData& data) {
    HomeUI& h = this->home();
    competitions.eventSaving = false;
    h.CompleteDTask(1);
    // The tries, fatigue or ticket of the chosen mode are booked here in the reply handler, not at
    // confirm.
    PayEntryMode(eventtipo, h.daily.TryEvent);
    ApplyEntryLists(h, data);
    // Has to follow ApplyEntryLists, which may just have shown both badges.
    Show(h, "NotiEvent", false);
    Show(h, "NotiActive", false);
    ChangeSubTrials(h.handover.tabeventactive);
  });
}

// The caller passes the counter that pays, so `tries` is changed in place. Mode 3 takes one try
// and adds 1000 of fatigue, mode 2 adds 100 and takes no try, and mode 1 adds a ticket instead of
// fatigue. The task check and the buff apply to every mode.
void CompetitionsUI::PayEntryMode(int eventtipo, std::int32_t& tries) {
  HomeUI& home = this->home();
  home.CheckNotiTask();
  home.RedBuff(2, 3600);
  if (eventtipo == 3) {
    tries -= 1;
    home.AddTiredF(1000);
  } else if (eventtipo == 2) {
    home.AddTiredF(100);
  } else if (eventtipo == 1) {
    // The relaxed entry's ticket, only once the backend took the entry.
    home.player.lvTickets = ToText(ParseLong(home.player.lvTickets) + 1);
    EntryText(home, "Tickets", home.FormatN(static_cast<double>(ParseLong(home.player.lvTickets)), 0));
  }
}

void CompetitionsUI::LoadEventUnlock() {
  home().SendEvent(BackendEvent(events::LoadTrialev), ErrorReaction::NoConnectionMessage,
                   [this](const ScriptData& data) { ApplyEntryLists(this->home(), data); });
}

}  // namespace tri
