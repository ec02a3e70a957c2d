/*
 * Runs the league tab: it builds the panel, prices and runs the daily race, pays the reward, sends
 * the time to the server and opens the rankings and prize tables. CheckLiga goes straight to
 * FinishLigaTime when the run is free; otherwise the confirm panel leads through StartLiga, which
 * takes the gems first. FinishLigaTime credits gold and experience locally and then calls
 * SaveDataLiga. Only the server's reply raises the day's run counter, on which the next price
 * depends. The replies to a run and to a standing check both end in ShowLeagueResult.
 */
#include "competitions/league.h"

#include <optional>
#include <string>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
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

// Rankings of the league, as the ranking list numbers them.
constexpr int kLeagueDayKind = 10;
constexpr int kLeagueWeekKind = 11;
constexpr int kLeagueGroupKind = 12;
constexpr int kPreLeagueDayKind = 14;
constexpr int kPreLeagueWeekKind = 15;
// Opened with the header of the previous day's trial, see ShowLigaGDayResult.
constexpr int kLeagueAllGroupsKind = 45;
// The prize tables of the league.
constexpr int kDailyPrizeTable = 10;
constexpr int kWeeklyPrizeTable = 11;
// The extra try is offered while the day's count is below this: at 9 the panel opens, at 10 it is
// closed.
constexpr int kMaxLeagueVideos = 10;

// The stored level runs opposite to the number shown: level 4 is shown as league 1 and level 1 as
// league 4.
std::string LeagueTitle(HomeUI& home, std::int32_t group, std::int32_t level) {
  return home.Traductor("Grupo") + " " + ToText(group) + " - " + home.Traductor("Liga") + " " + ToText(5 - level);
}

std::string TrialHeader(HomeUI& home, std::int32_t trial_id) {
  // A record counts as found only if its own id equals the one asked for. With id 7 the name comes
  // from the text key "Trial7"; otherwise the header is just the word for results.
  const std::shared_ptr<TrialManager> trial = home.getTrial(trial_id);
  // Before the first closed day there is no previous trial to name.
  if (trial == nullptr || trial_id <= 0 || trial->idTrial != trial_id) return home.Traductor("Resultados");
  return home.Traductor("Trial" + ToText(trial->idTrial)) + " \n " + home.Traductor("Resultados");
}

// Opens the shared ranking popup on a league ranking with its header.
void OpenLeagueRanking(HomeUI& home, int kind, const std::string& header) {
  // The popup is shared with other rankings, so what they may have left visible is hidden and the
  // header is replaced on each opening.
  ProfileWidgets& popup = home.progression.profile;
  Show(popup.EventNoTimePanel, false);
  // Must be set before the list is asked to refresh at the end, since the request itself does not
  // say which ranking is meant.
  home.rankings.RankType = kind;
  SetText(popup.EventHelpText, header);
  Show(popup.EventHelpPanel, true);
  if (home.rankings.eventList != nullptr) home.rankings.eventList->OnItemCountChangeRequested(0);
}

// Borrows the popup of the improvement information. All its captions are written again, and
// PosTextII is emptied, so that no text from another use stays behind.
void OpenLeaguePrizes(HomeUI& home, const char* title, const char* caption, int table) {
  SetKeyedText(home, "ImproveInfoTitle", title);
  // Uses the stored level as it is, not the 5 - level of the title: level 3 loads "Kesu/Liga/3".
  SetSprite(home.training.ImproveInfoImg, "Kesu/Liga/" + ToText(home.config.LigaLevel));
  home.OpenPanel("ImproveInfoPanel");
  SetKeyedText(home, "NyRTextII", caption);
  SetText(home, "PosTextII", "");
  SetKeyedText(home, "PosTextII1", "Premio");
  // Only the fourth argument selects a prize table; the other three stay 0 for the league.
  if (home.training.improveInfo != nullptr) home.training.improveInfo->OnItemCountChangeRequested(0, 0, 0, table);
}

// A missing object, or one without a Button, is passed over without a message.
void LeagueButtonPressable(HomeUI& home, std::string_view name, bool pressable) {
  if (GameObject* object = home.FindObject(name, true)) {
    if (auto* button = object->GetComponent<Button>()) button->interactable = pressable;
  }
}

}  // namespace

void BuildLeagueScreen(GameObject& pruebas_panel, HomeUI& home) {
  GameObject& panel = pruebas_panel.AddChild("LigasPanel");
  panel.localPosition = Vec2{-5000, 0};
  AddImage(panel, "LigaImg");
  AddText(panel, "LigaGroupText");
  AddText(panel, "AvgTime");
  AddText(panel, "LigaLastPos");
  AddText(panel, "LigaLastTime", "-");
  // Matches the price of the day's first run, which is 0. The reply to a saved run writes the next
  // price here.
  AddText(panel, "LigaCostNum", "0");
  AddBadge(panel, "NotiLiga");
  // One row per button: object name, label key and the method a click calls. A new league button
  // needs only another row.
  struct LeagueButton {
    const char* name;
    const char* key;
    // A pointer to a CompetitionsUI method can be called on the HomeUI below because HomeUI
    // derives from CompetitionsUI.
    void (CompetitionsUI::*action)();
  };
  static constexpr LeagueButton kButtons[] = {
      {"LigaStartButton", "LigaRun", &CompetitionsUI::CheckLiga},
      {"LigaCheckButton", "LigaCheck", &CompetitionsUI::CheckRecordLiga},
      {"LigaDayResult", "LigaToday", &CompetitionsUI::ShowLigaDayResult},
      {"LigaDayYesResult", "LigaYesterday", &CompetitionsUI::ShowPreLigaDayResult},
      {"LigaAllGroupsResult", "LigaAllGroups", &CompetitionsUI::ShowLigaGDayResult},
      {"LigaRankResult", "LigaWeek", &CompetitionsUI::ShowLigaWeekResult},
      {"LigaRankBefResult", "LigaPrevWeek", &CompetitionsUI::ShowPreLigaWeekResult},
      {"LigaGroupButton", "Grupo", &CompetitionsUI::GetGroup},
      {"LigaDPrizeButton", "LigaD", &CompetitionsUI::LoadLigaDPrize},
      {"LigaWPrizeButton", "LigaS", &CompetitionsUI::LoadLigaWPrize},
  };
  for (const LeagueButton& button : kButtons) {
    // The callback keeps its own copy of the method pointer, not a reference to the loop variable.
    const auto action = button.action;
    AddLabelledButton(panel, button.name, home, button.key, home.ButtonAction([action](HomeUI& h) { (h.*action)(); }));
  }
  GameObject& confirm = AddHidden(pruebas_panel, "ConfirmLigaPanel");
  AddText(confirm, "ConfirmLigaText");
  AddLabelledButton(confirm, "OkLigaButton", home, "Aceptar", home.ButtonAction([](HomeUI& h) { h.StartLiga(); }));
  AddLabelledButton(confirm, "CancelLigaButton", home, "Cancelar",
                    home.ButtonAction([](HomeUI& h) { h.CancelLiga(); }));
}

std::int32_t LeagueRunCost(std::int32_t runs_today, std::int32_t league_level) {
  // Multiplied as unsigned because signed overflow is undefined, while unsigned wraps. With no
  // runs yet the price is 0; after 2 runs at level 3 it is 2 * 3 * 7 = 42.
  const auto product = static_cast<std::uint32_t>(runs_today) * static_cast<std::uint32_t>(league_level) * 7u;
  return static_cast<std::int32_t>(product);
}

void ShowLeagueResult(HomeUI& home, const ScriptData& reply) {
  // A reply without "LigaPos" becomes an empty record, so both fields below fall back to a dash.
  const ScriptData result = reply.GetObject("LigaPos").value_or(ScriptData());
  const std::string pos = result.GetString("Pos").value_or("");
  SetKeyedText(home, "LigaLastPos", "Pos", ": " + (pos.empty() ? std::string("-") : pos));
  const std::string time = result.GetString("Time").value_or("");
  std::string shown = "-";
  // A "-" from the server means no time and is shown as such; only other text that is not a number
  // is logged.
  if (!time.empty() && time != "-") {
    if (std::optional<double> hundredths = TryParseDouble(time)) {
      // The reply counts in hundredths: "6150" becomes 61.5 seconds before it is formatted.
      shown = home.SecondToTime(*hundredths / 100);
    } else {
      Log("league: the time \"" + time + "\" is not a number; it shows as -");
    }
  }
  // Kept without the caption, which is added only for the label.
  home.competitions.LigaLastTime = shown;
  SetText(home, "LigaLastTime", home.Traductor("Tiempo") + ": " + shown);
}

void CompetitionsUI::OpenLiga() {
  HomeUI& home = this->home();
  home.ClickFX();
  // The two switches click on their own; the open has clicked already.
  const bool muted = home.player.lvFxSound.value_or("") == "1";
  // "1" is the setting with click sounds. It is switched off only if it was on, so any other value
  // is left as the player had it.
  if (muted) home.player.lvFxSound = "2";
  home.ChangeContent(2);
  ChangeTrialTab(3);
  // Has to come after both switches, or the second one would click again.
  if (muted) home.player.lvFxSound = "1";
}

// Decides whether a run needs a confirmation. A cost of 0, as before the day's first saved run, or
// a free try starts the race at once.
void CompetitionsUI::CheckLiga() {
  HomeUI& home = this->home();
  const std::int32_t cost = LeagueRunCost(ReadKey(home.prefs(), keys::StartLiga), home.config.LigaLevel);
  if (cost == 0 || competitions.FreeTry) {
    FinishLigaTime();
    // The offer of another try follows only a free run; a paid one goes through StartLiga and does
    // not reach this.
    if (home.daily.TodayVideo2 < kMaxLeagueVideos) {
      home.OpenPanel("ExtraVideoTry");
    } else {
      home.ClosePanel("ExtraVideoTry");
    }
    return;
  }
  home.OpenPanel("ConfirmLigaPanel");
  SetText(home, "ConfirmLigaText", ReplaceAll(home.Traductor("RepetirLiga"), "[Cost]", ToText(cost)));
}

void CompetitionsUI::StartLiga() {
  HomeUI& home = this->home();
  home.ClosePanel("ConfirmLigaPanel");
  // Worked out again, since the confirm button carries no price. What is charged follows the run
  // counter at the moment of the click, even if a reply has raised it since the panel opened.
  const std::int32_t cost = LeagueRunCost(ReadKey(home.prefs(), keys::StartLiga), home.config.LigaLevel);
  const std::int64_t gems = ParseLong(home.player.lvPCoins);
  // A balance equal to the cost is enough: 42 gems pay for a run of 42 and leave 0, while 41 bring
  // up the message. A negative balance is refused whatever the cost.
  if (gems < cost || gems < 0) {
    ShowMessage(home, ReplaceAll(home.Traductor("NoMoney"), "[Money]", home.Traductor("Gemas")));
    return;
  }
  home.spendMoney(cost, 5);
  // Computed from the balance read above, so text and label agree on the same figure.
  home.player.lvPCoins = ToText(gems - cost);
  SetText(home, "PCoins", home.FormatN(static_cast<double>(gems - cost), 0));
  FinishLigaTime();
}

void CompetitionsUI::CancelLiga() { home().ClosePanel("ConfirmLigaPanel"); }

// Runs the race and pays it out locally. It expects the cost to be settled already and checks no
// gems itself.
void CompetitionsUI::FinishLigaTime() {
  HomeUI& home = this->home();
  home.CheckTuto("20");
  const std::shared_ptr<TrialManager> trial = home.getTrial(home.config.LigaTrial);
  // Stops before tiredness, reward or sending, so an unknown trial leaves no result behind.
  if (home.config.LigaTrial <= 0 || trial == nullptr || trial->idTrial != home.config.LigaTrial) {
    Log("league: today's trial " + ToText(home.config.LigaTrial) + " is not in the catalogue; no race");
    return;
  }
  SetText(home, "ResultTitleText", home.Traductor("Trial" + ToText(trial->idTrial)));
  RandomSource& random = home.engine().random();
  // The random source is passed on as it is, so each draw the formula asks for is a fresh one. The
  // special events use one number for the whole race instead.
  const RaceTime race = RaceTimeFormula(
      *trial, RaceVariant::LeagueRace, TrialConditions(home, *trial),
      [&home, &trial](int index) { return home.ValFormula(index, trial->idTrial, trial->trialtype); },
      [&random](int lo, int hi) { return random.Range(lo, hi); });
  // League runs set no records.
  for (const char* name :
       {"ResultMMPText", "ResultMMTText", "ResultRMText", "ResultRMNameText", "ResultRNText", "ResultRNNameText"}) {
    Show(home, name, false);
  }
  // The star times give the rank, and rank and time together give the score that the reward is
  // based on.
  const StarTimes st = tri::CalcStarTime(*trial);
  const int rank = RaceRank(st, race.total);
  const float score = RaceScore(st, rank, race.total);
  // Comes after the time has been worked out, so this run's own tiredness cannot slow it.
  home.AddTired(20);
  const RacePercents percents = RacePercentsOf(home.catalogues.ImproveListData, ImproveLevels(home));
  const RacePay pay = RaceReward(trial->prestige, trial->basemoney, trial->exp, score, percents, home.config.Bonus2);
  ShowRaceResult(home, race, rank, pay.gold, pay.exp);
  home.player.lvCoins = ToText(SaturatingAdd(ParseLong(home.player.lvCoins), pay.gold));
  // Read back from the stored text, so the label shows exactly the balance that was kept.
  SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(home.player.lvCoins)), 0));
  home.player.lvGen_xp = ToText(SaturatingAdd(ParseLong(home.player.lvGen_xp), pay.exp));
  // Needs the new experience, so it must follow the line above.
  home.RecalculateGenLevel();
  home.OpenPanel("TrialResultPanel");
  home.ClosePanel("ExtraVideo2X");
  // Counts every race that is run, whether or not the server later accepts its time.
  WriteKey(home.prefs(), keys::EndLogros(12), ReadKey(home.prefs(), keys::EndLogros(12)) + 1);
  SaveDataLiga(race.total);
  home.CheckNotiTask();
}

void CompetitionsUI::SaveDataLiga(double time) {
  HomeUI& home = this->home();
  const ServerConfig& league = home.config;
  BackendEvent event(events::LigaDay);
  // The time goes out in whole hundredths, with the rest cut off: 61.509 seconds are sent as 6150.
  // The league's day, group, season fields and level tell the server which ranking it belongs to.
  event.SetLong("MMP", static_cast<std::int64_t>(time * 100))
      .SetString("Flag", home.player.lvFlag.value_or(""))
      .SetString("Day", ToText(league.LigaDay))
      .SetString("Trial", ToText(league.LigaTrial))
      .SetString("Group", ToText(league.LigaGroup))
      .SetString("Temp", ToText(league.LigaTemp))
      .SetString("Level", ToText(league.LigaLevel))
      .SetString("Liga", ToText(league.LigaCicle));
  // A failed run is neither retried nor reported: it stays paid and rewarded here.
  home.SendEvent(event, ErrorReaction::Nothing, [this](const ScriptData& data) {
    HomeUI& h = this->home();
    Show(h, "NotiLiga", false);
    h.CompleteDTask(4);
    h.CheckNotiTask();
    // The counter rises only here, so a run the server did not save does not make the next one
    // dearer. From 1 saved run at level 3, runs becomes 2 and the label shows 42.
    const std::int32_t runs = ReadKey(h.prefs(), keys::StartLiga) + 1;
    WriteKey(h.prefs(), keys::StartLiga, runs);
    // A free try is used up by a saved run, not by the start of the race.
    competitions.FreeTry = false;
    // The player now has a saved time today, so the ranking of the day can be opened.
    LeagueButtonPressable(h, "LigaDayResult", true);
    SetText(h, "LigaCostNum", ToText(LeagueRunCost(runs, h.config.LigaLevel)));
    ShowLeagueResult(h, data);
  });
}

// Asks for the standing only. It sends the same league fields as a run but no time, flag or trial,
// and touches neither the counter nor any reward.
void CompetitionsUI::CheckRecordLiga() {
  HomeUI& home = this->home();
  const ServerConfig& league = home.config;
  BackendEvent event(events::CheckLigaDay);
  event.SetString("Day", ToText(league.LigaDay))
      .SetString("Group", ToText(league.LigaGroup))
      .SetString("Temp", ToText(league.LigaTemp))
      .SetString("Level", ToText(league.LigaLevel))
      .SetString("Liga", ToText(league.LigaCicle));
  home.SendEvent(event, ErrorReaction::Nothing,
                 [this](const ScriptData& data) { ShowLeagueResult(this->home(), data); });
}

void CompetitionsUI::ShowLigaDayResult() {
  HomeUI& home = this->home();
  OpenLeagueRanking(home, kLeagueDayKind, TrialHeader(home, home.config.LigaTrial));
}

// Despite its name, which lacks the "Pre" of the others, this shows the previous day's trial in
// its header.
void CompetitionsUI::ShowLigaGDayResult() {
  HomeUI& home = this->home();
  OpenLeagueRanking(home, kLeagueAllGroupsKind, TrialHeader(home, home.config.PreLigaTrial));
}

void CompetitionsUI::ShowLigaWeekResult() {
  HomeUI& home = this->home();
  OpenLeagueRanking(
      home, kLeagueWeekKind,
      LeagueTitle(home, home.config.LigaGroup, home.config.LigaLevel) + " \n " + home.Traductor("Resultados"));
}

void CompetitionsUI::ShowPreLigaDayResult() {
  HomeUI& home = this->home();
  OpenLeagueRanking(home, kPreLeagueDayKind, TrialHeader(home, home.config.PreLigaTrial));
}

// Takes group and level from the previous week's fields, as the player may have been in another
// group or league then.
void CompetitionsUI::ShowPreLigaWeekResult() {
  HomeUI& home = this->home();
  OpenLeagueRanking(
      home, kPreLeagueWeekKind,
      LeagueTitle(home, home.config.PreLigaGroup, home.config.PreLigaLevel) + " \n " + home.Traductor("Resultados"));
}

// The header is the bare group and league title, without the word for results that the weekly
// rankings add.
void CompetitionsUI::GetGroup() {
  HomeUI& home = this->home();
  OpenLeagueRanking(home, kLeagueGroupKind, LeagueTitle(home, home.config.LigaGroup, home.config.LigaLevel));
}

void CompetitionsUI::LoadLigaDPrize() { OpenLeaguePrizes(home(), "LigaD", "Recibedaily", kDailyPrizeTable); }

void CompetitionsUI::LoadLigaWPrize() { OpenLeaguePrizes(home(), "LigaS", "Recibeweek", kWeeklyPrizeTable); }

}  // namespace tri
