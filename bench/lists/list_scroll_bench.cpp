#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kRows = 10'000;

// A row like the ranking list's: rank, name, time, flag and record icon, and a button.
struct BenchRecord {
  int rank = 0;
  std::string name, time, flag;
  bool record = false;
};

struct BenchRow final : RowView {
  void CollectViews() override {
    rank = Find<Text>("RankText");
    name = Find<Text>("RankNameText");
    time = Find<Text>("RankTimeText");
    flag = Find<Image>("RankFlagImage");
    recordIcon = FindObject("RankRecordImage");
    button = Find<Button>("Button");
  }
  Text *rank = nullptr, *name = nullptr, *time = nullptr;
  Image* flag = nullptr;
  GameObject* recordIcon = nullptr;
  Button* button = nullptr;
};

class BenchScroll final : public LinearListScreen<BenchRecord, BenchRow> {
 public:
  BenchScroll(Engine& engine, GameObject& list)
      : LinearListScreen(engine, list.AddComponent<RecycledListView>(), FetchTiming::Direct,
                         ScrollAfterRefresh::FirstRow) {
    Parameters.ItemPrefab = list.FindChild("RankRow");
  }

 protected:
  void FetchItemModelsFromServer(int, std::function<void()> onDone) override {
    results.clear();
    results.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      results.push_back(std::make_shared<BenchRecord>(
          BenchRecord{i + 1, "Player" + std::to_string(i), "01:02:05,45", "Flags/ES", i % 7 == 0}));
    }
    totalitems = kRows;
    onDone();
  }
  void UpdateViewsHolder(BenchRow& row, BenchRecord& model) override {
    row.rank->text = std::to_string(model.rank);
    row.name->text = model.name;
    row.time->text = model.time;
    row.flag->sprite = model.flag;
    row.recordIcon->SetActive(model.record);
  }
};

struct BenchList {
  BenchList() : engine(clock, random) {
    engine.RegisterScene("Bench", [](Scene&) {});
    Scene& scene = engine.LoadScene("Bench");
    GameObject& list = scene.Add("RankList");
    list.AddComponent<ScrollView>().content = &list.AddChild("Content");
    GameObject& row = list.AddChild("RankRow");
    row.SetActive(false);
    for (const char* name : {"RankText", "RankChangeText", "RankNameText", "RankTimeText"}) {
      row.AddChild(name).AddComponent<Text>();
    }
    row.AddChild("RankNumPanel").AddComponent<Image>();
    row.AddChild("RankFlagImage").AddComponent<Image>();
    row.AddChild("RankRecordImage").AddComponent<Image>("Icons/Record");
    row.AddChild("Button").AddComponent<Button>();
    screen = std::make_unique<BenchScroll>(engine, list);
    screen->Start();
    screen->OnItemCountChangeRequested(0);
  }

  ManualClock clock;
  RandomSource random{1};
  Engine engine;
  std::unique_ptr<BenchScroll> screen;
};

// One frame of a steady scroll at `state.range(0)` pixels a frame (rows are 100 high), down the
// whole list and back to the top when it reaches the end. Reported beside the time per frame:
// the rows filled per frame, the row objects and models made in all, and a 60 Hz frame's budget.
void BM_ScrollFrame(benchmark::State& state) {
  BenchList bench;
  RecycledListView& view = bench.screen->view();
  const auto speed = static_cast<float>(state.range(0));
  const std::size_t fills_before = view.rowUpdates();
  for (auto _ : state) {
    if (view.lastVisible() >= kRows - 1) {
      view.ScrollTo(0);
    } else {
      view.ScrollBy(speed);
    }
    bench.engine.RunFrame(kFrameSeconds);
  }
  state.counters["rows_filled_per_frame"] =
      benchmark::Counter(static_cast<double>(view.rowUpdates() - fills_before), benchmark::Counter::kAvgIterations);
  state.counters["row_objects"] = static_cast<double>(view.rowViewsMade());
  state.counters["models_made"] = static_cast<double>(bench.screen->Parameters.Data->madeByCreator());
  state.counters["frame_budget_ns"] = kFrameSeconds * 1e9;
}
BENCHMARK(BM_ScrollFrame)->Arg(10)->Arg(100)->Arg(600);

// A jump to a far row in every frame: the whole view is filled again each time.
void BM_JumpFrame(benchmark::State& state) {
  BenchList bench;
  RecycledListView& view = bench.screen->view();
  int target = 0;
  const std::size_t fills_before = view.rowUpdates();
  for (auto _ : state) {
    target = (target + 3'271) % kRows;
    view.ScrollTo(target);
    bench.engine.RunFrame(kFrameSeconds);
  }
  state.counters["rows_filled_per_frame"] =
      benchmark::Counter(static_cast<double>(view.rowUpdates() - fills_before), benchmark::Counter::kAvgIterations);
  state.counters["row_objects"] = static_cast<double>(view.rowViewsMade());
  state.counters["frame_budget_ns"] = kFrameSeconds * 1e9;
}
BENCHMARK(BM_JumpFrame);

// A refresh of the whole 10,000-row list: the fetch's records, then the rows in sight.
void BM_Refresh(benchmark::State& state) {
  BenchList bench;
  for (auto _ : state) bench.screen->OnItemCountChangeRequested(0);
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tri
