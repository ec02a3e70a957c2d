// How long the backend's league day close takes over 200 groups of 20 runners, and how fast it
// answers a league run ("LigaDay") with 100,000 runs stored.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/competitions/league_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/engine_core.h"
#include "protocol/events/competitions.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// Counted in seconds, as FromUnixSeconds takes it. Both benches start their clock here, so the day
// 1 runs that Seed stores belong to the day in progress.
constexpr std::int64_t kJanuaryFirst = 1'767'225'600;  // 2026-01-01 00:00 UTC, league day 1

// Opens a backend with the league and state scripts alone, or aborts. The benches move the clock
// afterwards and count on the backend seeing it, so the clock has to outlive the backend.
std::unique_ptr<LocalBackend> OpenLeagueBackend(const std::filesystem::path& file, const Clock& clock) {
  ScriptTable scripts;
  BackendConfig config;
  RegisterLeagueScripts(scripts, config);
  RegisterStateScripts(scripts, config);
  LocalBackendOptions options;
  options.databaseFile = file;
  options.passwordRounds = 1;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) std::abort();
  return std::move(opened.backend);
}

// Turns the callback into a return value. The callback writes to a local by reference, so it has
// to run before Exchange returns.
Json LeagueExchange(LocalTransport& connection, const Json& request) {
  Json reply;
  connection.Exchange(request, [&](Json r) { reply = std::move(r); });
  return reply;
}

// Members of `groups` groups of 20 in level 1, and their runs on `days` league days of cycle 1.
bool Seed(LocalBackend& backend, int groups, int days) {
  return backend.Transaction([&](ServerApi& server) {
    SqlDatabase& db = server.db();
    std::int64_t seq = 0;
    for (int g = 1; g <= groups; ++g) {
      for (int m = 0; m < 20; ++m) {
        // Without the hyphen, member 11 of group 1 and member 1 of group 11 would both be p111.
        const std::string id = "p" + std::to_string(g) + "-" + std::to_string(m);
        db.Execute(
            "INSERT INTO players (player_id, user_name, user_name_key, password_salt, password_hash, password_rounds,"
            " created_ms) VALUES ($1, $1, $1, '', '', 1, 0)",
            id);
        // One counter numbers members and runs alike: with one day, p1-0 joins as 1 and runs as 2,
        // and p1-1 takes 3 and 4.
        db.Execute("INSERT INTO league_members (player_id, level, grp, seq) VALUES ($1, 1, $2, $3)", id, g, ++seq);
        for (int d = 1; d <= days; ++d) {
          // Member 3 on day 2 gets 5000 + 113 = 5113. Up to 20 days the added part is at most 723
          // and never wraps at 900, so times within a group and day all differ.
          db.Execute(
              "INSERT INTO league_runs (player_id, season, cycle, day, level, grp, time_cs, run_seq, flag)"
              " VALUES ($1, 1, 1, $2, 1, $3, $4, $5, 'ES')",
              id, d, g, 5000 + (m * 37 + d) % 900, ++seq);
        }
      }
    }
    return !db.failed();
  });
}

// Each iteration needs a new database, because the timed request closes the seeded day and a
// second one would find it closed already.
void BM_LeagueDayCloseOf200GroupsOf20(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::BenchDir dir;
    ManualClock clock(FromUnixSeconds(kJanuaryFirst));
    auto backend = OpenLeagueBackend(dir / "backend.db", clock);
    auto player = backend->Connect();
    LeagueExchange(*player, wire::RegistrationRequest("runner", "dev-runner", "bench-password"));
    if (!Seed(*backend, 200, 1)) state.SkipWithError("set-up failed");
    // Registration has to come before this step, or it would itself be the first request of the
    // new day.
    clock.Advance(std::chrono::hours(24));
    const Json request =
        wire::EventRequest(BackendEvent(events::LoadExits).SetString("Ver", "1.05").SetString("UserDev", "dev-runner"));
    state.ResumeTiming();
    // The first request of the new day runs the close.
    const Json reply = LeagueExchange(*player, request);
    if (reply.contains("error")) state.SkipWithError("the reload was refused");
    benchmark::DoNotOptimize(reply);
    state.PauseTiming();
    std::int64_t trophies = 0;
    backend->Transaction([&](ServerApi& server) {
      SqlStatement row = server.db().Query("SELECT COUNT(*) FROM league_trophies");
      if (row.Next()) trophies = row.Int(0);
      return true;
    });
    // 200 groups of 20 give one trophy row per seeded member. The registered runner is in no group
    // and adds none.
    if (trophies != 4000) state.SkipWithError("the day was not closed");
    state.ResumeTiming();
  }
}
// A fixed count keeps the library from choosing a larger one, which would repeat the set-up's
// 12,000 inserts each time.
BENCHMARK(BM_LeagueDayCloseOf200GroupsOf20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeagueRunWithAHundredThousandRuns(benchmark::State& state) {
  bench::BenchDir dir;
  ManualClock clock(FromUnixSeconds(kJanuaryFirst));
  auto backend = OpenLeagueBackend(dir / "backend.db", clock);
  auto player = backend->Connect();
  const std::string id =
      LeagueExchange(*player, wire::RegistrationRequest("runner", "dev-runner", "bench-password")).value("userId", "");
  // 5,000 members with 20 days of runs each, the runner among them in group 1.
  const bool seeded = Seed(*backend, 250, 20) && backend->Transaction([&](ServerApi& server) {
    // Sequence number 0 precedes those of Seed, which start at 1. Level and group match what the
    // requests below send.
    return server.db().Execute("INSERT INTO league_members (player_id, level, grp, seq) VALUES ($1, 1, 1, 0)", id) &&
           WritePlayerDocument(server, id, Json::object()).ok();
  });
  if (!seeded || id.empty()) state.SkipWithError("set-up failed");
  // Starts above the seeded times, which stay below 5900, and falls by one per request: 8999, then
  // 8998.
  std::int64_t time = 9000;
  for (auto _ : state) {
    // One millisecond per request gives each run its own moment, and the day would end only after
    // 86,400,000 of them.
    clock.AdvanceSeconds(0.001);
    const Json reply = LeagueExchange(*player, wire::EventRequest(BackendEvent(events::LigaDay)
                                                                      .SetLong("MMP", --time)
                                                                      .SetString("Flag", "ES")
                                                                      .SetString("Day", "1")
                                                                      .SetString("Trial", "1")
                                                                      .SetString("Group", "1")
                                                                      .SetString("Temp", "1")
                                                                      .SetString("Level", "1")
                                                                      .SetString("Liga", "1")));
    if (reply.contains("error")) state.SkipWithError("the run was refused");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_LeagueRunWithAHundredThousandRuns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tri
