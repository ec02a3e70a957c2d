#include "app/frame_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/services/services.h"

namespace tri::test {
namespace {

// Live play reads whatever clock the engine has; a manual one lets the test set the gaps.
TEST(RealTimeFrameDriver, EachFrameLastsThePassedTimeWithinBounds) {
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  std::vector<double> frames;
  engine.AddUpdate([&](double delta) { frames.push_back(delta); });
  PlatformServices services{engine, ServicesConfig{}};
  RealTimeFrameDriver driver{engine, services};

  clock.Advance(Micros{20'000});
  driver.Tick();
  clock.Advance(Micros{-5'000'000});  // the clock was set back
  driver.Tick();
  clock.Advance(Micros{600'000'000});  // the machine slept for ten minutes
  driver.Tick();
  driver.Tick();

  EXPECT_THAT(frames, testing::ElementsAre(testing::DoubleEq(0.02), 0.0,
                                           testing::DoubleEq(RealTimeFrameDriver::kMaxFrameSeconds), 0.0));
}

TEST(ManualFrameDriver, StopsRunningFramesOnceTheGameHasQuit) {
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  int frames = 0;
  engine.AddUpdate([&](double) {
    if (++frames == 3) engine.app().Quit();
  });
  PlatformServices services{engine, ServicesConfig{}};
  ManualFrameDriver driver{engine, clock, services};
  const UtcTime start = clock.Now();

  driver.RunFrames(10);
  EXPECT_EQ(frames, 3);
  driver.Wait(5);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(clock.Now() - start, 3 * ManualFrameDriver::kDefaultStep);
}

// An interstitial holds the screen for three seconds of the device clock while the game is in
// the background and runs no frames; only the live loop's poll can end it.
TEST(RealTimeFrameDriver, BringsTheGameBackWhenAFullScreenAdvertsTimeIsUp) {
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  PlatformServices services{engine, ServicesConfig{}};
  services.ads().options().interstitialSeconds = 3;
  RealTimeFrameDriver driver{engine, services};
  auto advert = services.ads().CreateInterstitialAd("unit");
  int closed = 0;
  advert->onClosed.Add([&] { ++closed; });

  advert->Load(AdRequest{});
  for (int i = 0; i < 10 && !advert->IsLoaded(); ++i) {
    clock.Advance(Micros{100'000});
    driver.Tick();
  }
  ASSERT_TRUE(advert->IsLoaded());
  advert->Show();
  driver.Tick();
  ASSERT_TRUE(engine.app().paused());

  const std::uint64_t frames_before = engine.frameCount();
  clock.Advance(Micros{2'900'000});
  driver.Tick();
  EXPECT_TRUE(engine.app().paused());
  EXPECT_EQ(engine.frameCount(), frames_before);

  clock.Advance(Micros{100'000});
  driver.Tick();  // polls, finds the time up, and the same turn's frame reports the close
  EXPECT_FALSE(engine.app().paused());
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace tri::test
