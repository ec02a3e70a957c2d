// What the window costs. How long it takes to draw one frame of the home scene, with every panel
// of the scene open at once and with a list of a thousand rows, on SDL's offscreen video driver
// with the software renderer, as a share of the 16.7 ms a frame has at 60 frames a second (the
// game itself runs no frame here: only drawing); and what the game's console start costs beside
// a trivial process start, now that the window's libraries load only with a window.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/frame_driver.h"
#include "app/game_backend.h"
#include "app/window/game_window.h"
#include "bench/support/bench_dir.h"
#include "bench/support/compare.h"
#include "core/home_scene.h"
#include "platform/backend/protocol_client.h"
#include "platform/engine/debug_log.h"
#include "platform/lists/list_screen.h"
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

// The home scene after its start, on a manual clock and the embedded backend.
struct HomeBench {
  HomeBench() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SetLogSink([](std::string_view) {});
    std::string error;
    if (!PrepareDataDir(layout, error)) std::abort();
    prefs = std::make_unique<PrefsStore>(layout.prefsFile());
    settings = LoadSettings(resources / "settings.json", std::nullopt).settings;
    texts.Load(resources / "lang" / "texts.tsv");
    opened = OpenGameBackend(layout, settings, clock);
    if (!opened.backend) std::abort();
    engine.app().version = "1.05";
    config.webRoot = data.path();
    services = std::make_unique<PlatformServices>(engine, config);
    connection = opened.backend->Connect();
    client = std::make_unique<ProtocolClient>(*connection, engine, "Linux", "bench-device");
    RegisterGameScenes(engine, HomeContext{engine, *client, *prefs, texts, settings, *services});
    engine.LoadScene(kHomeSceneName);
    frames = std::make_unique<ManualFrameDriver>(engine, clock, *services);
    frames->RunFrames(16);
  }
  ~HomeBench() {
    window.reset();
    frames.reset();
    client.reset();
    services.reset();
    SetLogSink({});
  }

  bool Open(benchmark::State& state, int width, int height) {
    WindowOptions options;
    options.resourcesDir = resources;
    options.width = width;
    options.height = height;
    std::string error;
    window = GameWindow::Open(engine, *services, options, error);
    if (window == nullptr) state.SkipWithError(error.c_str());
    return window != nullptr;
  }

  // Draws frames as long as the benchmark asks and reports the mean frame's share of the budget
  // (0.5 is half of a 60 Hz frame) and how many items each frame drew.
  void DrawFrames(benchmark::State& state) {
    window->Draw();
    window->Draw();
    double seconds = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      window->HandleEvents();
      window->Draw();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_budget_share"] = seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
    state.counters["items_drawn"] = static_cast<double>(window->painter().drawn().size());
  }

  const std::filesystem::path resources = TRI_RESOURCES_DIR;
  BenchDir data;
  DataDirLayout layout{data.path()};
  Settings settings;
  LocalizationTable texts;
  std::unique_ptr<PrefsStore> prefs;
  ManualClock clock;
  GameBackendOpenResult opened;
  RandomSource random{5};
  Engine engine{clock, random};
  ServicesConfig config;
  std::unique_ptr<PlatformServices> services;
  std::unique_ptr<LocalTransport> connection;
  std::unique_ptr<ProtocolClient> client;
  std::unique_ptr<ManualFrameDriver> frames;
  std::unique_ptr<GameWindow> window;
};

constexpr int kListRows = 1'000;

// A ranking's row: rank, name, time, flag and a button.
struct RankRecord {
  int rank = 0;
  std::string name;
};

struct RankRowViews final : RowView {
  void CollectViews() override {
    rank = Find<Text>("RankText");
    name = Find<Text>("RankNameText");
    time = Find<Text>("RankTimeText");
    flag = Find<Image>("RankFlagImage");
  }
  Text *rank = nullptr, *name = nullptr, *time = nullptr;
  Image* flag = nullptr;
};

class RankScroll final : public LinearListScreen<RankRecord, RankRowViews> {
 public:
  RankScroll(Engine& engine, GameObject& list)
      : LinearListScreen(engine, list.AddComponent<RecycledListView>(), FetchTiming::Direct,
                         ScrollAfterRefresh::FirstRow) {
    Parameters.ItemPrefab = list.FindChild("RankRow");
  }

 protected:
  void FetchItemModelsFromServer(int, std::function<void()> onDone) override {
    results.clear();
    for (int i = 0; i < kListRows; ++i) {
      results.push_back(std::make_shared<RankRecord>(RankRecord{i + 1, "Player" + std::to_string(i)}));
    }
    totalitems = kListRows;
    onDone();
  }
  void UpdateViewsHolder(RankRowViews& row, RankRecord& model) override {
    row.rank->text = std::to_string(model.rank);
    row.name->text = model.name;
    row.time->text = "01:02:05,45";
    row.flag->sprite = model.rank % 2 == 0 ? "Kesu/Flags/ES" : "Kesu/Flags/FR";
  }
};

// The home screen as a player first sees it, with a list of a thousand rows open on its panel:
// the frame the window draws while a player looks through a long list.
void BM_DrawHomeWithAThousandRowList(benchmark::State& state) {
  HomeBench bench;
  GameObject* home = bench.engine.activeScene()->FindIncludingInactive("HomePanel");
  if (home == nullptr) {
    state.SkipWithError("no home panel");
    return;
  }
  GameObject& list = home->AddChild("BenchRankList");
  list.AddComponent<ScrollView>().content = &list.AddChild("Content");
  GameObject& row = list.AddChild("RankRow");
  row.SetActive(false);
  for (const char* name : {"RankText", "RankNameText", "RankTimeText"}) row.AddChild(name).AddComponent<Text>();
  row.AddChild("RankFlagImage").AddComponent<Image>();
  row.AddChild("Button").AddComponent<Button>();
  RankScroll screen(bench.engine, list);
  screen.Start();
  screen.OnItemCountChangeRequested(0);
  bench.frames->RunFrames(2);
  if (!bench.Open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) return;
  bench.DrawFrames(state);
  state.counters["rows"] = static_cast<double>(list.GetComponent<RecycledListView>()->itemCount());
  double rows_drawn = 0;
  for (const DrawnItem& item : bench.window->painter().drawn()) rows_drawn += item.kind == DrawnKind::Row ? 1 : 0;
  state.counters["rows_drawn"] = rows_drawn;
  bench.window.reset();
}
BENCHMARK(BM_DrawHomeWithAThousandRowList)->Args({432, 768})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawHomeWithEveryPanelOpen(benchmark::State& state) {
  HomeBench bench;
  if (!bench.Open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) return;
  OpenAll(bench.engine.activeScene()->root());
  bench.DrawFrames(state);
}
BENCHMARK(BM_DrawHomeWithEveryPanelOpen)
    ->Args({432, 768})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Runs a program to its end with its output discarded, with `extra_env` added to the
// environment; whether it ran and exited with 0.
bool RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {}) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
  for (const std::string& e : extra_env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The game's start with an empty script: from the process's start to its end (the data folder
// made, the backend opened, the first scene loaded). The data folder is made by a first start,
// so the runs measured find it, as a player's starts do.
struct ScriptStart {
  ScriptStart() { std::ofstream(script).flush(); }
  bool Run(const std::vector<std::string>& extra_env = {}) const {
    return RunToEnd({TRI_GAME_EXECUTABLE, "--script", script, "--data-dir", (dir.path() / "data").string(),
                     "--resources", TRI_RESOURCES_DIR},
                    extra_env);
  }
  BenchDir dir;
  const std::string script = (dir.path() / "empty.script").string();
};

// Beside a trivial process start, sqlite3 answering one query on an in-memory database. What
// stays above it is the game's own start; the window's libraries are not loaded for it. The
// start is meant to stay within twice the reference: `ratio` at most 2 (`within_target` 1), on
// a machine not busy with other work, since a loaded machine slows the game's threads more
// than the single-threaded reference.
void BM_ConsoleStartBesideATrivialProcess(benchmark::State& state) {
  const ScriptStart start;
  const std::vector<std::string> reference{"sqlite3", ":memory:", "select 1"};
  if (!start.Run()) return state.SkipWithError("the game did not run its empty script");
  if (!RunToEnd(reference)) return state.SkipWithError("no sqlite3 to compare with");
  bench::CompareWithReference(
      state, [&] { start.Run(); }, [&] { RunToEnd(reference); });
  constexpr double kTargetRatio = 2.0;
  if (const auto ratio = state.counters.find("ratio"); ratio != state.counters.end()) {
    state.counters["within_target"] = ratio->second.value <= kTargetRatio ? 1 : 0;
  }
}
BENCHMARK(BM_ConsoleStartBesideATrivialProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

// Beside the same start with the window's module (and so SDL's chain of libraries) loaded into
// the process as it starts, which is what every start paid while the executable linked SDL: the
// ratio is the share of that cost the console start no longer pays.
void BM_ConsoleStartBesideTheStartWithTheWindowLoaded(benchmark::State& state) {
  const ScriptStart start;
  const std::vector<std::string> preload{
      "LD_PRELOAD=" + (std::filesystem::path(TRI_GAME_EXECUTABLE).parent_path() / TRI_WINDOW_MODULE_NAME).string()};
  if (!start.Run()) return state.SkipWithError("the game did not run its empty script");
  if (!start.Run(preload)) return state.SkipWithError("the game did not start with its window's module loaded");
  bench::CompareWithReference(
      state, [&] { start.Run(); }, [&] { start.Run(preload); });
}
BENCHMARK(BM_ConsoleStartBesideTheStartWithTheWindowLoaded)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace tri
