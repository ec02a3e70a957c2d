#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/visual_effects.h"
#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

TEST(CameraResolution, FitsEveryScreenToAPortraitFrame) {
  const struct {
    int width, height;
    Rect viewport;
  } cases[] = {
      {1080, 1920, {0, 0, 1, 1}},         // exactly 9:16 fills the screen
      {1080, 2400, {0, 0.1f, 1, 0.8f}},   // narrower: bands above and below
      {1200, 1920, {0.05f, 0, 0.9f, 1}},  // wider: bands left and right
      {1920, 1080, {0.341796875f, 0, 0.31640625f, 1}},
  };
  for (const auto& c : cases) {
    const Rect r = CameraResolution::PortraitViewport(c.width, c.height);
    EXPECT_NEAR(r.x, c.viewport.x, 1e-6) << c.width << "x" << c.height;
    EXPECT_NEAR(r.y, c.viewport.y, 1e-6) << c.width << "x" << c.height;
    EXPECT_NEAR(r.width, c.viewport.width, 1e-6) << c.width << "x" << c.height;
    EXPECT_NEAR(r.height, c.viewport.height, 1e-6) << c.width << "x" << c.height;
  }
  // A screen without a size keeps the whole viewport rather than dividing by zero.
  EXPECT_EQ(CameraResolution::PortraitViewport(0, 0), (Rect{0, 0, 1, 1}));
}

class EffectsFixture : public ::testing::Test {
 protected:
  void Frame(double seconds) {
    clock.AdvanceSeconds(seconds);
    engine.RunFrame(seconds);
  }

  Scene& Open() {
    engine.RegisterScene("Effects", [](Scene&) {});
    return engine.LoadScene("Effects");
  }

  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  Scene& scene = Open();
};

TEST_F(EffectsFixture, CameraResolutionSetsTheViewportWhenItsSceneStarts) {
  engine.screen() = Screen{1080, 2400};
  scene.Add("Main Camera").AddComponent<CameraResolution>(engine).Start();
  EXPECT_NEAR(engine.cameraViewport().height, 0.8f, 1e-6);
  engine.screen() = Screen{1080, 1920};  // a later change of size is not followed
  Frame(0.1);
  EXPECT_NEAR(engine.cameraViewport().height, 0.8f, 1e-6);
}

TEST_F(EffectsFixture, APulseShrinksToItsMinimumAndGrowsBackToOne) {
  GameObject& button = scene.Add("PrivateButton");
  auto& pulse = button.AddComponent<GUIPingPongEfect>(engine);
  pulse.StartPP();
  // One step runs at once, each later one after the delay: about 30 steps down to the
  // minimum and as many back up to 1 (single-precision steps of 0.01 may need one more).
  EXPECT_NEAR(button.localScale.x, 0.99f, 1e-4);
  std::vector<float> scales{button.localScale.x};
  for (int i = 0; i < 130; ++i) {
    Frame(0.02);
    scales.push_back(button.localScale.x);
    EXPECT_EQ(button.localScale.x, button.localScale.y);
  }
  const auto bottom = std::min_element(scales.begin(), scales.end());
  EXPECT_GT(*bottom, 0.685f);
  EXPECT_LE(*bottom, 0.7f);
  const auto top = std::max_element(bottom, scales.end());
  EXPECT_GE(*top, 1.0f - 1e-4f);
  EXPECT_LT(*top, 1.0f + 0.011f);
  const auto cycle = std::find_if(top, scales.end(), [&](float x) { return x <= *bottom + 1e-4f; });
  ASSERT_NE(cycle, scales.end());
  const auto steps = cycle - bottom;  // one whole cycle, from one bottom to the next
  EXPECT_GE(steps, 60);
  EXPECT_LE(steps, 62);

  pulse.StopPP();
  EXPECT_EQ(button.localScale, (Vec2{1, 1}));
  Frame(0.02);
  EXPECT_EQ(button.localScale, (Vec2{1, 1}));
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(EffectsFixture, APulseBelowItsMinimumShrinksOnceThenGrowsAndTwoPulsesStepTwiceAsOften) {
  GameObject& small = scene.Add("Small");
  small.localScale = Vec2{0.5f, 0.5f};
  auto& low = small.AddComponent<GUIPingPongEfect>(engine);
  low.StartPP();
  EXPECT_NEAR(small.localScale.x, 0.49f, 1e-4);
  Frame(0.02);
  EXPECT_NEAR(small.localScale.x, 0.50f, 1e-4);

  GameObject& twice = scene.Add("Twice");
  auto& pulse = twice.AddComponent<GUIPingPongEfect>(engine);
  // The second pulse starts from the scale the first one left: the element moves two steps
  // in every frame.
  pulse.StartPP();
  pulse.StartPP();
  EXPECT_NEAR(twice.localScale.x, 0.98f, 1e-4);
  Frame(0.02);
  EXPECT_NEAR(twice.localScale.x, 0.97f, 1e-4);

  // Stopping one element's pulses leaves the other's running.
  pulse.StopPP();
  EXPECT_EQ(twice.localScale, (Vec2{1, 1}));
  Frame(0.02);
  EXPECT_NEAR(small.localScale.x, 0.52f, 1e-4);
  EXPECT_EQ(twice.localScale, (Vec2{1, 1}));

  // StopPP on an element that does not pulse only resets its scale.
  GameObject& still = scene.Add("Still");
  still.localScale = Vec2{0.8f, 0.6f};
  still.AddComponent<GUIPingPongEfect>(engine).StopPP();
  EXPECT_EQ(still.localScale, (Vec2{1, 1}));
}

TEST_F(EffectsFixture, TheSpriteCycleFollowsTheGameClock) {
  EXPECT_EQ(animado::FrameAt(0.0, 10, 8), 0u);
  EXPECT_EQ(animado::FrameAt(0.79, 10, 8), 7u);
  EXPECT_EQ(animado::FrameAt(0.8, 10, 8), 0u);  // 8 frames at 10 per second repeat every 0.8 s
  EXPECT_EQ(animado::FrameAt(1.25, 10, 8), 4u);

  GameObject& runner = scene.Add("Runner");
  Image& image = runner.AddComponent<Image>();
  runner.AddComponent<animado>(engine, std::vector<std::string>{"A", "B", "C"}, 4.0f).Start();
  std::string shown;
  for (int i = 0; i < 6; ++i) {
    Frame(0.25);
    shown += image.sprite;
  }
  EXPECT_EQ(shown, "BCABCA");
}

}  // namespace
}  // namespace tri
