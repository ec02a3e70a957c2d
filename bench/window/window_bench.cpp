// How long the window takes to draw one frame of the home scene with every panel of the scene
// open at once, on SDL's offscreen video driver with the software renderer, as a share of the
// 16.7 ms a frame has at 60 frames a second. The game itself runs no frame here: only drawing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/data_dir.h"
#include "app/frame_driver.h"
#include "app/game_backend.h"
#include "app/window/game_window.h"
#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "platform/backend/protocol_client.h"
#include "platform/engine/debug_log.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/settings/settings.h"

namespace tri {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

using bench::BenchDir;

void OpenAll(GameObject& object) {
  for (const auto& child : object.children()) {
    child->SetActive(true);
    OpenAll(*child);
  }
}

void BM_DrawHomeWithEveryPanelOpen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SetLogSink([](std::string_view) {});
  const std::filesystem::path resources = TRI_RESOURCES_DIR;
  BenchDir data;
  DataDirLayout layout{data.path()};
  std::string error;
  if (!PrepareDataDir(layout, error)) std::abort();
  Settings settings = LoadSettings(resources / "settings.json", std::nullopt).settings;
  LocalizationTable texts;
  texts.Load(resources / "lang" / "texts.tsv");
  PrefsStore prefs(layout.prefsFile());
  ManualClock clock;
  GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock);
  if (!opened.backend) std::abort();
  RandomSource random(5);
  Engine engine(clock, random);
  engine.app().version = "1.05";
  ServicesConfig config;
  config.webRoot = data.path();
  PlatformServices services(engine, config);
  const auto connection = opened.backend->Connect();
  ProtocolClient client(*connection, engine, "Linux", "bench-device");
  RegisterGameScenes(engine, HomeContext{engine, client, prefs, texts, settings, services});
  engine.LoadScene(kHomeSceneName);
  ManualFrameDriver frames(engine, clock, services);
  frames.RunFrames(16);

  WindowOptions options;
  options.resourcesDir = resources;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  std::unique_ptr<GameWindow> window = GameWindow::Open(engine, services, options, error);
  if (window == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  OpenAll(engine.activeScene()->root());
  window->Draw();
  window->Draw();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window->HandleEvents();
    window->Draw();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The mean frame's share of the budget: 0.5 is half of a 60 Hz frame.
  state.counters["frame_budget_share"] = seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
  state.counters["items_drawn"] = static_cast<double>(window->painter().drawn().size());
  window.reset();
  SetLogSink({});
}
BENCHMARK(BM_DrawHomeWithEveryPanelOpen)
    ->Args({432, 768})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tri
