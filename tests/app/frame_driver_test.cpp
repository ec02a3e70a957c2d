#include "app/frame_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace tri::test {
namespace {

// Live play reads whatever clock the engine has; a manual one lets the test set the gaps.
TEST(RealTimeFrameDriver, EachFrameLastsThePassedTimeWithinBounds) {
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  std::vector<double> frames;
  engine.AddUpdate([&](double delta) { frames.push_back(delta); });
  RealTimeFrameDriver driver{engine};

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
  ManualFrameDriver driver{engine, clock};
  const UtcTime start = clock.Now();

  driver.RunFrames(10);
  EXPECT_EQ(frames, 3);
  driver.Wait(5);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(clock.Now() - start, 3 * ManualFrameDriver::kDefaultStep);
}

}  // namespace
}  // namespace tri::test
