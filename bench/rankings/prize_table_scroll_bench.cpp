// The event prize table of 1,000 positions in the home scene, scrolled end to end: one frame of
// a steady scroll (each row's amounts are worked out when it comes into sight), beside a 60 Hz
// frame's budget.
#include <benchmark/benchmark.h>

#include "bench/support/bench_home.h"
#include "rankings/prize_tables.h"

namespace tri {
namespace {

constexpr double kTableFrameSeconds = 1.0 / 60.0;

void BM_EventPrizeTableOf1000RowsScrollFrame(benchmark::State& state) {
  bench::BenchHome scene;
  scene.home->progression.InfoEPanel->SetActive(true);
  OneInfoScroll& table = *scene.home->rankings.eventInfo;
  table.OnItemCountChangeRequested(0, 3, 2, kEventTable);
  scene.engine.RunFrame(kTableFrameSeconds);
  scene.engine.RunFrame(kTableFrameSeconds);
  RecycledListView& view = table.view();
  if (table.totalitems != PrizeTableRows(kEventTable)) {
    state.SkipWithError("the table is not built");
    return;
  }
  const auto speed = static_cast<float>(state.range(0));
  const std::size_t fills_before = view.rowUpdates();
  for (auto _ : state) {
    if (view.lastVisible() >= table.totalitems - 1) {
      view.ScrollTo(0);
    } else {
      view.ScrollBy(speed);
    }
    scene.engine.RunFrame(kTableFrameSeconds);
  }
  state.counters["rows_filled_per_frame"] =
      benchmark::Counter(static_cast<double>(view.rowUpdates() - fills_before), benchmark::Counter::kAvgIterations);
  state.counters["frame_budget_ns"] = kTableFrameSeconds * 1e9;
}
BENCHMARK(BM_EventPrizeTableOf1000RowsScrollFrame)->Arg(100)->Arg(600);

}  // namespace
}  // namespace tri
