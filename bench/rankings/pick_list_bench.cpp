// The largest pick lists built from the shipped catalogues, with every row drawn: the 140 events
// of an old season and the 84 club events of a past month, beside the 16 rows of the past
// seasons' menu. A frame of the game lasts 1/60 s (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "core/static_data/static_data_loader.h"
#include "platform/backend/scripted_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "rankings/pick_list.h"
#include "rankings/ranking_menu.h"

namespace tri {
namespace {

// A loaded player of season 25 on the rankings tab, with the shipped catalogues and texts.
struct RankingsTab {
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

  RankingsTab() {
    const std::filesystem::path resources = TRI_RESOURCES_DIR;
    if (!texts.Load(resources / "lang" / "texts.tsv")) std::abort();
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services},
                       std::make_shared<const StaticDocuments>(ReadStaticDocuments(resources / "gamedata")));
    engine.LoadScene(kHomeSceneName);
    engine.RunFrame(0.1);
    home = HomeUI::instance;
    if (home == nullptr || home->rankings.pickList == nullptr || home->catalogues.EventsListDataOld.empty()) {
      std::abort();
    }
    home->STime = clock.Now();
    home->config.TDTemp = "25";
    home->config.IsDay = 10;
    home->ChangeRankTab(4);
  }

  // Builds the list and draws each of its rows, a screenful at a time.
  template <typename List>
  void BuildAndDrawAll(List& list, int expected, benchmark::State& state) {
    list.OnItemCountChangeRequested(0);
    if (list.totalitems != expected) state.SkipWithError("rows lost");
    for (int i = 0; i < list.totalitems; i += 8) list.view().ScrollTo(i);
  }
};

void PickListOf(benchmark::State& state, int kind, const char* season, int expected) {
  RankingsTab tab;
  tab.home->rankings.ListType = kind;
  tab.home->handover.HelpTemp = season;
  for (auto _ : state) tab.BuildAndDrawAll(*tab.home->rankings.pickList, expected, state);
  state.SetItemsProcessed(state.iterations() * expected);
}

void BM_OldSeasonEventsWithEveryRowDrawn(benchmark::State& state) { PickListOf(state, kEventsList, "12", 140); }
BENCHMARK(BM_OldSeasonEventsWithEveryRowDrawn)->Unit(benchmark::kMicrosecond);

void BM_PastMonthClubEventsWithEveryRowDrawn(benchmark::State& state) { PickListOf(state, kClubEventsList, "20", 84); }
BENCHMARK(BM_PastMonthClubEventsWithEveryRowDrawn)->Unit(benchmark::kMicrosecond);

void BM_PastSeasonsMenuWithEveryRowDrawn(benchmark::State& state) {
  RankingsTab tab;
  for (auto _ : state) tab.BuildAndDrawAll(*tab.home->rankings.menuScroll, 16, state);
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_PastSeasonsMenuWithEveryRowDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
