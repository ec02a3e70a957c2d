/*
 * Checks how energy refills: interval by interval while frames run, in one step after time away,
 * and by direct grants, along with the notification about it. Loaded() puts the player, the
 * running timer and the interval's end time into a known state; a test then runs frames or calls
 * the home screen directly and reads the player's text fields.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

class Energy : public HomeFixture {
 protected:
  HomeUI& Loaded(const char* energy, const char* most) {
    // One scene serves every case of a test; each case starts from a fresh state.
    if (home_ == nullptr) home_ = &StartHome();
    HomeUI& home = *home_;
    LoadPlayer(home, TestStart());
    home.config.Bonus7 = false;
    // Set after LoadPlayer, so the loaded values do not decide a case. Time left, interval length
    // and end time must all describe the same 600 seconds.
    home.vitals.CurrentTimer = 0;
    home.vitals.SecToLeft = 600;
    home.player.lvEnergy = energy;
    home.player.lvMaxEnergy = most;
    home.player.lvTired = "100";
    home.vitals.trseconds = 600;
    home.vitals.TimeLifeFin = home.STime + 10min;
    return home;
  }
  // A whole interval in frames of a tenth of a second, as the frame loop runs them.
  void OneInterval() { Frames(6000); }

 private:
  HomeUI* home_ = nullptr;
};

TEST_F(Energy, AnIntervalAddsOnePointAndTheCountdownShowsTheTimeLeft) {
  HomeUI& home = Loaded("3", "10");
  Frames(100);  // ten seconds
  EXPECT_TRUE(Shown("TimeLifeText"));
  // 600 seconds less 10 leaves 590, shown as 09:50.
  EXPECT_EQ(TextOf("TimeLifeText"), "09:50");
  EXPECT_EQ(home.player.lvEnergy, "3");
  Frames(5900);
  EXPECT_EQ(home.player.lvEnergy, "4");
  EXPECT_EQ(TextOf("Life"), "4 / 10");
  EXPECT_EQ(home.vitals.SecToLeft, 600);
  EXPECT_EQ(home.player.lvTired, "86");  // 600 s of rest credited
}

TEST_F(Energy, AtTheMaximumTheCountdownHidesAndTicksStillCreditRest) {
  HomeUI& home = Loaded("12", "10");  // above the maximum after a grant: it stays
  OneInterval();
  EXPECT_FALSE(Shown("TimeLifeText"));
  EXPECT_EQ(home.player.lvEnergy, "12");
  EXPECT_EQ(home.player.lvTired, "86");  // 600 s of rest credited
}

TEST_F(Energy, ThePerkAddsTwoPointsOnlyWhenTwoFitUnderTheMaximum) {
  struct Case {
    const char* energy;
    const char* after;
  };
  // 7 + 2 = 9 and 8 + 2 = 10 fit under 10; 9 + 2 = 11 does not, so that interval adds a single
  // point.
  for (const Case c : {Case{"7", "9"}, Case{"8", "10"}, Case{"9", "10"}}) {
    HomeUI& home = Loaded(c.energy, "10");
    home.config.Bonus7 = true;
    OneInterval();
    EXPECT_EQ(home.player.lvEnergy, c.after) << "from " << c.energy;
  }
}

TEST_F(Energy, ALongFrameLeavesTheTickToTheCountdown) {
  HomeUI& home = Loaded("3", "10");
  home.vitals.TimeLifeFin = home.STime + 5s;
  Frame(7);  // past the end by two seconds: the counter never read 600, the countdown went negative
  EXPECT_EQ(home.player.lvEnergy, "3");
  // The next frame turns the overrun into the point and puts the timer back to zero, so the point
  // is late but not lost.
  Frame();
  EXPECT_EQ(home.player.lvEnergy, "4");
  EXPECT_EQ(home.vitals.CurrentTimer, 0.0f);
}

TEST_F(Energy, TheOfflineCatchUpCountsWholeIntervalsAndTheRestOfTheRunningOne) {
  struct Case {
    int away;
    int remain;
    bool perk;
    const char* energy;
    int interval;
  };
  // Whole 600-second intervals in the time away give the points, and the rest is taken from the
  // time that remained. 1300 with 200 left gives 2 points and 200 - 100 = 100. For 250 with 200
  // left the rest overshoots by 50, which adds a point and leaves 600 - 50 = 550. 601 with 1 left
  // lands on exactly 0, which is not yet an overshoot.
  const Case cases[] = {
      {5, 600, false, "3", 595},         {600, 600, false, "4", 600}, {601, 1, false, "4", 0},
      {1300, 200, false, "5", 100},      {250, 200, false, "4", 550}, {1300, 200, true, "7", 100},
      {5 * 3600, 600, false, "10", 600},  // hours away fill up to the maximum and no further
  };
  for (const Case& c : cases) {
    HomeUI& home = Loaded("3", "10");
    home.config.Bonus7 = c.perk;
    home.CalcNewLife(c.away, c.remain);
    EXPECT_EQ(home.player.lvEnergy, c.energy) << c.away << " / " << c.remain;
    EXPECT_EQ(home.vitals.SecToLeft, c.interval) << c.away << " / " << c.remain;
    EXPECT_EQ(home.vitals.TimeLifeFin, home.STime + std::chrono::seconds(c.interval));
  }
}

TEST_F(Energy, AnIntervalOfZeroAfterAReturnEndsAboutASecondLater) {
  HomeUI& home = Loaded("3", "10");
  home.CalcNewLife(601, 1);
  ASSERT_EQ(home.player.lvEnergy, "4");
  // At 0.5 seconds nothing has ended; at 1.2 seconds the point has come.
  Frames(5);
  EXPECT_EQ(home.player.lvEnergy, "4");
  Frames(7);
  EXPECT_EQ(home.player.lvEnergy, "5");
}

TEST_F(Energy, MaxLifeFillsButNeverLowers) {
  HomeUI& home = Loaded("3", "10");
  home.MaxLife();
  EXPECT_EQ(home.player.lvEnergy, "10");
  home.player.lvEnergy = "14";
  home.MaxLife();
  EXPECT_EQ(home.player.lvEnergy, "14");
}

TEST_F(Energy, AGrantToTheLargestCountSaturates) {
  // The count starts one below the largest signed 64-bit value, so a plain addition of 5 would
  // overflow.
  HomeUI& home = Loaded("9223372036854775806", "9223372036854775807");
  home.GainLife(5);
  EXPECT_EQ(home.player.lvEnergy, "9223372036854775807");
}

TEST_F(Energy, TheNotificationFiresAfterTheDelayWithItsOwnTexts) {
  texts.Set("EnergiaC", "English", "Energy full!");
  texts.Set("EnergiaM", "English", "Ready to train.");
  HomeUI& home = Loaded("3", "10");
  // The passed texts are dropped: title and body come from the text table, the body with the title
  // in front.
  home.NotiVidas(1320, "ignored", "ignored");
  const std::string id = prefs.GetString("TimeNotiID");
  const ScheduledNotification* scheduled = services.notifications().Find(id);
  ASSERT_NE(scheduled, nullptr);
  EXPECT_EQ(scheduled->notification.title, "Energy full!");
  EXPECT_EQ(scheduled->notification.body, "Energy full! Ready to train.");
  EXPECT_EQ(scheduled->notification.largeIcon, "Rayo128.png");
  EXPECT_EQ(scheduled->dueAt, clock.Now() + 1320s);
  PrefsStore on_disk(data / "prefs.db");  // stored at once
  EXPECT_EQ(on_disk.GetString("TimeNotiID"), id);
}

TEST_F(Energy, WithNotificationsOffEveryScheduledOneIsCancelledAndNoIdKept) {
  HomeUI& home = Loaded("3", "10");
  // A notification unrelated to energy is scheduled first, to show that the call clears the whole
  // list.
  services.notifications().Schedule(LocalNotification{"Train1", "t", "b", "", "", "", "", "", 60});
  home.player.lvNotications = "0";
  home.NotiVidas(600);
  EXPECT_TRUE(services.notifications().scheduled().empty());
  EXPECT_FALSE(prefs.HasKey("TimeNotiID"));
}

}  // namespace
}  // namespace tri::test
