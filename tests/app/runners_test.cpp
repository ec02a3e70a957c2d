#include "app/runners.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <csignal>
#include <sstream>

#include "console_fixture.h"
#include "platform/engine/routine.h"

namespace tri::test {
namespace {

class ScriptTest : public ConsoleTest {
 protected:
  int RunText(const std::string& text) {
    std::istringstream script(text);
    return RunScript(script, "play.script", console, driver, engine, err);
  }

  std::ostringstream err;
};

Routine SetAfter(double seconds, bool& flag) {
  co_await WaitSeconds{seconds};
  flag = true;
}

Routine QuitAfter(double seconds, Application& app) {
  co_await WaitSeconds{seconds};
  app.Quit();
}

TEST_F(ScriptTest, StopsAtTheFirstErrorWithItsLineNumber) {
  const int code = RunText(
      "# a comment, then a blank line\n"
      "\n"
      "click Go\n"
      "click Nobody\n"
      "click Go\n");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err.str(), "play.script:4: error: no active object named 'Nobody'\n");
  EXPECT_EQ(goClicks, 1);
}

TEST_F(ScriptTest, EndsWithCodeZeroAndQuitsTheGameAtTheEnd) {
  int quits = 0;
  engine.app().onQuit.Add([&] { ++quits; });
  EXPECT_EQ(RunText("click Go\r\nshow\r\n"), 0);
  EXPECT_EQ(goClicks, 1);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(err.str().empty());
  EXPECT_THAT(out.str(), testing::StartsWith("scene Test\n"));
}

TEST_F(ScriptTest, SkipsAByteOrderMarkOnTheFirstLine) {
  EXPECT_EQ(RunText("\xEF\xBB\xBF"
                    "click Go\n"),
            0);
  EXPECT_EQ(goClicks, 1);
}

TEST_F(ScriptTest, QuitEndsTheScriptThere) {
  int quits = 0;
  engine.app().onQuit.Add([&] { ++quits; });
  EXPECT_EQ(RunText("quit\nclick Go\n"), 0);
  EXPECT_EQ(goClicks, 0);
  EXPECT_EQ(quits, 1);
}

TEST_F(ScriptTest, AQuitByTheGameDuringAWaitEndsTheScript) {
  engine.StartRoutine(engine.activeScene()->root(), QuitAfter(1.0, engine.app()));
  const UtcTime start = clock.Now();
  EXPECT_EQ(RunText("wait 10\nclick Go\n"), 0);
  EXPECT_EQ(goClicks, 0);
  EXPECT_EQ(clock.Now() - start, Micros{1'000'000});
}

TEST_F(ScriptTest, OneFrameRunsAfterEveryCommandSoQueuedCallbacksHaveArrived) {
  Widget<Button>("Panel/Go").onClick.Add([this] {
    engine.Post([this] { Widget<Text>("Panel/Title").text = "Replied"; });
  });
  EXPECT_EQ(RunText("click Go\nshow\n"), 0);
  EXPECT_THAT(out.str(), testing::HasSubstr("Panel/Title  Text \"Replied\"\n"));
}

TEST_F(ScriptTest, WaitRunsFramesOfTheStepUntilTheTimeHasPassed) {
  bool woke = false;
  engine.StartRoutine(engine.activeScene()->root(), SetAfter(2.0, woke));
  const UtcTime start = clock.Now();

  ASSERT_TRUE(Run("wait 1.5").ok());
  EXPECT_FALSE(woke);
  EXPECT_EQ(engine.frameCount(), 24u);
  ASSERT_TRUE(Run("wait 0.5").ok());
  EXPECT_TRUE(woke);
  EXPECT_EQ(engine.frameCount(), 32u);
  EXPECT_EQ(clock.Now() - start, Micros{2'000'000});
  EXPECT_DOUBLE_EQ(engine.time(), 2.0);
}

TEST_F(ScriptTest, ARoutineWaitingTwoSecondsHasRunAfterWaitTwo) {
  bool woke = false;
  engine.StartRoutine(engine.activeScene()->root(), SetAfter(2.0, woke));
  // Run through the console alone, so no frame after the command helps it along.
  ASSERT_TRUE(Run("wait 2").ok());
  EXPECT_TRUE(woke);
}

TEST_F(ScriptTest, TheLastFrameOfAWaitTakesWhatIsLeft) {
  std::vector<double> frames;
  engine.AddUpdate([&](double delta) { frames.push_back(delta); });
  const UtcTime start = clock.Now();
  ASSERT_TRUE(Run("wait 0.1").ok());
  EXPECT_THAT(frames, testing::ElementsAre(testing::DoubleEq(0.0625), testing::DoubleEq(0.0375)));
  EXPECT_EQ(clock.Now() - start, Micros{100'000});
  ASSERT_TRUE(Run("wait 0").ok());
  EXPECT_EQ(frames.size(), 2u);
}

TEST_F(ScriptTest, WhilePausedWaitMovesTheClockButRunsNoFrames) {
  bool woke = false;
  engine.StartRoutine(engine.activeScene()->root(), SetAfter(1.0, woke));
  const UtcTime start = clock.Now();

  ASSERT_TRUE(Run("pause").ok());
  ASSERT_TRUE(Run("wait 5").ok());
  EXPECT_EQ(engine.frameCount(), 0u);
  EXPECT_DOUBLE_EQ(engine.time(), 0.0);
  EXPECT_FALSE(woke);
  EXPECT_EQ(clock.Now() - start, Micros{5'000'000});

  ASSERT_TRUE(Run("resume").ok());
  ASSERT_TRUE(Run("wait 1").ok());
  EXPECT_TRUE(woke);
}

// The video holds the screen for five seconds of the device clock with the game in the
// background, where no frame runs; the steps of `wait` still poll the services, so it ends on
// time and the game comes back by itself.
TEST_F(ScriptTest, ARewardedVideoClosesByItselfDuringAWaitWhileTheGameIsInTheBackground) {
  auto video = services.ads().CreateRewardedAd("unit");
  std::vector<std::string> seen;
  video->onOpening.Add([&] { seen.push_back("opening"); });
  video->onRewardEarned.Add(
      [&](const AdReward& reward) { seen.push_back(fmt::format("{} {}", reward.type, reward.amount)); });
  video->onClosed.Add([&] { seen.push_back("closed"); });
  video->Load(AdRequest{});
  Widget<Button>("Panel/Go").onClick.Add([&] { video->Show(); });
  std::vector<bool> pauses;
  engine.app().onPause.Add([&](bool paused) { pauses.push_back(paused); });

  // It opens in the frame after the click; it has shown for about 4.6 s at the second listing
  // and is past its 5 s at the third.
  EXPECT_EQ(RunText("wait 1\n"
                    "click Go\n"
                    "ads\n"
                    "wait 4.5\n"
                    "ads\n"
                    "wait 1\n"
                    "ads\n"),
            0);
  EXPECT_TRUE(err.str().empty());
  EXPECT_EQ(out.str(),
            "advert loads succeed\nrewarded video unit  showing\n"
            "advert loads succeed\nrewarded video unit  showing\n"
            "advert loads succeed\nrewarded video unit  idle\n");
  EXPECT_THAT(seen, testing::ElementsAre("opening", "Reward 1", "closed"));
  EXPECT_THAT(pauses, testing::ElementsAre(true, false));
  EXPECT_FALSE(engine.app().paused());
}

TEST_F(ScriptTest, FramesRunsThatManyStepsOfGameTime) {
  ASSERT_TRUE(Run("frames 8").ok());
  EXPECT_EQ(engine.frameCount(), 8u);
  EXPECT_DOUBLE_EQ(engine.time(), 0.5);
  ASSERT_TRUE(Run("frames 0").ok());
  EXPECT_EQ(engine.frameCount(), 8u);
}

// Live play reads a pipe here; the engine's own clock is the manual one, which live play only
// reads, so the frames between commands are empty but still run.
class InteractiveTest : public ConsoleTest {
 protected:
  InteractiveTest() { EXPECT_EQ(pipe(fds_), 0); }
  ~InteractiveTest() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }

  void Feed(std::string_view text) {
    ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseInput() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  int Play() {
    RealTimeFrameDriver live(engine, services);
    Console live_console(engine, live, services, out);
    return RunInteractive(fds_[0], live_console, live, engine, err);
  }

  std::ostringstream err;

 private:
  int fds_[2] = {-1, -1};
};

TEST_F(InteractiveTest, AnErrorIsPrintedAndPlayGoesOnUntilTheInputEnds) {
  int quits = 0;
  engine.app().onQuit.Add([&] { ++quits; });
  Feed("click Go\nbogus\n\n# note\nclick Go");  // the last line has no line break
  CloseInput();

  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(goClicks, 2);
  EXPECT_EQ(err.str(), "error: unknown command 'bogus' (help lists the commands)\n");
  EXPECT_EQ(quits, 1);
  EXPECT_GE(engine.frameCount(), 2u);
}

TEST_F(InteractiveTest, QuitEndsPlayWithTheRestUnread) {
  Feed("quit\nclick Go\n");
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(goClicks, 0);
  EXPECT_TRUE(engine.app().quitDone());
}

// Ctrl-C in live play during a long wait: the wait ends at once, the lines typed after it are
// not run, and the game quits in order. Each frame moves the engine's clock a second, so even
// a wait that ignored the interrupt would end, after 600 frames.
TEST_F(InteractiveTest, AnInterruptEndsALongWaitAndQuitsInOrder) {
  int quits = 0;
  engine.app().onQuit.Add([&] { ++quits; });
  int frames = 0;
  engine.AddUpdate([&](double) {
    clock.AdvanceSeconds(1);
    if (++frames == 3) std::raise(SIGINT);
  });
  Feed("wait 600\nclick Go\n");

  EXPECT_EQ(Play(), 0);
  EXPECT_LT(frames, 10);
  EXPECT_EQ(goClicks, 0);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace tri::test
