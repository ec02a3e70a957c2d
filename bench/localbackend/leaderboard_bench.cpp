// Leaderboards of 1,000,000 entries: an own entry and a post deep down the board against the
// same at its top, a page far down against the first page, and a page against plain SQL
// reading the same rows.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "bench/support/compare.h"
#include "localbackend/local_backend.h"
#include "localbackend/rank_index.h"
#include "localbackend/sql_database.h"

namespace tri {
namespace {

constexpr int kEntries = 1'000'000;

// A "Level" board (highest first) of a million players, levels repeating four times so that
// ties are ordered too. The rows go in with plain SQL and the rank counts are then made from
// them, which is far quicker than a million posts and gives the same counts.
struct MillionBoard {
  MillionBoard() {
    ScriptTable scripts;
    scripts.DefineLeaderboard("Level", "Lv", LeaderboardOrder::Descending);
    LocalBackendOptions options;
    options.databaseFile = dir / "board.db";
    options.passwordRounds = 1;
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    if (!opened.backend) std::abort();
    backend = std::move(opened.backend);
    const bool built = backend->Transaction([](ServerApi& server) {
      SqlDatabase& db = server.db();
      for (int i = 0; i < kEntries; ++i) {
        const std::string id = "p" + std::to_string(i);
        db.Execute(
            "INSERT INTO players (player_id, user_name, user_name_key, display_name, password_salt,"
            " password_hash, password_rounds, created_ms) VALUES ($1, $1, $1, $2, '', '', 1, 0)",
            id, "Player " + std::to_string(i));
        const int level = (kEntries - i) / 4;
        db.Execute(
            "INSERT INTO leaderboard_entries (short_code, base_code, player_id, rank_key, fields, posted_ms)"
            " VALUES ('Level', 'Level', $1, $2, $3, 0)",
            id, -static_cast<double>(level), R"({"Lv":)" + std::to_string(level) + R"(,"Flag":"ES"})");
      }
      RankIndex(db).Rebuild("Level");
      return !db.failed();
    });
    if (!built) std::abort();
  }

  template <typename Work>
  void Run(Work&& work) {
    if (!backend->Transaction([&](ServerApi& server) { return work(server); })) std::abort();
  }

  bench::BenchDir dir;
  ManualClock clock;
  std::unique_ptr<LocalBackend> backend;
};

MillionBoard& MillionBoardOnce() {
  static MillionBoard board;
  return board;
}

void BM_OwnEntryAtRankMillionVsRankOne(benchmark::State& state) {
  MillionBoard& board = MillionBoardOnce();
  std::int64_t last_rank = 0;
  std::int64_t first_rank = 0;
  bench::CompareWithReference(
      state,
      [&] {
        board.Run([&](ServerApi& server) {
          last_rank = server.LeaderboardEntry("Level", "p999999").value()["rank"];
          return true;
        });
      },
      [&] {
        board.Run([&](ServerApi& server) {
          first_rank = server.LeaderboardEntry("Level", "p0").value()["rank"];
          return true;
        });
      });
  if (last_rank != kEntries || first_rank != 1) state.SkipWithError("wrong ranks");
}
BENCHMARK(BM_OwnEntryAtRankMillionVsRankOne)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Two players post better values over and over: one stays last on the board, one first.
void BM_PostAtRankMillionVsRankOne(benchmark::State& state) {
  MillionBoard& board = MillionBoardOnce();
  static int round = 0;
  // The low poster starts without an entry, so that each of its posts improves on the last
  // and still ranks last.
  if (round == 0) {
    board.Run([](ServerApi& server) {
      SqlStatement row = server.db().Query("SELECT rank_key, entry_id FROM leaderboard_entries WHERE player_id = $1",
                                           std::string("p999998"));
      if (!row.Next()) return true;
      const RankPosition position{row.Real(0), row.Int(1)};
      RankIndex(server.db()).Remove("Level", position);
      return server.db().Execute("DELETE FROM leaderboard_entries WHERE entry_id = $1", position.entryId);
    });
  }
  std::int64_t low_rank = 0;
  std::int64_t top_rank = 0;
  bench::CompareWithReference(
      state,
      [&] {
        board.Run([&](ServerApi& server) {
          auto posted = server.PostScore("p999998", "Level", {{"Lv", -1'000'000'000 + round}});
          low_rank = posted.value().entry["rank"];
          return true;
        });
      },
      [&] {
        board.Run([&](ServerApi& server) {
          auto posted = server.PostScore("p1", "Level", {{"Lv", 1'000'000'000 + round}});
          top_rank = posted.value().entry["rank"];
          return true;
        });
        ++round;
      });
  if (low_rank != kEntries || top_rank != 1) state.SkipWithError("wrong ranks");
}
BENCHMARK(BM_PostAtRankMillionVsRankOne)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A page of 100 that starts half-way down, read by the position the page before it ended at.
void BM_PageHalfWayVsFirstPage(benchmark::State& state) {
  MillionBoard& board = MillionBoardOnce();
  std::optional<RankPosition> middle;
  board.Run([&](ServerApi& server) {
    SqlStatement row = server.db().Query("SELECT rank_key, entry_id FROM leaderboard_entries WHERE player_id = $1",
                                         std::string("p500000"));
    if (row.Next()) middle = RankPosition{row.Real(0), row.Int(1)};
    return true;
  });
  std::int64_t first_rank = 0;
  bench::CompareWithReference(
      state,
      [&] {
        board.Run([&](ServerApi& server) {
          auto page = server.LeaderboardPage("Level", 100, middle);
          first_rank = page.value().entries.front()["rank"];
          return true;
        });
      },
      [&] {
        board.Run(
            [&](ServerApi& server) { return server.LeaderboardPage("Level", 100).value().entries.size() == 100; });
      });
  if (first_rank != 500'002) state.SkipWithError("wrong rank after the middle entry");
}
BENCHMARK(BM_PageHalfWayVsFirstPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first page against plain SQL reading the same rows and columns into strings.
void BM_PageOf100VsPlainSql(benchmark::State& state) {
  MillionBoard& board = MillionBoardOnce();
  std::size_t bytes = 0;
  bench::CompareWithReference(
      state,
      [&] {
        board.Run(
            [&](ServerApi& server) { return server.LeaderboardPage("Level", 100).value().entries.size() == 100; });
      },
      [&] {
        board.Run([&](ServerApi& server) {
          SqlStatement rows = server.db().Query(
              "SELECT e.player_id, p.display_name, e.fields FROM leaderboard_entries e"
              " JOIN players p ON p.player_id = e.player_id WHERE e.short_code = 'Level'"
              " ORDER BY e.rank_key, e.entry_id LIMIT 100");
          while (rows.Next()) bytes += rows.Text(0).size() + rows.Text(1).size() + rows.Text(2).size();
          return true;
        });
      });
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_PageOf100VsPlainSql)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
