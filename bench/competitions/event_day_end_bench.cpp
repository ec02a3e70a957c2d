// How long the backend takes to resolve a game day of five events of 2,000 entrants each (places,
// prizes, a mail, the fans and season points and a push for every entrant), and to answer one
// event entry ("EventT") through the event path the game uses.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/competitions/event_scripts.h"
#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/home/profile_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/server_calendar.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/engine_core.h"
#include "protocol/events/competitions.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr int kEventsPerDay = 5;
constexpr int kEntrantsPerEvent = 2'000;
// 2026-01-01 00:00 UTC: game day 1 of the first season.
constexpr std::int64_t kMonthStart = 1'767'225'600;

BackendConfig EventConfig() {
  BackendConfig config;
  config.trialIds = {4};
  config.trialPrestige = {2.0f};
  for (int day = 1; day <= 28; ++day) {
    for (int k = 0; k < kEventsPerDay; ++k) config.events.push_back({day * 10 + k, day, 4, 3, 0, 0, 0});
  }
  return config;
}

struct EventBackend {
  explicit EventBackend(const BackendConfig& config) : clock(FromUnixSeconds(kMonthStart + 3600)) {
    ScriptTable scripts;
    RegisterEventScripts(scripts, config);
    // The fans board of the entrants' flag, which the results post to.
    RegisterProfileScripts(scripts, {"ES"});
    LocalBackendOptions options;
    options.databaseFile = dir / "backend.db";
    options.passwordRounds = 1;
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    if (!opened.backend) std::abort();
    backend = std::move(opened.backend);
  }
  Json Exchange(LocalTransport& connection, const Json& request) {
    Json reply;
    connection.Exchange(request, [&](Json r) { reply = std::move(r); });
    return reply;
  }
  std::string SignUp(LocalTransport& connection, const std::string& name) {
    return Exchange(connection, wire::RegistrationRequest(name, "dev-" + name, "bench-password")).value("userId", "");
  }

  bench::BenchDir dir;
  ManualClock clock;
  std::unique_ptr<LocalBackend> backend;
};

BackendEvent Entry(int event) {
  BackendEvent entry(events::EventT);
  entry.SetLong("Time", 123456)
      .SetString("Flag", "ES")
      .SetString("Temp", "1")
      .SetString("Event", std::to_string(event))
      .SetString("Full", "0")
      .SetString("WC", "0")
      .SetString("Type", "0")
      .SetString("Type2", "0")
      .SetString("Pres", "2")
      .SetString("Rep", "3")
      .SetString("Trial", "4")
      .SetString("Day", "1");
  return entry;
}

// Each run is the day end of its own game day: the day's entries are stored while the clock is
// stopped, then the first request past 22:00 UTC resolves them.
void BM_DayEndOfFiveEventsOfTwoThousand(benchmark::State& state) {
  const BackendConfig config = EventConfig();
  EventBackend b(config);
  auto caller = b.backend->Connect();
  if (b.SignUp(*caller, "Caller").empty()) state.SkipWithError("set-up failed");
  // The entrants, the same 10,000 players every day.
  const bool registered = b.backend->Transaction([&](ServerApi& server) {
    for (int n = 0; n < kEventsPerDay * kEntrantsPerEvent; ++n) {
      const std::string player = "p" + std::to_string(n);
      server.db().Execute(
          "INSERT INTO players (player_id, user_name, user_name_key, display_name, password_salt, password_hash,"
          " password_rounds, created_ms) VALUES ($1, $1, $1, $1, '', '', 1, 0)",
          player);
    }
    return !server.db().failed();
  });
  if (!registered) state.SkipWithError("the players could not be stored");
  const Json lists = wire::EventRequest(BackendEvent(events::LoadTrialev));
  int day = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++day;
    const std::int64_t now = (kMonthStart + (day - 1) * 86'400 + 3600) * 1000;
    b.clock.Set(FromUnixSeconds(now / 1000));
    const ServerCalendar calendar = CalendarAt(now, config.season.firstSeasonYear, config.season.firstSeasonMonth);
    const bool seeded = b.backend->Transaction([&](ServerApi& server) {
      for (int k = 0; k < kEventsPerDay; ++k) {
        for (int i = 0; i < kEntrantsPerEvent; ++i) {
          EventRaceEntry entry;
          entry.playerId = "p" + std::to_string(k * kEntrantsPerEvent + i);
          entry.season = calendar.season;
          entry.eventId = day * 10 + k;
          entry.gameDay = GameDayAt(now);
          entry.hundredths = 100'000 + (i * 7919) % 50'000;
          entry.full = "0";
          entry.flag = "ES";
          entry.prestige = 2;
          entry.reputation = 3;
          const ApiResult<bool> added = AddEventEntry(server.db(), entry, now);
          if (!added || !added.value()) return false;
        }
      }
      return true;
    });
    if (!seeded) state.SkipWithError("the entries could not be stored");
    b.clock.Set(FromUnixSeconds(now / 1000 + 21 * 3600 + 60));
    state.ResumeTiming();
    const Json reply = b.Exchange(*caller, lists);
    if (reply.contains("error")) state.SkipWithError("the request was refused");
    benchmark::DoNotOptimize(reply);
  }
  state.counters["entrants"] = kEventsPerDay * kEntrantsPerEvent;
}
BENCHMARK(BM_DayEndOfFiveEventsOfTwoThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

// One entry and its reply, over an empty table and over 100,000 stored entries; the entry is
// taken back between runs so each run is a first entry.
void BM_EventEntryRoundTrip(benchmark::State& state) {
  EventBackend b(EventConfig());
  auto player = b.backend->Connect();
  const std::string id = b.SignUp(*player, "Runner");
  const bool seeded = !id.empty() && b.backend->Transaction([&](ServerApi& server) {
    return WritePlayerDocument(server, id, Json{{"playerFlag", "ES"}, {"Age", 20}}).ok();
  });
  // The entries of earlier seasons the table keeps: an entry must not read them all.
  const int stored = static_cast<int>(state.range(0));
  const bool filled = b.backend->Transaction([&](ServerApi& server) {
    for (int n = 0; n < stored; ++n) {
      server.db().Execute(
          "INSERT INTO event_entries (player_id, season, event_id, game_day, time_cs, full_mark, flag, prestige,"
          " reputation, entered_ms, entry_seq, resolved) VALUES ($1, 0, 10, 0, 1000, '0', 'ES', 2, 3, 0, $2, 1)",
          "old" + std::to_string(n), static_cast<std::int64_t>(n + 1));
    }
    return !server.db().failed();
  });
  if (!seeded || !filled) state.SkipWithError("set-up failed");
  const Json request = wire::EventRequest(Entry(10));
  for (auto _ : state) {
    const Json reply = b.Exchange(*player, request);
    if (reply.contains("error")) state.SkipWithError("the entry was refused");
    benchmark::DoNotOptimize(reply);
    state.PauseTiming();
    b.backend->Transaction(
        [&](ServerApi& server) { return server.db().Execute("DELETE FROM event_entries WHERE player_id = $1", id); });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EventEntryRoundTrip)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(100'000);

}  // namespace
}  // namespace tri
