// How long the state save takes: building its four documents for a player with a full
// catalogue and a busy store, and one save answered by the local backend (the documents parsed,
// merged with the stored ones and written in one transaction).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/bench_backend.h"
#include "bench/support/bench_dir.h"
#include "core/home_ui.h"
#include "core/state_save.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "platform/backend/scripted_backend.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// A player mid-game: 40 trainings, 30 trials and 25 improvements, with running timers,
// completions and counters in the store and texts in every player value.
struct SavingPlayer {
  bench::BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  RandomSource random{3};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "bench-device"};
  PrefsStore prefs{dir / "prefs.db"};
  LocalizationTable texts;
  Settings settings;
  PlatformServices services{engine, ServicesConfig{dir.path(), "", {}, 0.3}};
  HomeUI home{HomeContext{engine, backend, prefs, texts, settings, services}};

  SavingPlayer() {
    home.catalogues.trainCounter = 40;
    home.catalogues.trialCounter = 30;
    home.catalogues.improveCounter = 25;
    for (int i = 1; i <= 40; ++i) {
      prefs.SetLong("TrainStart" + std::to_string(i), 1'767'225'000 + i);
      prefs.SetInt("FTrain" + std::to_string(i), i * 3);
    }
    for (int i = 0; i < 18; ++i) prefs.SetInt("lvlLogro" + std::to_string(i), i % 5);
    prefs.SetString("ActiveLog", "48213907");
    home.player.lvCoins = "1500000";
    home.player.lvGen_xp = "987654";
    home.player.lvTeam = "2";
    home.caches.itemdata = ScriptData(Json{{"Item1", "3"}, {"Item2", "14"}, {"Item8", "1"}});
  }
};

void BM_BuildSaveDocuments(benchmark::State& state) {
  SavingPlayer player;
  std::size_t bytes = 0;
  for (auto _ : state) {
    SaveDocuments docs = BuildSaveDocuments(player.home);
    bytes = docs.All.size() + docs.Dll.size() + docs.Ill.size() + docs.Sll.size();
    benchmark::DoNotOptimize(docs);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildSaveDocuments);

void BM_SaveRoundTripOnTheLocalBackend(benchmark::State& state) {
  SavingPlayer player;
  const SaveDocuments docs = BuildSaveDocuments(player.home);
  ScriptTable scripts;
  RegisterStateScripts(scripts, BackendConfig{});
  bench::BenchBackend server(std::move(scripts));
  auto exchange = [&](const Json& request) { return server.Exchange(request); };
  exchange(wire::RegistrationRequest("", "linux-bench", "bench-password"));
  BackendEvent save(events::SaveExits);
  save.SetString("All", docs.All).SetString("Dll", docs.Dll).SetString("Ill", docs.Ill).SetString("Sll", docs.Sll);
  const Json request = wire::EventRequest(save);
  for (auto _ : state) {
    Json reply = exchange(request);
    if (reply.contains("error")) {
      state.SkipWithError("the save was refused");
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_SaveRoundTripOnTheLocalBackend);

}  // namespace
}  // namespace tri
