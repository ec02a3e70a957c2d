// The records check of a finished trial on a backend where 10,000 players hold times on the
// trial: the check beats nothing (a slow time), posts on the three boards, counts the run and
// answers with the four lists of every shipped trial.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "localbackend/local_backend.h"
#include "localbackend/rank_index.h"
#include "localbackend/scripts/training/trial_scripts.h"
#include "localbackend/scripts/training/trial_store.h"
#include "localbackend/sql_database.h"
#include "protocol/events/training.h"

namespace tri {
namespace {

// Must stay above 5,000, because the timed check runs as player p5000.
constexpr int kPlayers = 10'000;

struct TrialBoards {
  TrialBoards() {
    for (int id = 1; id <= 59; ++id) config.trialIds.push_back(id);
    RegisterTrialScripts(scripts, config);
    LocalBackendOptions options;
    options.databaseFile = dir / "trials.db";
    options.passwordRounds = 1;
    // The table is passed without a move, unlike a backend that is only sent requests: the
    // benchmark later finds the handler in `scripts` and hands the same table to every context.
    auto opened = LocalBackend::Open(options, clock, scripts);
    if (!opened.backend) std::abort();
    backend = std::move(opened.backend);
    // The season of the bench clock's month.
    const std::string season = TrialSeasonBoardCode(1, 1);
    // Rows go straight into the tables, past account creation and score posting, so whatever those
    // calls would keep up to date has to be written here as well.
    const bool built = backend->Transaction([&](ServerApi& server) {
      SqlDatabase& db = server.db();
      for (int i = 0; i < kPlayers; ++i) {
        const std::string id = "p" + std::to_string(i);
        db.Execute(
            "INSERT INTO players (player_id, user_name, user_name_key, display_name, password_salt,"
            " password_hash, password_rounds, created_ms) VALUES ($1, $1, $1, $2, '', '', 1, 0)",
            id, "Player " + std::to_string(i));
        // The stored flag follows the same even and odd rule as the national board below: p0 gets
        // {"playerFlag":"ES"}, p1 gets FR.
        db.Execute(
            "INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms)"
            " VALUES ($1, '{}', $2, '{}', '{}', 0)",
            id, std::string(R"({"playerFlag":")") + (i % 2 == 0 ? "ES" : "FR") + "\"}");
        // All times differ, and p5000 holds 11,000 on its three boards; the 99,999 sent by the
        // benchmark is slower than every seeded time, the slowest being 15,999.
        const std::int64_t time = 6000 + i;
        const std::string fields = R"({"Time":)" + std::to_string(time) + R"(,"Flag":"ES"})";
        for (const std::string& code : {TrialBoardCode(1), season, TrialFlagBoardCode(1, i % 2 == 0 ? "ES" : "FR")}) {
          db.Execute(
              "INSERT INTO leaderboard_entries (short_code, base_code, player_id, rank_key, fields, posted_ms)"
              " VALUES ($1, 'TrialTime', $2, $3, $4, 0)",
              code, id, static_cast<double>(time), fields);
        }
      }
      for (const std::string& code :
           {TrialBoardCode(1), season, TrialFlagBoardCode(1, "ES"), TrialFlagBoardCode(1, "FR")}) {
        // The inserts above bypass the rank index, so each of the four boards is rebuilt once its
        // rows are complete, inside the same transaction.
        RankIndex(db).Rebuild(code);
      }
      // The results of the single statements are not looked at; this one question at the end
      // decides whether the load is kept.
      return !db.failed();
    });
    if (!built) std::abort();
  }

  bench::BenchDir dir;
  ManualClock clock;
  BackendConfig config;
  ScriptTable scripts;
  std::unique_ptr<LocalBackend> backend;
};

void BM_CheakAllTimesAmongTenThousandPlayers(benchmark::State& state) {
  // Seeded once and kept for repeated calls of this function, which is sound only because no
  // iteration keeps its writes.
  static TrialBoards boards;
  // The handler is called directly, so the figure covers the script and its transaction with the
  // rollback, but no request parsing or event dispatch.
  const ScriptEntry* entry = boards.scripts.Find(events::CheakAllTimes.key);
  std::string error;
  const auto attributes =
      EventAttributes::FromJson(BackendJson::array({BackendJson{{"name", "Time"}, {"type", "long"}, {"value", 99999}},
                                                    BackendJson{{"name", "Flag"}, {"type", "text"}, {"value", "ES"}},
                                                    BackendJson{{"name", "Trial"}, {"type", "text"}, {"value", "1"}},
                                                    BackendJson{{"name", "Temp"}, {"type", "text"}, {"value", "1"}}}),
                                error);
  if (entry == nullptr || !attributes) std::abort();
  bool ok = true;
  for (auto _ : state) {
    boards.backend->Transaction([&](ServerApi& server) {
      ScriptContext context("p5000", std::string(events::CheakAllTimes.key), *attributes, server, boards.scripts);
      const ScriptResult result = entry->handler(context);
      // `ok` stays false after the first failure, and the short circuit then leaves later
      // documents unread. The error is reported after the loop.
      ok = ok && result.ok() && result.document()["GTime"].size() == 1;
      // Each iteration meets the same boards: its writes are rolled back.
      return false;
    });
  }
  if (!ok) state.SkipWithError("the records check failed");
}
BENCHMARK(BM_CheakAllTimesAmongTenThousandPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
