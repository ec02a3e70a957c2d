/*
 * Follows callbacks from Post and PostFromAnyThread to the frame that runs them. Each frame first
 * runs the posts that were waiting when it began, in posting order, and then the update hooks;
 * whatever is posted meanwhile waits for the next frame. A paused engine keeps its queue, and a
 * callback can ask when it was posted.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

using MainQueueTest = test::EngineTest;

TEST_F(MainQueueTest, APostRunsInALaterFrameNeverInsideThePostingCall) {
  std::vector<std::uint64_t> ran_in;
  engine.Post([&] { ran_in.push_back(engine.frameCount()); });
  EXPECT_TRUE(ran_in.empty());
  EXPECT_EQ(engine.pendingPosts(), 1u);
  engine.RunFrame(0.1);
  // The frame is already counted when its posts run, so the first frame shows as 1, not 0.
  EXPECT_EQ(ran_in, std::vector<std::uint64_t>{1});
  EXPECT_EQ(engine.pendingPosts(), 0u);
}

TEST_F(MainQueueTest, PostsFromAPostOrAHookGoToTheFrameAfter) {
  std::vector<std::string> ran;
  auto mark = [&](const std::string& what) { ran.push_back(what + "@" + std::to_string(engine.frameCount())); };
  engine.Post([&] {
    mark("first");
    engine.Post([&] {
      mark("nested");
      engine.Post([&] { mark("nested twice"); });
    });
  });
  engine.Post([&] { mark("second"); });
  bool posted_from_hook = false;
  engine.AddUpdate([&](double) {
    if (posted_from_hook) return;
    posted_from_hook = true;
    engine.Post([&] { mark("from hook"); });
  });
  Frames(3);
  // In frame 1 the nested post is queued before the hook's, so it also runs first in frame 2. The
  // innermost post is made during frame 2 and so waits for frame 3.
  EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "second@1", "nested@2", "from hook@2", "nested twice@3"}));
}

TEST_F(MainQueueTest, PostsWaitWhileTheEngineIsPaused) {
  int runs = 0;
  engine.app().SetPaused(true);
  engine.Post([&] { ++runs; });
  EXPECT_FALSE(engine.RunFrame(0.1));
  EXPECT_EQ(runs, 0);
  engine.app().SetPaused(false);
  EXPECT_TRUE(engine.RunFrame(0.1));
  EXPECT_EQ(runs, 1);
}

// However long the queue waits (here through a stay in the background), each callback learns
// when it was posted, from this thread or another; outside the queue the time is the clock's.
TEST_F(MainQueueTest, EachCallbackKnowsWhenItWasPosted) {
  const UtcTime start = clock.Now();
  std::vector<UtcTime> seen;
  engine.Post([&] { seen.push_back(engine.postedAt()); });
  clock.AdvanceSeconds(5);
  // Joined at once, so the post is queued before the clock moves on and the frame runs. The
  // callback itself runs inside RunFrame on this thread, so the vector needs no lock.
  std::thread([&] { engine.PostFromAnyThread([&] { seen.push_back(engine.postedAt()); }); }).join();
  engine.app().SetPaused(true);
  clock.AdvanceSeconds(3600);
  engine.app().SetPaused(false);
  engine.RunFrame(0.1);
  // The 3600 seconds passed after both posts and show in neither time; a stamp taken when the
  // callbacks ran would read start plus 3605 seconds.
  EXPECT_EQ(seen, (std::vector<UtcTime>{start, start + std::chrono::seconds{5}}));
  EXPECT_EQ(engine.postedAt(), clock.Now());
}

TEST_F(MainQueueTest, AFailingPostIsLoggedAndTheOthersStillRun) {
  ScopedLogCapture log;
  int runs = 0;
  engine.Post([] { throw std::runtime_error("bad reply"); });
  engine.Post([&] { ++runs; });
  // An empty callback is accepted too, and must not disturb the frame or the other posts.
  engine.Post(nullptr);
  engine.RunFrame(0.1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.Contains("bad reply"));
}

}  // namespace
}  // namespace tri
