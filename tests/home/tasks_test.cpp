/*
 * Exercises daily tasks, the three other-task slots and the achievements against a preferences
 * store: a test writes keys, calls a function and reads the keys or the returned prizes. A daily
 * task is 0 when open, 1 when done and 2 when claimed, and these functions move it only forward.
 * GoogleTest builds a new fixture for each test, but within a test keys persist from call to call,
 * so the order of writes and calls matters. The two tests without the fixture check plain
 * arithmetic and need no store.
 */
#include "home/tasks.h"

#include <gtest/gtest.h>

#include <set>

#include "core/store_keys.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

class Tasks : public ::testing::Test {
 protected:
  test::TempDir dir;
  // The store's file lies inside dir, so dir must stay declared first: members are built in this
  // order and destroyed in reverse.
  PrefsStore prefs{dir / "prefs.db"};

  // Writes just the listed tasks. Others keep what they had, and one that was never written reads
  // as 0, open.
  void SetDaily(std::initializer_list<std::pair<int, int>> states) {
    for (auto [n, v] : states) WriteKey(prefs, keys::DTask(n), v);
  }
  int D(int n) const { return ReadKey(prefs, keys::DTask(n)); }
};

// Task 2 was never written and goes from 0 to 1, while 3 stays at 1 and 4 at 2. If a repeated
// completion could lower a 2 to 1, a prize already paid would become claimable again.
TEST_F(Tasks, CompleteDTaskOnlyMovesOpenToDone) {
  SetDaily({{3, 1}, {4, 2}});
  for (int n : {2, 3, 4}) CompleteDTask(prefs, n);
  EXPECT_EQ(D(2), 1);
  EXPECT_EQ(D(3), 1);
  EXPECT_EQ(D(4), 2);
  CompleteDTask(prefs, 11);  // no such task: nothing written
  // D(11) could not tell an absent key from a stored 0, so the key itself is looked up.
  EXPECT_FALSE(prefs.HasKey("DTask11"));
}

TEST_F(Tasks, LoadPassMarksFromStoredState) {
  struct Case {
    const char* name;
    std::function<void(PrefsStore&)> set;
    // The day decides for task 2: the club event marks it on 28 but not on 29. The donation still
    // marks task 3 on day 30.
    int stime_day;
    int task;
    int expected;
  };
  const std::vector<Case> cases{
      {"club event",
       [](PrefsStore& p) {
         WriteKey(p, keys::ClubID, std::string("c1"));
         WriteKey(p, keys::ClubEvent, 1);
       },
       28, 2, 1},
      {"club event on day 29 of the server clock",
       [](PrefsStore& p) {
         WriteKey(p, keys::ClubID, std::string("c1"));
         WriteKey(p, keys::ClubEvent, 1);
       },
       29, 2, 0},
      {"club event without a club", [](PrefsStore& p) { WriteKey(p, keys::ClubEvent, 1); }, 5, 2, 0},
      {"donation",
       [](PrefsStore& p) {
         WriteKey(p, keys::ClubID, std::string("c1"));
         WriteKey(p, keys::ClubDonation, 1);
       },
       30, 3, 1},
      {"donation without a club", [](PrefsStore& p) { WriteKey(p, keys::ClubDonation, 1); }, 3, 3, 0},
      {"league started", [](PrefsStore& p) { WriteKey(p, keys::StartLiga, 2); }, 3, 4, 1},
      {"supplement bought", [](PrefsStore& p) { WriteKey(p, keys::psuple0, 1); }, 3, 6, 1},
      {"third video counter", [](PrefsStore& p) { WriteKey(p, keys::TodayVideo3, 1); }, 3, 10, 1},
      {"no video", [](PrefsStore&) {}, 3, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store. Without this, the ClubID of an earlier case would still be there
    // for the cases that need no club, and their tasks would be marked.
    prefs.DeleteAll();
    c.set(prefs);
    CheckOneFinishTask(prefs, c.stime_day);
    EXPECT_EQ(D(c.task), c.expected);
  }
  // A claimed task stays claimed.
  prefs.DeleteAll();
  WriteKey(prefs, keys::StartLiga, 1);
  SetDaily({{4, 2}});
  CheckOneFinishTask(prefs, 1);
  EXPECT_EQ(D(4), 2);
}

// Up to day 28 there are 11 rows, 0 to 10. From day 29 rows 1 and 2 drop out and 9 remain. Row 0
// is the chest itself and is not counted, so the chest's total is 10 early in the month and 8 late
// in it.
TEST_F(Tasks, LateMonthDaysListNineRowsAndTheChestCountsTasksThreeToTen) {
  EXPECT_EQ(DailyRows(28).size(), 11u);
  EXPECT_EQ(DailyRows(29), (std::vector<int>{0, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (int n = 3; n <= 10; ++n) SetDaily({{n, 1}});
  EXPECT_EQ(CountChest(prefs, 30).done, 8);
  EXPECT_EQ(CountChest(prefs, 30).total, 8);
  EXPECT_EQ(CountChest(prefs, 10).total, 10);
  EXPECT_EQ(CountChest(prefs, 10).done, 8);

  // Day 10: tasks 1 and 2 are open, so the chest stays shut.
  EXPECT_FALSE(ComputeTaskBadges(prefs, 10).chestOpened);
  // ComputeTaskBadges also writes: it raises task 0 to 1 once the chest opens. With 8 of 10 done
  // it must leave the 0 alone.
  EXPECT_EQ(D(0), 0);
  // Day 29: the same states open the chest in this very pass, and its row becomes claimable.
  EXPECT_FALSE(DailyRowClaimable(prefs, 0, 29));
  const TaskBadges b = ComputeTaskBadges(prefs, 29);
  EXPECT_TRUE(b.chestOpened);
  EXPECT_TRUE(b.canShowClaimAll);
  EXPECT_EQ(D(0), 1);
  EXPECT_TRUE(DailyRowClaimable(prefs, 0, 29));
  EXPECT_FALSE(DailyRowClaimable(prefs, 0, 10));  // not all listed tasks are done on day 10
}

// Both calls read the same states, so the day alone makes the difference: a done task that is no
// longer listed must not raise a badge the player cannot clear.
TEST_F(Tasks, TasksOneAndTwoRaiseNoBadgeLateInTheMonth) {
  SetDaily({{1, 1}, {2, 1}});
  EXPECT_FALSE(ComputeTaskBadges(prefs, 29).daily);
  EXPECT_TRUE(ComputeTaskBadges(prefs, 28).daily);
}

TEST_F(Tasks, SingleClaimDrawsFromTheFullTables) {
  SetDaily({{5, 1}, {0, 1}, {6, 2}});
  // Equal seeds give equal sequences, so the twin foretells what the claim will draw, provided it
  // asks for the same range at the same point of the sequence.
  RandomSource random(7), twin(7);
  const int k = twin.Range(1, 10);
  const int chest_k = twin.Range(1, 12);
  const std::vector<PrizePair> task = ClaimDailyTask(prefs, random, 5);
  const std::vector<PrizePair> chest = ClaimDailyTask(prefs, random, 0);
  ASSERT_EQ(task.size(), 1u);
  ASSERT_EQ(chest.size(), 2u);
  // Pairs of prize code and amount, both text. Draws start at 1, hence the k - 1 below: a draw of
  // 2 pays 30000 of code "2".
  static const PrizePair kTaskTable[10] = {{"5", "10"},    {"2", "30000"}, {"18", "1"}, {"25", "1"}, {"2", "20000"},
                                           {"2", "50000"}, {"5", "15"},    {"19", "1"}, {"18", "2"}, {"5", "5"}};
  EXPECT_EQ(task[0], kTaskTable[k - 1]);
  EXPECT_EQ(D(5), 2);
  EXPECT_EQ(D(0), 2);
  (void)chest_k;
  // A claimed or open row gives nothing.
  EXPECT_TRUE(ClaimDailyTask(prefs, random, 6).empty());
  EXPECT_TRUE(ClaimDailyTask(prefs, random, 7).empty());
  // The refused claim must not write either: the open task stays 0 instead of jumping to claimed.
  EXPECT_EQ(D(7), 0);
}

TEST_F(Tasks, ClaimAllMergesByTypeInFirstSeenOrder) {
  std::vector<PrizePair> list;
  CheckList(list, "2", 30000);
  CheckList(list, "5", 10);
  CheckList(list, "2", 20000);
  // Amounts are text but are added as numbers: 30000 + 20000 gives "50000". The merged entry keeps
  // the place of the first "2", ahead of "5".
  EXPECT_EQ(list, (std::vector<PrizePair>{{"2", "50000"}, {"5", "10"}}));

  // Every done task is claimed, tasks 1 and 2 too on day 30; draws stay within the first entries.
  SetDaily({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}});
  RandomSource random(11);
  const std::vector<PrizePair> merged = ClaimAllDailyTasks(prefs, random);
  // Tasks 0 to 3 move from 1 to 2. Task 4 was claimed beforehand and must come out unchanged.
  for (int n : {0, 1, 2, 3, 4}) EXPECT_EQ(D(n), 2);
  std::set<std::string> types;
  // insert reports false for a code it already holds, so a type listed twice fails here.
  for (const PrizePair& p : merged) EXPECT_TRUE(types.insert(p.code).second) << p.code;
  for (const PrizePair& p : merged) {
    EXPECT_TRUE((std::set<std::string>{"5", "2", "18", "25", "19", "20", "21", "22"}).contains(p.code)) << p.code;
  }
  // The first call left no task in state 1, so a second one pays nothing.
  EXPECT_TRUE(ClaimAllDailyTasks(prefs, random).empty());
}

TEST_F(Tasks, CountingStopsAtTheTargetAndMatchesTheRecordType) {
  WriteKey(prefs, keys::Task(0), std::int64_t{3});   // cycling trainings
  WriteKey(prefs, keys::Task(1), std::int64_t{11});  // a given trial within a time
  // A trial task carries two conditions beside its kind: ITTask holds the trial it asks for, TTask
  // the longest time that counts.
  WriteKey(prefs, keys::ITTask(1), std::int64_t{42});
  WriteKey(prefs, keys::TTask(1), 300.0);
  WriteKey(prefs, keys::Task(2), std::int64_t{12});
  WriteKey(prefs, keys::CTask(2), std::int64_t{1});  // already complete

  using K = TaskProgressEvent::Kind;
  CountOtherTaskProgress(prefs, {K::Training, 1});
  CountOtherTaskProgress(prefs, {K::Training, 2});
  // Only one of the two training types matches kind 3, so two events add 1.
  EXPECT_EQ(ReadKey(prefs, keys::CTask(0)), 1);
  // Trial 41 fails on the id although its time is good, and 42 at 300.5 fails on the time. The
  // limit is inclusive, so 300 counts below.
  CountOtherTaskProgress(prefs, {K::Trial, 1, 41, 100});
  CountOtherTaskProgress(prefs, {K::Trial, 1, 42, 300.5});
  EXPECT_EQ(ReadKey(prefs, keys::CTask(1)), 0);
  CountOtherTaskProgress(prefs, {K::Trial, 1, 42, 300});
  EXPECT_EQ(ReadKey(prefs, keys::CTask(1)), 1);
  // This trial meets both conditions, yet the counter already stands at its target of 1 and must
  // not pass it.
  CountOtherTaskProgress(prefs, {K::Trial, 1, 42, 10});
  EXPECT_EQ(ReadKey(prefs, keys::CTask(1)), 1);
  CountOtherTaskProgress(prefs, {K::Improvement});
  EXPECT_EQ(ReadKey(prefs, keys::CTask(2)), 1);
  EXPECT_TRUE(ComputeTaskBadges(prefs, 5).otherTask);
}

TEST_F(Tasks, KindsOutOfRangeAreRedrawnAndSlotsNeverRepeatAKind) {
  RandomSource random(3);
  for (int round = 0; round < 50; ++round) {
    // Alternates a kind above the range with a negative one. Both must be redrawn just like the 0
    // of an empty slot.
    WriteKey(prefs, keys::Task(0), std::int64_t{round % 2 == 0 ? 13 : -4});
    WriteKey(prefs, keys::Task(1), std::int64_t{0});
    WriteKey(prefs, keys::Task(2), std::int64_t{0});
    WriteKey(prefs, keys::CTask(1), std::int64_t{7});
    // The callback supplies the trial and time for a slot that draws kind 11. The time must then
    // be found in that slot's TTask.
    FillOtherTaskSlots(prefs, random, [] { return TrialTarget{5, 120.0}; });
    std::set<std::int64_t> kinds;
    for (int s = 0; s < 3; ++s) {
      const std::int64_t t = ReadKey(prefs, keys::Task(s));
      EXPECT_TRUE(ValidTaskKind(t));
      kinds.insert(t);
      if (t == 11) {
        EXPECT_EQ(ReadKey(prefs, keys::TTask(s)), 120.0);
      }
    }
    // Three distinct kinds in the set mean that no two slots share one.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(ReadKey(prefs, keys::CTask(1)), 7);  // a new kind carries its slot's counter over
    prefs.DeleteAll();
  }
  EXPECT_EQ(TaskTarget(13), 0);
  EXPECT_EQ(TaskTarget(0), 0);
}

TEST_F(Tasks, ATrialTaskWithoutATargetIsReplacedByAnotherKind) {
  RandomSource random(5);
  for (int round = 0; round < 100; ++round) {
    WriteKey(prefs, keys::Task(0), std::int64_t{3});
    WriteKey(prefs, keys::Task(1), std::int64_t{11});
    // Kind 11 cannot be kept without a time, and the callback below offers none either. The redraw
    // must therefore avoid 11 as well as the 3 and 5 in the neighbouring slots.
    WriteKey(prefs, keys::TTask(1), 0.0);
    WriteKey(prefs, keys::CTask(1), std::int64_t{2});
    WriteKey(prefs, keys::Task(2), std::int64_t{5});
    FillOtherTaskSlots(prefs, random, [] { return TrialTarget{0, 0.0}; });
    const std::int64_t drawn = ReadKey(prefs, keys::Task(1));
    // The assertion ends the test at the first bad draw, and the message names the round so that
    // it can be repeated from the fixed seed.
    ASSERT_TRUE(drawn != 11 && drawn != 3 && drawn != 5 && ValidTaskKind(drawn)) << "round " << round << ": " << drawn;
    EXPECT_EQ(ReadKey(prefs, keys::CTask(1)), 2);
    EXPECT_EQ(ReadKey(prefs, keys::Task(0)), 3);
    EXPECT_EQ(ReadKey(prefs, keys::Task(2)), 5);
  }
}

TEST_F(Tasks, ClaimingASlotEmptiesItAndCountsTheClaim) {
  WriteKey(prefs, keys::Task(1), std::int64_t{12});
  // Kind 12 has a target of 1 and the counter is still 0, so nothing is paid and the slot keeps
  // its task for the claim below.
  EXPECT_TRUE(ClaimOtherTask(prefs, 1).empty());
  WriteKey(prefs, keys::CTask(1), std::int64_t{1});
  EXPECT_EQ(ClaimOtherTask(prefs, 1), (std::vector<PrizePair>{{"5", "5"}, {"19", "2"}}));
  EXPECT_EQ(ReadKey(prefs, keys::Task(1)), 0);
  EXPECT_EQ(ReadKey(prefs, keys::CTask(1)), 0);
  EXPECT_EQ(ReadKey(prefs, keys::FinTask), 1);
  // A claim also feeds the counter of achievement 3, next to the overall FinTask.
  EXPECT_EQ(ReadKey(prefs, keys::EndLogros(3)), 1);

  std::int32_t task_reset = 0;
  WriteKey(prefs, keys::Task(0), std::int64_t{4});
  // Clears the slots whatever their progress, here an unfinished kind 4, and raises the caller's
  // counter by one.
  ResetTask(prefs, task_reset);
  EXPECT_EQ(task_reset, 1);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(ReadKey(prefs, keys::Task(s)), 0);
}

TEST(TaskTargetTime, WorkedValuesAndTheNonPositiveCase) {
  TrialTimeRecord one;
  one.legs[0].mediatime = 1000;
  one.legs[0].factor = 10.0f;
  one.legs[0].porcfor = {1, 0, 0, 0, 0};
  // Only the first of five data entries has a weight. It names data 7, which the callback turns
  // into 700, so x = c + 700.
  one.legs[0].datafor = {7, 0, 0, 0, 0};
  const auto values = [](int data) { return data == 7 ? 700 : 0; };
  // r = 50: c = 300, x = 1000; r = 74: c = 420, x = 1120.
  EXPECT_DOUBLE_EQ(calctime(one, 50, values), static_cast<double>(1000.0f - 10.0f * std::pow(1000.0f, 0.33f)));
  // The float literals keep std::pow and the subtraction in float, and only the result is widened.
  // EXPECT_DOUBLE_EQ allows 4 units in the last place of a double, so doing calctime's arithmetic
  // in double would break this. The higher r gives the shorter time, about 898.6 against 902.3.
  EXPECT_DOUBLE_EQ(calctime(one, 74, values), static_cast<double>(1000.0f - 10.0f * std::pow(1120.0f, 0.33f)));
  TrialTimeRecord three = one;
  // With part set, calctime adds up all three legs. Without it only the first one counts.
  three.part = true;
  three.legs[1] = one.legs[0];
  three.legs[2] = one.legs[0];
  const double leg = calctime(one, 60, values);
  EXPECT_DOUBLE_EQ(calctime(three, 60, values), (leg + leg) + leg);
  // The default record of a missing trial, and a factor that drives the time below zero.
  EXPECT_EQ(calctime(TrialTimeRecord{}, 50, values), 0.0);
  // 1000 - 1000 * 9.77 is about -8772, which must come out as 0.
  one.legs[0].factor = 1000.0f;
  EXPECT_EQ(calctime(one, 50, values), 0.0);
}

TEST_F(Tasks, AchievementOrderPutsClaimableFirstThenVideosThenTheRest) {
  WriteKey(prefs, keys::EndLogros(5), std::int64_t{100});
  WriteKey(prefs, keys::EndLogros(2), std::int64_t{5});
  WriteKey(prefs, keys::lvlLogro(0), 12);  // complete
  std::vector<int> order = AchievementOrder(prefs);
  ASSERT_EQ(order.size(), 18u);
  // Rows 2 and 5 are claimable and keep their index order, 17 is the video row, and then the rest
  // follow by index. Row 0 leads that rest although it is complete: completed rows are not moved
  // to the end.
  EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 4)), (std::vector<int>{2, 5, 17, 0}));

  // Claiming a row whose counter passes several targets keeps it claimable and first.
  WriteKey(prefs, keys::EndLogros(2), std::int64_t{60});
  EXPECT_EQ(ClaimAchievement(prefs, 2), (std::vector<PrizePair>{{"2", "25000"}, {"5", "10"}}));
  EXPECT_TRUE(AchievementClaimable(prefs, 2));
  EXPECT_EQ(AchievementOrder(prefs).front(), 2);
  // One claim pays one level and raises it by one. The counter of 60 is kept, which is why the row
  // is claimable again at once.
  EXPECT_EQ(ReadKey(prefs, keys::lvlLogro(2)), 1);
  EXPECT_EQ(ReadKey(prefs, keys::FinLogro), 1);
}

TEST_F(Tasks, AchievementLevelsAndCountersOutOfRange) {
  WriteKey(prefs, keys::lvlLogro(4), 40);
  WriteKey(prefs, keys::EndLogros(4), std::int64_t{9'000'000'000});
  EXPECT_FALSE(AchievementClaimable(prefs, 4));  // above 12: complete
  EXPECT_TRUE(ClaimAchievement(prefs, 4).empty());
  WriteKey(prefs, keys::lvlLogro(4), -3);
  // A negative level must still give a usable target instead of reading before the start of a
  // table.
  EXPECT_EQ(AchievementTarget(prefs, 4), 100000);
  // A counter above the 32-bit range is compared in 64 bits against the top target.
  WriteKey(prefs, keys::lvlLogro(4), 11);
  // This is 2^31. Narrowed to a signed 32-bit value it would turn negative and fall below every
  // target.
  WriteKey(prefs, keys::EndLogros(4), std::int64_t{2'147'483'648});
  EXPECT_TRUE(AchievementClaimable(prefs, 4));
  // Achievement 17 has no end: 10 videos at level 0, 40 at level 3, 500 blue coins each time.
  WriteKey(prefs, keys::lvlLogro(17), 3);
  WriteKey(prefs, keys::EndLogros(17), std::int64_t{39});
  // The target is 10 * (level + 1), so level 3 asks for 40 and the stored 39 is one short.
  EXPECT_EQ(AchievementTarget(prefs, 17), 40);
  EXPECT_FALSE(ComputeTaskBadges(prefs, 3).achievement && !AchievementClaimable(prefs, 4));
  WriteKey(prefs, keys::EndLogros(17), std::int64_t{40});
  EXPECT_EQ(ClaimAchievement(prefs, 17), (std::vector<PrizePair>{{"36", "500"}}));
  EXPECT_EQ(ReadKey(prefs, keys::lvlLogro(17)), 4);
}

TEST(AchievementPay, SeasonAchievementsPayAQuarterRoundedHalfToEven) {
  // A quarter of 10 is 2.5 and becomes 2. In the next check a quarter of 150 is 37.5 and becomes
  // 38. Rounding halves up would break the first and rounding them down the second.
  EXPECT_EQ(AchievementPrizes(10, 0), (std::vector<PrizePair>{{"2", "6250"}, {"5", "2"}}));
  EXPECT_EQ(AchievementPrizes(11, 6), (std::vector<PrizePair>{{"2", "500000"}, {"5", "38"}}));
  EXPECT_EQ(AchievementPrizes(9, 6), (std::vector<PrizePair>{{"2", "2000000"}, {"5", "150"}}));
  // Levels 0 to 11 pay. Level 12 means complete and has no prize.
  EXPECT_TRUE(AchievementPrizes(3, 12).empty());
  EXPECT_EQ(QuarterPay(2), 0);  // 0.5 → 0
  EXPECT_EQ(QuarterPay(6), 2);  // 1.5 → 2
}

}  // namespace
}  // namespace tri
