#include "platform/engine/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

using test::EngineRig;
using test::EngineTest;

using RoutineTest = EngineTest;

// Records when a routine passes its steps, as "<label>@<frame>".
struct Trace {
  std::vector<std::string> marks;
  void Mark(const std::string& label, const Engine& engine) {
    marks.push_back(label + "@" + std::to_string(engine.frameCount()));
  }
};

Routine WaitThenMark(Engine& engine, Trace& trace, double seconds) {
  trace.Mark("start", engine);
  co_await WaitSeconds{seconds};
  trace.Mark("woke", engine);
}

TEST_F(RoutineTest, WaitSecondsWakesInTheFirstFrameThatReachesTheTime) {
  struct Case {
    double seconds;
    std::vector<double> frames;  // durations of the frames after the start
    const char* woke;            // the mark the routine leaves, or "" while still waiting
  };
  const Case cases[] = {
      {1.0, {0.25, 0.25, 0.25, 0.25, 0.25}, "woke@4"},
      {1.0, {0.9, 0.05, 0.5}, "woke@3"},
      {0.5, {2.0}, "woke@1"},
      {0.0, {0.0, 0.0}, "woke@1"},  // a zero wait still waits for the next frame
      {-3.0, {0.0}, "woke@1"},
      {1.0, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, "woke@10"},  // sums to 0.999...
      {2.0, {0.5, 0.5, 0.5}, ""},
  };
  for (const Case& c : cases) {
    Engine engine(clock, random);
    engine.RegisterScene("S", [](Scene&) {});
    GameObject& owner = engine.LoadScene("S").Add("Owner");
    Trace trace;
    engine.StartRoutine(owner, WaitThenMark(engine, trace, c.seconds));
    for (double d : c.frames) engine.RunFrame(d);
    std::vector<std::string> want{"start@0"};
    if (*c.woke) want.emplace_back(c.woke);
    EXPECT_EQ(trace.marks, want) << c.seconds << " s";
  }
}

TEST_F(RoutineTest, AWaitCountsFromWhenTheRoutineReachedIt) {
  Frames(3, 1.0);  // game time 3
  GameObject& owner = scene().Add("Owner");
  Trace trace;
  engine.StartRoutine(owner, WaitThenMark(engine, trace, 1.5));
  engine.RunFrame(1.0);
  EXPECT_EQ(trace.marks.size(), 1u);
  engine.RunFrame(0.5);
  EXPECT_EQ(trace.marks.back(), "woke@5");
}

Routine FrameByFrame(Engine& engine, Trace& trace) {
  trace.Mark("a", engine);
  co_await WaitFrame{};
  trace.Mark("b", engine);
  co_await WaitFrame{};
  trace.Mark("c", engine);
}

TEST_F(RoutineTest, WaitFrameResumesInEachFollowingFrame) {
  Trace trace;
  engine.StartRoutine(scene().Add("Owner"), FrameByFrame(engine, trace));
  Frames(3);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

Routine EndOfFrameTwice(Engine& engine, Trace& trace) {
  co_await WaitEndOfFrame{};
  trace.Mark("end1", engine);
  co_await WaitEndOfFrame{};
  trace.Mark("end2", engine);
}

Routine FrameThenMark(Engine& engine, Trace& trace) {
  co_await WaitFrame{};
  trace.Mark("frame", engine);
}

TEST_F(RoutineTest, EndOfFrameComesAfterHooksAndRoutinesOfTheSameFrame) {
  Trace trace;
  GameObject& owner = scene().Add("Owner");
  engine.StartRoutine(owner, EndOfFrameTwice(engine, trace));
  engine.StartRoutine(owner, FrameThenMark(engine, trace));
  engine.AddUpdate(owner, [&](double) { trace.Mark("hook", engine); });
  Frames(2);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"hook@1", "frame@1", "end1@1", "hook@2", "end2@2"}));
}

Routine WaitForFlag(Engine& engine, Trace& trace, const bool& flag) {
  co_await WaitUntil{[&flag] { return flag; }};
  trace.Mark("flag", engine);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameInWhichTheConditionHolds) {
  Trace trace;
  bool flag = false;
  engine.StartRoutine(scene().Add("Owner"), WaitForFlag(engine, trace, flag));
  Frames(2);
  EXPECT_TRUE(trace.marks.empty());
  flag = true;
  Frames(2);
  EXPECT_EQ(trace.marks, std::vector<std::string>{"flag@3"});
}

Routine Forever(Engine& engine, int& steps, std::shared_ptr<int> local) {
  (void)local;  // held by the coroutine frame: its release shows that the frame is gone
  while (true) {
    ++steps;
    co_await WaitFrame{};
    (void)engine;
  }
}

// A routine that runs forever and an update hook, both owned by Parent/Owner.
struct RoutineEndRig : EngineRig {
  RoutineEndRig() : parent(scene().Add("Parent")), owner(parent.AddChild("Owner")) {
    id = engine.StartRoutine(owner, Forever(engine, steps, local));
    engine.AddUpdate(owner, [this](double) { ++hook_calls; });
  }
  // The routine ended when its frame (the only other holder of `local`) is gone.
  bool RoutineEnded() const { return local.use_count() == 1; }

  GameObject& parent;
  GameObject& owner;
  std::shared_ptr<int> local = std::make_shared<int>(0);
  int steps = 0;
  int hook_calls = 0;
  RoutineId id = 0;
};

class RoutineEndTest : public ::testing::Test, public RoutineEndRig {};

TEST_F(RoutineEndTest, EveryWayOfEndingStopsTheRoutineAndFreesItsFrame) {
  struct Case {
    const char* name;
    void (*end)(RoutineEndRig&);
    bool hook_stops;
  };
  const Case cases[] = {
      {"StopRoutine", [](RoutineEndRig& t) { t.engine.StopRoutine(t.id); }, false},
      {"StopRoutines", [](RoutineEndRig& t) { t.engine.StopRoutines(t.owner); }, false},
      {"Destroy of the owner", [](RoutineEndRig& t) { t.owner.Destroy(); }, true},
      {"Destroy of an ancestor", [](RoutineEndRig& t) { t.parent.Destroy(); }, true},
      {"DestroyImmediate of an ancestor", [](RoutineEndRig& t) { t.parent.DestroyImmediate(); }, true},
      {"deactivating an ancestor", [](RoutineEndRig& t) { t.parent.SetActive(false); }, true},
  };
  for (const Case& c : cases) {
    RoutineEndRig t;
    t.Frames(2);
    ASSERT_EQ(t.steps, 3) << c.name;
    ASSERT_EQ(t.hook_calls, 2) << c.name;
    c.end(t);
    EXPECT_EQ(t.engine.runningRoutines(), 0u) << c.name;
    t.Frames(2);
    EXPECT_EQ(t.steps, 3) << c.name;
    EXPECT_TRUE(t.RoutineEnded()) << c.name;
    EXPECT_EQ(t.hook_calls, c.hook_stops ? 2 : 4) << c.name;
  }
}

TEST_F(RoutineEndTest, ADeactivatedOwnersRoutinesDoNotComeBackButItsHooksDo) {
  parent.SetActive(false);
  Frames(1);
  parent.SetActive(true);
  Frames(2);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(RoutineEnded());
  EXPECT_EQ(hook_calls, 2);
}

TEST_F(RoutineEndTest, StopRoutinesLeavesOtherOwnersAlone) {
  int other_steps = 0;
  auto other_local = std::make_shared<int>(0);
  engine.StartRoutine(scene().Add("Other"), Forever(engine, other_steps, other_local));
  engine.StopRoutines(owner);
  Frames(2);
  EXPECT_EQ(other_steps, 3);
  EXPECT_EQ(engine.runningRoutines(), 1u);
}

// StopRoutines after some of the owner's routines ended already, at either end of the order
// they started in or among them: it stops the others and nothing of another owner's.
TEST_F(RoutineTest, StopRoutinesStopsWhatIsLeftOfTheOwnersRoutines) {
  struct Case {
    const char* name;
    std::vector<int> ended;  // which of the owner's four routines end first
  };
  const Case cases[] = {
      {"none ended", {}}, {"the first", {0}}, {"the last", {3}}, {"two among them", {1, 2}}, {"all", {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    GameObject& owner = rig.scene().Add("Owner");
    GameObject& other = rig.scene().Add("Other");
    int steps = 0;
    int other_steps = 0;
    auto local = std::make_shared<int>(0);
    std::vector<RoutineId> ids;
    for (int i = 0; i < 4; ++i) {
      ids.push_back(rig.engine.StartRoutine(owner, Forever(rig.engine, steps, local)));
      rig.engine.StartRoutine(other, Forever(rig.engine, other_steps, local));
    }
    for (int i : c.ended) rig.engine.StopRoutine(ids[static_cast<std::size_t>(i)]);
    rig.Frames(1);
    rig.engine.StopRoutines(owner);
    EXPECT_EQ(rig.engine.runningRoutines(), 4u) << c.name;
    EXPECT_EQ(local.use_count(), 5) << c.name;  // the other owner's four frames hold it
    steps = other_steps = 0;
    rig.Frames(1);
    EXPECT_EQ(steps, 0) << c.name;
    EXPECT_EQ(other_steps, 4) << c.name;
    rig.engine.StopRoutines(owner);  // nothing left to stop
    rig.engine.StopRoutines(other);
    EXPECT_EQ(rig.engine.runningRoutines(), 0u) << c.name;
    EXPECT_EQ(local.use_count(), 1) << c.name;
    rig.Frames(1);
    // The owner starts afresh.
    rig.engine.StartRoutine(owner, Forever(rig.engine, steps, local));
    rig.engine.StartRoutine(owner, Forever(rig.engine, steps, local));
    rig.engine.StopRoutines(owner);
    EXPECT_EQ(local.use_count(), 1) << c.name;
  }
}

TEST_F(RoutineEndTest, ReplacingTheSceneEndsItsRoutines) {
  engine.LoadScene("Test");
  EXPECT_EQ(engine.runningRoutines(), 0u);
  Frames(1);
  EXPECT_TRUE(RoutineEnded());
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(hook_calls, 0);
}

// The scene's invisible root can own routines and hooks too (a screen's controller hangs
// them there); a replaced scene must not keep running them for another frame.
TEST_F(RoutineTest, ReplacingTheSceneEndsWhatItsRootOwns) {
  int steps = 0;
  int hook_calls = 0;
  auto local = std::make_shared<int>(0);
  engine.StartRoutine(scene().root(), Forever(engine, steps, local));
  engine.AddUpdate(scene().root(), [&](double) { ++hook_calls; });
  engine.LoadScene("Test");
  EXPECT_EQ(engine.runningRoutines(), 0u);
  Frames(2);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(hook_calls, 0);
  EXPECT_EQ(local.use_count(), 1);
}

TEST_F(RoutineEndTest, TheEngineFreesRoutinesThatOutliveIt) {
  {
    Engine other(clock, random);
    other.StartRoutine(owner, Forever(other, steps, local));
    EXPECT_EQ(local.use_count(), 3);
  }
  EXPECT_EQ(local.use_count(), 2);
}

Routine StopsItself(Engine& engine, RoutineId& self, Trace& trace) {
  co_await WaitFrame{};
  engine.StopRoutine(self);
  trace.Mark("after stop", engine);  // runs on to the next wait
  co_await WaitFrame{};
  trace.Mark("never", engine);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Trace trace;
  RoutineId self = 0;
  self = engine.StartRoutine(scene().Add("Owner"), StopsItself(engine, self, trace));
  Frames(3);
  EXPECT_EQ(trace.marks, std::vector<std::string>{"after stop@1"});
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

Routine Child(Engine& engine, Trace& trace) {
  trace.Mark("child start", engine);
  co_await WaitFrame{};
  trace.Mark("child next", engine);
}

Routine Parent(Engine& engine, const GameObject& owner, Trace& trace, RoutineId& victim) {
  co_await WaitFrame{};
  // Starting many routines makes the engine's list grow under the running walk.
  for (int i = 0; i < 50; ++i) engine.StartRoutine(owner, Child(engine, trace));
  engine.StopRoutine(victim);
  trace.Mark("parent", engine);
}

Routine Victim(Engine& engine, Trace& trace) {
  while (true) {
    co_await WaitFrame{};
    trace.Mark("victim", engine);
  }
}

TEST_F(RoutineTest, StartingAndStoppingFromInsideARoutineIsSafe) {
  Trace trace;
  GameObject& owner = scene().Add("Owner");
  RoutineId victim = 0;
  engine.StartRoutine(owner, Parent(engine, owner, trace, victim));
  victim = engine.StartRoutine(owner, Victim(engine, trace));
  Frames(2);
  int child_starts = 0;
  int child_nexts = 0;
  for (const auto& m : trace.marks) {
    child_starts += m == "child start@1";
    child_nexts += m == "child next@2";
  }
  EXPECT_EQ(child_starts, 50);
  EXPECT_EQ(child_nexts, 50);  // they ran at once, then waited for the next frame
  EXPECT_EQ(std::count(trace.marks.begin(), trace.marks.end(), "victim@1"), 0);
  EXPECT_EQ(std::count(trace.marks.begin(), trace.marks.end(), "victim@2"), 0);
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameRunsAtOnceAndWaitsFromThen) {
  Trace trace;
  GameObject& owner = scene().Add("Owner");
  bool started = false;
  engine.AddUpdate(owner, [&](double) {
    if (started) return;
    started = true;
    engine.StartRoutine(owner, FrameByFrame(engine, trace));
    engine.StartRoutine(owner, WaitThenMark(engine, trace, 0.0));
    engine.StartRoutine(owner, EndOfFrameTwice(engine, trace));
  });
  Frames(1, 1.0);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"a@1", "start@1", "end1@1"}));
  Frames(1, 1.0);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"a@1", "start@1", "end1@1", "b@2", "woke@2", "end2@2"}));
}

Routine Throws(Engine& engine, Trace& trace) {
  trace.Mark("before", engine);
  co_await WaitFrame{};
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  ScopedLogCapture log;
  Trace trace;
  GameObject& owner = scene().Add("Owner");
  engine.StartRoutine(owner, Throws(engine, trace));
  engine.StartRoutine(owner, FrameByFrame(engine, trace));
  Frames(3);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"before@0", "a@0", "b@1", "c@2"}));
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(RoutineTest, ARoutineOnAGoneOrHiddenOwnerDoesNotStart) {
  ScopedLogCapture log;
  Trace trace;
  GameObject& hidden = scene().Add("Hidden");
  hidden.SetActive(false);
  GameObject& gone = scene().Add("Gone");
  gone.Destroy();
  EXPECT_EQ(engine.StartRoutine(hidden, FrameByFrame(engine, trace)), 0u);
  EXPECT_EQ(engine.StartRoutine(gone, FrameByFrame(engine, trace)), 0u);
  EXPECT_EQ(engine.StartRoutine(scene().Add("Owner"), Routine{}), 0u);
  EXPECT_TRUE(trace.marks.empty());
  EXPECT_EQ(log.lines().size(), 3u);
}

Routine Counts(int& steps) {
  while (true) {
    ++steps;
    co_await WaitSeconds{0.5};
  }
}

TEST_F(RoutineTest, AWaitingRoutineDoesNotRunWhileTheEngineIsPaused) {
  int steps = 0;
  engine.StartRoutine(scene().Add("Owner"), Counts(steps));
  engine.app().SetPaused(true);
  Frames(10, 1.0);
  EXPECT_EQ(steps, 1);
  engine.app().SetPaused(false);
  Frames(1, 0.5);
  EXPECT_EQ(steps, 2);
}

Routine SleepThenMark(Engine& engine, Trace& trace, std::string label, double seconds) {
  co_await WaitSeconds{seconds};
  trace.Mark(label, engine);
}

// In one frame the routines that wait for a frame resume first, in the order they started; then
// the sleepers that are due, earliest wake first; a sleeper not yet due is not touched.
TEST_F(RoutineTest, RoutinesDueInOneFrameResumeFrameWaitersFirstThenSleepersByWakeTime) {
  GameObject& owner = scene().Add("Owner");
  Trace trace;
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "long", 0.9));
  engine.StartRoutine(owner, [](Engine& e, Trace& t) -> Routine {
    co_await WaitFrame{};
    co_await WaitFrame{};
    t.Mark("frame", e);
  }(engine, trace));
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "short", 0.6));
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "later", 5));
  Frames(2, 0.5);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"frame@2", "short@2", "long@2"}));
  Frames(8, 0.5);
  EXPECT_EQ(trace.marks.back(), "later@10");
}

// A long sleep is not looked at every frame, yet its owner going away still ends it at once:
// shown again before the wake time, the owner does not get the routine back.
TEST_F(RoutineEndTest, ASleepingRoutineEndsWithItsOwnerEvenBeforeItsWakeTime) {
  struct Case {
    const char* name;
    void (*end)(RoutineEndRig&);
  };
  const Case cases[] = {
      {"hidden and shown again",
       [](RoutineEndRig& t) {
         t.parent.SetActive(false);
         t.Frames(1);
         t.parent.SetActive(true);
       }},
      {"moved under a hidden object",
       [](RoutineEndRig& t) {
         GameObject& hidden = t.scene().Add("Hidden");
         hidden.SetActive(false);
         t.owner.SetParent(hidden);
       }},
      {"freed at once", [](RoutineEndRig& t) { t.parent.DestroyImmediate(); }},
  };
  for (const Case& c : cases) {
    RoutineEndRig t;
    GameObject& sleeper_owner = t.owner.AddChild("Sleeper");
    Trace trace;
    auto local = std::make_shared<int>(0);
    t.engine.StartRoutine(sleeper_owner, [](Engine& e, Trace& tr, std::shared_ptr<int> held) -> Routine {
      co_await WaitSeconds{3600};
      tr.Mark("woke", e);
      (void)held;
    }(t.engine, trace, local));
    c.end(t);
    t.Frames(1);
    EXPECT_EQ(local.use_count(), 1) << c.name;  // the frame is gone before the hour is up
    t.Frames(2, 3600);
    EXPECT_TRUE(trace.marks.empty()) << c.name;
  }
}

// A sleeper woken earlier in a frame may take away the owner of one due later in the same
// frame: that one ends instead of waking.
TEST_F(RoutineTest, ASleeperThatLosesItsOwnerToAnEarlierWakeDoesNotWake) {
  struct Case {
    const char* name;
    void (*take_away)(GameObject&);
  };
  const Case cases[] = {
      {"hidden", [](GameObject& o) { o.SetActive(false); }},
      {"destroyed", [](GameObject& o) { o.Destroy(); }},
      {"freed", [](GameObject& o) { o.DestroyImmediate(); }},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    GameObject& first = rig.scene().Add("First");
    GameObject& second = rig.scene().Add("Second");
    Trace trace;
    auto held = std::make_shared<int>(0);
    rig.engine.StartRoutine(first, [](Engine& e, Trace& t, GameObject& victim, void (*act)(GameObject&)) -> Routine {
      co_await WaitSeconds{0.5};
      t.Mark("first", e);
      act(victim);
    }(rig.engine, trace, second, c.take_away));
    rig.engine.StartRoutine(second, [](Engine& e, Trace& t, std::shared_ptr<int> keep) -> Routine {
      co_await WaitSeconds{0.5};
      t.Mark("second", e);
      (void)keep;
    }(rig.engine, trace, held));
    rig.Frames(1, 0.5);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"first@1"})) << c.name;
    EXPECT_EQ(held.use_count(), 1) << c.name;
    EXPECT_EQ(rig.engine.runningRoutines(), 0u) << c.name;
  }
}

// Sleeps longer than the wheel's lap (and one frame that leaps over many laps) wake in order.
TEST_F(RoutineTest, LongSleepsWakeInOrderOfWakeTimeThenStart) {
  GameObject& owner = scene().Add("Owner");
  Trace trace;
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "c", 100));
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "a", 9));
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "b", 100));
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "near", 0.25));
  Frames(1, 8.9);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"near@1"}));
  Frames(1, 0.1);
  Frames(1, 500);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"near@1", "a@2", "c@3", "b@3"}));
}

TEST_F(RoutineTest, ManyStoppedSleepersLeaveNothingBehind) {
  GameObject& owner = scene().Add("Owner");
  Trace trace;
  std::vector<RoutineId> ids;
  for (int round = 0; round < 20; ++round) {
    ids.clear();
    for (int i = 0; i < 100; ++i) ids.push_back(engine.StartRoutine(owner, SleepThenMark(engine, trace, "x", 1e6)));
    for (RoutineId id : ids) engine.StopRoutine(id);
    Frames(1);
  }
  engine.StartRoutine(owner, SleepThenMark(engine, trace, "kept", 0.5));
  EXPECT_EQ(engine.runningRoutines(), 1u);
  Frames(1, 1);
  EXPECT_EQ(trace.marks, (std::vector<std::string>{"kept@21"}));
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

// Sleepers that share their wake time with sleepers stopped meanwhile, so the stopped ones'
// entries stay behind among live ones in the wheel: stopped before the frame, by the first of
// them to wake in that frame, and in numbers that make the engine drop such entries. The others
// wake in the order they started, twice, and nothing is left running.
TEST_F(RoutineTest, StoppedSleepersAmongLiveOnesNeitherWakeNorDisturbTheOthers) {
  struct Case {
    const char* name;
    int sleepers;
    bool stopped_by_first;  // the first routine to wake stops the others, in that same frame
  };
  const Case cases[] = {
      {"stopped before the frame", 10, false},
      {"stopped by one woken in the same frame", 10, true},
      {"enough stopped to be dropped", 300, false},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    GameObject& owner = rig.scene().Add("Owner");
    std::vector<int> woke;
    std::vector<RoutineId> ids;
    std::vector<RoutineId> doomed;  // every routine but the first whose number is not a multiple of 3
    for (int i = 0; i < c.sleepers; ++i) {
      ids.push_back(rig.engine.StartRoutine(
          owner, [](Engine& e, std::vector<int>& w, int n, const std::vector<RoutineId>& stop) -> Routine {
            for (int round = 0; round < 2; ++round) {
              co_await WaitSeconds{0.5};
              w.push_back(n);
              if (n == 0) {
                for (RoutineId id : stop) e.StopRoutine(id);
              }
            }
          }(rig.engine, woke, i, doomed)));
      if (i % 3 != 0) doomed.push_back(ids.back());
    }
    if (!c.stopped_by_first) {
      for (RoutineId id : doomed) rig.engine.StopRoutine(id);
    }
    rig.Frames(1, 0.25);  // no one is due yet: the engine may tidy the wheel at the frame's end
    rig.Frames(2, 0.5);
    std::vector<int> want;
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < c.sleepers; i += 3) want.push_back(i);
    }
    EXPECT_EQ(woke, want) << c.name;
    EXPECT_EQ(rig.engine.runningRoutines(), 0u) << c.name;
  }
}

// Fills a local array of `N` words with a pattern of its own, and after every wait checks it
// and reports its seed: a frame handed out to two routines would leave one of them silent (the
// other wakes twice), and frames that overlapped would find another routine's words in theirs.
template <std::size_t N>
Routine KeepWords(std::uint64_t seed, std::vector<std::uint64_t>& woke, int& broken) {
  std::array<std::uint64_t, N> words;
  for (std::size_t i = 0; i < N; ++i) words[i] = seed * 1000 + i;
  while (true) {
    co_await WaitSeconds{0.1};
    for (std::size_t i = 0; i < N; ++i) broken += words[i] != seed * 1000 + i;
    woke.push_back(seed);
  }
}

// Frames of several sizes (the last larger than any the engine keeps for reuse), started in
// rounds while half of each earlier round is stopped, so later frames take the places of ended
// ones among live neighbours.
TEST_F(RoutineTest, FramesOfEndedRoutinesServeNewOnesWithoutTouchingLiveOnes) {
  GameObject& owner = scene().Add("Owner");
  std::vector<std::uint64_t> woke;
  int broken = 0;
  std::uint64_t seed = 0;
  std::vector<std::pair<RoutineId, std::uint64_t>> running;  // with their seeds
  const auto start = [&](Routine routine) {
    running.emplace_back(engine.StartRoutine(owner, std::move(routine)), seed);
  };
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 20; ++i) {
      start(KeepWords<1>(++seed, woke, broken));
      start(KeepWords<12>(++seed, woke, broken));
      start(KeepWords<60>(++seed, woke, broken));
      start(KeepWords<300>(++seed, woke, broken));
    }
    Frames(2);
    std::vector<std::pair<RoutineId, std::uint64_t>> kept;
    for (std::size_t i = 0; i < running.size(); ++i) {
      if (i % 2 == 0) {
        engine.StopRoutine(running[i].first);
      } else {
        kept.push_back(running[i]);
      }
    }
    running = kept;
  }
  woke.clear();
  Frames(1);
  std::vector<std::uint64_t> want;
  for (const auto& [id, s] : running) want.push_back(s);
  std::sort(woke.begin(), woke.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(woke, want);
  EXPECT_EQ(broken, 0);
}
// A sleeper stopped wherever its entry waits: due in the next frame (a zero wait), in the
// wheel, or beyond its lap; stopped between frames, or in a frame by the routine that started
// it. It never wakes and its frame is gone at once, while a sleeper with the same wait, started
// just after it, wakes when it should.
TEST_F(RoutineTest, AStoppedSleepersEntryIsForgottenWhereverItWaits) {
  struct Case {
    double seconds;
    bool in_frame;  // started and stopped by a routine woken in the first frame
  };
  const Case cases[] = {{0, false}, {0.5, false}, {20, false}, {0, true}, {0.5, true}, {20, true}};
  for (const Case& c : cases) {
    EngineRig rig;
    GameObject& owner = rig.scene().Add("Owner");
    Trace trace;
    auto held = std::make_shared<int>(0);
    const auto start_pair = [&, c] {
      const RoutineId doomed =
          rig.engine.StartRoutine(owner, [](Engine& e, Trace& t, double s, std::shared_ptr<int> keep) -> Routine {
            co_await WaitSeconds{s};
            t.Mark("doomed", e);
            (void)keep;
          }(rig.engine, trace, c.seconds, held));
      rig.engine.StartRoutine(owner, SleepThenMark(rig.engine, trace, "live", c.seconds));
      rig.engine.StopRoutine(doomed);
    };
    if (c.in_frame) {
      rig.engine.StartRoutine(owner, [](std::function<void()> act) -> Routine {
        co_await WaitSeconds{0.05};
        act();
      }(start_pair));
    } else {
      start_pair();
    }
    const std::string name = std::to_string(c.seconds) + (c.in_frame ? " s, in a frame" : " s");
    rig.Frames(1);
    EXPECT_EQ(held.use_count(), 1) << name;  // the stopped frame is gone
    rig.Frames(250);                         // 25 s
    ASSERT_EQ(trace.marks.size(), 1u) << name;
    const int started = c.in_frame ? 1 : 0;
    const int woke = started + std::max(1, static_cast<int>(std::ceil(c.seconds / 0.1 - 1e-9)));
    EXPECT_EQ(trace.marks[0], "live@" + std::to_string(woke)) << name;
    EXPECT_EQ(rig.engine.runningRoutines(), 0u) << name;
  }
}

}  // namespace
}  // namespace tri
