// A full administrators' player list on the rankings popup: the reply of 200 indexed rows read
// into the list's models, with the time since each player was seen, and the list's refresh.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "platform/backend/scripted_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "protocol/events/rankings.h"
#include "rankings/ranking_lists.h"

namespace tri {
namespace {

constexpr int kIndexedRows = 200;

// Members are built in declaration order, and later ones take earlier ones: the engine needs the
// clock and the random source, the backend and the services need the engine. Keep that order when
// adding one.
struct PopupScene {
  bench::BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  RandomSource random{3};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "bench-device"};
  PrefsStore prefs{dir / "prefs.db"};
  LocalizationTable texts;
  Settings settings;
  PlatformServices services{engine, ServicesConfig{dir.path(), "", {}, 0.3}};
  nlohmann::ordered_json reply;

  PopupScene() {
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services});
    engine.LoadScene(kHomeSceneName);
    // The scene is loaded and has run one frame before HomeUI::instance is used.
    engine.RunFrame(0.1);
    // The same name as row 150 and as the own entry, so the player is among the listed rows.
    HomeUI::instance->ShowPlayerName("Player 150");
    nlohmann::ordered_json actives = nlohmann::ordered_json::object();
    for (int i = 0; i < kIndexedRows; ++i) {
      const std::string n = std::to_string(i);
      actives["ActivesName" + n] = "Player " + n;
      // Milliseconds, counted back from the clock's starting second: row 0 was seen at that
      // instant, row 199 was seen 199 hours, or 8 days and 7 hours, earlier.
      actives["ActivesTime" + n] = 1'767'225'600'000LL - i * 3'600'000LL;
      actives["ActivesFlag" + n] = "ES";
      actives["ActivesNew" + n] = i % 3 == 0 ? "1" : "0";
    }
    reply = {{"Actives", actives},
             {"ActivesMe", {{"ActivesNameMe", "Player 150"}, {"ActivesTimeMe", 0}, {"ActivesFlagMe", "ES"}}}};
  }
};

void BM_UserNewsReplyOf200Rows(benchmark::State& state) {
  PopupScene scene;
  HomeUI& home = *HomeUI::instance;
  RankScroll& list = *home.rankings.eventList;
  for (auto _ : state) {
    // The reply is scripted before the list asks for its rows, and the row count is read only
    // after a frame has run.
    scene.backend.Reply(events::UserNews.key, scene.reply);
    home.rankings.RankType = 31;
    list.OnItemCountChangeRequested(0);
    scene.engine.RunFrame(0.016);
    if (list.totalitems != kIndexedRows) state.SkipWithError("rows lost");
  }
  // Items are rows here, 200 to an iteration, so the rate reads as rows per second.
  state.SetItemsProcessed(state.iterations() * kIndexedRows);
}
BENCHMARK(BM_UserNewsReplyOf200Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
