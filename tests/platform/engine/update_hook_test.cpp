/*
 * Checks the hooks that AddUpdate registers and RunFrame calls with the frame's duration: when a
 * new hook first runs, and what pauses, refuses or ends one. The hooks write to locals of the test
 * body through references, so the frames have to run inside that body, and the totals are compared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

using UpdateHookTest = test::EngineTest;

TEST_F(UpdateHookTest, HooksGetTheFrameDurationAndTheEngineSumsGameTime) {
  std::vector<double> deltas;
  engine.AddUpdate([&](double d) { deltas.push_back(d); });
  const double frames[] = {0.016, 0.5, -1.0, 0.25};
  for (double d : frames) engine.RunFrame(d);
  // The negative duration reaches the hook as 0 and adds nothing to the game time (0.016 + 0.5 + 0
  // + 0.25 = 0.766), yet it still counts as a frame.
  EXPECT_EQ(deltas, (std::vector<double>{0.016, 0.5, 0.0, 0.25}));
  EXPECT_DOUBLE_EQ(engine.time(), 0.766);
  EXPECT_EQ(engine.deltaTime(), 0.25);
  EXPECT_EQ(engine.frameCount(), 4u);
}

TEST_F(UpdateHookTest, HooksAddedOrRemovedDuringAFrameTakeEffectSafely) {
  int a = 0;
  int b = 0;
  int late = 0;
  HookId id_b = 0;
  HookId id_a = 0;
  // Both ids are captured by reference because they get their values only after this lambda
  // exists.
  id_a = engine.AddUpdate([&](double) {
    ++a;
    if (a == 1) {
      engine.RemoveUpdate(id_b);
      engine.AddUpdate([&](double) { ++late; });
    }
    if (a == 2) engine.RemoveUpdate(id_a);  // removes itself while it runs
  });
  id_b = engine.AddUpdate([&](double) { ++b; });
  Frames(3);
  EXPECT_EQ(a, 2);
  // The first hook removes this one in frame 1, before its turn comes.
  EXPECT_EQ(b, 0);
  EXPECT_EQ(late, 2);  // added in frame 1, ran from frame 2 on
}

// A reply that builds something with a hook arrives in a posted callback; that frame's duration
// passed before the hook existed, so the hook first runs in the next frame.
TEST_F(UpdateHookTest, AHookAddedByAPostedCallbackStartsInTheNextFrame) {
  std::vector<double> owned;
  std::vector<double> unowned;
  engine.Post([&] {
    engine.AddUpdate(scene().Add("Owner"), [&](double d) { owned.push_back(d); });
    engine.AddUpdate([&](double d) { unowned.push_back(d); });
  });
  engine.RunFrame(0.5);
  EXPECT_TRUE(owned.empty());
  EXPECT_TRUE(unowned.empty());
  engine.RunFrame(0.25);
  EXPECT_EQ(owned, std::vector<double>{0.25});
  EXPECT_EQ(unowned, std::vector<double>{0.25});
}

TEST_F(UpdateHookTest, OwnedHooksPauseWhileTheOwnerIsHiddenAndEndWithIt) {
  GameObject& owner = scene().Add("Owner");
  int calls = 0;
  engine.AddUpdate(owner, [&](double) { ++calls; });
  Frames(1);
  owner.SetActive(false);
  Frames(1);
  owner.SetActive(true);
  Frames(1);
  owner.Destroy();
  Frames(2);
  // The first frame and the one after the owner is shown again count; the hidden frame and the two
  // after Destroy do not.
  EXPECT_EQ(calls, 2);
}

TEST_F(UpdateHookTest, AHookForADestroyedOwnerOrWithoutAFunctionIsNotAdded) {
  ScopedLogCapture log;
  GameObject& gone = scene().Add("Gone");
  gone.Destroy();
  int calls = 0;
  // An id of 0 means that no hook was added.
  EXPECT_EQ(engine.AddUpdate(gone, [&](double) { ++calls; }), 0u);
  EXPECT_EQ(engine.AddUpdate(nullptr), 0u);
  Frames(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("Gone"));
}

TEST_F(UpdateHookTest, AFailingHookIsLoggedAndRemoved) {
  ScopedLogCapture log;
  int failures = 0;
  int others = 0;
  engine.AddUpdate([&](double) {
    ++failures;
    throw std::runtime_error("hook broke");
  });
  engine.AddUpdate([&](double) { ++others; });
  Frames(3);
  EXPECT_EQ(failures, 1);
  // The exception stays inside the engine and does not cost the other hook its turn, even in the
  // same frame.
  EXPECT_EQ(others, 3);
  EXPECT_TRUE(log.Contains("hook broke"));
}

TEST_F(UpdateHookTest, RunFrameFromInsideAFrameIsRefused) {
  ScopedLogCapture log;
  // Starts as true, so the final false proves that the hook ran and was refused.
  bool nested = true;
  engine.AddUpdate([&](double) { nested = engine.RunFrame(0.1); });
  Frames(1);
  EXPECT_FALSE(nested);
  EXPECT_EQ(engine.frameCount(), 1u);
  EXPECT_TRUE(log.Contains("inside a frame"));
}

}  // namespace
}  // namespace tri
