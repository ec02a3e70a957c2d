// The training list on the home scene with the shipped game data and texts: a frame while the
// list is open and the most runs the player may have at once are ticking (their countdowns drawn
// on the rows in sight), and a discipline tab's rebuild with the fill of its rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "core/static_data/static_data_loader.h"
#include "platform/backend/scripted_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "training/training_lists.h"

namespace tri {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Runs at once: the most a player may have, the assistant improvement at its top level (4) and a
// supporter's one more.
constexpr int kRunsAtOnce = 5;

// A loaded player of level 30 with plenty of energy and coins, on the training screen's
// swimming tab.
struct TrainingScreen {
  bench::BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  RandomSource random{3};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "bench-device"};
  PrefsStore prefs{dir / "prefs.db"};
  LocalizationTable texts;
  Settings settings;
  PlatformServices services{engine, ServicesConfig{dir.path(), "", {}, 0.3}};
  HomeUI* home = nullptr;

  TrainingScreen() {
    const std::filesystem::path resources = TRI_RESOURCES_DIR;
    if (!texts.Load(resources / "lang" / "texts.tsv")) std::abort();
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services},
                       std::make_shared<const StaticDocuments>(ReadStaticDocuments(resources / "gamedata")));
    engine.LoadScene(kHomeSceneName);
    Frame();
    home = HomeUI::instance;
    if (home == nullptr || home->training.trainScroll == nullptr || home->catalogues.TrainAData.empty()) std::abort();
    home->flags.isStart = true;
    home->flags.Cload = true;
    home->flags.loadfinish = true;
    home->caches.ActiveTime = ScriptData();
    home->STime = clock.Now();
    home->player.lvNivel = "30";
    home->player.lvEnergy = "1000";
    home->player.lvMaxEnergy = "1000";
    home->player.lvCoins = "10000000";
    home->player.lvTired = "1200";
    home->training.SimTrain = kRunsAtOnce;
    for (const auto& record : home->catalogues.TrainAData) record->CheckPen = true;
    Click("TrainButton");
    home->ChangeSubTrain(0);
    Frame();
    Frame();
  }

  void Frame() {
    clock.AdvanceSeconds(kFrameSeconds);
    engine.RunFrame(kFrameSeconds);
  }
  void Click(std::string_view name) {
    GameObject* object = engine.activeScene()->Find(name);
    if (object == nullptr || object->GetComponent<Button>() == nullptr) std::abort();
    object->GetComponent<Button>()->Click();
  }
  TrainScroll& list() { return *home->training.trainScroll; }
};

void BM_FrameWithTheListOpenAndRunsTicking(benchmark::State& state) {
  TrainingScreen screen;
  // The swimming tab's first trainings, made long enough that none ends while the frames run.
  int started = 0;
  for (const auto& record : screen.home->catalogues.TrainAData) {
    if (started == kRunsAtOnce) break;
    if (record->traintype != 1 || record->TipoEntreno == 4) continue;
    record->seconds = 1'000'000;
    record->cost = 0;
    screen.list().StartTraining(*record);
    ++started;
  }
  screen.Frame();
  if (screen.home->training.activetrains != kRunsAtOnce) {
    state.SkipWithError("the runs did not start");
    return;
  }
  for (auto _ : state) screen.Frame();
  state.counters["runs"] = static_cast<double>(screen.list().runningTicks());
  state.counters["rows_in_sight"] =
      static_cast<double>(screen.list().view().lastVisible() - screen.list().view().firstVisible() + 1);
}
BENCHMARK(BM_FrameWithTheListOpenAndRunsTicking)->Unit(benchmark::kMicrosecond);

// The same frame with no run going: what the ticks and the countdowns add is the difference.
void BM_FrameWithTheListOpenAndIdle(benchmark::State& state) {
  TrainingScreen screen;
  for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_FrameWithTheListOpenAndIdle)->Unit(benchmark::kMicrosecond);

// A tab's button: the rebuild waits one frame, then takes the tab's trainings and fills the rows
// in sight with their previews, prices and mastery bars. Each iteration goes to the next of the
// four discipline tabs.
void BM_TabRebuildAndFill(benchmark::State& state) {
  TrainingScreen screen;
  int menu = 0;
  double rows = 0;
  for (auto _ : state) {
    menu = (menu + 1) % 4;
    screen.home->ChangeSubTrain(menu);
    screen.Frame();
    rows += screen.list().totalitems;
  }
  state.counters["rows/tab"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TabRebuildAndFill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
