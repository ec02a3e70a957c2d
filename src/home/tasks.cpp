/*
 * Holds the rules of the daily tasks, the other tasks and the achievements: what counts as
 * progress, when something can be claimed and what it pays. All progress lives in the PrefsStore.
 * A daily task or the chest moves from 0 (open) to 1 (done) to 2 (claimed), an other-task slot is
 * spread over the Task, CTask, ITTask and TTask keys, and an achievement compares its EndLogros
 * count with a target chosen by its level. The claim functions update the store first and return
 * the prize pairs, so granting them is left to the caller.
 */
#include "home/tasks.h"

#include <cmath>

#include "core/store_keys.h"
#include "platform/text/numbers.h"
#include "training/race_time.h"

namespace tri {

namespace {

// Indexed by kind minus 1: kind 1 needs a count of 40, kinds 11 and 12 a count of 1. The order
// must match OtherTaskCatalogue, which is indexed the same way.
constexpr std::array<std::int64_t, kOtherTaskKinds> kTaskTargets{40, 20, 20, 20, 20, 5, 3, 3, 3, 3, 1, 1};

struct OtherTaskEntry {
  PrizePair first, second;
};
const std::array<OtherTaskEntry, kOtherTaskKinds>& OtherTaskCatalogue() {
  static const std::array<OtherTaskEntry, kOtherTaskKinds> catalogue{{
      {{"2", "25000"}, {"5", "5"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "25000"}, {"5", "5"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "10000"}, {"5", "2"}},
      {{"2", "50000"}, {"5", "10"}},
      {{"5", "5"}, {"19", "2"}},
  }};
  return catalogue;
}

// Entry k (1-based) is the prize of the draw k.
const std::array<PrizePair, 10>& DailyTaskPrizeTable() {
  // The order of the entries carries meaning: a single claim can draw any of the ten, the
  // claim-all only the first four, so moving an entry changes what the claim-all can pay.
  static const std::array<PrizePair, 10> table{{{"5", "10"},
                                                {"2", "30000"},
                                                {"18", "1"},
                                                {"25", "1"},
                                                {"2", "20000"},
                                                {"2", "50000"},
                                                {"5", "15"},
                                                {"19", "1"},
                                                {"18", "2"},
                                                {"5", "5"}}};
  return table;
}
const std::array<std::array<PrizePair, 2>, 12>& DailyChestPrizeTable() {
  // A chest pays both pairs of the drawn row. Rows 7 to 12 can come only from a single claim,
  // because the claim-all stops at row 6.
  static const std::array<std::array<PrizePair, 2>, 12> table{{
      {{{"5", "50"}, {"19", "1"}}},
      {{{"2", "200000"}, {"19", "1"}}},
      {{{"20", "1"}, {"2", "20000"}}},
      {{{"21", "1"}, {"2", "20000"}}},
      {{{"22", "1"}, {"2", "20000"}}},
      {{{"18", "3"}, {"19", "1"}}},
      {{{"18", "2"}, {"2", "100000"}}},
      {{{"18", "3"}, {"2", "50000"}}},
      {{{"19", "2"}, {"2", "50000"}}},
      {{{"19", "2"}, {"5", "50"}}},
      {{{"23", "1"}, {"5", "50"}}},
      {{{"24", "1"}, {"5", "10"}}},
  }};
  return table;
}

// One row per achievement, one column per level claimed so far: achievement 0 at level 2 has the
// target 500. The closing 0 is the column of a finished achievement, and AchievementClaimable
// relies on it to stop further claims.
constexpr std::int64_t kLogros[kLeveledAchievements][kLogrosLevels + 1] = {
    {10, 100, 500, 1000, 1800, 2600, 3400, 5000, 6000, 7500, 12500, 20000, 0},
    {50, 500, 1500, 3000, 5000, 7000, 9000, 12000, 14000, 20000, 30000, 50000, 0},
    {5, 10, 50, 100, 120, 150, 200, 250, 300, 350, 450, 600, 0},
    {10, 150, 250, 300, 400, 500, 750, 1000, 1250, 1500, 1750, 2000, 0},
    {100000, 1000000, 5000000, 20000000, 40000000, 80000000, 200000000, 350000000, 500000000, 750000000, 1000000000,
     2000000000, 0},
    {100, 500, 1500, 4000, 7500, 15000, 35000, 60000, 100000, 200000, 500000, 1000000, 0},
    {5, 50, 100, 200, 400, 800, 1600, 3200, 6000, 10000, 20000, 35000, 0},
    {5, 10, 50, 100, 150, 200, 250, 300, 400, 500, 1000, 2000, 0},
    {10, 20, 100, 150, 200, 250, 350, 450, 600, 800, 2000, 3500, 0},
    {50000, 500000, 2500000, 10000000, 20000000, 40000000, 100000000, 175000000, 250000000, 375000000, 750000000,
     1000000000, 0},
    {10, 25, 50, 100, 150, 250, 350, 550, 750, 1000, 1750, 2500, 0},
    {10, 50, 100, 200, 300, 500, 750, 1000, 1300, 1750, 2250, 3000, 0},
    {5, 10, 50, 100, 150, 200, 250, 300, 350, 420, 600, 800, 0},
    {2, 4, 8, 14, 20, 28, 35, 42, 50, 58, 70, 90, 0},
    {5, 10, 50, 100, 120, 150, 200, 250, 300, 350, 450, 600, 0},
    {50000, 500000, 2500000, 10000000, 20000000, 40000000, 100000000, 175000000, 250000000, 350000000, 750000000,
     1000000000, 0},
    {5000, 10000, 20000, 50000, 80000, 100000, 150000, 200000, 300000, 400000, 500000, 700000, 0},
};

// Level prizes by the level being claimed; level 12 pays nothing.
constexpr std::int64_t kLevelCoins[kLogrosLevels] = {25000,   50000,   100000,  200000,   500000,   1000000,
                                                     2000000, 4000000, 7500000, 10000000, 20000000, 40000000};
constexpr std::int64_t kLevelGems[kLogrosLevels] = {10, 20, 40, 75, 100, 125, 150, 200, 300, 400, 500, 600};
const PrizePair kVideoAchievementPrize{"36", "500"};

// The state of daily task n, or of the chest for n = 0: 0 open, 1 done with its prize waiting, 2
// claimed.
std::int32_t DState(const PrefsStore& prefs, int n) { return ReadKey(prefs, keys::DTask(n)); }

bool AllListedDone(const PrefsStore& prefs, int game_day) {
  for (int n = FirstDailyTask(game_day); n <= kLastDailyTask; ++n) {
    // States 1 and 2 both pass, so claiming a task does not undo the condition for the chest.
    if (DState(prefs, n) == 0) return false;
  }
  return true;
}

// Text that does not parse as a number counts as 0 instead of failing the claim.
std::int64_t Amount(const PrizePair& prize) { return TryParseLong(prize.amount).value_or(0); }

}  // namespace

// Kind 0 marks an empty slot, so it is not valid. The lookups by kind minus 1 depend on this
// check.
bool ValidTaskKind(std::int64_t kind) { return kind >= 1 && kind <= kOtherTaskKinds; }
std::int64_t TaskTarget(std::int64_t kind) {
  return ValidTaskKind(kind) ? kTaskTargets[static_cast<std::size_t>(kind - 1)] : 0;
}
std::array<PrizePair, 2> OtherTaskPrizes(std::int64_t kind) {
  if (!ValidTaskKind(kind)) return {};
  const OtherTaskEntry& e = OtherTaskCatalogue()[static_cast<std::size_t>(kind - 1)];
  return {e.first, e.second};
}

// --- Daily tasks ---------------------------------------------------------------------------------

int FirstDailyTask(int game_day) { return game_day >= 29 ? 3 : 1; }

// From day 29 on tasks 1 and 2 are left out but the chest row 0 stays, so the list starts 0, 3, 4.
// The condition has to agree with FirstDailyTask, or the list and the chest count would differ.
std::vector<int> DailyRows(int game_day) {
  std::vector<int> rows;
  for (int n = 0; n <= kLastDailyTask; ++n) {
    if (game_day >= 29 && (n == 1 || n == 2)) continue;
    rows.push_back(n);
  }
  return rows;
}

void CompleteDTask(PrefsStore& prefs, int n) {
  if (n < 0 || n > kLastDailyTask) return;
  // Only an open task moves to 1. Without the check, repeating the action after the claim would
  // turn state 2 back to 1 and pay again.
  if (DState(prefs, n) == 0) WriteKey(prefs, keys::DTask(n), 1);
}

// Can run any number of times, since CompleteDTask ignores tasks already done or claimed. Task 2
// is skipped after day 28, in step with FirstDailyTask.
void CheckOneFinishTask(PrefsStore& prefs, int stime_day) {
  const bool in_club = !ReadKey(prefs, keys::ClubID).empty();
  if (stime_day <= 28 && in_club && ReadKey(prefs, keys::ClubEvent) == 1) CompleteDTask(prefs, 2);
  if (in_club && ReadKey(prefs, keys::ClubDonation) == 1) CompleteDTask(prefs, 3);
  if (ReadKey(prefs, keys::StartLiga) > 0) CompleteDTask(prefs, 4);
  if (ReadKey(prefs, keys::psuple0) > 0) CompleteDTask(prefs, 6);
  if (ReadKey(prefs, keys::TodayVideo) > 0 || ReadKey(prefs, keys::TodayVideo1) > 0 ||
      ReadKey(prefs, keys::TodayVideo2) > 0 || ReadKey(prefs, keys::TodayVideo3) > 0) {
    CompleteDTask(prefs, 10);
  }
}

TaskBadges ComputeTaskBadges(PrefsStore& prefs, int game_day) {
  TaskBadges b;
  const std::int64_t video_target =
      10 * static_cast<std::int64_t>(ReadKey(prefs, keys::lvlLogro(kVideoAchievement))) + 10;
  // The video achievement is tested apart because the loop further down covers only the leveled
  // ones. At level 3 its target is 40. A negative stored level gives a target of 0 or less and
  // lights nothing.
  if (ReadKey(prefs, keys::EndLogros(kVideoAchievement)) >= video_target && video_target > 0) b.achievement = true;
  for (int s = 0; s < keys::kTaskSlots; ++s) {
    const std::int64_t t = ReadKey(prefs, keys::Task(s));
    // Equality is enough here because CountOtherTaskProgress adds one at a time and stops at the
    // target.
    if (ValidTaskKind(t) && ReadKey(prefs, keys::CTask(s)) == TaskTarget(t)) {
      b.otherTask = true;
      break;
    }
  }
  for (int i = 0; i < kLeveledAchievements && !b.achievement; ++i) b.achievement = AchievementClaimable(prefs, i);
  for (int n = FirstDailyTask(game_day); n <= kLastDailyTask; ++n) {
    if (DState(prefs, n) == 1) b.daily = b.canShowClaimAll = true;
  }
  b.any = b.otherTask || b.achievement || b.daily;
  // Opens the chest once all listed tasks are 1 or 2. The flags are set by hand because b.any was
  // worked out before this step, and the loop above does not look at task 0.
  if (AllListedDone(prefs, game_day) && DState(prefs, 0) == 0) {
    WriteKey(prefs, keys::DTask(0), 1);
    b.daily = b.canShowClaimAll = b.chestOpened = b.any = true;
  }
  return b;
}

// Claimed tasks still count as done. With kLastDailyTask at 10, the total is 10 up to day 28 and 8
// from day 29 on.
ChestCount CountChest(const PrefsStore& prefs, int game_day) {
  ChestCount c;
  const int first = FirstDailyTask(game_day);
  c.total = kLastDailyTask - first + 1;
  for (int n = first; n <= kLastDailyTask; ++n) c.done += DState(prefs, n) != 0 ? 1 : 0;
  return c;
}

bool DailyRowClaimable(const PrefsStore& prefs, int n, int game_day) {
  // The chest needs its own state 1 and, still, all the tasks listed for this day.
  if (n == 0) return AllListedDone(prefs, game_day) && DState(prefs, 0) == 1;
  return DState(prefs, n) == 1;
}

std::vector<PrizePair> ClaimDailyTask(PrefsStore& prefs, RandomSource& random, int n) {
  if (n < 0 || n > kLastDailyTask || DState(prefs, n) != 1) return {};
  // Marked as claimed before the draw, so a repeated call finds state 2 and returns no prize.
  WriteKey(prefs, keys::DTask(n), 2);
  if (n != 0) return {DailyTaskPrizeTable()[static_cast<std::size_t>(random.Range(1, 10) - 1)]};
  const auto& pair = DailyChestPrizeTable()[static_cast<std::size_t>(random.Range(1, 12) - 1)];
  return {pair[0], pair[1]};
}

// Keeps one pair per type, in order of first appearance: adding 50 of type "5" to a list holding
// {"5", "10"} leaves {"5", "60"}.
void CheckList(std::vector<PrizePair>& list, const std::string& type, std::int64_t amount) {
  for (PrizePair& p : list) {
    if (p.code == type) {
      p.amount = std::to_string(Amount(p) + amount);
      return;
    }
  }
  list.push_back({type, std::to_string(amount)});
}

std::vector<PrizePair> ClaimAllDailyTasks(PrefsStore& prefs, RandomSource& random) {
  // The claim-all draws from the first entries of the tables only: 1 to 4 for a task, 1 to 6 for
  // the chest.
  std::vector<PrizePair> merged;
  // Starts at 0, so an open chest is drawn before the tasks. Each entry is marked as claimed
  // before its prize is merged, and entries in state 0 or 2 are passed over.
  for (int n = 0; n <= kLastDailyTask; ++n) {
    if (DState(prefs, n) != 1) continue;
    WriteKey(prefs, keys::DTask(n), 2);
    if (n != 0) {
      const PrizePair& p = DailyTaskPrizeTable()[static_cast<std::size_t>(random.Range(1, 4) - 1)];
      CheckList(merged, p.code, Amount(p));
    } else {
      for (const PrizePair& p : DailyChestPrizeTable()[static_cast<std::size_t>(random.Range(1, 6) - 1)]) {
        CheckList(merged, p.code, Amount(p));
      }
    }
  }
  return merged;
}

// --- Other tasks ---------------------------------------------------------------------------------

void CountOtherTaskProgress(PrefsStore& prefs, const TaskProgressEvent& event) {
  using Kind = TaskProgressEvent::Kind;
  // One event can advance several slots: a training with recordType 2 counts for kind 1 and for
  // kind 3.
  for (int s = 0; s < keys::kTaskSlots; ++s) {
    const std::int64_t t = ReadKey(prefs, keys::Task(s));
    if (!ValidTaskKind(t)) continue;
    const std::int64_t c = ReadKey(prefs, keys::CTask(s));
    // A finished slot stays at its target until it is claimed, which the equality test in
    // ComputeTaskBadges needs.
    if (c >= TaskTarget(t)) continue;
    bool counts = false;
    switch (event.kind) {
      case Kind::Training:
        counts = t == 1 || (t >= 2 && t <= 5 && event.recordType == t - 1);
        break;
      case Kind::Trial:
        // Kind 6 takes any trial and kinds 7 to 10 match recordType 1 to 4. Kind 11 wants the
        // slot's own trial, run in no more than its target time: with a target of 60 seconds, 59.5
        // counts and 60.5 does not.
        counts = t == 6 || (t >= 7 && t <= 10 && event.recordType == t - 6) ||
                 (t == 11 && ReadKey(prefs, keys::ITTask(s)) == event.trialId &&
                  ReadKey(prefs, keys::TTask(s)) >= event.raceSeconds);
        break;
      case Kind::Improvement:
        counts = t == 12;
        break;
    }
    if (counts) WriteKey(prefs, keys::CTask(s), c + 1);
  }
}

double calctime(const TrialTimeRecord& trial, int r, const std::function<int(int)>& value_formula) {
  // The task's row of the race-time model, on a record holding the legs, with its one draw
  // fixed at r.
  TrialManager record;
  record.part = trial.part;
  // These pointer tables let one loop fill the separately named fields of the record. The rows
  // follow the order of trial.legs, so swapping two would give a leg the data of another.
  std::array<std::int32_t*, 5> data[3] = {
      {&record.datafor1, &record.datafor2, &record.datafor3, &record.datafor4, &record.datafor5},
      {&record.p2datafor1, &record.p2datafor2, &record.p2datafor3, &record.p2datafor4, &record.p2datafor5},
      {&record.p3datafor1, &record.p3datafor2, &record.p3datafor3, &record.p3datafor4, &record.p3datafor5}};
  std::array<std::int32_t*, 5> weights[3] = {
      {&record.porcfor1, &record.porcfor2, &record.porcfor3, &record.porcfor4, &record.porcfor5},
      {&record.p2porcfor1, &record.p2porcfor2, &record.p2porcfor3, &record.p2porcfor4, &record.p2porcfor5},
      {&record.p3porcfor1, &record.p3porcfor2, &record.p3porcfor3, &record.p3porcfor4, &record.p3porcfor5}};
  std::int32_t* times[3] = {&record.mediatime, &record.p2mediatime, &record.p3mediatime};
  float* factors[3] = {&record.factor, &record.p2factor, &record.p3factor};
  for (std::size_t leg = 0; leg < 3; ++leg) {
    for (std::size_t k = 0; k < 5; ++k) {
      *data[leg][k] = trial.legs[leg].datafor[k];
      *weights[leg][k] = trial.legs[leg].porcfor[k];
    }
    *times[leg] = trial.legs[leg].mediatime;
    *factors[leg] = trial.legs[leg].factor;
  }
  // The lambda returns r whatever range it is asked for, so the result does not depend on chance
  // inside the formula.
  const double total = RaceTimeFormula(record, RaceVariant::TaskTarget, RaceConditions{}, value_formula, [r](int, int) {
                         return r;
                       }).total;
  // An unusable total becomes 0, the value that FillOtherTaskSlots reads as a missing target.
  if (!std::isfinite(total) || total <= 0) return 0;
  return total;
}

// Makes a single draw and returns 0 when that kind already sits in a slot, so the caller has to
// draw again. This keeps the kinds in the slots distinct.
int getTask(const PrefsStore& prefs, RandomSource& random) {
  const int r = random.Range(1, kOtherTaskKinds);
  for (int s = 0; s < keys::kTaskSlots; ++s) {
    if (ReadKey(prefs, keys::Task(s)) == r) return 0;
  }
  return r;
}

std::int64_t getTrial(const std::vector<std::int64_t>& eligible, RandomSource& random) {
  // With no eligible trial the result is 0, and the range below is never asked for with an upper
  // end of -1.
  if (eligible.empty()) return 0;
  return eligible[static_cast<std::size_t>(random.Range(0, static_cast<int>(eligible.size()) - 1))];
}

void FillOtherTaskSlots(PrefsStore& prefs, RandomSource& random, const std::function<TrialTarget()>& draw_trial) {
  for (int s = 0; s < keys::kTaskSlots; ++s) {
    std::int64_t t = ReadKey(prefs, keys::Task(s));
    // A slot with a valid kind is kept along with its progress, so repeated calls are harmless to
    // it. The exception is kind 11 without a target time, which no race could meet.
    const bool needs_draw = !ValidTaskKind(t) || (t == 11 && ReadKey(prefs, keys::TTask(s)) == 0);
    if (!needs_draw) continue;
    // A kind read back out of range is cleared first so that it cannot block a draw. A trial
    // task without a target keeps its kind in the slot while the new one is drawn, so the draw
    // cannot give it the trial task again.
    if (!ValidTaskKind(t)) WriteKey(prefs, keys::Task(s), std::int64_t{0});
    // Ends only when a kind that is in no slot comes up, so kOtherTaskKinds must stay larger than
    // kTaskSlots.
    do {
      t = getTask(prefs, random);
    } while (t == 0);
    WriteKey(prefs, keys::Task(s), t);
    if (t == 11) {
      // If the draw yields 0 seconds, the slot counts as lacking a target and the next call
      // replaces the task.
      const TrialTarget target = draw_trial();
      WriteKey(prefs, keys::TTask(s), target.seconds);
      WriteKey(prefs, keys::ITTask(s), target.id);
    }
  }
}

std::vector<PrizePair> ClaimOtherTask(PrefsStore& prefs, int slot) {
  if (slot < 0 || slot >= keys::kTaskSlots) return {};
  const std::int64_t t = ReadKey(prefs, keys::Task(slot));
  if (!ValidTaskKind(t) || ReadKey(prefs, keys::CTask(slot)) < TaskTarget(t)) return {};
  // The kind was copied to t above, because the prizes are looked up after the slot is emptied.
  // With kind 0 stored, a second claim of the slot returns nothing.
  WriteKey(prefs, keys::Task(slot), std::int64_t{0});
  WriteKey(prefs, keys::CTask(slot), std::int64_t{0});
  WriteKey(prefs, keys::ITTask(slot), std::int64_t{0});
  WriteKey(prefs, keys::TTask(slot), 0.0);
  WriteKey(prefs, keys::FinTask, ReadKey(prefs, keys::FinTask) + 1);
  // A claimed task also advances achievement 3, whose first target is 10, so this claim can make
  // that achievement claimable.
  WriteKey(prefs, keys::EndLogros(3), ReadKey(prefs, keys::EndLogros(3)) + 1);
  const auto prizes = OtherTaskPrizes(t);
  return {prizes[0], prizes[1]};
}

// Empties the slots without paying or counting them in FinTask, finished ones included.
// FillOtherTaskSlots then sees kind 0 and draws new tasks. The flag handed back is what hides the
// reset button.
void ResetTask(PrefsStore& prefs, std::int32_t& task_reset) {
  for (int s = 0; s < keys::kTaskSlots; ++s) {
    WriteKey(prefs, keys::Task(s), std::int64_t{0});
    WriteKey(prefs, keys::CTask(s), std::int64_t{0});
    WriteKey(prefs, keys::ITTask(s), std::int64_t{0});
    WriteKey(prefs, keys::TTask(s), 0.0);
  }
  task_reset = 1;
}

// --- Achievements --------------------------------------------------------------------------------

int ClampedLevel(int achievement, std::int64_t stored_level) {
  // Keeps the level usable as a column of kLogros: for achievement 0 a stored 15 becomes 12, the
  // column holding 0. The video achievement has no top level and is limited only by the range of
  // int.
  if (stored_level < 0) return 0;
  if (achievement < kLeveledAchievements && stored_level > kLogrosLevels) return kLogrosLevels;
  return static_cast<int>(std::min<std::int64_t>(stored_level, INT32_MAX));
}

std::int64_t getLogros(int achievement, int level) {
  // The video achievement gets 0 here as it has no row in the table. AchievementTarget is the call
  // that covers both sorts.
  if (achievement < 0 || achievement >= kLeveledAchievements) return 0;
  return kLogros[achievement][ClampedLevel(achievement, level)];
}

std::int64_t AchievementTarget(const PrefsStore& prefs, int achievement) {
  const int level = ClampedLevel(achievement, ReadKey(prefs, keys::lvlLogro(achievement)));
  // The video target grows by 10 with each level without end: 10 at level 0, 50 at level 4.
  if (achievement == kVideoAchievement) return 10 * static_cast<std::int64_t>(level) + 10;
  return getLogros(achievement, level);
}

bool AchievementClaimable(const PrefsStore& prefs, int achievement) {
  const std::int64_t target = AchievementTarget(prefs, achievement);
  // A finished achievement has target 0, which any count would reach, so the first test is what
  // keeps it from being claimed forever.
  return target > 0 && ReadKey(prefs, keys::EndLogros(achievement)) >= target;
}

// Claimable achievements come first, then the video one whatever its state, then the rest. Both
// passes use the same test, so each index appears exactly once.
std::vector<int> AchievementOrder(const PrefsStore& prefs) {
  std::vector<int> order;
  for (int i = 0; i < kLeveledAchievements; ++i) {
    if (AchievementClaimable(prefs, i)) order.push_back(i);
  }
  order.push_back(kVideoAchievement);
  for (int i = 0; i < kLeveledAchievements; ++i) {
    if (!AchievementClaimable(prefs, i)) order.push_back(i);
  }
  return order;
}

// A quarter of 75 is 18.75 and gives 19, while 10 gives 2.5 and so 2, and 150 gives 37.5 and so
// 38.
std::int64_t QuarterPay(std::int64_t amount) {
  // nearbyint under the default rounding mode takes halves to the even neighbour.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<float>(amount) * 0.25f));
}

std::vector<PrizePair> AchievementPrizes(int achievement, int level) {
  if (achievement == kVideoAchievement) return {kVideoAchievementPrize};
  // Level 12 and above have no entry in the prize tables. The video achievement has returned
  // before this, as its prize is the same at every level.
  if (level < 0 || level >= kLogrosLevels) return {};
  std::int64_t coins = kLevelCoins[level], gems = kLevelGems[level];
  // Achievements 10 and 11 pay a quarter: their first level gives 6250 of type "2" and 2 of type
  // "5" instead of 25000 and 10.
  if (achievement == 10 || achievement == 11) {
    coins = QuarterPay(coins);
    gems = QuarterPay(gems);
  }
  return {{"2", std::to_string(coins)}, {"5", std::to_string(gems)}};
}

// Claims one level per call and leaves the EndLogros count alone, so a high count pays over
// several calls. Achievement 0 with a count of 600 passes the targets 10, 100 and 500 in three
// claims and then waits for 1000.
std::vector<PrizePair> ClaimAchievement(PrefsStore& prefs, int achievement) {
  if (achievement < 0 || achievement > kVideoAchievement || !AchievementClaimable(prefs, achievement)) return {};
  const int level = ClampedLevel(achievement, ReadKey(prefs, keys::lvlLogro(achievement)));
  // The prize belongs to the level before the step up, so it is looked up with the old level.
  std::vector<PrizePair> prizes = AchievementPrizes(achievement, level);
  WriteKey(prefs, keys::lvlLogro(achievement), level + 1);
  WriteKey(prefs, keys::FinLogro, ReadKey(prefs, keys::FinLogro) + 1);
  return prizes;
}

}  // namespace tri
