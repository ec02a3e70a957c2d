/*
 * Steps the engine frame by frame through start-up, from the loading scene to the home scene and
 * its static data. Scenes are registered before one is loaded by name, and the outcome is read
 * from the active scene, the log and the catalogues.
 */
#include <gtest/gtest.h>

#include "core/loading_scene.h"
#include "core/static_data/static_data_loader.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class LoadingScene : public HomeFixture {};

TEST_F(LoadingScene, ShowsTheProgressAndHandsOverToTheHomeScene) {
  engine.screen() = Screen{1080, 2400};
  RegisterGameScenes(engine, Context(backend));
  engine.LoadScene(kLoadingSceneName);
  Slider* bar = engine.activeScene()->Find("Canvas/ProgressBar")->GetComponent<Slider>();
  std::vector<float> progress;
  // The cap of ten samples makes a handover that never comes fail the assertion below instead of
  // looping forever.
  while (engine.activeScene()->name() == kLoadingSceneName && progress.size() < 10) {
    Frame();
    // The frame may have switched scenes, and bar belongs to the loading scene, so it is read only
    // while that one is active.
    if (engine.activeScene()->name() == kLoadingSceneName) progress.push_back(bar->value());
  }
  ASSERT_EQ(engine.activeScene()->name(), kHomeSceneName);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.back(), 0.5f);
  // 0.1 of 2400 is 240 pixels, the margin a centred 1080x1920 view leaves at each end.
  EXPECT_NEAR(engine.cameraViewport().y, 0.1f, 1e-6);
  Frame();
  EXPECT_TRUE(Shown("LoginPanel"));  // the home scene's start-up ran
}

TEST_F(LoadingScene, AHomeSceneThatCannotLoadIsLoggedAndTheLoadingSceneStays) {
  RegisterLoadingScene(engine);  // no home scene registered
  engine.LoadScene(kLoadingSceneName);
  Frames(3);
  EXPECT_EQ(engine.activeScene()->name(), kLoadingSceneName);
  EXPECT_TRUE(log.Contains("preload: the scene Home could not be loaded"));
}

TEST_F(LoadingScene, TheHomeSceneLoadsTheStaticDataBeforeItsStartUp) {
  auto documents = std::make_shared<StaticDocuments>(ReadStaticDocuments(SourceDir() / "data" / "gamedata"));
  documents->flags.text = "<Flags>";  // one damaged document: the others still load
  int completed = 0;
  const auto trials_done = LoadTrialdata::OnLoadDataComplete.Add([&completed] { ++completed; });
  // Adding 100 keeps the two events apart in one counter: trials alone give 1, both would give
  // 101.
  const auto flags_done = LoadFlagdata::OnLoadDataComplete.Add([&completed] { completed += 100; });
  RegisterGameScenes(engine, Context(backend), documents);
  engine.LoadScene(kHomeSceneName);
  Frame();
  // The handlers capture a local by reference, so they are removed before it goes out of scope.
  LoadTrialdata::OnLoadDataComplete.Remove(trials_done);
  LoadFlagdata::OnLoadDataComplete.Remove(flags_done);

  const StaticCatalogues& c = HomeUI::instance->catalogues;
  EXPECT_EQ(c.trialCounter, 59);
  EXPECT_GT(c.trainCounter, 0);
  EXPECT_EQ(c.improveCounter, 23);
  EXPECT_FALSE(c.EventsListData.empty());
  EXPECT_TRUE(c.FlagData.empty());
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.Contains("static data: flags.xml: not well-formed XML"));
  EXPECT_TRUE(Shown("LoginPanel"));
}

}  // namespace
}  // namespace tri::test
