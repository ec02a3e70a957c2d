// How fast the friends' events answer on the local backend: the friends list of a player with 100
// friends (each row reads the friend's card values and the day's gifts), and one energy gift to
// each of 100 friends (a gift row and a mail each, in one transaction).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_backend.h"
#include "localbackend/backend_config.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/social/friend_store.h"
#include "platform/backend/wire_format.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFriends = 100;

ScriptTable AllScripts() {
  ScriptTable scripts;
  RegisterAllScripts(scripts, BackendConfig{});
  return scripts;
}

// Registers the bench's player on its connection and makes him `count` friends; his id, or empty
// when the set-up failed.
std::string PlayerWithFriends(bench::BenchBackend& bench, int count) {
  const Json registered = bench.Exchange(wire::RegistrationRequest("Host", "host-friends", "bench-password"));
  const std::string player = registered.value("userId", std::string());
  if (player.empty()) return {};
  const bool ok = bench.backend().Transaction([&](ServerApi& server) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "Friend" + std::to_string(i);
      const auto account = server.CreateAccount(name, "friend-" + std::to_string(i), "bench-password");
      if (!account) return false;
      if (!AddFriendship(server.db(), player, account->playerId, server.NowMillis() + i)) return false;
    }
    return true;
  });
  return ok ? player : std::string();
}

void BM_FriendsListOfAHundred(benchmark::State& state) {
  bench::BenchBackend bench(AllScripts());
  if (PlayerWithFriends(bench, kFriends).empty()) state.SkipWithError("set-up failed");
  const Json request = wire::EventRequest(BackendEvent(events::GetPlayerFriends).SetString("status", "3"));
  for (auto _ : state) {
    const Json reply = bench.Exchange(request);
    if (reply["scriptData"]["friendsList"].size() != kFriends) state.SkipWithError("the list was not answered");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_FriendsListOfAHundred)->Unit(benchmark::kMillisecond);

void BM_EnergyToAHundredFriends(benchmark::State& state) {
  bench::BenchBackend bench(AllScripts());
  if (PlayerWithFriends(bench, kFriends).empty()) state.SkipWithError("set-up failed");
  const Json request = wire::EventRequest(BackendEvent(events::Energy4all));
  for (auto _ : state) {
    const Json reply = bench.Exchange(request);
    if (reply.contains("error")) state.SkipWithError("the gifts were refused");
    benchmark::DoNotOptimize(reply);
    // The day's gifts are made; forget them so that the next round sends all of them again.
    state.PauseTiming();
    const bool cleared = bench.backend().Transaction([](ServerApi& server) {
      return server.db().Execute("DELETE FROM energy_gifts") && server.db().Execute("DELETE FROM mails");
    });
    if (!cleared) state.SkipWithError("the gifts could not be cleared");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnergyToAHundredFriends)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tri
