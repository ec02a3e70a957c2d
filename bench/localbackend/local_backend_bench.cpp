// How fast the local backend answers: a small event that reads and writes one player row,
// beside the same write done with SQLite alone (one transaction each, same file settings), and
// leaderboard reads on a board of 100,000 entries.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "bench/support/exchange.h"
#include "localbackend/local_backend.h"
#include "localbackend/sql_database.h"
#include "platform/backend/protocol_client.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;
using bench::Exchange;

using bench::BenchDir;

constexpr const char* kCreatePlayerRows =
    "CREATE TABLE IF NOT EXISTS bench_players (player_id TEXT PRIMARY KEY, coins INTEGER NOT NULL, doc TEXT NOT NULL)";
constexpr const char* kDoc = R"({"Lv":12,"Flag":"ES","Avatar":"A3","Coins":1500})";

std::unique_ptr<LocalBackend> OpenBackend(const std::filesystem::path& file, const Clock& clock, ScriptTable scripts) {
  LocalBackendOptions options;
  options.databaseFile = file;
  options.passwordRounds = 1;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) std::abort();
  return std::move(opened.backend);
}

// The bench event: read the caller's row and write it back with one more coin.
ScriptTable PlayerRowScripts() {
  ScriptTable scripts;
  scripts.Register("Bump", [](ScriptContext& context) {
    auto amount = context.Int("Amount");
    if (!amount) return context.AttributeError();
    std::int64_t coins = 0;
    {
      SqlStatement row = context.db().Query("SELECT coins FROM bench_players WHERE player_id = $1", context.playerId());
      if (row.Next()) coins = row.Int(0);
    }
    context.db().Execute("INSERT OR REPLACE INTO bench_players (player_id, coins, doc) VALUES ($1, $2, $3)",
                         context.playerId(), coins + *amount, kDoc);
    return ScriptResult::Data({{"coins", coins + *amount}});
  });
  return scripts;
}

// The player table of the bench event and a player signed in on `connection`; false when the
// set-up failed, so a bench never times error replies as if they were answers.
bool PreparePlayerRows(LocalBackend& backend, LocalTransport& connection) {
  if (!backend.Transaction([](ServerApi& server) { return server.db().Execute(kCreatePlayerRows); })) return false;
  return !Exchange(connection, wire::RegistrationRequest("", "linux-bench", "bench-password")).contains("error");
}

void BM_EventReadsAndWritesPlayerRow(benchmark::State& state) {
  BenchDir dir;
  ManualClock clock;
  auto backend = OpenBackend(dir / "backend.db", clock, PlayerRowScripts());
  auto connection = backend->Connect();
  // A skipped bench runs no iteration of the loop below.
  if (!PreparePlayerRows(*backend, *connection)) state.SkipWithError("set-up failed");
  BackendEvent event("Bump");
  event.SetInt("Amount", 1);
  const Json request = wire::EventRequest(event);
  for (auto _ : state) {
    Json reply = Exchange(*connection, request);
    if (reply.contains("error")) {
      state.SkipWithError("the event failed");
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventReadsAndWritesPlayerRow)->Unit(benchmark::kMicrosecond);

// The same event as the game sends it: the protocol client builds the request, and its reply
// is delivered by the engine's next frame.
void BM_EventThroughTheGameClient(benchmark::State& state) {
  BenchDir dir;
  ManualClock clock;
  RandomSource random(1);
  Engine engine(clock, random);
  auto backend = OpenBackend(dir / "backend.db", clock, PlayerRowScripts());
  auto connection = backend->Connect();
  if (!PreparePlayerRows(*backend, *connection)) state.SkipWithError("set-up failed");
  ProtocolClient client(*connection, engine, "Linux", "bench");
  int replies = 0;
  int failures = 0;
  for (auto _ : state) {
    BackendEvent("Bump").SetInt("Amount", 1).Send(client, [&](const BackendReply& reply) {
      ++replies;
      if (reply.hasErrors) ++failures;
    });
    engine.RunFrame(0.016);
  }
  if (replies != static_cast<int>(state.iterations())) state.SkipWithError("replies went missing");
  if (failures > 0) state.SkipWithError("the event failed");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventThroughTheGameClient)->Unit(benchmark::kMicrosecond);

// The floor: the same row written with SQLite alone, one transaction per write.
void BM_RawSqliteInsertOfTheSameRow(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "raw.db").string().c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db, kCreatePlayerRows, nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO bench_players (player_id, coins, doc) VALUES ($1, $2, $3)", -1,
                     &insert, nullptr);
  std::int64_t coins = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_text(insert, 1, "0123456789abcdef01234567", -1, SQLITE_STATIC);
    sqlite3_bind_int64(insert, 2, ++coins);
    sqlite3_bind_text(insert, 3, kDoc, -1, SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
    sqlite3_reset(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawSqliteInsertOfTheSameRow)->Unit(benchmark::kMicrosecond);

// A "Level" board of 100,000 players, built once for the leaderboard benchmarks.
constexpr int kBoardSize = 100'000;

struct BigBoard {
  BigBoard() {
    ScriptTable scripts;
    scripts.DefineLeaderboard("Level", "Lv", LeaderboardOrder::Descending);
    backend = OpenBackend(dir / "board.db", clock, std::move(scripts));
    const bool built = backend->Transaction([this](ServerApi& server) {
      for (int i = 0; i < kBoardSize; ++i) {
        auto account = server.CreateAccount("Player " + std::to_string(i), "linux-" + std::to_string(i), "pw");
        if (!account) return false;
        // Levels repeat, so the page also orders ties.
        auto posted = server.PostScore(account->playerId, "Level", {{"Lv", i / 4}, {"Flag", "ES"}});
        if (!posted) return false;
        if (i == kBoardSize / 2) middle_player = account->playerId;
      }
      return true;
    });
    if (!built) std::abort();
    reader = backend->Connect();
    Exchange(*reader, wire::RegistrationRequest("", "linux-reader", "pw"));
  }

  BenchDir dir;
  ManualClock clock;
  std::unique_ptr<LocalBackend> backend;
  std::unique_ptr<LocalTransport> reader;
  std::string middle_player;
};

BigBoard& BigBoardOnce() {
  static BigBoard board;
  return board;
}

void BM_LeaderboardPageOf100From100k(benchmark::State& state) {
  BigBoard& board = BigBoardOnce();
  const Json request = wire::LeaderboardDataRequest("Level", 100);
  for (auto _ : state) {
    Json reply = Exchange(*board.reader, request);
    if (reply["data"].size() != 100) state.SkipWithError("short page");
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeaderboardPageOf100From100k)->Unit(benchmark::kMicrosecond);

// The own-entry read of a player ranked in the middle: its rank comes from the board's rank
// counts.
void BM_OwnEntryRankedMidwayOf100k(benchmark::State& state) {
  BigBoard& board = BigBoardOnce();
  const Json request = wire::LeaderboardsEntriesRequest({"Level"}, board.middle_player);
  for (auto _ : state) {
    Json reply = Exchange(*board.reader, request);
    if (!reply["entries"]["Level"].contains("rank")) state.SkipWithError("no entry");
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OwnEntryRankedMidwayOf100k)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
