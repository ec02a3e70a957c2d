/*
 * Runs the home screen frame by frame and checks what depends on time: the server clock, the
 * season countdown, the supporter line, the daily event flag and the back key. The clock STime
 * advances by each frame's duration once a player is loaded, and the game date is always STime
 * plus two hours. Tests therefore set times on one calendar and expect results on the other. A
 * countdown that runs out asks the backend for the new season through LoadBasic, once per run.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;
using FrameLoop = HomeFixture;

TEST_F(FrameLoop, TheServerClockStandsStillBeforeThePlayerIsLoaded) {
  HomeUI& home = StartHome();
  home.STime = Date(2026, 3, 10, 8);
  home.config.TimeCalcFin = Date(2020, 1, 1);  // long past: a running countdown would ask for a new season
  // The key press is ignored too while no player is loaded, so no quit prompt appears below.
  engine.app().PressBackKey();
  Frames(50);
  EXPECT_EQ(home.STime, Date(2026, 3, 10, 8));
  EXPECT_EQ(TextOf("TimeText"), "");
  EXPECT_EQ(backend.Count(events::LoadBasic.key), 0);
  EXPECT_FALSE(Shown("ConfirmQuitPanel"));
}

TEST_F(FrameLoop, TheServerClockAdvancesByEachFramesDuration) {
  HomeUI& home = StartHome();
  LoadPlayer(home, Date(2026, 3, 10, 8));
  Frames(10, 0.25);
  Frame(0.016);
  // Ten frames of 0.25 s and one of 0.016 s make 2.516 s. Current() counts whole seconds and drops
  // the fraction, hence 2 on the next line.
  EXPECT_EQ(home.STime, Date(2026, 3, 10, 8) + 2516ms);
  EXPECT_EQ(home.Current(), ToUnixSeconds(Date(2026, 3, 10, 8)) + 2);
  EXPECT_EQ(home.GameDate(), home.STime + 2h);
}

TEST_F(FrameLoop, TheCountdownShowsDaysAndTheTimeOfDay) {
  HomeUI& home = StartHome();
  LoadPlayer(home, Date(2026, 3, 10, 10));     // game date 10 March, 12:00
  home.config.TimeCalcFin = Date(2026, 4, 1);  // the competitions end with 28 March
  home.config.IsDay = 10;
  Frame();
  // The countdown ends at 29 March 00:00, which is 18 days and 12 hours after 10 March 12:00. The
  // full 12:00:00 appears because the text is drawn before this frame's 0.1 s is added to the
  // clock.
  EXPECT_EQ(TextOf("TimeText"), "18 days 12:00:00");
  EXPECT_EQ(home.vitals.days, 18);
  EXPECT_EQ(home.vitals.hours, 12);
  Frames(11);  // 1.1 s later
  // With 1.1 s gone, 11:59:58.9 is left and the fraction is cut off.
  EXPECT_EQ(TextOf("TimeText"), "18 days 11:59:58");

  // A language change redraws the countdown with the other day word.
  texts.Set("dias", "Spanish", " dias ");
  texts.SetCurrentLanguage("Spanish");
  Frame();
  // Only the day part is compared, since the time behind it moves on with every frame.
  EXPECT_EQ(TextOf("TimeText").substr(0, 8), "18 dias ");
}

TEST_F(FrameLoop, TheFarDefaultSeasonEndNeverAsksForANewSeason) {
  HomeUI& home = StartHome();
  LoadPlayer(home, Date(2026, 3, 10, 10));
  Frames(20);
  EXPECT_EQ(backend.Count(events::LoadBasic.key), 0);
  // More than 80 years ahead, so the countdown runs but cannot reach its end.
  EXPECT_GT(home.vitals.days, 30000);
}

TEST_F(FrameLoop, TheSeasonCountdownEndsWhereTheGameDayPutsIt) {
  struct Case {
    const char* name;
    UtcTime season_end;
    int game_day;
    UtcTime end;  // on the home screen's calendar
  };
  const Case cases[] = {
      {"day 28, leap year", Date(2024, 3, 1), 28, Date(2024, 2, 29)},
      {"day 28, other year", Date(2026, 3, 1), 28, Date(2026, 3, 1)},
      {"day 29, leap year", Date(2024, 3, 1), 29, Date(2024, 3, 1)},
      {"day 29, other year", Date(2026, 3, 1), 29, Date(2026, 3, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own engine and home screen, because the season is requested only once
    // per run. The objects built on the engine are declared after it, so they are destroyed before
    // it.
    ManualClock case_clock{TestStart()};
    RandomSource case_random{1};
    Engine case_engine{case_clock, case_random};
    ScriptedBackend case_backend{case_engine};
    PrefsStore case_prefs;
    TempDir case_data;
    PlatformServices case_services{case_engine, ServicesConfig{case_data.path(), "", {}, 0.3}};
    case_backend.Reply(events::LoadBasic.key, {{"TriData", {{"Temp", "8"}}}});
    RegisterGameScenes(case_engine, HomeContext{case_engine, case_backend, case_prefs, texts, settings, case_services});
    case_engine.LoadScene(kHomeSceneName);
    case_engine.RunFrame(0.1);
    // Read only after the frame above has brought up the new scene, so that it refers to this
    // case's screen.
    HomeUI& home = *HomeUI::instance;
    home.config.TimeCalcFin = c.season_end;
    home.config.IsDay = c.game_day;
    // Stands in for LoadPlayer; without a started game the clock and the countdown stand still.
    home.flags.isStart = true;
    // The end is on the game calendar and STime is two hours behind it. For an end at 29 February
    // 00:00 the clock starts at 28 February 21:59:58.5.
    home.STime = c.end - 2h - 1500ms;  // 1.5 s before the end on the game date

    case_engine.RunFrame(1.0);  // 1.5 s left
    case_engine.RunFrame(1.0);  // 0.5 s left
    EXPECT_EQ(case_backend.Count(events::LoadBasic.key), 0);
    case_engine.RunFrame(1.0);  // 0.5 s past the end
    EXPECT_EQ(case_backend.Count(events::LoadBasic.key), 1);

    // Once per run, even though the reply leaves the season end in the past.
    for (int i = 0; i < 30; ++i) case_engine.RunFrame(1.0);
    EXPECT_EQ(case_backend.Count(events::LoadBasic.key), 1);
    EXPECT_TRUE(home.flags.TempReset);
    EXPECT_FALSE(case_engine.activeScene()->FindIncludingInactive("BackPanel")->activeSelf());
  }
}

TEST_F(FrameLoop, TheSeasonEndReplyWithoutAConfigurationShowsTheNoConnectionMessage) {
  struct Case {
    const char* name;
    bool error;
    bool has_configuration;
    bool message;
  };
  const Case cases[] = {
      {"error reply", true, false, true},
      {"no configuration", false, false, true},
      {"configuration", false, true, false},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.error) {
      backend.ReplyError(events::LoadBasic.key, {{"error", "busy"}});
    } else if (c.has_configuration) {
      backend.Reply(events::LoadBasic.key, {{"TriData", {{"Temp", "8"}}}});
    } else {
      // A reply that succeeds but lacks TriData is treated like an error.
      backend.Reply(events::LoadBasic.key, {{"Other", 1}});
    }
    home.flags.dontsave = false;
    // Emptied so that an "8" found below can only come from this case's reply; an empty optional
    // compares unequal to it.
    home.config.TDTemp.reset();
    home.scene.BackPanel->SetActive(false);
    home.LoadBasic();
    Frame();
    EXPECT_EQ(home.flags.dontsave, c.message);
    EXPECT_EQ(Shown("BackPanel"), c.message);
    if (c.message) {
      EXPECT_EQ(TextOf("BackMsg"), "No connection");
    }
    EXPECT_EQ(home.config.TDTemp == "8", c.has_configuration);
  }
}

TEST_F(FrameLoop, TheSupporterLineCountsTheLastDayAndGoesAFullDayAfterTheEnd) {
  HomeUI& home = StartHome();
  home.player.IsSup = "1";
  // Month first: this is 10 May 2026.
  home.player.IsSupX = "05/10/2026";
  struct Case {
    UtcTime game_date;
    bool shown;
    const char* text;
  };
  const Case cases[] = {
      {Date(2026, 5, 7, 12), true, "3 days "},
      {Date(2026, 5, 9, 10), true, "1 days "},       // the last day
      {Date(2026, 5, 10, 23, 59), true, "1 days "},  // less than a full day past the end
      {Date(2026, 5, 11, 0, 0, 1), false, nullptr},
  };
  for (const Case& c : cases) {
    LoadPlayer(home, c.game_date - 2h);
    // A very short frame, so the clock stays practically at the time of the case; the last one
    // lies just a second past its limit.
    Frame(0.001);
    EXPECT_EQ(Shown("Supporter"), c.shown) << ToUnixSeconds(c.game_date);
    EXPECT_EQ(Shown("SupporterB"), c.shown) << ToUnixSeconds(c.game_date);
    if (c.text != nullptr) {
      EXPECT_EQ(TextOf("Supporter"), c.text);
    }
  }

  LoadPlayer(home, Date(2026, 5, 7));
  // The date is still ahead, so it is this flag alone that hides the line.
  home.player.IsSup = "0";
  Frame();
  EXPECT_FALSE(Shown("Supporter"));
  home.player.IsSup = "1";
  home.player.IsSupX = "10.05.2026";  // not a United States English date
  Frame();
  EXPECT_FALSE(Shown("Supporter"));
  EXPECT_FALSE(Shown("SupporterB"));
}

TEST_F(FrameLoop, TheDailyEventFlagFollowsTheServerDayNotTheGameDate) {
  HomeUI& home = StartHome();
  LoadPlayer(home, Date(2026, 3, 10, 21, 59, 59));
  home.daily.EventActive = true;
  // A day of the month on the server clock. Twenty frames are two seconds, enough to carry the
  // game date to the 11th while the server is still on the 10th.
  home.daily.EventActiveDay = 10;
  Frames(20);  // past 22:00: the game date is already the 11th
  EXPECT_TRUE(home.daily.EventActive);

  home.STime = Date(2026, 3, 10, 23, 59, 59);
  Frames(20);  // past midnight of the server clock
  EXPECT_FALSE(home.daily.EventActive);
}

TEST_F(FrameLoop, TheBackKeyOpensTheQuitPromptAndSetsItsTextAgain) {
  HomeUI& home = StartHome();
  LoadPlayer(home, Date(2026, 3, 10, 8));
  engine.app().PressBackKey();
  Frame();
  EXPECT_TRUE(Shown("ConfirmQuitPanel"));
  EXPECT_EQ(TextOf("ConfirmQuitText"), "Quit?");

  // Overwritten so that the second press has to write the text again, even though the prompt is
  // already open.
  home.scene.ConfirmQuitText->text = "changed";
  engine.app().PressBackKey();
  Frame();
  EXPECT_TRUE(Shown("ConfirmQuitPanel"));
  EXPECT_EQ(TextOf("ConfirmQuitText"), "Quit?");

  Find("CancelQuitButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("ConfirmQuitPanel"));
  EXPECT_FALSE(engine.app().quitRequested());
}

}  // namespace
}  // namespace tri::test
