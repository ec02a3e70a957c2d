/*
 * Checks what the home screen does when the application goes to the background, comes back or
 * quits: it turns rest into less tiredness, schedules the energy notification, stores the running
 * interval and the exit time, saves to the backend and reloads on return. Most tests load a
 * player, set timers and flags by hand, then drive the engine's pause and quit or call the
 * handlers directly. Results are read from the player record, the preferences, the notification
 * service and the backend's request counts. Those counts add up within a test, so the order of
 * pauses, returns and quits matters.
 */
#include "core/pause_quit.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

TEST(EnergyNotification, ThePauseFiresWhenTheLastMissingPointArrivesAndTheQuitAnIntervalLater) {
  struct Case {
    int missing;
    int remaining;
    int pause_delay;
    int quit_delay;
  };
  // The quit delay is missing * 600 + remaining: 3 * 600 + 120 = 1920. The pause delay is one
  // interval shorter while an interval is running, 2 * 600 + 120 = 1320, but equals the quit delay
  // once remaining is zero or below: 2 * 600 - 5 = 1195 for both. Results are held between 0 and
  // the largest int, so 600 - 900 gives 0 and the huge count does not wrap.
  const Case cases[] = {
      {3, 120, 1320, 1920},  // the pause counts the running interval as the first of the three
      {1, 1, 1, 601},
      {1, 600, 600, 1200},
      {2, 600, 1200, 1800},
      {1, 0, 600, 600},  // an interval that has just ended counts in full for both
      {2, -5, 1195, 1195},
      {1, -900, 0, 0},  // never in the past
      {2147483647, 600, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnergyNotificationDelay(c.missing, c.remaining), c.pause_delay) << c.missing << " / " << c.remaining;
    EXPECT_EQ(QuitEnergyNotificationDelay(c.missing, c.remaining), c.quit_delay) << c.missing << " / " << c.remaining;
  }
}

class PauseAndQuit : public HomeFixture {
 protected:
  // For tests that need a loaded player. Those about the time before the load call StartHome
  // instead, because the handlers behave differently until then.
  HomeUI& Loaded() {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 8));
    return home;
  }
  int Count(std::string_view fragment) const {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }
};

TEST_F(PauseAndQuit, TheQuitSchedulesTheEnergyNotification600SecondsAfterThePause) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    ScopedLogCapture case_log;
    // A new screen for each pass keeps the first handler's changes to timers and flags out of the
    // second, while the preferences and the notification service are shared by both passes.
    HomeUI home(Context(backend));
    // A completed player load leaves this flag true; setting it by hand stands in for that load.
    home.flags.isStart = true;
    home.player.lvEnergy = "7";
    home.player.lvMaxEnergy = "10";
    home.vitals.TimeDeltaLife = 120s;
    if (quit) {
      home.OnApplicationQuit();
    } else {
      home.OnApplicationPause(true);
    }
    // Looking the notification up by the stored identifier proves that the preference and the
    // service agree, which a later cancellation depends on.
    const ScheduledNotification* scheduled = services.notifications().Find(prefs.GetString("TimeNotiID"));
    ASSERT_NE(scheduled, nullptr);
    EXPECT_EQ(scheduled->notification.fireAfterSeconds, quit ? 1920 : 1320);
    EXPECT_EQ(prefs.GetInt("RemainSeconds", -1), 120);
  }
}

TEST_F(PauseAndQuit, FullEnergyNeitherSchedulesNorCancelsTheNotification) {
  HomeUI& home = Loaded();
  // Exactly full and above the maximum: the second makes the number of missing points negative,
  // which must count as nothing missing.
  for (const char* energy : {"10", "12"}) {
    SCOPED_TRACE(energy);
    home.player.lvEnergy = energy;
    LocalNotification earlier;
    earlier.id = "EnergiaC";
    earlier.fireAfterSeconds = 300;
    services.notifications().Schedule(earlier);
    prefs.SetString("TimeNotiID", "EnergiaC");

    engine.app().SetPaused(true);
    engine.app().SetPaused(false);
    home.OnApplicationQuit();
    EXPECT_FALSE(log.Contains("NotiVidas"));
    EXPECT_EQ(prefs.GetString("TimeNotiID"), "EnergiaC");
    EXPECT_NE(services.notifications().Find("EnergiaC"), nullptr);
  }
}

TEST_F(PauseAndQuit, TheEarlierEnergyNotificationIsCancelledBeforeANewOne) {
  HomeUI& home = Loaded();
  home.player.lvEnergy = "9";
  // It carries the identifier the new notification will get, so finding that identifier would not
  // prove a replacement. The count of one and the changed delay do.
  LocalNotification earlier;
  earlier.id = "EnergiaC";
  services.notifications().Schedule(earlier);
  prefs.SetString("TimeNotiID", "EnergiaC");
  engine.app().SetPaused(true);
  // The new one takes the identifier of the cancelled one, with the delay of one interval.
  ASSERT_EQ(services.notifications().scheduled().size(), 1u);
  EXPECT_EQ(services.notifications().scheduled()[0].notification.fireAfterSeconds, 600);
  EXPECT_EQ(prefs.GetString("TimeNotiID"), "EnergiaC");
}

TEST_F(PauseAndQuit, GoingToTheBackgroundCreditsRestSavesAndKeepsTheInterval) {
  HomeUI& home = Loaded();
  home.vitals.CurrentTimerRed = 250.7f;
  home.player.lvTired = "1000";
  // 2 * 60 + 5 = 125 is the value expected in RemainSeconds below; the hour is dropped.
  home.vitals.TimeDeltaLife = 1h + 2min + 5s;             // only minutes and seconds are kept
  home.vitals.TimeLifeFin = home.STime + 1h + 2min + 5s;  // what the frame's countdown reads
  home.caches.ActiveTime = ScriptData(nlohmann::ordered_json{{"TrainStart1", 5}});
  Frame(0.5);
  // Read after the frame, which may move the server time, and before the pause, so it is the time
  // the exit must be stamped with.
  const std::int64_t now = home.Current();

  engine.app().SetPaused(true);
  EXPECT_EQ(home.player.lvTired, "995");  // 250 s of rest: (250 + 100) / 60 points
  EXPECT_EQ(home.vitals.CurrentTimerRed, 0.0f);
  EXPECT_EQ(backend.Count(events::SaveExits.key), 1);
  EXPECT_EQ(prefs.GetInt("RemainSeconds", -1), 125);
  EXPECT_FALSE(home.caches.ActiveTime.has_value());
  EXPECT_TRUE(home.flags.AMin);

  // The exit time is on the device as soon as the pause is done.
  PrefsStore on_disk(data / "prefs.db");
  // Read through a second store opened on the same file, so a value held just in the running
  // store's memory would not pass.
  EXPECT_EQ(on_disk.GetLong("OnExit"), now);
}

TEST_F(PauseAndQuit, TheRestBonusOfImprovement21IsAddedToTheCredit) {
  HomeUI& home = Loaded();
  nlohmann::ordered_json improves = nlohmann::ordered_json::array();
  // Positions start at zero, so index 20 is improvement 21. The entries around it have level 0,
  // which shows that the bonus comes from this one.
  for (int i = 0; i < 23; ++i) improves.push_back({{"Level", i == 20 ? 2 : 0}});
  home.caches.ImproveUnlock = ScriptData(nlohmann::ordered_json{{"Improves", improves}});
  home.vitals.CurrentTimerRed = 600.2f;
  home.player.lvTired = "1000";
  engine.app().SetPaused(true);
  // Level 2 adds 20 percent: 600 + 120 = 720. The credit then adds two fifths and divides by 60,
  // (720 + 288) / 60 = 16.8, cut to 16. Without the bonus it would be 14 points and leave 986.
  EXPECT_EQ(home.player.lvTired, "984");  // 720 s of rest, not 600
}

TEST_F(PauseAndQuit, TheRestBonusReadsImprovement21ByPosition) {
  HomeUI home(Context(backend));
  // Replaces the whole cached reply, so each check sees just the list it was given.
  auto with_improves = [&](nlohmann::ordered_json improves) {
    home.caches.ImproveUnlock = ScriptData(nlohmann::ordered_json{{"Improves", std::move(improves)}});
  };
  EXPECT_EQ(home.RestWithImprovementBonus(600), 600);  // no improvement levels yet

  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (int i = 0; i < 21; ++i) levels.push_back({{"Level", 5}});
  with_improves(levels);
  // Each level is worth a tenth of the rest: level 5 turns 600 into 600 + 300.
  EXPECT_EQ(home.RestWithImprovementBonus(600), 900);
  EXPECT_EQ(home.RestWithImprovementBonus(7), 10);  // 3.5 cut to 3

  // Index 20 no longer exists, and the lookup must give no bonus rather than read past the end or
  // take the last entry.
  levels.erase(levels.begin());  // only 20 entries: improvement 21 is missing
  with_improves(levels);
  EXPECT_EQ(home.RestWithImprovementBonus(600), 600);

  // Brings the list back to 21 entries with a negative level in the last, which must not shorten
  // the rest.
  levels.push_back({{"Level", -1}});
  with_improves(levels);
  EXPECT_EQ(home.RestWithImprovementBonus(600), 600);

  levels[20] = {{"Level", "3"}};  // a level that is not a number
  with_improves(levels);
  EXPECT_EQ(home.RestWithImprovementBonus(600), 600);

  levels[5] = "not an entry";  // a damaged earlier entry does not move improvement 21
  levels[20] = {{"Level", 1}};
  with_improves(levels);
  EXPECT_EQ(home.RestWithImprovementBonus(600), 660);

  // A tenth of 600 times this level is far beyond an int, so the result stops at the largest int
  // instead of wrapping to a negative rest.
  levels[20] = {{"Level", 2000000000}};
  with_improves(levels);
  EXPECT_EQ(home.RestWithImprovementBonus(600), 2147483647);
}

TEST_F(PauseAndQuit, AnAdvertisementPauseIsNeitherRestNorAnExit) {
  HomeUI& home = Loaded();
  home.flags.AdinCurse = true;
  // Would be worth (90 + 36) / 60 = 2 points. The timer keeps its value as well, so the seconds
  // are not lost to a later pause.
  home.vitals.CurrentTimerRed = 90;
  home.player.lvTired = "1000";
  engine.app().SetPaused(true);
  EXPECT_EQ(home.player.lvTired, "1000");
  EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
  EXPECT_EQ(home.vitals.CurrentTimerRed, 90.0f);
}

// The flag stops the backend save and the exit time, but not the work that stays on the device.
// Two missing points with 200 s running give 200 + 600 = 800. A quit under the same flag does none
// of this.
TEST_F(PauseAndQuit, AfterAFatalMessageAPauseStillCreditsAndSchedulesButDoesNotSave) {
  HomeUI& home = Loaded();
  home.flags.dontsave = true;
  home.player.lvEnergy = "8";
  home.vitals.CurrentTimerRed = 300;
  home.player.lvTired = "1000";
  home.vitals.TimeDeltaLife = 200s;
  engine.app().SetPaused(true);
  EXPECT_EQ(home.player.lvTired, "993");
  const ScheduledNotification* scheduled = services.notifications().Find(prefs.GetString("TimeNotiID"));
  ASSERT_NE(scheduled, nullptr);
  EXPECT_EQ(scheduled->notification.fireAfterSeconds, 800);
  EXPECT_EQ(prefs.GetInt("RemainSeconds", -1), 200);
  EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
  EXPECT_FALSE(prefs.HasKey("OnExit"));
}

TEST_F(PauseAndQuit, NothingHappensInTheBackgroundBeforeThePlayerIsLoaded) {
  // Not loaded on purpose: the pause must not store an interval, and the return must not ask for a
  // reload of a player that was not there.
  HomeUI& home = StartHome();
  engine.app().SetPaused(true);
  engine.app().SetPaused(false);
  EXPECT_FALSE(home.flags.AMin);
  EXPECT_FALSE(prefs.HasKey("RemainSeconds"));
  EXPECT_EQ(backend.Count(events::LoadExits.key), 0);
}

TEST_F(PauseAndQuit, AReturnReloadsTheStateUnlessItComesFromAnAdvertisement) {
  struct Case {
    const char* name;
    bool is_ads;
    bool dontload;
    double away_seconds;
    double clock_gain;
    bool reloads;
  };
  // The reload depends on dontload alone. The server clock moves forward by the time away just
  // when isAds and dontload are both set and the absence is short: 179 s is added, 200 s is not.
  const Case cases[] = {
      {"ordinary return", false, false, 500, 0, true},
      {"advertisement, 100 s away", true, true, 100, 100, false},
      {"advertisement, 179 s away", true, true, 179, 179, false},
      {"advertisement, 200 s away", true, true, 200, 0, false},
      {"advertisement without the clock mark", false, true, 100, 0, false},
      {"advertisement that still reloads", true, false, 100, 0, true},
  };
  HomeUI& home = Loaded();
  engine.activeScene()->Add("AdMsgPanel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture case_log;
    // One screen serves all the rows, so reloads are counted from here and not from zero.
    const int reloads_before = backend.Count(events::LoadExits.key);
    home.flags.isAds = c.is_ads;
    home.flags.dontload = c.dontload;
    Find("AdMsgPanel")->SetActive(true);
    engine.app().SetPaused(true);
    // Taken after the pause, so the difference is what the return alone adds.
    const UtcTime before = home.STime;
    clock.AdvanceSeconds(c.away_seconds);
    engine.app().SetPaused(false);

    EXPECT_EQ(home.STime - before, std::chrono::duration_cast<Micros>(std::chrono::duration<double>(c.clock_gain)));
    EXPECT_EQ(backend.Count(events::LoadExits.key) - reloads_before, c.reloads ? 1 : 0);
    EXPECT_FALSE(home.flags.AMin);
    // Both marks serve for one return. If they stayed set, the next ordinary return would skip its
    // reload.
    EXPECT_FALSE(home.flags.dontload);
    EXPECT_FALSE(home.flags.isAds);
    EXPECT_FALSE(Shown("AdMsgPanel"));
  }
}

TEST_F(PauseAndQuit, ADeviceClockThatWentBackAddsNothing) {
  HomeUI& home = Loaded();
  // Both flags are set as for a short advertisement, so the negative time away is the one thing
  // that can keep the clock still.
  home.flags.isAds = true;
  home.flags.dontload = true;
  engine.app().SetPaused(true);
  const UtcTime before = home.STime;
  clock.AdvanceSeconds(-60);
  engine.app().SetPaused(false);
  EXPECT_EQ(home.STime, before);
}

// The quit credits the energy timer's seconds, which the pauses do not restart, and resets
// neither timer.
TEST_F(PauseAndQuit, QuittingCreditsTheEnergyTimersSeconds) {
  HomeUI& home = Loaded();
  home.vitals.CurrentTimer = 340.9f;
  home.vitals.CurrentTimerRed = 300;
  home.player.lvTired = "1000";
  engine.app().SetPaused(true);
  engine.app().SetPaused(false);
  ASSERT_EQ(home.player.lvTired, "993");  // 300 s: 7 points
  // Worth 14 points, so a quit that read this timer would leave 979 instead of 986.
  home.vitals.CurrentTimerRed = 600;
  home.OnApplicationQuit();
  // The fraction is dropped and two fifths added: (340 + 136) / 60 = 7.9, cut to 7.
  EXPECT_EQ(home.player.lvTired, "986");  // 340 s: 7 more, and nothing for the 600 s of the pause timer
  EXPECT_EQ(home.vitals.CurrentTimer, 340.9f);
  EXPECT_EQ(home.vitals.CurrentTimerRed, 600.0f);
  // The pause saved; the quit came while the return's reload had not been answered, and a save
  // then would overtake it.
  EXPECT_EQ(backend.Count(events::SaveExits.key), 1);
  PrefsStore on_disk(data / "prefs.db");
  EXPECT_EQ(on_disk.GetLong("OnExit"), home.Current());
}

TEST_F(PauseAndQuit, QuittingDuringAnAdvertisementStillCreditsTheRest) {
  HomeUI& home = Loaded();
  // This flag keeps a pause from crediting or saving. The quit ignores it, since no return will
  // follow to pick up the rest.
  home.flags.AdinCurse = true;
  home.vitals.CurrentTimer = 75;
  home.player.lvTired = "1000";
  home.OnApplicationQuit();
  EXPECT_EQ(home.player.lvTired, "999");  // (75 + 30) / 60
  EXPECT_EQ(backend.Count(events::SaveExits.key), 1);
}

TEST_F(PauseAndQuit, QuittingBeforeTheLoadOnlyKeepsTheInterval) {
  HomeUI& home = StartHome();
  home.vitals.TimeDeltaLife = 45s;
  // Nine points are missing, so a notification would be due if the player were loaded; its absence
  // below comes from the missing load. Unlike the pause, the quit stores the interval even now.
  home.player.lvEnergy = "1";
  home.player.lvMaxEnergy = "10";
  engine.app().Quit();
  EXPECT_EQ(prefs.GetInt("RemainSeconds", -1), 45);
  EXPECT_FALSE(log.Contains("NotiVidas"));
  EXPECT_FALSE(log.Contains("RedTired"));
  EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
}

TEST_F(PauseAndQuit, AfterAFatalMessageQuittingDoesNothing) {
  HomeUI& home = Loaded();
  home.flags.dontsave = true;
  // Leaves points missing, so the silent log shows that the quit skipped the notification and not
  // that none was due.
  home.player.lvEnergy = "2";
  home.vitals.CurrentTimerRed = 50;
  engine.app().Quit();
  EXPECT_TRUE(engine.app().quitDone());
  EXPECT_FALSE(prefs.HasKey("RemainSeconds"));
  EXPECT_FALSE(log.Contains("NotiVidas"));
  EXPECT_FALSE(log.Contains("RedTired"));
  EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
}

TEST_F(PauseAndQuit, ConfirmingTheQuitPromptSavesTheEventDayAndQuits) {
  HomeUI& home = Loaded();
  home.daily.EventActiveDay = 9;
  // The key is handled in the next frame, which opens the prompt, so the frame must run before the
  // button is clicked.
  engine.app().PressBackKey();
  Frame();
  const std::int64_t now = home.Current();
  Find("ConfirmQuitButton")->GetComponent<Button>()->Click();

  EXPECT_TRUE(engine.app().quitDone());
  EXPECT_FALSE(Shown("ConfirmQuitPanel"));
  PrefsStore on_disk(data / "prefs.db");
  EXPECT_EQ(on_disk.GetInt("EventA"), 9);
  EXPECT_EQ(on_disk.GetLong("OnExit"), now);
  // The prompt's own save, then the quit handler's as the application closes.
  EXPECT_EQ(backend.Count(events::SaveExits.key), 2);
}

TEST_F(PauseAndQuit, ConfirmingAfterAFatalMessageQuitsWithoutSaving) {
  HomeUI& home = Loaded();
  home.flags.dontsave = true;
  // Called without opening the prompt. The flag must hold back both the prompt's save and the one
  // the quit handler would make, yet not the quit itself.
  home.ConfirmQuit();
  EXPECT_TRUE(engine.app().quitDone());
  EXPECT_FALSE(prefs.HasKey("EventA"));
  EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
}

}  // namespace
}  // namespace tri::test
