// The standings parser on a full privileged page: 200 entries compared with 200 previous ones,
// then the list's refresh that shows them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_home.h"
#include "rankings/ranking_lists.h"

namespace tri {
namespace {

constexpr int kEntries = 200;

struct RankingScene {
  bench::BenchHome home;

  RankingScene() {
    HomeUI::instance->ShowPlayerName("Player 150");
    // This week's order is last week's turned round, so every lookup runs its course.
    for (int i = 0; i < kEntries; ++i) {
      StandingsEntry now;
      now.Rank = i + 1;
      now.displayName = "Player " + std::to_string(i);
      now.Flag = "ES";
      now.value = 5000 - i;
      entries.push_back(now);
      StandingsEntry before = now;
      before.displayName = "Player " + std::to_string(kEntries - 1 - i);
      previous.push_back(before);
    }
  }

  std::vector<StandingsEntry> entries;
  std::vector<StandingsEntry> previous;
};

void BM_LoadLigaRankOf200With200Previous(benchmark::State& state) {
  RankingScene scene;
  RankScroll& list = *HomeUI::instance->rankings.timeList;
  const std::optional<StandingsEntry> me = scene.entries[150];
  const std::optional<std::vector<StandingsEntry>> previous = scene.previous;
  for (auto _ : state) {
    list.LoadLigaRank(scene.entries, me, 11, false, 0, previous);
    list.OnReceivedNewModels(0);
    if (list.totalitems != kEntries) state.SkipWithError("rows lost");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadLigaRankOf200With200Previous)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
