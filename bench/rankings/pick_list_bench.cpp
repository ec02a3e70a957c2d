// The largest pick lists built from the shipped catalogues, with every row drawn: the 140 events
// of an old season and the 84 club events of a past month, beside the 16 rows of the past
// seasons' menu. A frame of the game lasts 1/60 s (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bench_home.h"
#include "rankings/pick_list.h"
#include "rankings/ranking_menu.h"

namespace tri {
namespace {

// A loaded player of season 25 on the rankings tab, with the shipped catalogues and texts.
struct RankingsTab {
  bench::BenchHome scene{std::filesystem::path(TRI_RESOURCES_DIR)};
  HomeUI* home = scene.home;

  RankingsTab() {
    if (home->rankings.pickList == nullptr || home->catalogues.EventsListDataOld.empty()) std::abort();
    home->STime = scene.clock.Now();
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
