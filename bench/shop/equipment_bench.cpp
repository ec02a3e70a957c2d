// How long one change of a worn piece takes on the local backend: "ChangeEquip" swapping two
// stored pieces in a slot, for a player who owns twenty, answered with both lists.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_backend.h"
#include "localbackend/backend_config.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/shop/equipment_scripts.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

void BM_ChangeEquipRoundTrip(benchmark::State& state) {
  ScriptTable scripts;
  BackendConfig config;
  config.season.equipmentKinds = {1, 1, 2, 3, 4, 4, 4};
  RegisterEquipmentScripts(scripts, config);
  bench::BenchBackend server(std::move(scripts));
  auto exchange = [&](const Json& request) { return server.Exchange(request); };
  const Json registered = exchange(wire::RegistrationRequest("", "linux-bench", "bench-password"));
  const std::string player = registered.value("userId", "");
  std::vector<std::string> oids;
  server.backend().Transaction([&](ServerApi& server) {
    for (int i = 0; i < 20; ++i) {
      const ApiResult<std::string> added = AddStoredPiece(server, player, 1 + i % 7, 1 + i % 5, 30);
      if (!added) return false;
      oids.push_back(added.value());
    }
    return true;
  });
  if (oids.size() != 20 || player.empty()) {
    state.SkipWithError("the pieces could not be stored");
    return;
  }
  // Pieces 0 and 7 are both of the first kind: each change puts one on and the other back.
  const std::string first = oids[0], second = oids[7];
  const auto change = [](const std::string& prev, const std::string& next) {
    return wire::EventRequest(
        BackendEvent(events::ChangeEquip).SetInt("Slot", 1).SetString("Prev", prev).SetString("Next", next));
  };
  exchange(change("", first));
  const Json to_second = change(first, second);
  const Json to_first = change(second, first);
  bool on_first = true;
  for (auto _ : state) {
    Json reply = exchange(on_first ? to_second : to_first);
    if (reply.contains("error")) {
      state.SkipWithError("the change was refused");
      break;
    }
    on_first = !on_first;
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_ChangeEquipRoundTrip);

}  // namespace
}  // namespace tri
