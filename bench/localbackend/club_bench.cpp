// How fast the backend answers the club list of a player without a club over 10,000 clubs with
// room, and the member list of a club of 30, through the event path the game uses.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/engine_core.h"
#include "protocol/events/competitions.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// Times two club requests end to end, from the request's JSON to the reply's, against a database
// made for each benchmark call. Both benchmarks go the same way: open a backend in a directory of
// their own, sign players up over connections, write the clubs directly with SQL in one
// transaction, and then repeat one prepared request. Direct SQL skips the scripts that would found
// or join clubs, so the seeding itself must keep the tables in agreement. Scripts are registered
// before the backend opens, since it takes the table over. A backend that fails to open aborts the
// process, while later failures are reported through the benchmark state.
std::unique_ptr<LocalBackend> OpenClubBackend(const std::filesystem::path& file, const Clock& clock) {
  ScriptTable scripts;
  RegisterClubScripts(scripts, ClubRules{});
  LocalBackendOptions options;
  options.databaseFile = file;
  options.passwordRounds = 1;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) std::abort();
  return std::move(opened.backend);
}

// Turns the callback into a return value. The callback writes to a local by reference, so it has
// to run before Exchange returns; otherwise the result would be a null JSON.
Json ClubExchange(LocalTransport& connection, const Json& request) {
  Json reply;
  connection.Exchange(request, [&](Json r) { reply = std::move(r); });
  return reply;
}

// Returns the new player's id, or an empty string when the reply has no userId. The device id is
// derived from the name, so names within one backend should differ.
std::string SignUp(LocalTransport& connection, const std::string& name) {
  return ClubExchange(connection, wire::RegistrationRequest(name, "dev-" + name, "bench-password")).value("userId", "");
}

void BM_ListClubToJoinOverTenThousandClubs(benchmark::State& state) {
  bench::BenchDir dir;
  ManualClock clock;
  auto backend = OpenClubBackend(dir / "backend.db", clock);
  auto leader = backend->Connect();
  const std::string leader_id = SignUp(*leader, "Leader");
  const bool seeded = backend->Transaction([&](ServerApi& server) {
    SqlDatabase& db = server.db();
    for (int i = 0; i < 10'000; ++i) {
      const std::string id = "club" + std::to_string(i);
      // Results of the single inserts are not looked at; db.failed() after the loop decides
      // whether the transaction commits.
      db.Execute(
          "INSERT INTO teams (team_id, team_type, team_name, owner_id, created_ms) VALUES ($1, 'Club', $2, $3, 0)", id,
          "Club " + std::to_string(i), leader_id);
      // One leader owns all the clubs, which saves 10,000 sign-ups. Each club counts 1 member, and
      // name_key is the lower-case form of the team's name.
      db.Execute(
          "INSERT INTO clubs (team_id, name_key, club_type, logo, leader_id, message, message_ext, pay1, pay2,"
          " level1, level2, auto_roster, roster_sort, roster_day, roster_player, roster_fetched, bonus, members,"
          " created_ms) VALUES ($1, $2, 1, 'Club0', $3, '', 'A club to join', 0, 0, 1, 1, 0, 0, -1, '', 0, 0,"
          " 1, 0)",
          id, "club " + std::to_string(i), leader_id);
    }
    return !db.failed();
  });
  auto player = backend->Connect();
  // The seeker signs up on a second connection, because the first belongs to the leader. An error
  // set here, ahead of the loop, keeps the loop from running.
  if (!seeded || SignUp(*player, "Seeker").empty()) state.SkipWithError("set-up failed");
  const Json request = wire::EventRequest(BackendEvent(events::ListClubToJoin));
  for (auto _ : state) {
    // The manual clock moves only when told to; this gives each request a time 1 ms after the
    // last.
    clock.AdvanceSeconds(0.001);
    const Json reply = ClubExchange(*player, request);
    if (reply.contains("error")) state.SkipWithError("the list was refused");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_ListClubToJoinOverTenThousandClubs)->Unit(benchmark::kMillisecond);

void BM_GetPlayerClubOfThirty(benchmark::State& state) {
  bench::BenchDir dir;
  ManualClock clock;
  auto backend = OpenClubBackend(dir / "backend.db", clock);
  std::vector<std::unique_ptr<LocalTransport>> members;
  std::vector<std::string> ids;
  // The connections are kept open until the end; the first member doubles as the club's leader and
  // is the one who asks.
  for (int i = 0; i < 30; ++i) {
    members.push_back(backend->Connect());
    ids.push_back(SignUp(*members.back(), "Member" + std::to_string(i)));
  }
  const bool seeded = backend->Transaction([&](ServerApi& server) {
    SqlDatabase& db = server.db();
    db.Execute(
        "INSERT INTO teams (team_id, team_type, team_name, owner_id, created_ms) VALUES ('c1', 'Club', 'Big',"
        " $1, 0)",
        ids[0]);
    // The member count of 30 is written by hand and has to agree with the number of club_members
    // rows added below.
    db.Execute(
        "INSERT INTO clubs (team_id, name_key, club_type, logo, leader_id, message, message_ext, pay1, pay2,"
        " level1, level2, auto_roster, roster_sort, roster_day, roster_player, roster_fetched, bonus, members,"
        " created_ms) VALUES ('c1', 'big', 1, 'Club0', $1, '', '', 0, 0, 11, 1, 0, 0, -1, '', 0, 0, 30, 0)",
        ids[0]);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      db.Execute("INSERT INTO club_members (team_id, player_id, club_rank, joined_ms) VALUES ('c1', $1, '2', $2)",
                 ids[i], static_cast<std::int64_t>(i));
      // Levels run from 20 to 49, and attributes are decimal strings with six places: member 3
      // gets "1003.500000" for playerAttr1 and "2004.000000" for playerAttr2.
      Json doc{{"playerNivel", std::to_string(20 + i)}, {"TryEventC", 1}, {"ClubEvent", "0"}};
      for (int k = 1; k <= 7; ++k) doc["playerAttr" + std::to_string(k)] = std::to_string(1000.5 * k + i);
      if (!WritePlayerDocument(server, ids[i], doc)) return false;
    }
    return !db.failed();
  });
  if (!seeded) state.SkipWithError("set-up failed");
  BackendEvent event(events::GetPlayerClub);
  // Must be the team_id seeded above.
  event.SetString("ClubID", "c1");
  const Json request = wire::EventRequest(event);
  for (auto _ : state) {
    const Json reply = ClubExchange(*members[0], request);
    if (reply.contains("error")) state.SkipWithError("the fetch was refused");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_GetPlayerClubOfThirty)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tri
