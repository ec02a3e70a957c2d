/*
 * Carries a trial run from the press of Start to the result panel. StartTrial stores the run as
 * pending and starts a tick for its record; the tick, InstanFinish and the resume check in
 * ComprobarPendientes each end a run through FinishTime. FinishTime settles injury, time, rank,
 * pay and counts in a fixed order, and has CheckAllTimes ask the backend about records, whose
 * lines are filled when the reply comes. The methods share the catalogue's records, the
 * TrialActive flag that allows one run at a time, and the skip count kept in the store.
 */
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/ads/rewarded_video.h"
#include "home/tasks.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/training.h"
#include "training/race_reward.h"
#include "training/training_gain.h"
#include "training/trial_list.h"

namespace tri {

namespace {

// Seconds taken off a run's duration for each counted skip; ComprobarPendientes applies them when
// it works out what is left.
constexpr std::int64_t kSkipSeconds = 1800;
constexpr Color kRecordBlue = Rgb(9, 49, 83);
constexpr Color kRecordRed = Rgb(255, 0, 0);
// CheckAllTimes paints these blue before it asks for records, and a beaten record turns its lines
// red. A line that can turn red has to be listed here, or it would keep the red of an earlier run.
constexpr const char* kResultTexts[] = {"ResultMMPText",    "ResultMMTText", "ResultRMText",
                                        "ResultRMNameText", "ResultRNText",  "ResultRNNameText"};

// Badges are numbered like the trial types, so type 3 switches NotiTrial3; a type outside 1 to 4
// has no badge and is ignored.
void ShowBadge(HomeUI& home, int trialtype, bool shown) {
  if (trialtype >= 1 && trialtype <= 4) Show(home, "NotiTrial" + ToText(trialtype), shown);
}

template <typename Key>
void RaiseCount(PrefsStore& prefs, const Key& key) {
  WriteKey(prefs, key, ReadKey(prefs, key) + 1);
}

// The amount is read back from lvCoins, which is text, so the new balance has to be written there
// before this is called.
void RedrawCoins(HomeUI& home) {
  SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(home.player.lvCoins)), 0));
}

// Gives null both when no object has the name and when the object has no Text, so Paint needs a
// single test.
Text* TextNamed(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Text>() : nullptr;
}

void Paint(HomeUI& home, std::string_view name, const Color& colour) {
  if (Text* text = TextNamed(home, name)) text->color = colour;
}

// The first entry of a records list for the trial: its time, and its holder where the list
// names one.
struct ListedRecord {
  // Stays "0" when the trial has no listed time, so that the text still parses as a number when
  // its line is drawn.
  std::string time = "0";
  std::string name;
};
// Ids are compared as text. An entry without a time does not end the search: for trial 7, an entry
// with no time followed by one with "3600" gives "3600".
ListedRecord FirstFor(const std::vector<ScriptData>& list, std::string_view key, int idTrial) {
  ListedRecord record;
  const std::string id = ToText(idTrial);
  for (const ScriptData& entry : list) {
    if (entry.GetString(key) != id) continue;
    const std::optional<std::string> time = entry.GetString(doc_keys::Time);
    if (!time) continue;
    record.time = *time;
    record.name = entry.GetString(doc_keys::Name).value_or("");
    return record;
  }
  return record;
}

}  // namespace

// --- Start, skip and gem finish --------------------------------------------------------------

void TrialScroll::StartTrial(const TrialManager& model) {
  HomeUI& home = home_;
  // The model only tells the position; the state of the run is read and changed in the record
  // found there.
  TrialManager* record = RecordAt(model.apos);
  // One trial at a time; a locked trial's start is out of reach, and refused if pressed anyway.
  if (record == nullptr || record->isStart || home.training.TrialActive || home.haveHardLesion()) return;
  if (!Unlocked(*record)) return;
  switch (record->trialtype) {
    case 1:
      home.ClickFXTrialSwim();
      break;
    case 2:
      home.ClickFXTrialCycling();
      break;
    case 3:
      home.ClickFXTrialRunning();
      break;
    default:
      home.ClickFXTrialCombi();
      break;
  }
  const float duration = Duration(*record);
  // This comes before StartTick, because the tick ends at once on a record that is not started or
  // has no time left.
  StartPending(home, kTrialTimer, *record, record->idTrial, duration);
  // A count left from an earlier run would make the next resume check cut this run short.
  WriteKey(home.prefs(), keys::TrialSkip(record->idTrial), std::int64_t{0});
  ShowBadge(home, record->trialtype, true);
  // Refuses further starts, and greys out the Start buttons in DrawRunningRows, until FinishTime
  // clears it.
  home.training.TrialActive = true;
  StartTick(record->apos);
  home.CheckTuto("2");
  Refresh();
}

void TrialScroll::InstanFinish(const TrialManager& model) {
  HomeUI& home = home_;
  home.ClickFX();
  TrialManager* record = RecordAt(model.apos);
  if (record == nullptr || !record->isStart) return;
  // The price follows the time left up to the planned end on the game's clock, not the tick's own
  // counter.
  const double remaining = std::chrono::duration<double>(record->TimeCalcFin - home.STime).count();
  const std::int64_t price = TrialGemPrice(remaining, home.CalMasLvl(record->idTrial), home.config.Bonus3);
  const std::int64_t gems = ParseLong(home.player.lvPCoins);
  // The second test also refuses an empty purse when the price is zero: with 0 gems and a price of
  // 0, the first test alone would let it through.
  if (gems < price || gems <= 0) {
    ShowMessage(home, ReplaceAll(home.Traductor("NoMoney"), "[Money]", home.Traductor("Gemas")));
    return;
  }
  home.spendMoney(price, 5);
  // The balance comes from the count read before spendMoney, so this line alone settles what
  // lvPCoins holds afterwards.
  home.player.lvPCoins = ToText(gems - price);
  SetText(home, "PCoins", home.FormatN(static_cast<double>(gems - price), 0));
  // A run already past its end gives 0 rather than a negative number, and fractions are cut: 90.7
  // seconds become 90. FinishTime needs the figure to work out the supplements used.
  const auto left = static_cast<std::int32_t>(std::max(remaining, 0.0));
  FinishTime(record->apos, left);
  // SendEndNotifications passes over a record whose notiid is set, so it is emptied once the run
  // is over.
  record->notiid.clear();
  home.CheckTuto("3");
}

void TrialScroll::ShowRewardedAd(const TrialManager& model) {
  HomeUI& home = home_;
  if (home.flags.AdinCurse) return;
  // Noted before the call, because the ad is told only the kind of video and not which trial it
  // was pressed for.
  home.training.TempTrial = model.apos;
  home.ShowRewardedAd(kTrialSkipVideo);
}

// --- The timer -------------------------------------------------------------------------------

void TrialScroll::StartTick(int index) {
  ticks_.Start(home_.engine(), home_.gameObject(), index,
               [this, index](std::uint64_t serial) { return decreaseTimeRemaining(index, serial); });
}

// Counts one record down, a second per pass. With 3 left it goes to 2 and waits, goes to 1 and
// waits, then finishes the run on the third pass. It also stops when the record is gone, no longer
// started or without time left.
Routine TrialScroll::decreaseTimeRemaining(int index, std::uint64_t serial) {
  for (;;) {
    // Looked up again on each pass, since the run may have ended or the catalogue changed during
    // the wait.
    TrialManager* record = RecordAt(index);
    if (record == nullptr || !record->isStart || !(record->timeRemaining > 0)) break;
    if (record->timeRemaining <= 1) {
      FinishTime(index, 0);
      break;
    }
    record->timeRemaining -= 1;
    co_await WaitSeconds{1};
  }
  // Reached from both ways out of the loop. The index is the same for every tick of one trial, so
  // the serial goes back with it to tell them apart.
  ticks_.Ended(index, serial);
}

// Picks up a run that the store still holds as pending: it finishes one whose time is up, and
// gives one still going its end time and a new tick. With nothing pending it only marks the record
// as checked.
void TrialScroll::ComprobarPendientes(int index) {
  HomeUI& home = home_;
  TrialManager* record = RecordAt(index);
  if (record == nullptr) return;
  // Set before anything else, so that Update does not check the same record again on its next
  // pass.
  record->CheckPen = true;
  const std::int64_t skips = ReadKey(home.prefs(), keys::TrialSkip(record->idTrial));
  // Each skip shortens the whole duration: 7200 seconds with 2 skips count as 7200 - 2 * 1800 =
  // 3600.
  const auto duration = static_cast<std::int64_t>(Duration(*record)) - kSkipSeconds * skips;
  const std::optional<std::int64_t> remaining = ResumeRemaining(home, kTrialTimer, *record, record->idTrial, duration);
  if (!remaining) return;
  ShowBadge(home, record->trialtype, true);
  if (*remaining <= 0) {
    FinishTime(index, 0);
    return;
  }
  home.training.TrialActive = true;
  // The end time and the tick's counter are set from the same figure, so the gem price and the
  // countdown start out in agreement.
  record->TimeCalcFin = home.STime + std::chrono::seconds(*remaining);
  record->timeRemaining = static_cast<float>(*remaining);
  StartTick(index);
}

void TrialScroll::DrawRunningRows() {
  if (!started()) return;
  // One answer serves all visible rows, as a running trial or a hard injury blocks every start and
  // not just that of its own row.
  const bool startable = !home_.training.TrialActive && !home_.haveHardLesion();
  for (int i = view().firstVisible(); i <= view().lastVisible(); ++i) {
    const TrialManager* model = ModelAt(i);
    RowView* view_row = view().RowViewAt(i);
    if (model == nullptr || view_row == nullptr) continue;
    auto& row = list_detail::AsRow<MyItemViewsHolderTrial>(*view_row);
    if (row.StartButton != nullptr) row.StartButton->interactable = startable;
    TrialManager* record = RecordAt(model->apos);
    // Rows whose trial is not running keep their texts; only the Start button above is updated for
    // them.
    if (record == nullptr || !record->isStart) continue;
    if (auto text = RowCountdown(*record, home_.STime)) SetText(row.TimeRemain, std::move(*text));
    const double remaining = std::chrono::duration<double>(record->TimeDelta).count();
    SetText(row.TextGem, home_.Traductor("Usar") + " " +
                             ToText(TrialGemPrice(remaining, home_.CalMasLvl(record->idTrial), home_.config.Bonus3)));
  }
}

void TrialScroll::Update() {
  HomeUI& home = home_;
  DrawRunningRows();
  const auto& records = home.catalogues.TrialAData;
  const std::int32_t count = home.catalogues.trialCounter;
  // No run is resumed until the list holds as many records as trialCounter tells and ActiveTime is
  // set. With a count of 12 and 9 records present, nothing is checked yet.
  if (count <= 0 || static_cast<std::size_t>(count) != records.size() || !home.caches.ActiveTime) return;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i] == nullptr || records[i]->CheckPen) continue;
    ComprobarPendientes(static_cast<int>(i));
  }
}

void TrialScroll::OnForeground() {
  HomeUI& home = home_;
  // Old ticks go first, because the checks below start a new one for each run still going.
  ticks_.StopAll(home.engine());
  if (!home.flags.dontload2) return;
  // CheckPen is not asked here, so records that Update has already checked are checked again.
  for (std::size_t i = 0; i < home.catalogues.TrialAData.size(); ++i) ComprobarPendientes(static_cast<int>(i));
  Refresh();
  home.flags.dontload2 = false;
}

void TrialScroll::StopTicks() { ticks_.StopAll(home_.engine()); }

void TrialScroll::SendEndNotifications() {
  HomeUI& home = home_;
  for (std::size_t i = 0; i < home.catalogues.TrialAData.size(); ++i) {
    TrialManager* record = home.catalogues.TrialAData[i].get();
    // A record that already has a notification id is left out, so a second call does not schedule
    // its notification twice.
    if (record == nullptr || !record->isStart || !record->notiid.empty()) continue;
    SendEndNotification(home, kTrialTimer, *record, record->idTrial, static_cast<int>(i), record->trialtype);
  }
  home.prefs().Save();
}

// --- The finish ------------------------------------------------------------------------------

void TrialScroll::FinishTime(int index, std::int32_t forcefin) {
  HomeUI& home = home_;
  TrialManager* found = RecordAt(index);
  // 1. While the scene switches no run ends; the next resume finds it again.
  if (found == nullptr || home.flags.NoSync || !found->isStart) return;
  TrialManager& record = *found;
  // 2. The run is over: its keys, its ticks and every scheduled notification of the game.
  ticks_.StopAll(home.engine());
  ClearPending(home, kTrialTimer, record, record.idTrial);
  WriteKey(home.prefs(), keys::TrialSkip(record.idTrial), std::int64_t{0});
  home.platform().notifications().CancelAll();
  // 3. The panel's name; stars come with the rank.
  SetText(home, "ResultTitleText", home.Traductor("Trial" + ToText(record.idTrial)));
  // 4. An injury now drops the result, and the run's badge with it.
  const bool injured_before = home.haveLesion();
  if (injured_before) home.isReLesion(4);
  // Taken after isReLesion and before isLesion, so the order of these calls decides which injury
  // state the race time is worked out from.
  const RaceConditions conditions = TrialConditions(home, record);
  home.isLesion();
  // A healthy player injured just now loses the result, and so does one with a hard injury. A
  // player who came in with a lighter injury and still has only that goes on to the result.
  if ((!injured_before && home.haveLesion()) || home.haveHardLesion()) {
    // This way out skips the later steps, so the flag has to be cleared here too or no trial could
    // be started again.
    home.training.TrialActive = false;
    ShowBadge(home, record.trialtype, false);
    Refresh();
    return;
  }
  // 5. The supplements the run used.
  home.RedBuff(2, TrialSupplementUse(record.prestige, record.seconds, forcefin));
  // 6. The time.
  RandomSource& random = home.engine().random();
  const RaceTime race = RaceTimeFormula(
      record, RaceVariant::TrialFinish, conditions,
      [&home, &record](int index) { return home.ValFormula(index, record.idTrial, record.trialtype); },
      [&random](int lo, int hi) { return random.Range(lo, hi); });
  // 7. Rank and score.
  const StarTimes st = tri::CalcStarTime(record);
  const int rank = RaceRank(st, race.total);
  const float score = RaceScore(st, rank, race.total);
  // 8. Tiredness.
  home.AddTired(static_cast<int>(record.prestige * 18));
  // 9. The reward.
  const RacePercents percents = RacePercentsOf(home.catalogues.ImproveListData, ImproveLevels(home));
  const RacePay pay = RaceReward(record.prestige, record.basemoney, record.exp, score, percents, home.config.Bonus2);
  WriteKey(home.prefs(), keys::LastReward, static_cast<std::int32_t>(pay.gold));
  ShowResult(record, race, rank, pay.gold, pay.exp);
  // 10. The records.
  CheckAllTimes(record.idTrial, FormatDouble(race.total), index);
  // 11. The count, the pay and the badge.
  RaiseCount(home.prefs(), keys::FTrial(record.idTrial));
  home.training.TrialActive = false;
  // A sum beyond the number's range stays at the limit instead of wrapping round.
  home.player.lvCoins = ToText(SaturatingAdd(ParseLong(home.player.lvCoins), pay.gold));
  RedrawCoins(home);
  home.player.lvGen_xp = ToText(SaturatingAdd(ParseLong(home.player.lvGen_xp), pay.exp));
  // Takes no amount, so the new experience has to be in lvGen_xp before the call.
  home.RecalculateGenLevel();
  ShowBadge(home, record.trialtype, false);
  // 12. The other tasks.
  TaskProgressEvent task{TaskProgressEvent::Kind::Trial, record.trialtype, record.idTrial, race.total};
  home.CountTaskProgress(task);
  // 13. Achievements and the daily task.
  RaiseCount(home.prefs(), keys::EndLogros(0));
  RaiseCount(home.prefs(), keys::EndLogros(10));
  home.CompleteDTask(9);
  home.CheckNotiTask();
  // 14. The panel, with the offer to double the gold.
  home.OpenPanel("TrialResultPanel");
  // With 9 videos counted today the offer still opens; from 10 on it is closed, since it may be
  // open from an earlier result.
  if (home.daily.TodayVideo1 < 10) {
    home.OpenPanel("ExtraVideo2X");
  } else {
    home.ClosePanel("ExtraVideo2X");
  }
  Refresh();
}

void TrialScroll::ShowResult(TrialManager& record, const RaceTime& race, int rank, std::int64_t gold,
                             std::int64_t exp) {
  ShowRaceResult(home_, race, rank, gold, exp);
  (void)record;
}

void ShowRaceResult(HomeUI& home, const RaceTime& race, int rank, std::int64_t gold, std::int64_t exp) {
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "ResultT" + ToText(k) + "Text";
    // Leg times are shown only for a race of exactly three legs; otherwise the three lines are
    // hidden and the leg list is not read.
    const bool shown = race.legCount == 3;
    Show(home, name, shown);
    if (shown)
      SetText(home, name, "T" + ToText(k) + ": " + home.SecondToTime(race.legs[static_cast<std::size_t>(k - 1)]));
  }
  SetText(home, "ResultTimeText", home.SecondToHMS(race.total));
  SetText(home, "ResultRankText", home.Traductor("Rank" + ToText(rank)));
  const RankDisplay display = RankDisplayOf(rank);
  for (int k = 1; k <= 5; ++k) {
    GameObject* star = home.FindObject("ResultStar" + ToText(k), true);
    Image* image = star != nullptr ? star->GetComponent<Image>() : nullptr;
    // With 3 full stars and a half one, stars 1 to 3 are full, star 4 is half and star 5 is off.
    const char* sprite = k <= display.fullStars                             ? "Kesu/Cuadros/Star"
                         : (k == display.fullStars + 1 && display.halfStar) ? "Kesu/Cuadros/HalfStar"
                                                                            : "Kesu/Cuadros/StarOff";
    SetSprite(image, sprite);
  }
  switch (display.sound) {
    case 1:
      home.ClickFXAp1();
      break;
    case 2:
      home.ClickFXAp2();
      break;
    default:
      home.ClickFXAp3();
      break;
  }
  SetText(home.progression.ResultGoldText, home.FormatN(static_cast<double>(gold), 0));
  SetText(home, "ResultExpText", ToText(exp));
}

// --- The records -----------------------------------------------------------------------------

void TrialScroll::CheckAllTimes(int idTrial, const std::string& time, int index) {
  HomeUI& home = home_;
  for (const char* name : kResultTexts) Paint(home, name, kRecordBlue);
  const std::optional<std::int64_t> hundredths = TrialHundredths(time);
  struct Lines {
    // These defaults are what the panel shows after a failed reply: zero times and blank holder
    // lines.
    std::string mmp = "0", mmt = "0", rm = "0", rmName, rn = "0", rnName;
  };
  auto show = [this](const Lines& lines) {
    HomeUI& home = home_;
    auto line = [&home](const char* key, const std::string& seconds) {
      return home.Traductor(key) + ": " + home.SecondToTime(ParseDouble(seconds));
    };
    SetText(home, "ResultMMPText", line("MMP", lines.mmp));
    SetText(home, "ResultMMTText", line("MMT", lines.mmt));
    SetText(home, "ResultRMText", line("RM", lines.rm));
    SetText(home, "ResultRNText", line("RN", lines.rn));
    SetText(home, "ResultRMNameText", lines.rmName.empty() ? "" : home.Traductor("DeRM") + " " + lines.rmName);
    SetText(home, "ResultRNNameText", lines.rnName.empty() ? "" : home.Traductor("DeRM") + " " + lines.rnName);
    Refresh();
  };
  // A time that is no positive finite number is never sent; the lines stay at zero.
  if (!hundredths) {
    Log("trial records: the time \"" + time + "\" of trial " + ToText(idTrial) + " is not sent");
    show(Lines{});
    return;
  }
  BackendEvent event(events::CheakAllTimes);
  // Names are taken by place in this table, so the values below have to follow its order.
  const auto& names = events::kCheakAllTimesAttributes;
  event.SetLong(names[0].name, *hundredths)
      .SetString(names[1].name, home.player.lvFlag.value_or(""))
      .SetString(names[2].name, ToText(idTrial))
      .SetString(names[3].name, home.config.TDTemp.value_or(""));
  // The handler may run after this method has returned, so it holds copies of the time, the ids
  // and the drawing function. It holds the list itself only by pointer, so the list must still
  // exist when the reply comes.
  home.SendEvent(event, [this, idTrial, time, index, show](const BackendReply& reply) {
    HomeUI& home = home_;
    Lines lines;
    if (!reply.hasErrors) {
      const ScriptData& data = reply.scriptData;
      TrialManager* record = RecordAt(index);
      // One record line from its list: the listed time (and holder), or the new time when the
      // flag says it beat it; the default "0" counts as a listed time, so a first run flagged
      // as a record shows its own time.
      auto take = [&](const std::vector<ScriptData>& list, std::string_view key, std::string_view flag,
                      std::initializer_list<const char*> texts, std::string& line, std::string* name) {
        const ListedRecord listed = FirstFor(list, key, idTrial);
        line = listed.time;
        if (name != nullptr) *name = listed.name;
        // The backend's flag decides, and the times are not compared here. With "3700" listed and
        // a new "3650", flag 1 shows "3650" in red, and any other value leaves "3700".
        if (data.GetInt(flag) != 1) return false;
        line = time;
        if (name != nullptr) *name = home.player.lvName.value_or("");
        for (const char* text : texts) Paint(home, text, kRecordRed);
        return true;
      };
      const std::vector<ScriptData> bests = data.GetObjectList(doc_keys::PTime);
      // The season's list is read only when the personal list has entries; otherwise both caches
      // and both lines stay as they were.
      if (!bests.empty()) {
        home.caches.BestTime = bests;
        if (take(bests, doc_keys::Trial, doc_keys::MMP, {"ResultMMPText"}, lines.mmp, nullptr) && record != nullptr) {
          record->MMP = time;
        }
        const std::vector<ScriptData> season = data.GetObjectList(doc_keys::TTime);
        home.caches.BestTimeMMT = season;
        if (take(season, doc_keys::Trial, doc_keys::MMT, {"ResultMMTText"}, lines.mmt, nullptr) && record != nullptr) {
          record->MMT = time;
        }
      }
      const std::vector<ScriptData> world = data.GetObjectList(doc_keys::GTime);
      if (!world.empty()) {
        const auto now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(home.STime.time_since_epoch());
        // Stored in milliseconds, one second ahead of the game's clock: a clock at 1700000000
        // seconds gives 1700000001000.
        WriteKey(home.prefs(), keys::lastGT, static_cast<std::int64_t>(now_ms.count()) + 1000);
        home.caches.GlobalTime = world;
        // The world and national lists name the trial under Type, while the personal and season
        // lists use Trial.
        take(world, doc_keys::Type, doc_keys::RM, {"ResultRMText", "ResultRMNameText"}, lines.rm, &lines.rmName);
        const std::vector<ScriptData> national = data.GetObjectList(doc_keys::NTime);
        home.caches.GlobalTimeRN = national;
        take(national, doc_keys::Type, doc_keys::RN, {"ResultRNText", "ResultRNNameText"}, lines.rn, &lines.rnName);
      }
    }
    show(lines);
  });
}

// --- The trial document ----------------------------------------------------------------------

void TrainingUI::LoadTrialUnlock() {
  HomeUI& home = this->home();
  // The handler keeps a reference to the home screen, which therefore has to outlive the request.
  home.SendEvent(BackendEvent(events::LoadTrials), [&home](const BackendReply& reply) {
    if (reply.hasErrors) {
      home.nointernet();
      return;
    }
    // A reply without the document leaves the earlier one and the flag untouched, but the list is
    // still redrawn.
    if (std::optional<ScriptData> document = reply.scriptData.GetObject(doc_keys::player_TrialData)) {
      home.caches.TrialUnlock = std::move(document);
      home.flags.loadtrial = true;
    }
    // The list is made by BuildTrialScreen, so there may be none when the reply arrives.
    if (home.training.trialScroll != nullptr) home.training.trialScroll->Refresh();
  });
}

}  // namespace tri
