/*
 * Drives the task screen through its tabs and buttons and checks the rows, the saved progress and
 * the prizes behind them. Tab 1 holds three drawn tasks, tab 2 the achievements and tab 3 the
 * daily tasks with their chest. Progress lives in prefs under numbered keys: tests write those
 * keys to set a scene, the lists turn them into rows, and a claim writes them back and pays the
 * player. Rows are built one frame after a refresh, so Frame() has to come between a change of tab
 * or state and a look at a row.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/store_keys.h"
#include "home/task_lists.h"
#include "protocol/events/home.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

// A row's background tells its state: white while a task is open, red when there is something to
// claim, green once a daily task is claimed.
const Color kWhiteRow{1, 1, 1, 1};
const Color kRedRow{1, 0, 0, 1};
const Color kGreenRow{0, 1, 0, 1};

// The task screen of a loaded player, opened on one of its tabs.
class TaskScreenTest : public HomeFixture {
 protected:
  TaskScreenTest() {
    // Marks in brackets are filled in when a row is drawn: "Finish [Count] trials" is shown as
    // "Finish 10 trials" when the target is 10.
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Finalizado", "Done"},
                                                                    {"FTask", "Task prize"},
                                                                    {"FLogro", "Achievement prize"},
                                                                    {"Nivel", "Level"},
                                                                    {"Logro0", "Finish [Count] trials"},
                                                                    {"Logro4", "Spend [Count] coins"},
                                                                    {"Temporada", "Season"},
                                                                    {"ConfirmReset", "New tasks?"},
                                                                    {"LimitOut", "Storage full"},
                                                                    {"Mail27", "Thanks for sharing"},
                                                                    {"Max", "Top"}}) {
      texts.Set(key, "English", text);
    }
  }

  // Starts a home and opens the screen on the given tab, with 1000 coins and no PCoins, so a
  // balance checked later shows what the claims paid. Keys that should shape the first drawing
  // must be written before this call.
  HomeUI& Open(UtcTime server_time, int tab) {
    HomeUI& home = StartHome();
    LoadPlayer(home, server_time);
    home.player.lvCoins = "1000";
    home.player.lvPCoins = "0";
    // An empty record is not the same as none: item prizes can be added to it, while without a
    // record they would be refused.
    home.caches.itemdata = ScriptData(nlohmann::ordered_json::object());
    // Has to be set before opentask(), which opens the tab named here.
    home.handover.tabtaskactive = tab;
    // Tall enough for every row of either list to be in sight.
    home.progression.taskScreen->tasks()->view().SetViewportSize(2000);
    home.progression.taskScreen->logros()->view().SetViewportSize(2000);
    home.opentask();
    Frame();  // the rows are built one frame after the refresh
    return home;
  }

  TasksScroll& Tasks(HomeUI& home) { return *home.progression.taskScreen->tasks(); }
  LogrosScroll& Logros(HomeUI& home) { return *home.progression.taskScreen->logros(); }

  // The index is the row's place in the list, not the task's number: task 3 is at row 3 on day 10
  // but at row 1 on day 29. The cast relies on this list building its rows with this holder type.
  MyItemViewsHolderTasks& TaskRow(HomeUI& home, int index) {
    RowView* row = Tasks(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "no row shows index " << index;
    return static_cast<MyItemViewsHolderTasks&>(*row);
  }
  // Achievements are sorted, so the number behind a row has to be read from results[index]->index.
  MyItemViewsHolderLogros& LogroRow(HomeUI& home, int index) {
    RowView* row = Logros(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "no row shows index " << index;
    return static_cast<MyItemViewsHolderLogros&>(*row);
  }
  // Tells whether the object's own active flag is set; a null widget counts as hidden. This
  // overload hides the fixture's version that takes a name, which must therefore be called as
  // HomeFixture::Shown.
  static bool Shown(const Component* widget) { return widget != nullptr && widget->gameObject().activeSelf(); }

  // The saved state of daily task n: 1 when done, 2 when claimed. Number 0 is the chest.
  int D(int n) { return ReadKey(prefs, keys::DTask(n)); }
};

TEST_F(TaskScreenTest, DailyTabListsTheDaysTasksWithTheirStatesAndTheChestCount) {
  struct Case {
    const char* name;
    UtcTime server_time;
    int rows;
    std::string chest_count;
    // Tasks 4 and 5 follow task 3 directly, so this one row locates the done, the claimed and the
    // open task.
    int row_of_task3;
  };
  // 22:30 on the 28th of the server clock is already the 29th of the game's calendar.
  const Case cases[] = {{"day 10", Date(2026, 3, 10, 12), 11, "2/10", 3},
                        {"game day 29", Date(2026, 3, 28, 22, 30), 9, "2/8", 1}};
  // Done and claimed tasks both count towards the chest, so one of each gives "2/10", and "2/8" on
  // the day with two tasks fewer.
  WriteKey(prefs, keys::DTask(3), 1);
  WriteKey(prefs, keys::DTask(4), 2);
  HomeUI& home = Open(Date(2026, 3, 10, 12), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is moved under a running home, so the change of tab must work out the game's day
    // again and not keep the first list.
    home.STime = c.server_time;
    home.ChangeTaskTab(3);
    Frame();
    EXPECT_TRUE(home.FindObject("TaskContentPanel", true)->activeSelf());
    EXPECT_EQ(Tasks(home).view().itemCount(), c.rows);
    EXPECT_EQ(home.handover.TypeTask, kDailyTaskRow);

    MyItemViewsHolderTasks& chest = TaskRow(home, 0);
    EXPECT_EQ(chest.CountText->text, c.chest_count);
    // The chest cannot be claimed until its count is full.
    EXPECT_FALSE(Shown(chest.ClaimButton));
    EXPECT_TRUE(Shown(chest.Prize2Text));

    MyItemViewsHolderTasks& done = TaskRow(home, c.row_of_task3);
    EXPECT_TRUE(Shown(done.ClaimButton));
    EXPECT_EQ(done.BackgroundImage->color, kRedRow);
    // A daily task does not tell its prize beforehand: a single "?" stands for it and the second
    // prize text is hidden.
    EXPECT_EQ(done.Prize1Text->text, "?");
    EXPECT_FALSE(Shown(done.Prize2Text));

    MyItemViewsHolderTasks& claimed = TaskRow(home, c.row_of_task3 + 1);
    EXPECT_FALSE(Shown(claimed.ClaimButton));
    EXPECT_EQ(claimed.BackgroundImage->color, kGreenRow);
    EXPECT_EQ(claimed.SubTitleText->text, "Done");

    MyItemViewsHolderTasks& open = TaskRow(home, c.row_of_task3 + 2);
    EXPECT_FALSE(Shown(open.ClaimButton));
    EXPECT_EQ(open.BackgroundImage->color, kWhiteRow);
  }
}

TEST_F(TaskScreenTest, ClaimingADailyRowPaysOnThePrizeGridAndTheChestOpensWithTheLastTask) {
  // Tasks 1 to 10 start as claimed, and task 9 is then set back to done. No task is left open, so
  // the chest may open before task 9 has been claimed.
  for (int n = 1; n <= 10; ++n) WriteKey(prefs, keys::DTask(n), 2);
  WriteKey(prefs, keys::DTask(9), 1);
  HomeUI& home = Open(Date(2026, 3, 10, 12), 3);
  home.CheckNotiTask();  // every task is done or claimed: the chest opens
  EXPECT_EQ(D(0), 1);
  // The chest's new state reaches its row through this redraw and the frame after it.
  home.ChangeTask(3);
  Frame();
  EXPECT_TRUE(Shown(TaskRow(home, 0).ClaimButton));

  TaskRow(home, 9).ClaimButton->Click();
  EXPECT_EQ(D(9), 2);
  const LevelUpWidgets& panel = home.progression.levelUp;
  EXPECT_TRUE(panel.LvlPanel->activeSelf());
  EXPECT_TRUE(panel.BigPrizePanel->activeSelf());
  EXPECT_FALSE(panel.PrizePanel->activeSelf());
  EXPECT_EQ(panel.LvUpText->text, "Task prize");
  // The click has saved the claim already, but row 9 shows it after the next frame.
  Frame();
  EXPECT_FALSE(Shown(TaskRow(home, 9).ClaimButton));

  TaskRow(home, 0).ClaimButton->Click();
  EXPECT_EQ(D(0), 2);
  // Nothing is left to claim: the claim-all button goes.
  EXPECT_FALSE(home.progression.canshowclaimtask);
  // Without the second argument true, FindObject returns null for a hidden object, so null here
  // means that the button is not shown.
  EXPECT_EQ(home.FindObject("ClaimAllTask"), nullptr);
}

TEST_F(TaskScreenTest, ClaimAllClaimsEveryDoneTaskAndDoesNothingWhenNoneIsDone) {
  HomeUI& home = Open(Date(2026, 3, 10, 12), 3);
  home.CheckNotiTask();
  EXPECT_EQ(home.FindObject("ClaimAllTask"), nullptr);
  // Called directly because the button is hidden. With nothing to claim, it must not open an empty
  // prize panel.
  Tasks(home).ClaimAllTask();
  EXPECT_FALSE(home.progression.levelUp.LvlPanel->activeSelf());

  for (int n : {3, 5, 8}) WriteKey(prefs, keys::DTask(n), 1);
  home.CheckNotiTask();
  home.ChangeTask(3);
  ASSERT_NE(home.FindObject("ClaimAllTask"), nullptr);
  home.FindObject("ClaimAllTask")->GetComponent<Button>()->Click();
  for (int n : {3, 5, 8}) EXPECT_EQ(D(n), 2) << n;
  EXPECT_FALSE(Tasks(home).itemsL.empty());
  std::set<std::string> types;
  // Prizes of the three tasks are merged by code. The insert reports false for a code seen before,
  // so two separate coin entries would fail here.
  for (const PrizePair& prize : Tasks(home).itemsL) EXPECT_TRUE(types.insert(prize.code).second) << prize.code;
  EXPECT_TRUE(home.progression.levelUp.BigPrizePanel->activeSelf());
}

TEST_F(TaskScreenTest, OtherTasksTabDrawsThreeKindsAndTheResetWaitsForTheBackend) {
  HomeUI& home = Open(Date(2026, 3, 10, 12), 1);
  EXPECT_EQ(home.handover.TypeTask, kOtherTaskRow);
  EXPECT_EQ(Tasks(home).view().itemCount(), 3);
  std::set<std::int64_t> kinds;
  // Collecting the kinds in a set checks two rules at once: three entries mean that no kind
  // repeats, and the absence of 0 means that no slot was left without a task.
  for (int s = 0; s < 3; ++s) kinds.insert(ReadKey(prefs, keys::Task(s)));
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds.count(0), 0u);
  ASSERT_NE(home.FindObject("ResetAllTask"), nullptr);

  // A slot at its target shows its claim button on red.
  const std::int64_t kind = ReadKey(prefs, keys::Task(1));
  // The kind was drawn at random, so its target is looked up and not written as a number.
  WriteKey(prefs, keys::CTask(1), TaskTarget(kind));
  home.ChangeTask(1);
  Frame();
  EXPECT_TRUE(Shown(TaskRow(home, 1).ClaimButton));
  EXPECT_EQ(TaskRow(home, 1).BackgroundImage->color, kRedRow);
  EXPECT_FALSE(Shown(TaskRow(home, 0).ClaimButton));
  TaskRow(home, 1).ClaimButton->Click();
  EXPECT_EQ(ReadKey(prefs, keys::FinTask), 1);
  // These tasks pay on the small PrizePanel, whereas daily claims use BigPrizePanel.
  EXPECT_TRUE(home.progression.levelUp.PrizePanel->activeSelf());
  EXPECT_EQ(home.progression.levelUp.LvUpText->text, "Task prize");
  Frame();
  EXPECT_NE(ReadKey(prefs, keys::Task(1)), 0) << "the claimed slot is drawn again";

  // This click asks for confirmation and sets cusew to 2; the reset itself starts with the OK
  // button.
  home.FindObject("ResetAllTask")->GetComponent<Button>()->Click();
  EXPECT_EQ(home.handover.cusew, 2);
  EXPECT_EQ(TextOf("ConfirmItemUseText"), "New tasks?");
  ASSERT_NE(home.FindObject("OkUseButton"), nullptr);
  home.FindObject("OkUseButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(HomeFixture::Shown("ConfirmUse"));
  EXPECT_EQ(home.daily.TaskReset, 1);
  // A used reset, TaskReset 1, takes the button away at once. The new tasks arrive with the
  // backend's reply in the frame below.
  EXPECT_EQ(home.FindObject("ResetAllTask"), nullptr);
  Frame();
  // Emptied first, or the kinds seen before the reset would be counted along with the new ones.
  kinds.clear();
  for (int s = 0; s < 3; ++s) {
    kinds.insert(ReadKey(prefs, keys::Task(s)));
    EXPECT_EQ(ReadKey(prefs, keys::CTask(s)), 0);
  }
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds.count(0), 0u);

  // The next day's reload brings TaskReset 0 back, and with it the button.
  home.daily.TaskReset = 0;
  home.ChangeTaskTab(1);
  EXPECT_NE(home.FindObject("ResetAllTask"), nullptr);
}

TEST_F(TaskScreenTest, OtherTaskPrizesAreAmountsInThePlayersMarks) {
  HomeUI& home = Open(Date(2026, 3, 10, 12), 1);
  // Fixed kinds replace the random ones, so the prizes are known: kind 1 shows 25000, kind 2 shows
  // 10000 and 2, kind 12 shows 5.
  for (const auto& [slot, kind] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 12}})
    WriteKey(prefs, keys::Task(slot), kind);
  home.handover.Culture = "es-ES";
  home.ChangeTask(1);
  Frame();
  EXPECT_EQ(TaskRow(home, 0).Prize1Text->text, "25.000");
  EXPECT_EQ(TaskRow(home, 1).Prize1Text->text, "10.000");
  EXPECT_EQ(TaskRow(home, 1).Prize2Text->text, "2");
  EXPECT_EQ(TaskRow(home, 2).Prize1Text->text, "5");
}

// The timed-trial task draws among the trials the player may race: those of prestige 1, and
// the others only once the unlocked trials are known and name them.
TEST_F(TaskScreenTest, TheTimedTrialTaskDrawsAnOpenTrialAndShowsItsTargetTime) {
  texts.Set("Task11", "English", "Finish [Trial] in time");
  texts.Set("STask11", "English", "Target [Time]");
  texts.Set("Trial5", "English", "Harbour sprint");
  HomeUI& home = Open(Date(2026, 3, 10, 12), 1);
  // Every trial gets the same middle time and factor, so one pair of bounds fits whichever trial
  // is drawn.
  auto trial = [](int id, float prestige, std::string unlock) {
    auto t = std::make_shared<TrialManager>();
    t->idTrial = id;
    t->prestige = prestige;
    t->Unlock = std::move(unlock);
    t->mediatime = 3000;
    t->factor = 10;
    return t;
  };
  // Trial 5 is open although its prestige is 1.5, so the fraction does not count. Trials 6 and 7
  // have prestige 2 and start closed.
  home.catalogues.TrialAData = {trial(5, 1.5f, ""), trial(6, 2, ""), trial(7, 2, "1")};
  home.catalogues.trialCounter = 3;

  // Draws again and again, gathering the trials the slots of kind 11 were set.
  auto draw_many = [&] {
    std::set<std::int64_t> drawn;
    // Kinds and trials are random, so one draw proves little. Over 100 rounds each open trial is
    // expected to turn up, and a closed one would show in the set.
    for (int attempt = 0; attempt < 100; ++attempt) {
      for (int s = 0; s < 3; ++s) {
        if (ReadKey(prefs, keys::Task(s)) != 11) continue;
        drawn.insert(ReadKey(prefs, keys::ITTask(s)));
        const double target = ReadKey(prefs, keys::TTask(s));
        // The target is the middle time minus the factor times a power of a number from 300 to
        // 420. With 3000 and 10 that lies between about 2926.6 and 2934.3; the 0.01 allows for
        // rounding.
        EXPECT_GT(target, 3000 - 10 * std::pow(420.0, 0.33) - 0.01);
        EXPECT_LT(target, 3000 - 10 * std::pow(300.0, 0.33) + 0.01);
        // Trial 5 is the one trial given a name text above, so the row's wording is compared for
        // it alone.
        if (ReadKey(prefs, keys::ITTask(s)) == 5) {
          EXPECT_EQ(TaskRow(home, s).TitleText->text, "Finish Harbour sprint in time");
          EXPECT_EQ(TaskRow(home, s).SubTitleText->text, "Target " + home.SecondToHMS(target));
        }
      }
      // Called directly, which skips the confirmation and the limit of one reset. The frame after
      // it rebuilds the rows, so the next round compares texts with the matching slots.
      home.ResetTask();
      Frame();
    }
    return drawn;
  };
  EXPECT_EQ(draw_many(), (std::set<std::int64_t>{5})) << "only the trial of prestige 1 is open";
  // With this record loaded, trial 6 opens through its entry and trial 7 through its own Unlock of
  // "1", which had no effect while the record was missing.
  home.caches.TrialUnlock = ScriptData(nlohmann::ordered_json{{"Unlock6", "1"}});
  EXPECT_EQ(draw_many(), (std::set<std::int64_t>{5, 6, 7}));
}

TEST_F(TaskScreenTest, TabsMarkTheChosenOneAndAnUnknownTabOnlyResetsThem) {
  HomeUI& home = Open(Date(2026, 3, 10, 12), 2);
  std::vector<Image*> tabs;
  for (const char* name : {"TaskTab1Img", "TaskTab2Img", "TaskTab3Img"}) {
    tabs.push_back(home.FindObject(name, true)->GetComponent<Image>());
  }
  // The chosen tab is marked twice, by its sprite and by standing 3 units higher than the others.
  EXPECT_EQ(tabs[1]->sprite, "Kesu/Tabs/Fondo-TabActiva");
  EXPECT_EQ(tabs[1]->gameObject().localPosition.y, 3);
  EXPECT_EQ(tabs[0]->sprite, "Kesu/Tabs/Fondo-TabInactiva");
  EXPECT_NE(home.FindObject("LogrosPanel"), nullptr);
  EXPECT_FALSE(home.FindObject("TaskContentPanel", true)->activeSelf());

  // No tab has the number 7: all marks are cleared, but the number is not stored and tab 2 stays
  // the remembered one.
  home.ChangeTaskTab(7);
  for (Image* tab : tabs) {
    EXPECT_EQ(tab->sprite, "Kesu/Tabs/Fondo-TabInactiva");
    EXPECT_EQ(tab->gameObject().localPosition.y, 0);
  }
  EXPECT_EQ(home.handover.tabtaskactive, 2);
  home.closetask();
  EXPECT_FALSE(home.FindObject("MainTaskPanel", true)->activeSelf());
}

TEST_F(TaskScreenTest, AchievementsListClaimableFirstAndAClaimedRowStaysWhileStillClaimable) {
  WriteKey(prefs, keys::EndLogros(0), std::int64_t{150});  // past the targets of levels 0 and 1
  // A long counter above the 32-bit range, against the top target of achievement 4.
  WriteKey(prefs, keys::lvlLogro(4), 11);
  // Level 11 has the target 2,000,000,000, so this counter makes the achievement claimable if it
  // is read in full 64 bits.
  WriteKey(prefs, keys::EndLogros(4), std::int64_t{2'500'000'000});
  // Level 12 is the top, which makes achievement 2 complete.
  WriteKey(prefs, keys::lvlLogro(2), 12);
  HomeUI& home = Open(Date(2026, 3, 10, 12), 2);
  LogrosScroll& list = Logros(home);
  ASSERT_EQ(list.totalitems, 18);
  // Achievements that can be claimed come first, in the order of their numbers: 0, then 4.
  EXPECT_EQ(list.results[0]->index, 0);
  EXPECT_EQ(list.results[1]->index, 4);
  EXPECT_EQ(list.results[2]->index, kVideoAchievement);

  MyItemViewsHolderLogros& first = LogroRow(home, 0);
  EXPECT_EQ(first.TitleText->text, "Finish 10 trials");
  // The counter is shown as it is, even beyond the target.
  EXPECT_EQ(first.CountText->text, "150 / 10");
  EXPECT_EQ(first.LevelText->text, "Level: 0/12");
  EXPECT_EQ(first.BackgroundImage->color, kRedRow);
  EXPECT_EQ(LogroRow(home, 1).CountText->text, "2,500,000,000 / 2,000,000,000");

  // One claim raises the level by one and pays one level, although 150 also reaches the next
  // target, 100. The row therefore stays first and can be claimed again.
  first.ClaimButton->Click();
  EXPECT_EQ(ReadKey(prefs, keys::lvlLogro(0)), 1);
  EXPECT_EQ(ReadKey(prefs, keys::FinLogro), 1);
  EXPECT_EQ(home.progression.levelUp.LvUpText->text, "Achievement prize");
  EXPECT_TRUE(home.progression.levelUp.PrizePanel->activeSelf());
  Frame();
  EXPECT_EQ(list.results[0]->index, 0) << "still claimable at level 1 (target 100)";
  EXPECT_EQ(LogroRow(home, 0).CountText->text, "150 / 100");

  // The complete achievement 2 comes after achievement 17, with no prizes and no claim.
  for (int row = 3; row < 8; ++row) {
    // The row is found by its achievement number within rows 3 to 7, so the checks do not depend
    // on its exact place.
    if (list.results[static_cast<std::size_t>(row)]->index != 2) continue;
    MyItemViewsHolderLogros& complete = LogroRow(home, row);
    // A complete achievement shows the text Max where its counter would be.
    EXPECT_EQ(complete.CountText->text, "Top");
    EXPECT_EQ(complete.LevelText->text, "Level: 12/12");
    EXPECT_FALSE(Shown(complete.ClaimButton));
    EXPECT_FALSE(Shown(complete.Prize1Image));
  }
}

TEST_F(TaskScreenTest, SeasonAchievementsShowTheirQuarterPay) {
  // Puts achievement 11 at level 6 while 10 stays at level 0, so the pay is seen at two different
  // levels.
  WriteKey(prefs, keys::lvlLogro(11), 6);
  HomeUI& home = Open(Date(2026, 3, 10, 12), 2);
  LogrosScroll& list = Logros(home);
  // Looks through rows 10 to 13 by achievement number, because a row's place follows from the
  // sorting.
  for (int row = 10; row < 14; ++row) {
    const int i = list.results[static_cast<std::size_t>(row)]->index;
    if (i != 10 && i != 11) continue;
    MyItemViewsHolderLogros& view = LogroRow(home, row);
    SCOPED_TRACE(i);
    // For achievement 10 at level 0, 6,250 is a quarter of the 25,000 coins that achievement 0
    // pays at that level. A quarter of its 10 gems would be 2.5, and the row shows the whole
    // number 2.
    EXPECT_EQ(view.Prize1Text->text, i == 10 ? "6,250" : "500,000");
    EXPECT_EQ(view.Prize2Text->text, i == 10 ? "2" : "38");
  }
}

TEST_F(TaskScreenTest, ACompleteSlotAndAnAchievementLevelPayTheirPrizesOnTheSmallLayout) {
  // All three slots have a kind before the screen opens, so none is drawn at random, and the count
  // of 40 makes slot 0 claimable.
  WriteKey(prefs, keys::Task(0), std::int64_t{1});
  WriteKey(prefs, keys::CTask(0), std::int64_t{40});
  WriteKey(prefs, keys::Task(1), std::int64_t{2});
  WriteKey(prefs, keys::Task(2), std::int64_t{3});
  WriteKey(prefs, keys::EndLogros(0), std::int64_t{10});
  HomeUI& home = Open(Date(2026, 3, 10, 12), 1);
  const LevelUpWidgets& panel = home.progression.levelUp;

  TaskRow(home, 0).ClaimButton->Click();  // kind 1: 25,000 coins and 5 gems
  EXPECT_EQ(home.player.lvCoins, "26000");
  EXPECT_EQ(home.player.lvPCoins, "5");
  // The coins are shown in the second place of the panel and the gems in the first.
  EXPECT_EQ(panel.LvItem2Text->text, "x25,000");
  EXPECT_EQ(panel.LvItem2Img->sprite, "Kesu/Money");
  EXPECT_EQ(panel.LvItem1Text->text, "x5");
  EXPECT_FALSE(panel.LvGemText->gameObject().activeSelf());
  EXPECT_FALSE(panel.BigPrizePanel->activeSelf());

  // The second claim adds to the first: 26000 plus 25,000 coins, and 5 plus 10 gems.
  home.ChangeTaskTab(2);
  Frame();
  LogroRow(home, 0).ClaimButton->Click();  // achievement 0, level 0: 25,000 coins and 10 gems
  EXPECT_EQ(home.player.lvCoins, "51000");
  EXPECT_EQ(home.player.lvPCoins, "15");
  // The panel shows what this claim paid, not the new total of 15.
  EXPECT_EQ(panel.LvItem1Text->text, "x10");
}

TEST_F(TaskScreenTest, AFullItemStorageRefusesDailyClaimsAndChangesNothing) {
  for (int n : {3, 4}) WriteKey(prefs, keys::DTask(n), 1);
  HomeUI& home = Open(Date(2026, 3, 10, 12), 3);
  // A single entry of 150 is enough to fill the storage. It is set after Open(), which puts an
  // empty record in its place.
  home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item1", "150"}});
  home.CheckNotiTask();
  home.ChangeTask(3);
  Frame();

  // Both ways to claim are tried. The refusal has to come before anything is marked or paid, so
  // the tasks keep state 1 and the coins stay at 1000.
  TaskRow(home, 3).ClaimButton->Click();
  Tasks(home).ClaimAllTask();
  EXPECT_EQ(D(3), 1);
  EXPECT_EQ(D(4), 1);
  EXPECT_EQ(home.player.lvCoins, "1000");
  EXPECT_FALSE(home.progression.levelUp.LvlPanel->activeSelf());
  EXPECT_EQ(TextOf("BackMsg"), "Storage full");
}

// Sharing again in the same run claims nothing more: the claim waits for the backend's next
// "0", which only a new share reward could bring.
TEST_F(TaskScreenTest, SharingTwiceInOneRunClaimsTheShareRewardOnce) {
  HomeUI& home = Open(Date(2026, 3, 10, 12), 3);
  // Opens the claim; the accepted one then sets the field to "1".
  home.player.CanClaim = std::string("0");
  backend.Reply(events::SaveClaim.key);
  home.ClaimShare();
  Frame();
  home.ClaimShare();
  Frame();
  // The second call finds the claim closed and sends nothing, so the backend has seen one request.
  EXPECT_EQ(backend.Count(events::SaveClaim.key), 1);
  // One payment of 50000 on top of 1000. A second one would make it 101000.
  EXPECT_EQ(home.player.lvCoins, "51000");
  EXPECT_EQ(home.player.CanClaim, std::optional<std::string>("1"));
}

}  // namespace
}  // namespace tri::test
