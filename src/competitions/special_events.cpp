/*
 * Lists the special events and carries a run from the tap on a row to the server's reply.
 * CheckLiga21 stores the chosen event and either starts it or opens the confirm panel; StartE21
 * checks the gems, has FinishTimeE21 run and reward the race, then takes the price and calls
 * SaveRankEvent21. The flag e21Saving blocks a new run until the reply arrives. The counter under
 * E21Cost sets the price and rises only after a saved run.
 */
#include "competitions/special_events.h"

#include <chrono>
#include <string>

#include "competitions/event_list.h"
#include "competitions/event_rules.h"
#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/events/competitions.h"
#include "training/race_reward.h"
#include "training/race_time.h"
#include "training/training_gain.h"

namespace tri {

namespace {

// The level itself is enough: 25 sees the events, anything below does not.
constexpr double kSpecialLevel = 25;

}  // namespace

// Picks the event's day for the month's cycle and moves it by 7. In cycle 2 with dia2 = 5 the
// result is 12. Any cycle other than 1 to 3 uses dia4.
int SpecialRaceDay(const Events21Manager& event, int cycle) {
  const int base = cycle == 1 ? event.dia1 : cycle == 2 ? event.dia2 : cycle == 3 ? event.dia3 : event.dia4;
  return base + 7;
}

// Returns indexes into events, not records, with the last record first. Kind 0 keeps only the
// events of the given day; other kinds list them all.
SpecialEventListBuild SpecialEventRows(int kind, int day, int cycle, double level,
                                       const RecordList<Events21Manager>& events) {
  SpecialEventListBuild build;
  if (level < kSpecialLevel) {
    build.below_level = true;
    return build;
  }
  // Counts down with a signed index, since an unsigned one could never fall below 0 to end the
  // loop. Three records with a null in the middle give the positions 2 and 0.
  for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i) {
    const auto& record = events[static_cast<std::size_t>(i)];
    if (record == nullptr) continue;
    if (kind == 0 && SpecialRaceDay(*record, cycle) != day) continue;
    build.positions.push_back(i);
  }
  return build;
}

// Widened to 64 bits before multiplying, so a large counter cannot overflow. A counter of 3 costs
// 75; 0 or less is free.
std::int64_t SpecialRunPrice(std::int32_t counter) { return counter > 0 ? std::int64_t{counter} * 25 : 0; }

void EventScroll::RefreshSpecial(HomeUI& home) {
  const CompetitionsState& state = home.competitions;
  const int cycle = MonthCycle(static_cast<int>(
      static_cast<unsigned>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(home.STime)}.month())));
  // The result is kept in special; the panels below only report why it may be empty.
  special = SpecialEventRows(state.EventType, state.EventDay, cycle, ParseDouble(home.player.lvNivel),
                             home.catalogues.Events21ListData);
  if (special.below_level) {
    Show(home, "NoEvents25Panel", true);
  } else if (special.positions.empty() && state.EventType == 0) {
    // Shown for the day's list only; an empty list of another kind brings up no panel.
    Show(home, "NoEvents21Panel", true);
  }
}

void CompetitionsUI::CheckLiga21(const Events21Manager& record) {
  HomeUI& home = this->home();
  // A run waiting for its reply would be paid at the old price.
  if (competitions.e21Saving) return;
  // A copy of its own, so the event is still there when the confirm panel is answered later.
  competitions.Tempo21Manager = std::make_shared<Events21Manager>(record);
  const std::int32_t counter = ReadKey(home.prefs(), keys::E21Cost);
  if (SpecialRunPrice(counter) <= 0) {
    StartE21();
    return;
  }
  home.OpenPanel("ConfirmE21Panel");
  SetText(home, "ConfirmE21Text", ReplaceAll(home.Traductor("RepetirE21"), "[Cost]", ToText(SpecialRunPrice(counter))));
}

void CompetitionsUI::StartE21() {
  HomeUI& home = this->home();
  home.ClosePanel("ConfirmE21Panel");
  // Checked again because the confirm button also leads here, without passing through CheckLiga21.
  if (competitions.e21Saving || competitions.Tempo21Manager == nullptr) return;
  const std::int64_t price = SpecialRunPrice(ReadKey(home.prefs(), keys::E21Cost));
  const std::int64_t gems = ParseLong(home.player.lvPCoins);
  if (gems < price || gems < 0) {
    ShowMessage(home, ReplaceAll(home.Traductor("NoMoney"), "[Money]", home.Traductor("Gemas")));
    return;
  }
  // The race comes before the payment, so an event whose trial is not in the catalogue costs no
  // gems.
  if (!FinishTimeE21()) return;
  home.spendMoney(price, 5);
  home.player.lvPCoins = ToText(gems - price);
  SetText(home, "PCoins", home.FormatN(static_cast<double>(gems - price), 0));
  home.rankings.ForceLoadRank = true;
  // The time travels as text and is parsed back into seconds by SaveRankEvent21.
  SaveRankEvent21(FormatDouble(competitions.TempEventTime21));
}

bool CompetitionsUI::FinishTimeE21() {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  // Requires a stored event; StartE21 has checked for null before the call.
  const Events21Manager& r = *state.Tempo21Manager;
  const std::shared_ptr<TrialManager> trial = home.getTrial(r.idTrial);
  if (trial == nullptr || trial->idTrial != r.idTrial) {
    Log("special events: trial " + ToText(r.idTrial) + " is not in the catalogue; no race");
    return false;
  }
  // These fields are what SaveRankEvent21 sends, so they must be filled before it is called. The
  // prestige sent is the trial's, while the reward below uses the event's own. The day sent is
  // dia1 in any cycle.
  state.TempidEvent21 = r.idEvent;
  state.TempPresEvent21 = static_cast<std::int32_t>(trial->prestige);
  state.TempRepEvent21 = r.reputation;
  state.TempTrialEvent21 = r.idTrial;
  state.TempTrialDay21 = r.dia1;
  SetText(home, "ResultTitleText", home.Traductor("Trial" + ToText(r.idTrial)));
  RandomSource& random = home.engine().random();
  // One draw for the whole race.
  const int draw = random.Range(1, 200);
  // The last callback ignores the range it is given, so each draw the formula makes gets the same
  // number.
  const RaceTime race = RaceTimeFormula(
      *trial, RaceVariant::SpecialEvent, TrialConditions(home, *trial),
      [&home, &trial](int index) { return home.ValFormula(index, trial->idTrial, trial->trialtype); },
      [draw](int, int) { return draw; });
  state.TempEventTime21 = race.total;
  for (const char* name :
       {"ResultMMPText", "ResultMMTText", "ResultRMText", "ResultRMNameText", "ResultRNText", "ResultRNNameText"}) {
    Show(home, name, false);
  }
  const StarTimes st = tri::CalcStarTime(*trial);
  const int rank = RaceRank(st, race.total);
  const float score = RaceScore(st, rank, race.total);
  // Added after the time is fixed, so it does not count against this race.
  home.AddTired(20);
  const RacePercents percents = RacePercentsOf(home.catalogues.ImproveListData, ImproveLevels(home));
  const RacePay pay = RaceReward(r.prestige, trial->basemoney, trial->exp, score, percents, home.config.Bonus2);
  ShowRaceResult(home, race, rank, pay.gold, pay.exp);
  home.player.lvCoins = ToText(SaturatingAdd(ParseLong(home.player.lvCoins), pay.gold));
  SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(home.player.lvCoins)), 0));
  home.player.lvGen_xp = ToText(SaturatingAdd(ParseLong(home.player.lvGen_xp), pay.exp));
  home.RecalculateGenLevel();
  home.OpenPanel("TrialResultPanel");
  return true;
}

void CompetitionsUI::SaveRankEvent21(const std::string& TimeNow) {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  // Text that is not a number is sent as a time of 0.
  const double seconds = TryParseDouble(TimeNow).value_or(0);
  BackendEvent event(events::EventT21);
  event.SetLong("Time", static_cast<std::int64_t>(seconds * 100))
      .SetString("Flag", home.player.lvFlag.value_or(""))
      .SetString("Temp", home.config.TDTemp.value_or(""))
      .SetString("Event", ToText(state.TempidEvent21))
      .SetString("Pres", ToText(state.TempPresEvent21))
      .SetString("Rep", ToText(state.TempRepEvent21))
      .SetString("Trial", ToText(state.TempTrialEvent21))
      .SetString("Day", ToText(state.TempTrialDay21));
  // Raised before sending, so that a reply arriving at once still finds it set and clears it.
  state.e21Saving = true;
  home.SendEvent(event, [this](const BackendReply& reply) {
    HomeUI& h = this->home();
    // Cleared before the error check, so a failed save does not block further runs.
    competitions.e21Saving = false;
    if (reply.hasErrors) {
      h.nointernet();
      return;
    }
    // The counter after a saved run; a missing one counts as 0 here.
    const std::int32_t before = h.prefs().HasKey(keys::E21Cost.name) ? ReadKey(h.prefs(), keys::E21Cost) : 0;
    // After the first saved run the counter goes from 0 to 1 and the next run costs 25. On an
    // error this is not reached and the price stays.
    WriteKey(h.prefs(), keys::E21Cost, before + 1);
    // Reloads the sub-tab that is active now, after the new counter has been stored.
    ChangeSubTrials(h.handover.tabeventactive);
  });
}

}  // namespace tri
