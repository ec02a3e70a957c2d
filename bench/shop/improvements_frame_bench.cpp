// How long a frame of the improvements screen takes while a coins raise and a club coins raise
// both run: the list's countdowns and buttons, the ticks and the rest of the home scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "platform/backend/scripted_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "training/improvement_list.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// Members are built from top to bottom and destroyed in reverse, so their order matters: the
// engine is given the clock and the random source, the backend is given the engine, and the
// preferences open a file under dir, which therefore has to outlive them.
struct ImprovingPlayer {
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

  ImprovingPlayer() {
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services});
    engine.LoadScene(kHomeSceneName);
    engine.RunFrame(0.1);
    home = HomeUI::instance;
    HomeUI& h = *home;
    h.flags.isStart = h.flags.Cload = true;
    h.STime = clock.Now();
    h.catalogues.ImproveAData.clear();
    Json levels = Json::array();
    // The levels are filled in the same pass as the records, so entry i of both belongs to
    // improvement i + 1. Level 5 lies well below lvmax 20, which leaves each record room for a
    // raise.
    for (int i = 0; i < 23; ++i) {
      auto record = std::make_shared<ImproveManager>();
      record->idImprove = i + 1;
      record->apos = i;
      // Indices 0 to 5 and 10 to 16 cost coins (13 records), the other 10 club coins, so either
      // tab has something to start.
      const bool coins = i <= 5 || (i >= 10 && i <= 16);
      record->ImproveType = coins ? kCoinsImprovement : kClubCoinsImprovement;
      record->lvmax = 20;
      record->basemoney = 3;
      record->basetime = 4;
      record->CheckPen = true;
      h.catalogues.ImproveAData.push_back(record);
      levels.push_back(Json{{"Level", 5}});
    }
    h.catalogues.improveCounter = 23;
    h.caches.ImproveUnlock = ScriptData(Json{{"Improves", levels}});
    h.flags.loadimprove = h.flags.loadfinish = true;
    h.player.lvCoins = "900000000";
    h.player.lvRCoins = "900000000";
    h.ChangeContent(4);
    // One raise of each currency, the coins tab shown.
    for (int tab : {3, 1}) {
      h.ChangeImproveTab(tab);
      engine.RunFrame(0.1);
      ImproveScroll& list = *h.training.improveScroll;
      if (!list.results.empty()) list.StartImprove(*list.results[0]);
    }
    engine.RunFrame(0.1);
  }
};

void BM_ImprovementsFrameWithBothCurrenciesRunning(benchmark::State& state) {
  ImprovingPlayer player;
  // With only one raise running the frames would do less work than the name promises, so the run
  // is reported as an error before anything is timed.
  if (!player.home->training.ImproveActive || !player.home->training.ImproveActive2) {
    state.SkipWithError("the two raises did not start");
    return;
  }
  for (auto _ : state) {
    // The clock and the frame get the same step, so 60 iterations stand for one second of play.
    player.clock.AdvanceSeconds(1.0 / 60);
    player.engine.RunFrame(1.0 / 60);
  }
  state.counters["ticks"] = static_cast<double>(player.home->training.improveScroll->runningTicks());
}
BENCHMARK(BM_ImprovementsFrameWithBothCurrenciesRunning);

}  // namespace
}  // namespace tri
