// How long the club events' day end takes over 1,000 clubs, each with 8 entrants in each of the
// day's 3 club events: ranking the teams, the clubs' points and the 24,000 prize mails. Each
// round resolves the same day and rolls back, so that every round starts from the same bookings.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/competitions/club_event_scripts.h"
#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/sql_database.h"
#include "platform/engine/engine_core.h"

namespace tri {
namespace {

constexpr int kClubs = 1'000;
constexpr int kEvents = 3;
constexpr int kEntrants = 8;
constexpr std::int64_t kGameDay = 20'454;

void BM_ClubEventDayEndOfAThousandClubs(benchmark::State& state) {
  bench::BenchDir dir;
  ManualClock clock;
  BackendConfig config;
  for (int e = 1; e <= kEvents; ++e) {
    // A whole-trial event, a relay and an individual one, as a shipped day has.
    const int type = e == 1 ? 1 : e == 2 ? 3 : 4;
    config.clubEvents.push_back(ShippedClubEvent{e, 1, 4, type, kEntrants, 2, 1.5f});
  }
  ScriptTable scripts;
  RegisterClubEventScripts(scripts, config);
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  options.passwordRounds = 1;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) std::abort();
  LocalBackend& backend = *opened.backend;
  const bool seeded = backend.Transaction([&](ServerApi& server) {
    SqlDatabase& db = server.db();
    auto add_player = [&db](const std::string& id) {
      db.Execute(
          "INSERT INTO players (player_id, user_name, user_name_key, display_name, password_salt, password_hash,"
          " password_rounds, created_ms) VALUES ($1, $1, $1, $1, '', '', 1, 0)",
          id);
    };
    add_player("p");
    for (int c = 0; c < kClubs; ++c) {
      const std::string club = "club" + std::to_string(c);
      db.Execute(
          "INSERT INTO teams (team_id, team_type, team_name, owner_id, created_ms) VALUES ($1, 'Club', $2, 'p', 0)",
          club, club);
      db.Execute(
          "INSERT INTO clubs (team_id, name_key, club_type, logo, leader_id, message, message_ext, pay1, pay2,"
          " level1, level2, auto_roster, roster_sort, roster_day, roster_player, roster_fetched, bonus, members,"
          " created_ms) VALUES ($1, $2, 1, 'Club0', 'p', '', '', 0, 0, 1, 3, 0, 0, -1, '', 0, 0, 24, 0)",
          club, club);
      for (int e = 1; e <= kEvents; ++e) {
        for (int p = 1; p <= kEntrants; ++p) {
          ClubEventEntry entry;
          entry.playerId = club + "-" + std::to_string(e) + "-" + std::to_string(p);
          entry.displayName = entry.playerId;
          add_player(entry.playerId);
          entry.gameDay = kGameDay;
          entry.teamId = club;
          entry.season = 1;
          entry.clubEventId = e;
          entry.plaza = p;
          entry.teamCode = e == 3 ? "2" : "0";
          entry.hundredths = 100'000 + (c * 37 + e * 11 + p * 5) % 9'000;
          if (AddClubEventEntry(db, entry) != true) return false;
        }
      }
    }
    return !db.failed();
  });
  if (!seeded) state.SkipWithError("set-up failed");
  for (auto _ : state) {
    bool resolved = false;
    backend.Transaction([&](ServerApi& server) {
      resolved = static_cast<bool>(ResolveClubEventDay(server, config, kGameDay));
      // Every entrant is paid by mail, or the round measured something else.
      SqlStatement mails = server.db().Query("SELECT COUNT(*) FROM mails");
      resolved = resolved && mails.Next() && mails.Int(0) == kClubs * kEvents * kEntrants;
      return false;  // roll back: the next round resolves the same bookings
    });
    if (!resolved) state.SkipWithError("the day end failed");
  }
}
BENCHMARK(BM_ClubEventDayEndOfAThousandClubs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tri
