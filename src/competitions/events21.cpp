/*
 * Lists the special events, charges gems for their runs and works out the race of each run.
 * RefreshSpecial stores catalogue positions in `special`, from which the list screen builds its
 * rows. A start goes from a row to CheckLiga21, which keeps a copy of the record and asks for
 * confirmation when the run costs gems, then to StartE21, which checks the gems, runs
 * FinishTimeE21, takes the price and sends the time through SaveRankEvent21. Between sending and
 * reply e21Saving blocks another start; a reply without errors raises the counter that sets the
 * next price.
 */
#include "competitions/events21.h"

#include <chrono>
#include <string>

#include "competitions/event_info.h"
#include "competitions/event_list.h"
#include "competitions/event_rules.h"
#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "home/labels.h"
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

constexpr double kSpecialLevel = 25;

void LitSpecial(Button* button, bool on) {
  if (button != nullptr) button->interactable = on;
}

std::string SpecialRowText(const Text* text) { return text != nullptr ? text->text : std::string(); }

}  // namespace

// In cycle 2 a dia2 of 5 gives race day 12. Any cycle other than 1, 2 or 3 reads dia4.
int SpecialRaceDay(const Events21Manager& event, int cycle) {
  const int base = cycle == 1 ? event.dia1 : cycle == 2 ? event.dia2 : cycle == 3 ? event.dia3 : event.dia4;
  return base + 7;
}

SpecialEventListBuild SpecialEventRows(int kind, int day, int cycle, double level,
                                       const RecordList<Events21Manager>& events) {
  SpecialEventListBuild build;
  build.cycle = cycle;
  if (level < kSpecialLevel) {
    build.below_level = true;
    return build;
  }
  // The index is signed because the loop ends by going below 0.
  for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i) {
    const auto& record = events[static_cast<std::size_t>(i)];
    if (record == nullptr) continue;
    // Only kind 0 looks at the day; any other kind lists every record that is not null.
    if (kind == 0 && SpecialRaceDay(*record, cycle) != day) continue;
    build.positions.push_back(i);
  }
  return build;
}

// The counter is widened before the multiplication, so a large one cannot overflow 32 bits. A
// counter of 3 costs 75 gems; 0 and -1 cost nothing.
std::int64_t SpecialRunPrice(std::int32_t counter) { return counter > 0 ? std::int64_t{counter} * 25 : 0; }

void EventScroll::RefreshSpecial(HomeUI& home) {
  const CompetitionsState& state = home.competitions;
  // The cycle follows the month of STime itself, while the day compared with the race days is
  // state.EventDay.
  const int cycle = MonthCycle(static_cast<int>(
      static_cast<unsigned>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(home.STime)}.month())));
  special = SpecialEventRows(state.EventType, state.EventDay, cycle, ParseDouble(home.player.lvNivel),
                             home.catalogues.Events21ListData);
  // The level is tested first because a player below it has an empty list too. For kinds other
  // than 0 an empty list shows no panel.
  if (special.below_level) {
    Show(home, "NoEvents25Panel", true);
  } else if (special.positions.empty() && state.EventType == 0) {
    Show(home, "NoEvents21Panel", true);
  }
  // The count of 0 is not used: FetchItemModelsFromServer takes its rows from `special`, which
  // therefore has to be assigned before this call.
  if (specialRows != nullptr) specialRows->OnItemCountChangeRequested(0);
}

// The paths must match the object names of the row template letter for letter, "DecripPanel"
// included.
void MyItemViewsHolderEvent21::CollectViews() {
  StartButton = Find<Button>("StartPanel/StartButton");
  ResButton = Find<Button>("StartPanel/ResButton");
  InfoButton = Find<Button>("TrialsTitlePanel/InfoButton");
  Titulo = Find<Text>("TrialsTitlePanel/TitleText");
  Inscritos = Find<Text>("TrialsTitlePanel/Inscritos");
  EventImage = Find<Image>("TrialsTitlePanel/IcImage");
  EventImage2 = Find<Image>("TrialsTitlePanel/IcImage2");
  EspecialText = Find<Text>("EspecialText");
  EventosImage = Find<Image>("Image");
  DayText = Find<Text>("DayPanel/DayText");
  DescripPanel = FindObject("DecripPanel");
  DescripText = Find<Text>("DecripPanel/DescripText");
  CostText = Find<Text>("E21CostNum");
  StartPanel = FindObject("StartPanel");
  for (int k = 1; k <= 5; ++k) {
    // The template numbers its medals and trophies from 1, the arrays from 0.
    star[static_cast<std::size_t>(k - 1)] = Find<Button>("DayPanel/Medal" + std::to_string(k));
    trofie[static_cast<std::size_t>(k - 1)] = Find<Button>("TrofiePanel/Trofies" + std::to_string(k));
  }
}

Event21Scroll::Event21Scroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

void Event21Scroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  const SpecialEventListBuild& build = home_.competitions.eventScroll->special;
  const auto& events = home_.catalogues.Events21ListData;
  results.clear();
  for (const int position : build.positions) {
    // The positions were found in an earlier call, so they are checked against the catalogue as it
    // is now.
    if (position < 0 || static_cast<std::size_t>(position) >= events.size()) continue;
    const auto& record = events[static_cast<std::size_t>(position)];
    if (record == nullptr) continue;
    // A row carries its race day in dia1 and no other day.
    auto row = std::make_shared<Events21Manager>();
    // The row is a new object because its dia1 is overwritten below. Writing the race day into the
    // catalogue record would change the base day, and the next refresh would add 7 to it again.
    row->idEvent = record->idEvent;
    row->idTrial = record->idTrial;
    row->type1 = record->type1;
    row->type2 = record->type2;
    row->wc = record->wc;
    row->seconds = record->seconds;
    row->reputation = record->reputation;
    row->prestige = record->prestige;
    row->titulo1 = record->titulo1;
    row->titulo2 = record->titulo2;
    row->titulo3 = record->titulo3;
    row->titulo4 = record->titulo4;
    row->image1 = record->image1;
    row->image2 = record->image2;
    row->image3 = record->image3;
    row->image4 = record->image4;
    // May be null; UpdateViewsHolder and MoreInfo then take prestige 0.
    row->trial = home_.getTrial(record->idTrial);
    row->tipo = home_.competitions.EventType;
    row->inscritos = "0";
    row->dia1 = SpecialRaceDay(*record, build.cycle);
    results.push_back(std::move(row));
  }
  // The rows and their total are complete before onDone is called, which also happens when no row
  // was built.
  totalitems = static_cast<int>(results.size());
  onDone();
}

void Event21Scroll::ConnectRow(MyItemViewsHolderEvent21& row) {
  // The handlers look the model up by ItemIndex at the time of the click, since a row view can be
  // given another event after it was connected. They hold a reference to the row, which must
  // outlive its buttons' handlers.
  auto bind = [this, &row](Button* button,
                           void (Event21Scroll::*action)(MyItemViewsHolderEvent21&, const Events21Manager&)) {
    if (button == nullptr) return;
    button->onClick.Add([this, &row, action] {
      // An index without a model does nothing. The action gets a copy, so its record does not
      // depend on `results`, which a refresh of the list clears.
      if (const Events21Manager* model = ModelAt(row.ItemIndex)) (this->*action)(row, Events21Manager(*model));
    });
  };
  bind(row.StartButton, &Event21Scroll::CheckLiga);
  bind(row.InfoButton, &Event21Scroll::MoreInfo);
  bind(row.ResButton, &Event21Scroll::ShowResult);
}

void Event21Scroll::UpdateViewsHolder(MyItemViewsHolderEvent21& row, Events21Manager& model) {
  HomeUI& home = home_;
  const int trialtype = model.trial != nullptr ? model.trial->trialtype : 0;
  const float prestige = model.trial != nullptr ? model.trial->prestige : 0;
  for (Component* widget : std::initializer_list<Component*>{row.Inscritos, row.EventImage, row.EventImage2}) {
    Show(widget, false);
  }
  SetText(row.Titulo, home.Traductor("Trial" + ToText(model.idTrial)));
  SetText(row.DayText, ToText(model.dia1));
  // The same choice as in EventPoster: type2, else type1, else the discipline, with 0 meaning
  // unset.
  const int poster = model.type2 != 0 ? model.type2 : model.type1 != 0 ? model.type1 : trialtype;
  SetSprite(row.EventosImage, "Kesu/Eventos/Cartel" + ToText(poster));
  SetText(row.EspecialText, home.Traductor("ETrial" + ToText(model.idTrial)));
  for (int k = 1; k <= 5; ++k) {
    // The medals show the trial's prestige. The event's own prestige is a different number, used
    // for the pay in FinishTimeE21.
    LitSpecial(row.star[static_cast<std::size_t>(k - 1)], prestige >= static_cast<float>(k));
    LitSpecial(row.trofie[static_cast<std::size_t>(k - 1)], model.reputation >= k);
  }
  SetText(row.DescripText, home.Traductor("DTrial" + ToText(model.idTrial)));
  Show(row.DescripPanel, true);
  Show(row.StartPanel, true);
  // A counter of 2 shows 50. A counter of 0 shows the number 0 and a negative one the free
  // wording, though SpecialRunPrice is 0 for both.
  const std::int32_t counter = ReadKey(home.prefs(), keys::E21Cost);
  if (counter >= 0) {
    SetPlainText(row.CostText, ToText(std::int64_t{counter} * 25));
  } else {
    // The template's own wording for a free run.
    SetKeyedText(home, row.CostText, "E21Free");
  }
  Show(row.ResButton, true);
  Show(row.StartButton, true);
  // A run waiting for its reply would let the next start pay the old price.
  LitSpecial(row.StartButton, !home.haveHardLesion() && !home.competitions.e21Saving);
}

void Event21Scroll::CheckLiga(MyItemViewsHolderEvent21& /*row*/, const Events21Manager& model) {
  home_.CheckLiga21(model);
}

void Event21Scroll::ShowResult(MyItemViewsHolderEvent21& row, const Events21Manager& model) {
  HomeUI& home = home_;
  ProfileWidgets& popup = home.progression.profile;
  Show(popup.EventNoTimePanel, false);
  // The results popup is shared with the regular events, which set RankType 7 where this sets 59.
  // Both are stored before the list is refreshed.
  home.rankings.idEvent = model.idEvent;
  home.rankings.idTrial = model.idTrial;
  home.rankings.RankType = 59;
  SetText(popup.EventHelpText, SpecialRowText(row.Titulo) + " \n " + home.Traductor("Resultados"));
  Show(popup.EventHelpPanel, true);
  if (home.rankings.eventList != nullptr) home.rankings.eventList->OnItemCountChangeRequested(0);
}

void Event21Scroll::MoreInfo(MyItemViewsHolderEvent21& row, const Events21Manager& model) {
  const float prestige = model.trial != nullptr ? model.trial->prestige : 0;
  EventInfoContent info;
  info.title = SpecialRowText(row.Titulo);
  info.poster = row.EventosImage != nullptr ? row.EventosImage->sprite : std::string();
  info.prestige = prestige;
  info.estimatePrestige = prestige;
  info.reputation = static_cast<float>(model.reputation);
  // Table 1 draws medals and cups as for a regular event; only the prize list uses table 14.
  info.table = 1;
  // The special events' own prize table; they have no reward estimate.
  info.prizeTable = 14;
  info.estimate = false;
  OpenEventInfo(home_, info);
}

void CompetitionsUI::CheckLiga21(const Events21Manager& record) {
  HomeUI& home = this->home();
  // A run waiting for its reply would be paid at the old price.
  if (competitions.e21Saving) return;
  // StartE21 takes no argument and may run later, after the confirmation, so the record is kept as
  // a copy. It comes from a row, so its dia1 is already the race day.
  competitions.Tempo21Manager = std::make_shared<Events21Manager>(record);
  const std::int32_t counter = ReadKey(home.prefs(), keys::E21Cost);
  // A free run starts at once, without the confirmation panel.
  if (SpecialRunPrice(counter) <= 0) {
    StartE21();
    return;
  }
  home.OpenPanel("ConfirmE21Panel");
  SetText(home, "ConfirmE21Text", ReplaceAll(home.Traductor("RepetirE21"), "[Cost]", ToText(SpecialRunPrice(counter))));
}

void CompetitionsUI::StartE21() {
  HomeUI& home = this->home();
  // Closed before any test, so the panel is gone on every way out.
  home.ClosePanel("ConfirmE21Panel");
  // Tested again because a run may have been sent since the confirmation panel opened.
  // FinishTimeE21 relies on the record not being null.
  if (competitions.e21Saving || competitions.Tempo21Manager == nullptr) return;
  // The price is read afresh, not carried over from the confirmation text.
  const std::int64_t price = SpecialRunPrice(ReadKey(home.prefs(), keys::E21Cost));
  const std::int64_t gems = ParseLong(home.player.lvPCoins);
  // The second test matters for free runs: a negative balance is refused even at price 0.
  if (gems < price || gems < 0) {
    ShowMessage(home, ReplaceAll(home.Traductor("NoMoney"), "[Money]", home.Traductor("Gemas")));
    return;
  }
  // The race comes before the payment, so a run whose trial is unknown costs nothing.
  if (!FinishTimeE21()) return;
  home.spendMoney(price, 5);
  // Worked out from the balance read above: 100 gems at counter 3 leave 100 - 75 = 25.
  home.player.lvPCoins = ToText(gems - price);
  SetText(home, "PCoins", home.FormatN(static_cast<double>(gems - price), 0));
  home.rankings.ForceLoadRank = true;
  SaveRankEvent21(FormatDouble(competitions.TempEventTime21));
}

// Runs the race of Tempo21Manager, pays its coins and experience and opens the result panel. It
// returns false before any state has changed when the trial cannot be used.
bool CompetitionsUI::FinishTimeE21() {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  const Events21Manager& r = *state.Tempo21Manager;
  const std::shared_ptr<TrialManager> trial = home.getTrial(r.idTrial);
  // A trial with another id is refused just like a missing one.
  if (trial == nullptr || trial->idTrial != r.idTrial) {
    Log("special events: trial " + ToText(r.idTrial) + " is not in the catalogue; no race");
    return false;
  }
  // SaveRankEvent21 reads these fields instead of the record, so they have to be set before it
  // runs. The prestige is cut to a whole number: 3.5 is stored as 3.
  state.TempidEvent21 = r.idEvent;
  state.TempPresEvent21 = static_cast<std::int32_t>(trial->prestige);
  state.TempRepEvent21 = r.reputation;
  state.TempTrialEvent21 = r.idTrial;
  state.TempTrialDay21 = r.dia1;
  SetText(home, "ResultTitleText", home.Traductor("Trial" + ToText(r.idTrial)));
  RandomSource& random = home.engine().random();
  // One draw for the whole race.
  const int draw = random.Range(1, 200);
  // The last callback ignores the range it is asked for and returns the same draw every time, so
  // the whole race shares one piece of luck.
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
  // Each step feeds the next: star times give the rank, rank and time give the score, and the
  // score goes into the pay.
  const int rank = RaceRank(st, race.total);
  const float score = RaceScore(st, rank, race.total);
  home.AddTired(20);
  const RacePercents percents = RacePercentsOf(home.catalogues.ImproveListData, ImproveLevels(home));
  const RacePay pay = RaceReward(r.prestige, trial->basemoney, trial->exp, score, percents, home.config.Bonus2);
  ShowRaceResult(home, race, rank, pay.gold, pay.exp);
  // The saturating sum stops at the limit of the type instead of wrapping round.
  home.player.lvCoins = ToText(SaturatingAdd(ParseLong(home.player.lvCoins), pay.gold));
  SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(home.player.lvCoins)), 0));
  home.player.lvGen_xp = ToText(SaturatingAdd(ParseLong(home.player.lvGen_xp), pay.exp));
  // Called after lvGen_xp is written, since it takes no argument.
  home.RecalculateGenLevel();
  home.OpenPanel("TrialResultPanel");
  return true;
}

void CompetitionsUI::SaveRankEvent21(const std::string& TimeNow) {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  // A text that is not a number counts as 0. The time is sent in hundredths: 3725.5 seconds become
  // 372550.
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
  // Set before the refresh, because UpdateViewsHolder reads it when it decides whether a start
  // button is lit.
  state.e21Saving = true;
  // The rows' start buttons go off until the reply has raised the price.
  state.eventScroll->RefreshSpecial(home);
  home.SendEvent(event, [this](const BackendReply& reply) {
    HomeUI& h = this->home();
    // Cleared before the error test, so a failed request does not leave the starts blocked. An
    // error also leaves the counter, and with it the price, as it was.
    competitions.e21Saving = false;
    if (reply.hasErrors) {
      h.nointernet();
      return;
    }
    // The counter after a saved run; a missing one counts as 0 here.
    const std::int32_t before = h.prefs().HasKey(keys::E21Cost.name) ? ReadKey(h.prefs(), keys::E21Cost) : 0;
    // From a missing counter the first saved run stores 1, so the next one costs 25 gems.
    WriteKey(h.prefs(), keys::E21Cost, before + 1);
    // Comes after the write, so anything it redraws reads the new counter.
    ChangeSubTrials(h.handover.tabeventactive);
  });
}

}  // namespace tri
