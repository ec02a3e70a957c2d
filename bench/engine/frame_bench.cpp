#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

Routine Tick(int& ticks) {
  while (true) {
    ++ticks;
    co_await WaitSeconds{0.5};
  }
}

// A scene shaped like a busy screen: 1,000 objects in panels of 20 rows, each row with a
// label and a button; 200 rows run a routine that waits half a second in a loop, and 50
// carry an update hook.
void BuildBusyScene(Engine& engine, Scene& scene, int& ticks, int& hook_calls) {
  int made = 0;
  int routines = 0;
  int hooks = 0;
  for (int p = 0; made < 1000; ++p) {
    GameObject& panel = scene.Add("Panel" + std::to_string(p));
    ++made;
    for (int r = 0; r < 20 && made < 1000; ++r) {
      GameObject& row = panel.AddChild("Row" + std::to_string(r));
      row.AddComponent<Text>("row");
      row.AddComponent<Button>();
      ++made;
      if (routines < 200) {
        engine.StartRoutine(row, Tick(ticks));
        ++routines;
      }
      if (hooks < 50) {
        engine.AddUpdate(row, [&hook_calls](double) { ++hook_calls; });
        ++hooks;
      }
    }
  }
}

// The busy scene on an engine of its own, counting routine wakes and hook calls.
struct BusyEngine {
  BusyEngine() {
    engine.RegisterScene("Busy", [this](Scene& scene) { BuildBusyScene(engine, scene, ticks, hook_calls); });
    engine.LoadScene("Busy");
  }
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  int ticks = 0;
  int hook_calls = 0;
};

void BM_FrameWithBusyScene(benchmark::State& state) {
  BusyEngine busy;
  for (auto _ : state) {
    busy.engine.RunFrame(1.0 / 60.0);
  }
  benchmark::DoNotOptimize(busy.ticks);
  benchmark::DoNotOptimize(busy.hook_calls);
  state.counters["routines"] = static_cast<double>(busy.engine.runningRoutines());
}
BENCHMARK(BM_FrameWithBusyScene);

// The same scene, but every frame also wakes all 200 routines.
void BM_FrameWakingEveryRoutine(benchmark::State& state) {
  BusyEngine busy;
  for (auto _ : state) {
    busy.engine.RunFrame(0.5);
  }
  state.counters["wakes/frame"] =
      benchmark::Counter(static_cast<double>(busy.ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWakingEveryRoutine);

}  // namespace
}  // namespace tri
