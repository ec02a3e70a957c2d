#include "app/game_session.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

#include "app/console.h"
#include "app/file_log.h"
#include "app/frame_driver.h"
#include "app/game_backend.h"
#include "app/runners.h"
#include "core/login_screen.h"
#include "localbackend/backend_thread.h"
#include "localbackend/scripts/shared/mail_outbox.h"
#include "platform/backend/network_gate.h"
#include "platform/backend/protocol_client.h"
#include "platform/backend/ws_transport.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/side_thread.h"
#include "platform/engine/utf8.h"
#include "platform/text/mapped_file.h"
#include "platform/text/text_file.h"

#ifndef TRI_APP_VERSION
#error "TRI_APP_VERSION must be defined by the build"
#endif
#ifndef TRI_DEFAULT_RESOURCES_DIR
#error "TRI_DEFAULT_RESOURCES_DIR must be defined by the build"
#endif

namespace tri {

namespace {

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "desktop";
  return name;
}

void DescribeDevice(Application& app, std::string device_id) {
  app.version = TRI_APP_VERSION;
  app.device.model = "Desktop";
  app.device.name = HostName();
  app.device.uniqueId = std::move(device_id);
  app.device.operatingSystem = "Linux";
}

// The random source: fixed by --seed, else seeded by the operating system.
std::unique_ptr<RandomSource> MakeRandom(const Options& options) {
  return options.seed ? std::make_unique<RandomSource>(*options.seed) : std::make_unique<RandomSource>();
}

// Hands the embedded backend to its thread to close when it ends; declared just before the
// game's connection to the backend, it ends right after that connection, the backend's last user.
struct CloseBackendAfterConnection {
  BackendThread* thread;
  std::unique_ptr<LocalBackend>& backend;
  ~CloseBackendAfterConnection() {
    if (thread == nullptr) return;
    try {
      thread->CloseBackend(std::move(backend));
    } catch (...) {
      // Out of memory for the thread's job: the backend, handed over already, closed here.
    }
  }
};

// One error line on the console. What it names (files, values, typed commands) comes from
// outside, so it is escaped: it can neither break the line nor steer the terminal.
void Report(std::ostream& err, std::string_view message) { err << "triathlon: " << EscapeForTerminal(message) << '\n'; }

bool LoadSettingsInto(GameContext& context, std::ostream& err) {
  SettingsLoadResult loaded = LoadSettings(context.resourcesDir / "settings.json", context.options.settingsFile);
  for (const auto& error : loaded.errors) Report(err, error);
  context.settings = std::move(loaded.settings);
  return loaded.ok();
}

// A table that cannot be read at all stops the game; one with faulty rows only warns.
bool LoadTexts(GameContext& context, std::ostream& err) {
  const auto file = context.resourcesDir / "lang" / "texts.tsv";
  MappedFile::Read read = MappedFile::Open(file, kMaxTextsFileBytes);
  if (!read.file) {
    Report(err, fmt::format("localization: cannot read {}: {}", file.string(), read.error));
    return false;
  }
  std::string error;
  if (!context.texts.LoadFile(std::move(read.file), file.string(), &error)) {
    // The game still runs; every text then shows its key, which is plain to see.
    for (std::string_view rest = error; !rest.empty();) {
      const std::size_t end = rest.find('\n');
      Report(err, "warning: " + std::string(rest.substr(0, end)));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    Log(fmt::format("texts: {}", error));
  }
  return true;
}

// Lends the services and the backend client to the context for as long as they live, so the
// context never points at either after it has gone.
class PlatformLoan {
 public:
  PlatformLoan(GameContext& context, PlatformServices& services, BackendClient& backend) : context_(context) {
    context_.services = &services;
    context_.backend = &backend;
  }
  ~PlatformLoan() {
    context_.services = nullptr;
    context_.backend = nullptr;
  }
  PlatformLoan(const PlatformLoan&) = delete;
  PlatformLoan& operator=(const PlatformLoan&) = delete;

 private:
  GameContext& context_;
};

// Reads the backend's outbox on the backend's own thread: the mails of the account this device
// logs in as, never another account's.
Console::OutboxReader OutboxReader(BackendThread& backend, const BackendClient& client) {
  return [&backend, &client] {
    std::vector<Console::OutboxLine> lines;
    const std::string login_name = DeviceLoginName(client);
    backend.Run([&lines, &login_name](LocalBackend& local) {
      local.Transaction([&lines, &login_name](ServerApi& server) {
        const std::optional<PlayerAccount> account = server.FindPlayerByUserName(login_name);
        if (!account) return true;
        for (const OutboxMail& mail : ReadOutbox(server, account->playerId)) {
          lines.push_back({mail.sentMs, mail.address, mail.subject, mail.body});
        }
        return true;
      });
    });
    return lines;
  };
}

// `manual_clock` is the engine's clock in scripted play, which moves it; live play has none.
// `wait_idle` returns once the backend has answered what was sent; `outbox` reads the mails the
// backend sent (none for a backend on another machine).
int Play(Engine& engine, PlatformServices& services, const std::function<void()>& wait_idle,
         const Console::OutboxReader& outbox, const GameContext& context, ManualClock* manual_clock,
         const WindowPlay& window, const WindowCamera& camera, std::ostream& out, std::ostream& err) {
  if (manual_clock != nullptr && context.options.scriptFile) {
    const TextFileRead read = ReadTextFile(*context.options.scriptFile, kMaxScriptFileBytes);
    if (!read.content) {
      Report(err, fmt::format("cannot open the script {}: {}", context.options.scriptFile->string(), read.error));
      return 1;
    }
    std::istringstream script(*read.content);
    ManualFrameDriver driver(engine, *manual_clock, services);
    // Each frame starts once the backend has answered what the frames before it sent, so a
    // script plays the same way however long an answer takes.
    driver.SetBeforeFrame(wait_idle);
    Console console(engine, driver, services, out);
    console.SetOutboxReader(outbox);
    if (camera) console.SetScreenshot(camera(engine, services, context));
    if (context.options.screenshotDir) console.SetShowScreenshots(*context.options.screenshotDir);
    return RunScript(script, context.options.scriptFile->string(), console, driver, engine, err);
  }
  if (window && !context.options.console) {
    if (const auto code = window(engine, services, context, err)) return *code;
  }
  RealTimeFrameDriver driver(engine, services);
  Console console(engine, driver, services, out);
  console.SetOutboxReader(outbox);
  if (camera) console.SetScreenshot(camera(engine, services, context));
  if (isatty(STDIN_FILENO)) out << "Type help for the commands, quit to end.\n" << std::flush;
  return RunInteractive(STDIN_FILENO, console, driver, engine, err);
}

}  // namespace

std::filesystem::path ResourcesDir(const Options& options) {
  return options.resourcesDir.value_or(TRI_DEFAULT_RESOURCES_DIR);
}

ServicesConfig MakeServicesConfig(const std::filesystem::path& resources_dir, const Settings& settings) {
  ServicesConfig config;
  config.webRoot = resources_dir;
  config.ownAdvertsBaseUrl = settings.ownAdvertsBaseUrl;
  return config;
}

int RunGame(const Options& options, const SceneSetup& setup, std::ostream& out, std::ostream& err,
            const WindowPlay& window, const WindowCamera& camera) {
  DataDirLayout data_dir;
  if (options.dataDir) {
    data_dir.root = *options.dataDir;
  } else if (auto dir = DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
    data_dir.root = *dir;
  } else {
    Report(err, "no data folder: set HOME or XDG_DATA_HOME, or give --data-dir");
    return 2;
  }
  std::string error;
  if (!PrepareDataDir(data_dir, error)) {
    Report(err, error);
    return 1;
  }
  // Held for the whole run, before anything in the folder is read.
  const std::optional<DataDirLock> lock = DataDirLock::Acquire(data_dir, error);
  if (!lock) {
    Report(err, error);
    return 1;
  }

  // Scripts run on a manual clock so that their waits, and everything timed, are exact.
  std::unique_ptr<Clock> clock;
  ManualClock* manual_clock = nullptr;
  if (options.scriptFile) {
    auto manual = std::make_unique<ManualClock>();
    manual_clock = manual.get();
    clock = std::move(manual);
  } else {
    clock = std::make_unique<RealClock>();
  }
  // Declared before everything that logs, so it is the last to go.
  FileLog log(data_dir.debugLog(), *clock);
  if (!log.ok()) Report(err, "warning: cannot write " + data_dir.debugLog().string());
  // The embedded backend, and the thread it answers on once it is open. Once the game's
  // connection has ended, the backend is closed on that thread while the rest of the run ends
  // (the close costs about as much as all the rest of the teardown); the thread, declared after
  // the backend and before everything else of the run, ends last but the log, the clock and the
  // data folder's lock, and its end waits for the close.
  std::unique_ptr<LocalBackend> backend;
  std::unique_ptr<BackendThread> backend_thread;
  Log(fmt::format("triathlon {} starting, data folder {}", TRI_APP_VERSION, data_dir.root.string()));

  RandomSource id_random;  // the device identifier is never tied to --seed
  auto device_id = LoadOrCreateDeviceId(data_dir, id_random, error);
  if (!device_id) {
    Report(err, error);
    return 1;
  }

  GameContext context{.options = options,
                      .resourcesDir = ResourcesDir(options),
                      .dataDir = data_dir,
                      .settings = {},
                      .texts = {},
                      .prefs = PrefsStore(data_dir.prefsFile())};
  if (!LoadSettingsInto(context, err)) return 1;
  if (options.backend) context.settings.backend = *options.backend;

  // A backend server, or the embedded backend, declared before the engine, so that it
  // outlives the scenes and everything that talks to it. The embedded one opens (its database,
  // its schema, its configuration) on a thread of its own while this one reads the texts:
  // neither needs the other, and the start takes the longer of the two instead of both. What
  // either reports keeps its order: the texts' errors first.
  std::optional<BackendAddress> server;
  const bool over_network = IsNetworkBackend(context.settings.backend);
  std::optional<SideWork<GameBackendOpenResult>> opening;
  if (!over_network) {
    opening.emplace([&context, &clock = *clock] {
      return OpenGameBackend(context.dataDir, context.settings, clock,
                             context.resourcesDir / "backend" / "config.json");
    });
  }
  if (!LoadTexts(context, err)) return 1;

  if (over_network) {
    std::string why;
    server = ParseBackendAddress(context.settings.backend, &why);
    if (!server) {
      Report(err, fmt::format("settings: backend {}: {}", context.settings.backend, why));
      return 1;
    }
    Log(fmt::format("backend: server {}", context.settings.backend));
  } else {
    GameBackendOpenResult opened = opening->get();
    if (!opened.backend) {
      Report(err, opened.error);
      Log("backend: " + opened.error);
      return 1;
    }
    backend = std::move(opened.backend);
  }
  if (backend) backend_thread = std::make_unique<BackendThread>(*backend);

  auto random = MakeRandom(options);
  // The engine goes before the context: scenes hold references to the texts and the store.
  Engine engine(*clock, *random);
  DescribeDevice(engine.app(), *device_id);
  // Declared after the engine, so they end before it: each service unhooks itself from it.
  PlatformServices services(engine, MakeServicesConfig(context.resourcesDir, context.settings));
  const CloseBackendAfterConnection close_backend{backend_thread.get(), backend};
  // The game's one connection to the backend, through the device's network, and the client over
  // it. The client ends first: it relies on its connection and unhooks its time-out check from
  // the engine.
  std::unique_ptr<Transport> connection;
  std::function<void()> wait_idle;
  if (backend_thread) {
    connection = backend_thread->Connect(engine);
    wait_idle = [thread = backend_thread.get()] { thread->WaitIdle(); };
  } else {
    auto socket = std::make_unique<WsTransport>(*server, engine);
    // A server that does not answer holds a scripted frame no longer than a request's time-out.
    wait_idle = [socket = socket.get()] { socket->WaitIdle(kDefaultBackendTimeout); };
    connection = std::move(socket);
  }
  NetworkGate network(*connection, engine.app());
  ProtocolClient client(network, engine, engine.app().device.operatingSystem, *device_id);
  const PlatformLoan loan(context, services, client);
  const Console::OutboxReader outbox = backend_thread ? OutboxReader(*backend_thread, client) : Console::OutboxReader();

  const std::string first_scene = setup(engine, context);
  if (!engine.HasScene(first_scene)) {
    Report(err, "no scene named " + first_scene);
    return 1;
  }
  engine.LoadScene(first_scene);

  const int code = Play(engine, services, wait_idle, outbox, context, manual_clock, window, camera, out, err);
  Log(fmt::format("triathlon ends with code {}", code));
  return code;
}

}  // namespace tri
