#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "support/home_fixture.h"
#include "training/pending_timer.h"

namespace tri::test {
namespace {

class TrainTimers : public HomeFixture {
 protected:
  // A loaded player with trainings of these durations, ids 10, 11, ... at positions 0, 1, ...
  // One scene serves every case of a test; each case starts from a fresh state.
  HomeUI& Ready(const std::vector<int>& seconds) {
    if (home_ == nullptr) home_ = &StartHome();
    HomeUI& home = *home_;
    LoadPlayer(home, TestStart());
    Scroll(home).OnForeground(home);  // ends the ticks of the case before
    home.training.activetrains = 0;
    home.training.NotiCTrain.fill(0);
    home.flags.isAds = home.flags.NoSync = false;
    home.caches.ActiveTime.reset();
    for (int id = 10; id < 20; ++id) {
      DeleteKey(prefs, keys::FTrain(id));
      DeleteKey(prefs, keys::TrainStart(id));
      DeleteKey(prefs, keys::NotTrain(id));
    }
    home.catalogues.TrainAData.clear();
    for (std::size_t i = 0; i < seconds.size(); ++i) {
      auto record = std::make_shared<TrainManager>();
      record->idTrain = 10 + static_cast<int>(i);
      record->apos = static_cast<int>(i);
      record->seconds = seconds[i];
      record->traintype = 2;
      record->CheckPen = true;
      home.catalogues.TrainAData.push_back(record);
    }
    home.catalogues.trainCounter = static_cast<int>(seconds.size());
    home.flags.loadfinish = true;
    home.player.lvNotications = "1";
    texts.Set("Train10", "English", "Long swim");
    texts.Set("TrainEndN", "English", "[Train] is over");
    return home;
  }
  static TrainScroll& Scroll(HomeUI& home) { return *home.training.trainScroll; }
  static TrainManager& Record(HomeUI& home, int index) { return *home.catalogues.TrainAData[index]; }
  // Each finish adds one completion of its training.
  long Finishes(int index) const { return ReadKey(prefs, keys::FTrain(10 + index)); }
  // A run that an earlier session started `ago` seconds before now.
  void StoredStart(HomeUI& home, int id, std::int64_t ago) {
    WriteKey(prefs, keys::TrainStart(id), home.Current() - ago);
  }

 private:
  HomeUI* home_ = nullptr;
};

TEST_F(TrainTimers, AStartCountsDownAtOnceAndFinishesOneSecondEarly) {
  HomeUI& home = Ready({3});
  Scroll(home).StartRun(home, 0);
  // The first pass runs inside the start.
  EXPECT_FLOAT_EQ(Record(home, 0).timeRemaining, 2);
  EXPECT_TRUE(Record(home, 0).isStart);
  EXPECT_EQ(ReadKey(prefs, keys::TrainStart(10)), home.Current());
  Frames(19);  // 1.9 s
  EXPECT_EQ(Finishes(0), 0);
  Frames(2);
  EXPECT_EQ(Finishes(0), 1);
  EXPECT_FALSE(Record(home, 0).isStart);
  EXPECT_EQ(ReadKey(prefs, keys::TrainStart(10)), 0);
  Frames(30);
  EXPECT_EQ(Finishes(0), 1);
  EXPECT_EQ(Scroll(home).runningTicks(), 0u);
}

TEST_F(TrainTimers, AResumeFinishesByTheTimeLeft) {
  struct Case {
    std::int64_t ago;  // of a 100-second run
    bool finishedAtOnce;
    bool ticking;
  };
  // Left 1: the tick's first pass finishes. Left 0 or below: no tick at all.
  const Case cases[] = {{99, true, false}, {100, true, false}, {500, true, false}, {90, false, true}};
  for (const Case& c : cases) {
    HomeUI& home = Ready({100});
    StoredStart(home, 10, c.ago);
    const long before = Finishes(0);
    Scroll(home).ComprobarPendientes(home, 0);
    EXPECT_EQ(Finishes(0) - before, c.finishedAtOnce ? 1 : 0) << c.ago;
    // A finished run no longer counts as running.
    EXPECT_EQ(home.training.activetrains, c.finishedAtOnce ? 0 : 1) << c.ago;
    Frames(11);  // past the tick's next pass, where a finished run's tick ends
    EXPECT_EQ(Scroll(home).runningTicks(), c.ticking ? 1u : 0u) << c.ago;
    EXPECT_EQ(Finishes(0) - before, c.finishedAtOnce ? 1 : 0) << c.ago;
  }
}

TEST_F(TrainTimers, ACancelledRunEndsItsTickWithoutAFinish) {
  HomeUI& home = Ready({50});
  Scroll(home).StartRun(home, 0);
  Record(home, 0).timeRemaining = 0;
  Frames(15);
  EXPECT_EQ(Finishes(0), 0);
  EXPECT_EQ(Scroll(home).runningTicks(), 0u);
}

TEST_F(TrainTimers, ARestartResumesFromTheStoredStartAndTheStaleNotificationGoes) {
  HomeUI& home = Ready({300, 300});
  StoredStart(home, 10, 100);
  // The server clock went back: the start lies 50 s ahead, the countdown just runs longer.
  StoredStart(home, 11, -50);
  const std::string left = services.notifications().Schedule(LocalNotification{});
  WriteKey(prefs, keys::NotTrain(10), left);
  home.caches.ActiveTime = ScriptData();
  for (auto& record : home.catalogues.TrainAData) record->CheckPen = false;
  Frame();
  EXPECT_FLOAT_EQ(Record(home, 0).timeRemaining, 199);  // 200 left, less the first pass
  EXPECT_FLOAT_EQ(Record(home, 1).timeRemaining, 349);
  EXPECT_TRUE(Record(home, 1).isStart);
  EXPECT_EQ(home.training.activetrains, 2);
  EXPECT_EQ(home.training.NotiCTrain[1], 2);
  EXPECT_FALSE(HasKey(prefs, keys::NotTrain(10)));
  EXPECT_EQ(services.notifications().Find(left), nullptr);
}

TEST_F(TrainTimers, EndNotifications) {
  {  // background: one per running run, by position, titled by the training's name
    HomeUI& home = Ready({300, 300});
    Scroll(home).StartRun(home, 0);
    engine.app().SetPaused(true);
    const ScheduledNotification* n = services.notifications().Find("Train0");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->notification.title, "Long swim");
    EXPECT_EQ(n->notification.body, "Long swim is over");
    EXPECT_EQ(n->notification.largeIcon, "Bike128.png");
    EXPECT_DOUBLE_EQ(n->notification.fireAfterSeconds, 299);
    EXPECT_EQ(ReadKey(prefs, keys::NotTrain(10)), "Train0");
    EXPECT_FALSE(HasKey(prefs, keys::NotTrain(11)));
    engine.app().SetPaused(false);
  }
  {  // an own advertisement: nothing
    services.notifications().CancelAll();
    HomeUI& home = Ready({300});
    Scroll(home).StartRun(home, 0);
    home.flags.isAds = true;
    engine.app().SetPaused(true);
    EXPECT_TRUE(services.notifications().scheduled().empty());
    engine.app().SetPaused(false);
  }
  {  // the quit and then the scene's end: one
    services.notifications().CancelAll();
    HomeUI& home = Ready({300});
    Scroll(home).StartRun(home, 0);
    home.OnApplicationQuit();
    Scroll(home).SendEndNotifications(home);
    EXPECT_EQ(services.notifications().scheduled().size(), 1u);
  }
  {  // notifications off: every one cancelled, "" kept
    HomeUI& home = Ready({300});
    Scroll(home).StartRun(home, 0);
    home.player.lvNotications = "0";
    home.OnApplicationQuit();
    EXPECT_TRUE(services.notifications().scheduled().empty());
    EXPECT_TRUE(HasKey(prefs, keys::NotTrain(10)));
    EXPECT_EQ(ReadKey(prefs, keys::NotTrain(10)), "");
  }
}

TEST_F(TrainTimers, ALevelsReplyDuringARunLeavesOneTick) {
  HomeUI& home = Ready({100});
  Scroll(home).StartRun(home, 0);
  Frames(50);  // 5 s
  // The levels reply clears the checks while the run goes on; the next frame resumes it.
  home.caches.ActiveTime = ScriptData();
  Record(home, 0).CheckPen = false;
  Frame();
  Frames(100);  // 10 s more
  EXPECT_EQ(Scroll(home).runningTicks(), 1u);
  EXPECT_NEAR(Record(home, 0).timeRemaining, 100 - 15.1 - 1, 1.01);
}

TEST_F(TrainTimers, NoRunFinishesWhileTheSceneSwitches) {
  HomeUI& home = Ready({100});
  StoredStart(home, 10, 200);
  home.flags.NoSync = true;
  Scroll(home).ComprobarPendientes(home, 0);
  EXPECT_EQ(Finishes(0), 0);
  EXPECT_EQ(ReadKey(prefs, keys::TrainStart(10)), home.Current() - 200);
}

TEST_F(TrainTimers, BackInTheForegroundTheTicksStopUnlessTheListReloadsItsRuns) {
  for (const bool dontload1 : {false, true}) {
    HomeUI& home = Ready({100});
    Scroll(home).StartRun(home, 0);
    home.training.activetrains = 1;
    engine.app().SetPaused(true);
    home.flags.dontload1 = dontload1;
    engine.app().SetPaused(false);
    EXPECT_FALSE(home.flags.dontload1);
    EXPECT_EQ(Scroll(home).runningTicks(), dontload1 ? 1u : 0u) << dontload1;
    // The counts are rebuilt by the resume, not added to.
    EXPECT_EQ(home.training.activetrains, 1) << dontload1;
    const float left = Record(home, 0).timeRemaining;
    Frames(20);
    EXPECT_FLOAT_EQ(Record(home, 0).timeRemaining, dontload1 ? left - 2 : left) << dontload1;
  }
}

TEST_F(TrainTimers, TheLogoutStopsTheListsTicks) {
  HomeUI& home = Ready({100});
  Scroll(home).StartRun(home, 0);
  ASSERT_EQ(Scroll(home).runningTicks(), 1u);
  home.StopListTimers();
  EXPECT_EQ(Scroll(home).runningTicks(), 0u);
  const float left = Record(home, 0).timeRemaining;
  Frames(20);
  EXPECT_FLOAT_EQ(Record(home, 0).timeRemaining, left);
}

TEST(TrainRowCountdown, HoursMinutesSecondsUntilTheEnd) {
  const UtcTime now = TestStart();
  PendingTimer timer;
  timer.TimeCalcFin = now + std::chrono::seconds(3725);
  EXPECT_EQ(RowCountdown(timer, now), "01:02:05");
  EXPECT_EQ(timer.TimeCalc, now);
  timer.TimeCalcFin = now;
  EXPECT_EQ(RowCountdown(timer, now), std::nullopt);
}

}  // namespace
}  // namespace tri::test
