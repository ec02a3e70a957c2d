// The rankings' player lists and points boards at 100,000 players: a points page with the own
// entry of the player ranked last, the latest active, new and idle players, the devices shared
// by several accounts, and a day end's event points for 5 events of 2,000 entrants each.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "bench/support/exchange.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/rankings/activity_list_scripts.h"
#include "localbackend/scripts/rankings/points_scripts.h"
#include "localbackend/scripts/rankings/points_store.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;
using bench::Exchange;

// Fills one file database with 100,000 players, then times ranking requests sent over one reader's
// connection and, at the end, a bulk write of points straight in a transaction. The benchmarks
// share this one set of boards, built on first use and kept for the rest of the process, so what
// one commits the next one sees. The reads check the shape of each reply, which makes a wrong list
// end as an error and not as a fast time. The expected sizes and positions follow from the seeding
// formulas, so the two must change together.
constexpr int kListedPlayers = 100'000;
constexpr int kPointEvents = 5;
constexpr int kEventEntrants = 2'000;
constexpr std::int64_t kListsNowMs = 1'767'225'600'000;
constexpr std::int64_t kListsMinuteMs = 60'000;

// Player i was last seen i minutes ago (so the idle ones are those past 10,080), aged 16 to 40,
// with points of season 20 under 23; the first 2,000 share a device two by two. The reader,
// who asks and holds the privileged role, has the fewest points.
struct PlayerListsBoards {
  PlayerListsBoards() {
    BackendConfig config;
    // The same role name is given to the reader further down; the two have to match for the reader
    // to count as privileged.
    config.privilegedRole = "Happy";
    ScriptTable scripts;
    // Scripts are registered before Open, because the table is moved into the backend there.
    RegisterPointsScripts(scripts, config);
    RegisterActivityListScripts(scripts, config);
    LocalBackendOptions options;
    options.databaseFile = dir / "activity.db";
    // One round keeps the hashing of some 100,000 passwords from dominating the set-up.
    options.passwordRounds = 1;
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    // No benchmark state is at hand in a constructor, so a failed set-up ends the process instead
    // of leaving half-filled boards to be measured.
    if (!opened.backend) std::abort();
    backend = std::move(opened.backend);
    // All the players go in as one transaction; returning false at the first failed step rolls the
    // whole seeding back.
    const bool built = backend->Transaction([this](ServerApi& server) {
      SqlDatabase& db = server.db();
      for (int i = 0; i < kListedPlayers; ++i) {
        auto account = server.CreateAccount("Player " + std::to_string(i), "linux-" + std::to_string(i), "pw");
        if (!account) return false;
        ids.push_back(account->playerId);
        const std::string values =
            Json{{"playerFlag", "ES"}, {"playerNivel", std::to_string(1 + i % 90)}, {"Age", 16 + i % 25}}.dump();
        // The bound is in players, not devices: 0 to 3,999 form 2,000 pairs, so players 6 and 7
        // both get shared-3, while player 4,000 gets own-4000.
        const std::string device =
            i < 2 * kEventEntrants ? "shared-" + std::to_string(i / 2) : "own-" + std::to_string(i);
        // The minute constant is 64-bit, which makes the product 64-bit too: for the last player
        // it is 5,999,940,000 ms, more than an int holds. Points fall from 100,000 for player 0 to
        // 1 for the last, so no two players tie.
        if (!db.Execute("INSERT INTO player_state VALUES ($1, '{}', $2, '{}', '{}', $3)", account->playerId, values,
                        kListsNowMs) ||
            !db.Execute("INSERT INTO player_activity VALUES ($1, $2, $3)", account->playerId,
                        kListsNowMs - i * kListsMinuteMs, device) ||
            !server.PostScore(account->playerId, ClassPointsCode(20, "23"),
                              {{"Points", kListedPlayers - i}, {"Flag", "ES"}})) {
          return false;
        }
      }
      // Counts the accounts per device from the rows just written, so it has to follow the loop: 2
      // for a shared device, 1 for an own one.
      return db.Execute(
          "INSERT INTO device_accounts (device, accounts) SELECT device, COUNT(*) FROM player_activity GROUP BY "
          "device");
    });
    if (!built) std::abort();
    reader = backend->Connect();
    // The reader signs up over the connection the benchmarks use later, and after the seeding, so
    // it is not in ids.
    const Json joined = Exchange(*reader, wire::RegistrationRequest("", "linux-reader", "pw"));
    const std::string id = joined.value("userId", std::string());
    const bool posted = backend->Transaction([&id](ServerApi& server) {
      return server.AssignRole("Happy", {id}).ok() &&
             server.PostScore(id, ClassPointsCode(20, "23"), {{"Points", 0}, {"Flag", "ES"}}).ok();
    });
    if (!posted) std::abort();
  }

  // Members are destroyed in reverse order: the connection goes before the backend, and the
  // backend before its clock and the directory that holds its database file.
  bench::BenchDir dir;
  ManualClock clock{FromUnixMillis(kListsNowMs)};
  std::unique_ptr<LocalBackend> backend;
  std::unique_ptr<LocalTransport> reader;
  std::vector<std::string> ids;
};

PlayerListsBoards& PlayerListsOnce() {
  // The framework may call a benchmark function several times while it settles the iteration
  // count; the static keeps those calls from seeding again. Callers fetch it ahead of their timed
  // loop, so the building is not timed.
  static PlayerListsBoards lists;
  return lists;
}

// Times one parameterless event and demands exactly the given number of rows, so the seeded data
// must hold at least that many matches for the list asked.
void AskList(benchmark::State& state, const events::EventSpec& spec, std::size_t rows) {
  PlayerListsBoards& lists = PlayerListsOnce();
  const Json request = wire::EventRequest(BackendEvent(spec));
  for (auto _ : state) {
    Json reply = Exchange(*lists.reader, request);
    // The player lists key their rows by number; the devices come as a list of groups.
    const Json& actives = reply["scriptData"]["Actives"];
    // For 100 numbered rows, ActivesName99 must be there and ActivesName100 must not. A reply
    // without the list gives a null here, which is no array and contains nothing, so it counts as
    // short and does not throw.
    const bool full = actives.is_array() ? actives.size() == rows
                                         : actives.contains("ActivesName" + std::to_string(rows - 1)) &&
                                               !actives.contains("ActivesName" + std::to_string(rows));
    if (!full) state.SkipWithError("a short list");
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}

void BM_GetSubRankOf100kFirstPageAndTheLastOwnEntry(benchmark::State& state) {
  PlayerListsBoards& lists = PlayerListsOnce();
  // Type and Temp name the same board as ClassPointsCode(20, "23") in the seeding.
  const Json request =
      wire::EventRequest(BackendEvent(events::GetSubRank).SetString("Type", "23").SetString("Temp", "20"));
  for (auto _ : state) {
    Json reply = Exchange(*lists.reader, request);
    const Json& data = reply["scriptData"];
    // All 100,000 seeded players have at least 1 point and the reader has 0, which puts its own
    // entry at 100,001, far outside the page of 100.
    if (data["Actives"].size() != 100 || data["ActivesMe"][0]["Pos"] != kListedPlayers + 1)
      state.SkipWithError("a short page or a misplaced own entry");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_GetSubRankOf100kFirstPageAndTheLastOwnEntry)->Unit(benchmark::kMicrosecond);

void BM_GetActivesOf100k(benchmark::State& state) { AskList(state, events::getActives, 100); }
BENCHMARK(BM_GetActivesOf100k)->Unit(benchmark::kMicrosecond);

// The seeding puts no player in a club, so this list has plenty to fill its 100 rows.
void BM_GetActivesWithoutAClubOf100k(benchmark::State& state) { AskList(state, events::getActivesSC, 100); }
BENCHMARK(BM_GetActivesWithoutAClubOf100k)->Unit(benchmark::kMicrosecond);

void BM_UserNewsOf100k(benchmark::State& state) { AskList(state, events::UserNews, 200); }
BENCHMARK(BM_UserNewsOf100k)->Unit(benchmark::kMicrosecond);

void BM_UserInactivesOf100k(benchmark::State& state) { AskList(state, events::UserInactives, 200); }
BENCHMARK(BM_UserInactivesOf100k)->Unit(benchmark::kMicrosecond);

// The reply is a list of device groups here, so the 50 is checked against the array's size.
void BM_GetMulePlayerOf100kWith2000SharedDevices(benchmark::State& state) { AskList(state, events::getMulePlayer, 50); }
BENCHMARK(BM_GetMulePlayerOf100kWith2000SharedDevices)->Unit(benchmark::kMicrosecond);

// One day end's points: every entrant of 5 events, each counting in two categories, gathered
// and written together as the day end does.
void BM_AddEventPointsFor5EventsOf2000Entrants(benchmark::State& state) {
  PlayerListsBoards& lists = PlayerListsOnce();
  for (auto _ : state) {
    const bool added = lists.backend->Transaction([&lists](ServerApi& server) {
      // Made anew inside the transaction, so no round carries over raises from the one before.
      ScoreRaises raises;
      for (int event = 0; event < kPointEvents; ++event) {
        for (int k = 0; k < kEventEntrants; ++k) {
          // Each event takes its own block of players: event 0 has 0 to 1,999 and event 4 has
          // 8,000 to 9,999, so no player is queued twice in a round.
          const std::string& id = lists.ids[static_cast<std::size_t>(event * kEventEntrants + k)];
          if (!QueueEventPoints(server, raises, id, event + 1, 20, 10, {event + 1, 8}).ok()) return false;
        }
      }
      // The writing waits until all 10,000 entrants are queued; a failed queueing returns earlier
      // and nothing is applied.
      return server.ApplyRaises(raises).ok();
    });
    if (!added) state.SkipWithError("points not added");
  }
  state.SetItemsProcessed(state.iterations() * kPointEvents * kEventEntrants);
}
// Each round commits to the shared boards, so the count is fixed at 3. Being registered last, it
// runs after the reads in the default order, and they meet the points as seeded.
BENCHMARK(BM_AddEventPointsFor5EventsOf2000Entrants)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tri
