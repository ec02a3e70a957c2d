/*
 * Checks how pause, quit and back-key state travel between the application object and the engine's
 * frame loop. On a bare Application a change reaches its handlers inside the call itself. Under
 * the fixture's engine the same calls act through RunFrame, which returns false while paused or
 * after the quit is done, and which holds back a quit made mid-frame until the posts and hooks of
 * that frame have run.
 */
#include "platform/engine/application.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace tri {
namespace {

using ApplicationTest = test::EngineTest;

TEST(Application, PauseReportsOnlyChanges) {
  Application app;
  std::vector<bool> reported;
  app.onPause.Add([&](bool paused) { reported.push_back(paused); });
  // An application starts unpaused, so the first true counts as a change; the second true and the
  // second false repeat the current state and are dropped, which leaves three reports from five
  // calls.
  const bool sequence[] = {true, true, false, false, true};
  for (bool p : sequence) app.SetPaused(p);
  EXPECT_EQ(reported, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(app.paused());
}

TEST(Application, QuitOutsideAFrameRunsTheHandlersOnceAtOnce) {
  Application app;
  int quits = 0;
  app.onQuit.Add([&] { ++quits; });
  app.Quit();
  EXPECT_EQ(quits, 1);
  app.Quit();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(app.quitDone());
}

TEST_F(ApplicationTest, QuitDuringAFrameRunsTheHandlersOnceAtItsEnd) {
  std::vector<std::string> order;
  engine.app().onQuit.Add([&] { order.push_back("quit"); });
  engine.Post([&] {
    engine.app().Quit();
    engine.app().Quit();
    order.push_back("post");
  });
  engine.AddUpdate([&](double) { order.push_back("hook"); });
  EXPECT_TRUE(engine.RunFrame(0.1));
  EXPECT_EQ(order, (std::vector<std::string>{"post", "hook", "quit"}));
  EXPECT_TRUE(engine.app().quitDone());
  EXPECT_FALSE(engine.RunFrame(0.1));  // the main loop has stopped
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(ApplicationTest, ThePausedEngineRunsNoFrames) {
  int hooks = 0;
  engine.AddUpdate([&](double) { ++hooks; });
  engine.app().SetPaused(true);
  EXPECT_FALSE(engine.RunFrame(1.0));
  EXPECT_EQ(hooks, 0);
  EXPECT_EQ(engine.frameCount(), 0u);
  EXPECT_EQ(engine.time(), 0.0);
  engine.app().SetPaused(false);
  EXPECT_TRUE(engine.RunFrame(1.0));
  EXPECT_EQ(hooks, 1);
}

TEST_F(ApplicationTest, TheBackKeyIsSeenByExactlyTheNextFrame) {
  std::vector<bool> seen;
  engine.AddUpdate([&](double) { seen.push_back(engine.app().backKeyDown()); });
  engine.app().PressBackKey();
  EXPECT_FALSE(engine.app().backKeyDown());
  Frames(2);
  EXPECT_FALSE(engine.app().backKeyDown());
  // Pressed while a frame runs: the following frame sees it.
  engine.Post([&] { engine.app().PressBackKey(); });
  // The post runs before the hook of the third frame, yet that hook still reads false: a press
  // becomes visible when the next frame starts. The five entries are therefore true, false, then
  // false, true, false.
  Frames(3);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(ApplicationTest, TheEngineNamesTheOperatingSystem) { EXPECT_FALSE(engine.app().device.operatingSystem.empty()); }

}  // namespace
}  // namespace tri
