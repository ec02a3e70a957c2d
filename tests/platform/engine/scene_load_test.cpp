/*
 * Drives an Engine through scene changes, at once with LoadScene and over several frames with
 * LoadSceneAsync, and checks which scene is active after each step. The fixture registers a Home
 * builder that counts its runs, so a test can tell a real build from a mere change of name. Async
 * tests keep the returned load object and read its progress, isDone and failed between frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

class SceneLoadTest : public test::EngineTest {
 protected:
  SceneLoadTest() {
    // Registering only stores the builder; home_builds rises when a load runs it.
    engine.RegisterScene("Home", [this](Scene& scene) {
      ++home_builds;
      scene.Add("HomePanel").AddComponent<Text>("home");
    });
  }
  int home_builds = 0;
};

TEST_F(SceneLoadTest, LoadSceneBuildsAFreshSceneAndEndsTheOldOne) {
  GameObject& old_object = scene().Add("Old");
  // The weak token can be checked after the load, when old_object itself may no longer be touched.
  const std::weak_ptr<void> old_token = old_object.aliveToken();
  Scene& home = engine.LoadScene("Home");
  EXPECT_EQ(engine.activeScene(), &home);
  EXPECT_EQ(home.name(), "Home");
  EXPECT_NE(home.Find("HomePanel"), nullptr);
  EXPECT_TRUE(old_token.expired());

  engine.LoadScene("Home");
  EXPECT_EQ(home_builds, 2);
  Frames(1);  // the replaced scenes are freed here
}

TEST_F(SceneLoadTest, AButtonInTheOldSceneMayLoadTheNextOne) {
  auto& button = scene().Add("Go").AddComponent<Button>();
  button.onClick.Add([&] { engine.LoadScene("Home"); });
  button.onClick.Add([&] { ++home_builds; });  // still runs: the old scene is not freed yet
  EXPECT_TRUE(button.Click());
  // One count comes from the Home builder and one from the second handler.
  EXPECT_EQ(home_builds, 2);
  EXPECT_EQ(engine.activeScene()->name(), "Home");
  Frames(1);
}

TEST_F(SceneLoadTest, AnUnknownSceneIsLoggedAndChangesNothing) {
  ScopedLogCapture log;
  Scene* before = engine.activeScene();
  // LoadScene returns a reference, so for an unknown name it hands back the scene already active.
  EXPECT_EQ(&engine.LoadScene("Nowhere"), before);
  auto load = engine.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(load->failed);
  EXPECT_EQ(load->progress, 0.0f);
  Frames(5);
  EXPECT_EQ(engine.activeScene(), before);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("Nowhere"));

  Engine empty(clock, random);
  EXPECT_EQ(empty.LoadScene("Nowhere").name(), "");
  EXPECT_NE(empty.activeScene(), nullptr);
}

TEST_F(SceneLoadTest, AsyncLoadClimbsByThreeTenthsThenActivatesInTheNextFrame) {
  auto load = engine.LoadSceneAsync("Home");
  EXPECT_EQ(load->sceneName, "Home");
  struct Step {
    float progress;
    bool done;
    const char* scene;
  };
  // One row per frame: at 0.9 the old scene is still active, the fourth frame swaps it, and the
  // fifth shows that nothing moves afterwards.
  const Step steps[] = {
      {0.3f, false, "Test"}, {0.6f, false, "Test"}, {0.9f, false, "Test"}, {1.0f, true, "Home"}, {1.0f, true, "Home"},
  };
  for (const Step& s : steps) {
    engine.RunFrame(0.1);
    EXPECT_FLOAT_EQ(load->progress, s.progress) << engine.frameCount();
    EXPECT_EQ(load->isDone, s.done) << engine.frameCount();
    EXPECT_EQ(engine.activeScene()->name(), s.scene) << engine.frameCount();
  }
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(load->progress, 0.9f + 0.1f);
  EXPECT_EQ(home_builds, 1);
}

TEST_F(SceneLoadTest, AnAsyncLoadAskedForInAFrameStartsInTheNext) {
  std::shared_ptr<const SceneLoad> load;
  // The callback runs inside RunFrame, so load stays null until the first frame.
  engine.Post([&] { load = engine.LoadSceneAsync("Home"); });
  engine.RunFrame(0.1);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->progress, 0.0f);
  engine.RunFrame(0.1);
  EXPECT_FLOAT_EQ(load->progress, 0.3f);
}

TEST_F(SceneLoadTest, ASecondAsyncLoadReplacesThePendingOne) {
  ScopedLogCapture log;
  auto first = engine.LoadSceneAsync("Home");
  engine.RunFrame(0.1);
  auto second = engine.LoadSceneAsync("Test");
  EXPECT_TRUE(first->isDone);
  EXPECT_TRUE(first->failed);
  EXPECT_FLOAT_EQ(first->progress, 0.3f);
  Frames(4);
  // Test was active from the start, so its name alone would not show that the second load ran.
  EXPECT_TRUE(second->isDone);
  EXPECT_FALSE(second->failed);
  EXPECT_EQ(home_builds, 0);
  EXPECT_EQ(engine.activeScene()->name(), "Test");
}

TEST_F(SceneLoadTest, TheLoadingSceneCanWatchItsOwnLoad) {
  // A loading scene copies the progress into a slider every frame until it is replaced.
  engine.RegisterScene("Loading", [this](Scene& scene) {
    auto& slider = scene.Add("ProgressBar").AddComponent<Slider>();
    auto load = engine.LoadSceneAsync("Home");
    // The slider's object owns the hook, so the hook ends with the scene and its slider reference
    // cannot dangle.
    engine.AddUpdate(slider.gameObject(), [&slider, load](double) { slider.SetValue(load->progress); });
  });
  Scene& loading = engine.LoadScene("Loading");
  std::vector<float> shown;
  auto* slider = loading.Find("ProgressBar")->GetComponent<Slider>();
  for (int i = 0; i < 3; ++i) {
    engine.RunFrame(0.1);
    shown.push_back(slider->value());
  }
  // The slider trails by one frame: hooks run before the load advances, so frame 2 shows the 0.3
  // reached in frame 1.
  EXPECT_FLOAT_EQ(shown[0], 0.0f);
  EXPECT_FLOAT_EQ(shown[1], 0.3f);
  EXPECT_FLOAT_EQ(shown[2], 0.6f);
  Frames(2);
  EXPECT_EQ(engine.activeScene()->name(), "Home");
}

}  // namespace
}  // namespace tri
