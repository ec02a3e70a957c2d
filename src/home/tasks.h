#pragma once

// The task model: daily tasks with their chest, the three other-task slots and the achievements.
// Everything here works on the device store and an injected random source, so the screens, the
// reload and the trainings and trials that count progress all share one set of rules.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "home/rewards.h"
#include "platform/engine/random.h"
#include "platform/prefs/prefs_store.h"

namespace tri {

inline constexpr int kOtherTaskKinds = 12;
inline constexpr int kLastDailyTask = 10;
inline constexpr int kLogrosLevels = 12;  // levels 0 to 11 claimable; 12 is complete
inline constexpr int kLeveledAchievements = 17;
inline constexpr int kVideoAchievement = 17;

// Progress target of other-task kind 1 to 12.
std::int64_t TaskTarget(std::int64_t kind);
// The two fixed prizes of other-task kind 1 to 12.
std::array<PrizePair, 2> OtherTaskPrizes(std::int64_t kind);
// A stored kind is usable only within 1 to 12; anything else is an empty slot.
bool ValidTaskKind(std::int64_t kind);

// --- Daily tasks ---------------------------------------------------------------------------------

// The first daily task listed on a day: tasks 1 and 2 exist only on days 1 to 28.
int FirstDailyTask(int game_day);
// The daily ids shown on a day, chest (0) first.
std::vector<int> DailyRows(int game_day);

// Marks daily task n done; a task already done or claimed is left as it is.
void CompleteDTask(PrefsStore& prefs, int n);
// Marks done the daily tasks whose action is visible in stored state. `stime_day` is the day of
// the month of the server clock itself, not of the game date.
void CheckOneFinishTask(PrefsStore& prefs, int stime_day);

// What the badge pass found. Opening the chest is written to the store by the pass itself.
struct TaskBadges {
  bool otherTask = false;    // "NotImageTask"
  bool achievement = false;  // "NotImageLogros"
  bool daily = false;        // "NotImageDTask"
  bool canShowClaimAll = false;
  bool chestOpened = false;  // this pass opened the chest
  bool any = false;
};
TaskBadges ComputeTaskBadges(PrefsStore& prefs, int game_day);

// The chest row's count of listed tasks that are done or claimed, and the total listed.
struct ChestCount {
  int done = 0;
  int total = 0;
};
ChestCount CountChest(const PrefsStore& prefs, int game_day);
// Whether daily row n shows its claim button today.
bool DailyRowClaimable(const PrefsStore& prefs, int n, int game_day);

// Claims daily task n (or the chest, n = 0) whose state is 1 and returns its prizes; an unclaimable
// row gives nothing and changes nothing.
std::vector<PrizePair> ClaimDailyTask(PrefsStore& prefs, RandomSource& random, int n);
// Claims every daily task and the chest in state 1, on any day, and returns the prizes merged by
// type in the order each type first appeared.
std::vector<PrizePair> ClaimAllDailyTasks(PrefsStore& prefs, RandomSource& random);
// Adds a prize to a merged list: same type sums the amounts, a new type is appended.
void CheckList(std::vector<PrizePair>& list, const std::string& type, std::int64_t amount);

// --- Other tasks ---------------------------------------------------------------------------------

// What ended, for the counting rule of the other-task slots.
struct TaskProgressEvent {
  enum class Kind { Training, Trial, Improvement } kind;
  int recordType = 0;        // traintype or trialtype, 1 to 4
  std::int64_t trialId = 0;  // a trial: its id
  double raceSeconds = 0;    // a trial: its time, all legs summed
};
// Adds one to each slot whose kind the event counts for, up to the kind's target.
void CountOtherTaskProgress(PrefsStore& prefs, const TaskProgressEvent& event);

// One leg of a trial's race formula, and the record fields the target time of kind 11 needs.
struct TrialLeg {
  std::array<int, 5> datafor{};
  std::array<int, 5> porcfor{};
  int mediatime = 0;
  float factor = 0;
};
struct TrialTimeRecord {
  std::array<TrialLeg, 3> legs{};
  bool part = false;  // three legs
};
// Target seconds of kind 11 for a trial, with `value_formula` giving the value of one race term
// and `r` drawn from 50 to 74. A non-positive or non-finite result gives 0.
double calctime(const TrialTimeRecord& trial, int r, const std::function<int(int)>& value_formula);

// Draws a kind none of the three slots holds, or 0 when the draw hit a held one.
int getTask(const PrefsStore& prefs, RandomSource& random);
// A trial the player may be set: eligible ids are given by the caller; 0 when none.
std::int64_t getTrial(const std::vector<std::int64_t>& eligible, RandomSource& random);

// Fills each empty slot (or a kind-11 slot with no target time) with a newly drawn kind,
// carrying the slot's counter over. `trial_target` draws the trial of kind 11 and its time.
struct TrialTarget {
  std::int64_t id = 0;
  double seconds = 0;
};
void FillOtherTaskSlots(PrefsStore& prefs, RandomSource& random, const std::function<TrialTarget()>& draw_trial);

// Claims slot s when its counter reached the target: empties it, counts the claim and returns the
// two prizes; otherwise nothing changes.
std::vector<PrizePair> ClaimOtherTask(PrefsStore& prefs, int slot);
// Empties all three slots and spends today's reset.
void ResetTask(PrefsStore& prefs, std::int32_t& task_reset);

// --- Achievements --------------------------------------------------------------------------------

// Target of achievement 0 to 16 at a level; a level restored out of range counts as complete
// above 12 and as 0 below 0.
std::int64_t getLogros(int achievement, int level);
int ClampedLevel(int achievement, std::int64_t stored_level);
std::int64_t AchievementTarget(const PrefsStore& prefs, int achievement);
bool AchievementClaimable(const PrefsStore& prefs, int achievement);
// The list order: claimable achievements 0 to 16, then 17, then the others.
std::vector<int> AchievementOrder(const PrefsStore& prefs);
// The prizes of achievement i at level L (quarter pay for the season achievements 10 and 11).
std::vector<PrizePair> AchievementPrizes(int achievement, int level);
// Claims one level of achievement i when claimable and returns the prizes.
std::vector<PrizePair> ClaimAchievement(PrefsStore& prefs, int achievement);
// A quarter of an amount: single precision, halves to even.
std::int64_t QuarterPay(std::int64_t amount);

}  // namespace tri
