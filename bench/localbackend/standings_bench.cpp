// The standings events on boards of 100,000 players: the first page and the own entry of the
// player ranked last, for the fans and for a trial's times (the world view and a season's
// national view).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "bench/support/exchange.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/rankings/standings_scripts.h"
#include "localbackend/scripts/training/trial_store.h"
#include "platform/backend/wire_format.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;
using bench::Exchange;

// Keep this even: flags alternate by index, so exactly half the players, 50,000, stand on the
// Spanish season board, and the reader's rank there is expected to be half plus one. Keep it at
// 375,996 or below too: player i's time is 6000 + i / 4, which would reach the reader's 99,999 at
// i = 375,996.
constexpr int kStandingsPlayers = 100'000;

// Every player has fans and a time of trial 5, of this season too; flags alternate between
// Spain and Portugal. The reader, who asks, comes last on each board.
struct StandingsBoards {
  StandingsBoards() {
    ScriptTable scripts;
    scripts.DefineLeaderboard("Fans", "Fans", LeaderboardOrder::Descending);
    scripts.DefineLeaderboard(std::string(kTrialTimeBoard), std::string(kTrialTimeField), LeaderboardOrder::Ascending);
    RegisterStandingsScripts(scripts, BackendConfig{});
    LocalBackendOptions options;
    options.databaseFile = dir / "standings.db";
    // One round keeps the password work of 100,000 account creations small; the timed events send
    // no password.
    options.passwordRounds = 1;
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    if (!opened.backend) std::abort();
    backend = std::move(opened.backend);
    const bool built = backend->Transaction([](ServerApi& server) {
      for (int i = 0; i < kStandingsPlayers; ++i) {
        auto account = server.CreateAccount("Player " + std::to_string(i), "linux-" + std::to_string(i), "pw");
        if (!account) return false;
        const char* flag = i % 2 == 0 ? "ES" : "PT";
        // Integer division makes groups of four tie: players 0 to 3 get 100,000 fans, the last
        // four 75,001. Each group holds two players of either flag. The times below tie the same
        // way, from 6000 up to 30,999.
        if (!server.PostScore(account->playerId, "Fans", {{"Fans", kStandingsPlayers - i / 4}, {"Flag", flag}})) return false;
        if (!PostTrialTime(server, TrialBoardCode(5), account->playerId, 6000 + i / 4, flag).ok()) return false;
        if (!PostTrialTime(server, TrialSeasonBoardCode(5, 20), account->playerId, 6000 + i / 4, flag).ok() ||
            !PostTrialTime(server, TrialSeasonFlagBoardCode(5, 20, flag), account->playerId, 6000 + i / 4, flag).ok()) {
          return false;
        }
      }
      return true;
    });
    if (!built) std::abort();
    reader = backend->Connect();
    const Json joined = Exchange(*reader, wire::RegistrationRequest("", "linux-reader", "pw"));
    const std::string id = joined.value("userId", std::string());
    // With 0 fans against at least 75,001, and 99,999 against times of at most 30,999, the reader
    // shares its place with nobody, so its rank does not depend on how ties are ordered.
    const bool posted = backend->Transaction([&id](ServerApi& server) {
      return server.PostScore(id, "Fans", {{"Fans", 0}, {"Flag", "ES"}}).ok() &&
             PostTrialTime(server, TrialBoardCode(5), id, 99'999, "ES").ok() &&
             PostTrialTime(server, TrialSeasonBoardCode(5, 20), id, 99'999, "ES").ok() &&
             PostTrialTime(server, TrialSeasonFlagBoardCode(5, 20, "ES"), id, 99'999, "ES").ok();
    });
    if (!posted) std::abort();
  }

  // Members are destroyed in reverse order: the reader's connection first, then the backend, and
  // the folder with the database file last.
  bench::BenchDir dir;
  ManualClock clock;
  std::unique_ptr<LocalBackend> backend;
  std::unique_ptr<LocalTransport> reader;
};

// The library may call a benchmark function several times while it settles the iteration count.
// The function-local static fills the boards on the first call and shares them between the three
// benchmarks, outside the timed loops.
StandingsBoards& BoardsOnce() {
  static StandingsBoards boards;
  return boards;
}

void Ask(benchmark::State& state, const BackendEvent& event, int last_rank) {
  StandingsBoards& boards = BoardsOnce();
  const Json request = wire::EventRequest(event);
  for (auto _ : state) {
    Json reply = Exchange(*boards.reader, request);
    const Json& data = reply["scriptData"];
    // Checked in every iteration, so that a truncated page or a wrong rank is not reported as a
    // fast answer.
    if (data["Actives"].size() != 100 || data["ActivesMe"]["Rank"] != last_rank)
      state.SkipWithError("a short page or a misplaced own entry");
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetFansOf100kFirstPageAndTheLastOwnEntry(benchmark::State& state) {
  Ask(state, BackendEvent(events::getFans), kStandingsPlayers + 1);
}
BENCHMARK(BM_GetFansOf100kFirstPageAndTheLastOwnEntry)->Unit(benchmark::kMicrosecond);

void BM_GetTimeMarkWorldOf100kFirstPageAndTheLastOwnEntry(benchmark::State& state) {
  Ask(state,
      BackendEvent(events::getTimeMark)
          .SetString("Class", "MMP")
          .SetString("Type", "2")
          .SetString("Temporada", "0")
          .SetString("Flag", "")
          .SetString("Trial", "5"),
      kStandingsPlayers + 1);
}
BENCHMARK(BM_GetTimeMarkWorldOf100kFirstPageAndTheLastOwnEntry)->Unit(benchmark::kMicrosecond);

// Season 20, flag ES and trial 5 must match a board filled in the constructor. Of its 50,001
// entries the reader's is the slowest, hence 100,000 / 2 + 1.
void BM_GetTimeMarkSeasonNationalOf100kLastOwnEntry(benchmark::State& state) {
  Ask(state,
      BackendEvent(events::getTimeMark)
          .SetString("Class", "MMT")
          .SetString("Type", "3")
          .SetString("Temporada", "20")
          .SetString("Flag", "ES")
          .SetString("Trial", "5"),
      kStandingsPlayers / 2 + 1);
}
BENCHMARK(BM_GetTimeMarkSeasonNationalOf100kLastOwnEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
