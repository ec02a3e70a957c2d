// How long the shop takes: listing a catalogue of 2,000 rows (the refresh that follows every
// filter change and purchase, with the rows in sight drawn), and one "PackIt" round trip on the
// local backend (the catalogue and limit checks, the counter and the mailed pack).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_backend.h"
#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "localbackend/backend_config.h"
#include "localbackend/scripts/shop/purchase_scripts.h"
#include "platform/backend/scripted_backend.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// The home scene with a generated catalogue of the requested number of rows, opened and drawn once
// before the constructor returns. home points at the scene's own instance and is not owned here.
struct ShoppingPlayer {
  bench::BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  RandomSource random{3};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "bench-device"};
  PrefsStore prefs{dir / "prefs.db"};
  LocalizationTable texts;
  Settings settings;
  PlatformServices services{engine, ServicesConfig{dir.path(), "", {}, 0.3}};
  HomeUI* home = nullptr;

  explicit ShoppingPlayer(int rows) {
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services});
    engine.LoadScene(kHomeSceneName);
    engine.RunFrame(0.1);
    home = HomeUI::instance;
    home->flags.isStart = home->flags.Cload = true;
    home->player.lvNivel = "37";
    DocumentList store;
    const char* kinds[] = {"1", "2", "4", "5", "6"};
    const char* payments[] = {"2", "3", "4", "5"};
    // The periods 5 and 4 share no factor, so each pairing of kind and payment turns up once in 20
    // rows. Row 7, for example, gets kind "4", payment "5", price "107", no ribbon, and the
    // repeated id "psuple0" with a limit of 5.
    for (int i = 0; i < rows; ++i) {
      store.emplace_back(Json{{"order", i},
                              {"IDItem", i % 7 == 0 ? "psuple0" : "pack" + std::to_string(i)},
                              {"Tipo", kinds[i % 5]},
                              {"Pago", payments[i % 4]},
                              {"Precio", std::to_string(100 + i)},
                              {"Azar", i % 2 == 0},
                              {"Imagen", "P1"},
                              {"Cinta", i % 3 == 0 ? "C1" : "0"},
                              {"Limit", i % 7 == 0 ? 5 : 0},
                              {"NItems", 3},
                              {"Oro", "1000"},
                              {"Item1", "1"}});
    }
    // The catalogue has to be in place before the store opens, and the frame after that runs here
    // so that the first listing stays out of the measured time.
    home->shop.StoreData = std::move(store);
    home->openstore(0);
    engine.RunFrame(0.1);
  }
};

void BM_ListTwoThousandStoreRows(benchmark::State& state) {
  ShoppingPlayer player(2'000);
  HomeUI& home = *player.home;
  // One iteration is a refresh plus two frames, and the reported time covers all three.
  for (auto _ : state) {
    home.RefreshStore();
    player.engine.RunFrame(0.1);
    player.engine.RunFrame(0.1);
    // The count must equal the whole catalogue: if a filter hid even one row, the benchmark would
    // fail instead of timing a shorter list.
    if (home.shop.storeScroll->totalitems != 2'000) state.SkipWithError("the rows were not listed");
  }
}
BENCHMARK(BM_ListTwoThousandStoreRows)->Unit(benchmark::kMillisecond);

void BM_PackItRoundTrip(benchmark::State& state) {
  ScriptTable scripts;
  BackendConfig config;
  // The loop buys the same pack over and over from one player, so the record must go on accepting
  // purchases; its Limit is 0, unlike the 5 on some rows of the listing fixture.
  config.season.store = Json::array({Json{{"order", 1}, {"IDItem", "psuple1"}, {"Hide", "0"}, {"Limit", 0}}});
  config.season.info2 = Json::array({20, 15, 12, 12, 8, 13, 10, 10});
  RegisterPurchaseScripts(scripts, config);
  bench::BenchBackend server(std::move(scripts));
  // The pack request carries no player id, so the registration has to go first and through the
  // same server object.
  const Json registered = server.Exchange(wire::RegistrationRequest("", "linux-bench", "bench-password"));
  if (registered.value("userId", "").empty()) {
    state.SkipWithError("no player");
    return;
  }
  // Built once ahead of the loop, so encoding the event is not part of the measured time.
  const Json request = wire::EventRequest(
      BackendEvent(events::PackIt).SetString("Type", "2").SetInt("Var", 10).SetString("UserDev", "bench-device"));
  // The server is kept for the whole loop, so later iterations run against a backend that already
  // holds the earlier purchases.
  for (auto _ : state) {
    const Json reply = server.Exchange(request);
    // A refusal would take a different path from a purchase, so the first one ends the run with an
    // error and its time is not reported as a result.
    if (reply.contains("error")) {
      state.SkipWithError("the pack was refused");
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_PackItRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
