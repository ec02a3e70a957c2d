#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/compare.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

constexpr int kPanels = 500;
constexpr int kRowsPerPanel = 19;  // with its panel, 20 objects a panel: 10,000 in all
constexpr int kSleepers = 2'000;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kSleep = 0.5;  // 30 frames: about 67 of the sleepers wake in each frame

Routine Sleep(int& wakes, double first) {
  co_await WaitSeconds{first};
  while (true) {
    ++wakes;
    co_await WaitSeconds{kSleep};
  }
}

// 10,000 objects in 500 panels, every tenth panel hidden; every row carries a label and a
// button, and 2,000 rows run a routine that sleeps half a second in a loop, their wakes spread
// evenly over the frames.
struct LargeScene {
  LargeScene() {
    engine.RegisterScene("Large", [this](Scene& scene) {
      int sleepers = 0;
      for (int p = 0; p < kPanels; ++p) {
        GameObject& panel = scene.Add("Panel" + std::to_string(p));
        names.emplace(panel.name(), &panel);
        for (int r = 0; r < kRowsPerPanel; ++r) {
          GameObject& row = panel.AddChild("Row" + std::to_string(r));
          row.AddComponent<Text>("row");
          row.AddComponent<Button>();
          if (sleepers < kSleepers && r % 5 == 0) {
            const double first = kFrame * (sleepers % 30) + kFrame / 2;
            engine.StartRoutine(row, Sleep(wakes, first));
            ++sleepers;
          }
        }
        if (p % 10 == 9) panel.SetActive(false);
      }
    });
    engine.LoadScene("Large");
  }
  Scene& scene() { return *engine.activeScene(); }

  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  int wakes = 0;
  std::unordered_map<std::string, GameObject*> names;  // the reference: one hash lookup
};

// A click and OpenPanel / ClosePanel: an active panel by name, a hidden one including
// inactive objects, against a plain hash lookup of the same names.
void BM_FindByNameAt10000Objects(benchmark::State& state) {
  LargeScene large;
  const std::vector<std::string> shown = {"Panel0", "Panel250", "Panel498", "Panel123"};
  const std::vector<std::string> hidden = {"Panel9", "Panel259", "Panel499", "Panel129"};
  GameObject* found = nullptr;
  tri::bench::CompareWithReference(
      state,
      [&] {
        for (int i = 0; i < 25; ++i) {
          for (const auto& name : shown) benchmark::DoNotOptimize(found = large.scene().Find(name));
          for (const auto& name : hidden) benchmark::DoNotOptimize(found = large.scene().FindIncludingInactive(name));
        }
      },
      [&] {
        for (int i = 0; i < 25; ++i) {
          for (const auto& name : shown) benchmark::DoNotOptimize(found = large.names.find(name)->second);
          for (const auto& name : hidden) benchmark::DoNotOptimize(found = large.names.find(name)->second);
        }
      });
  if (large.scene().Find("Panel499") != nullptr || large.scene().FindIncludingInactive("Panel499") == nullptr) {
    state.SkipWithError("the lookups found the wrong objects");
  }
}
BENCHMARK(BM_FindByNameAt10000Objects)->UseManualTime();

// A frame after one object was destroyed, against an idle frame of the same scene.
void BM_FrameAfterOneDestroyAt10000Objects(benchmark::State& state) {
  LargeScene large;
  GameObject& panel = *large.scene().Find("Panel42");
  large.engine.RunFrame(kFrame);
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double> target{0};
  std::chrono::duration<double> reference{0};
  for (auto _ : state) {
    GameObject& doomed = panel.AddChild("Toast");
    const auto start = Clock::now();
    doomed.Destroy();
    large.engine.RunFrame(kFrame);
    const auto middle = Clock::now();
    large.engine.RunFrame(kFrame);
    const auto end = Clock::now();
    target += middle - start;
    reference += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["target_us"] = target.count() * 1e6 / n;
  state.counters["reference_us"] = reference.count() * 1e6 / n;
  state.counters["ratio"] = target.count() / reference.count();
  if (panel.childCount() != kRowsPerPanel) state.SkipWithError("the destroyed objects were not removed");
}
BENCHMARK(BM_FrameAfterOneDestroyAt10000Objects)->UseManualTime();

// The frame that frees a long list's rows destroyed at once: all of them, or every other one,
// whose survivors close ranks in order. The fitted complexity shows how the frame's work grows
// with the rows.
void BM_FrameFreeingDestroyedSiblings(benchmark::State& state, std::size_t step) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  engine.RegisterScene("List", [](Scene& scene) { scene.Add("Content"); });
  engine.LoadScene("List");
  GameObject& content = *engine.activeScene()->Find("Content");
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    while (content.childCount() < rows) content.AddChild("Row").AddComponent<Text>("row");
    for (std::size_t i = 0; i < rows; i += step) content.child(i).Destroy();
    const auto start = Clock::now();
    engine.RunFrame(kFrame);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.SetComplexityN(static_cast<std::int64_t>(rows));
  if (content.childCount() != rows - (rows + step - 1) / step) state.SkipWithError("the wrong rows were freed");
}
BENCHMARK_CAPTURE(BM_FrameFreeingDestroyedSiblings, AllRows, 1)
    ->RangeMultiplier(4)
    ->Range(1'000, 64'000)
    ->UseManualTime()
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_FrameFreeingDestroyedSiblings, EveryOtherRow, 2)
    ->RangeMultiplier(4)
    ->Range(1'000, 64'000)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

// The reference for the sleepers: the same coroutines outside the engine, each frame resuming
// exactly those that are due from a list made beforehand.
struct FlatSleepers {
  struct Task {
    struct promise_type {
      Task get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
      std::suspend_always initial_suspend() noexcept { return {}; }
      std::suspend_always final_suspend() noexcept { return {}; }
      void return_void() noexcept {}
      void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
  };
  static Task Loop(int& wakes) {
    while (true) {
      ++wakes;
      co_await std::suspend_always{};
    }
  }
  FlatSleepers() {
    for (int i = 0; i < kSleepers; ++i) {
      Task task = Loop(wakes);
      task.handle.resume();  // up to its first suspension, as a started routine runs
      by_frame[i % 30].push_back(task.handle);
    }
  }
  ~FlatSleepers() {
    for (auto& frame : by_frame) {
      for (auto handle : frame) handle.destroy();
    }
  }
  void Frame() {
    for (auto handle : by_frame[frame % 30]) handle.resume();
    ++frame;
  }
  std::vector<std::coroutine_handle<Task::promise_type>> by_frame[30];
  std::size_t frame = 0;
  int wakes = 0;
};

// A frame at 10,000 objects with 2,000 sleeping routines, against a flat loop over the
// routines that are due in it.
void BM_FrameWith2000SleepersAt10000Objects(benchmark::State& state) {
  LargeScene large;
  FlatSleepers flat;
  tri::bench::CompareWithReference(
      state, [&] { large.engine.RunFrame(kFrame); }, [&] { flat.Frame(); });
  state.counters["wakes/frame"] =
      benchmark::Counter(static_cast<double>(large.wakes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWith2000SleepersAt10000Objects)->UseManualTime();

}  // namespace
}  // namespace tri
