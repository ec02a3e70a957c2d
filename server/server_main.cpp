// The backend server: the game's backend for many games over WebSocket.
//   triathlon-server --data-dir DIR [--resources DIR] [--config FILE] [--address A] [--port N]
//                    [--health-port N] [--workers N] [--start-time YYYY-MM-DDTHH:MM:SSZ]
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_dir.h"
#include "app/game_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/settings/settings.h"
#include "platform/text/text_file.h"
#include "server/backend_server.h"
#include "server/server_clock.h"

#ifndef TRI_DEFAULT_RESOURCES_DIR
#error "TRI_DEFAULT_RESOURCES_DIR must be defined by the build"
#endif

namespace tri {
namespace {

// What the command line gave. An empty optional means the option was absent, so Serve keeps the
// configuration's value; this is how a given port 0 stays distinct from no port. An empty dataDir
// counts as missing.
struct ServerOptions {
  std::filesystem::path dataDir;
  std::filesystem::path resourcesDir = TRI_DEFAULT_RESOURCES_DIR;
  std::optional<std::filesystem::path> configFile;
  std::optional<std::string> address;
  std::optional<std::uint16_t> port;
  std::optional<std::uint16_t> healthPort;
  std::optional<int> workers;
  std::optional<UtcTime> startTime;
};

// Goes to standard output when help is asked for, and to standard error after a bad command line.
constexpr const char* kUsage =
    "usage: triathlon-server --data-dir DIR [--resources DIR] [--config FILE] [--address A] [--port N]\n"
    "                        [--health-port N] [--workers N] [--start-time YYYY-MM-DDTHH:MM:SSZ]\n"
    "  --data-dir DIR     where the backend's database and its log live\n"
    "  --resources DIR    the game's data folder (settings.json, backend/config.json)\n"
    "  --config FILE      the backend's configuration (default: backend/config.json of the resources)\n"
    "  --address A        the address to listen on (plain WebSocket: a loopback address only)\n"
    "  --port N           the WebSocket port (0: any free one)\n"
    "  --health-port N    the port of the health line, GET /health (0: any free one)\n"
    "  --workers N        threads answering requests, each with its own database connection\n"
    "  --start-time T     the server's clock starts at this UTC instant and runs on from there\n"
    "                     (a rehearsal of a chosen day; the system's clock is left alone)\n";

// Accepts the text only if all of it is one number within [least, most]. For a 16-bit port, "9100"
// passes; "80x" leaves a rest, "70000" does not fit the type, and "-1", "+80" and an empty text do
// not parse, so each gives nothing.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, Number least, Number most) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

// Fills `options` from left to right and returns the first error, or an empty string. An option
// given twice keeps its last value.
std::string ParseServerOptions(int argc, char** argv, ServerOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    // Both "--port=9100" and "--port 9100" work. The split is at the first '=', so "--config=a=b"
    // gives the value "a=b".
    if (const auto equals = arg.find('='); equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    } else if (i + 1 < argc) {
      // Takes the next argument whole and steps past it, even when it starts with "--".
      value = argv[++i];
    } else {
      return fmt::format("{} needs a value", arg);
    }
    if (arg == "--data-dir") {
      options.dataDir = std::string(value);
    } else if (arg == "--resources") {
      options.resourcesDir = std::string(value);
    } else if (arg == "--config") {
      options.configFile = std::string(value);
    } else if (arg == "--address") {
      options.address = std::string(value);
    } else if (arg == "--port" || arg == "--health-port") {
      const auto port = ParseNumber<std::uint16_t>(value, 0, 65535);
      if (!port) return fmt::format("{} needs a port number from 0 to 65535, not '{}'", arg, value);
      (arg == "--port" ? options.port : options.healthPort) = *port;
    } else if (arg == "--workers") {
      // Stored before the check, which is harmless because an error makes main leave without using
      // the options.
      options.workers = ParseNumber<int>(value, 1, 256);
      if (!options.workers) return fmt::format("--workers needs a whole number from 1 to 256, not '{}'", value);
    } else if (arg == "--start-time") {
      options.startTime = ParseUtcInstant(value);
      if (!options.startTime)
        return fmt::format("--start-time needs a UTC instant YYYY-MM-DDTHH:MM:SSZ, not '{}'", value);
    } else {
      return fmt::format("unknown option {}", arg);
    }
  }
  if (options.dataDir.empty()) return "--data-dir is required";
  return {};
}

// Runs the server from start to end and returns the exit code: 1 when any preparation fails, 0
// after an ordinary stop. Each step relies on the ones before it, and nothing listens until every
// backend is open.
int Serve(const ServerOptions& options) {
  std::error_code ec;
  // An existing directory is no error here, so a restart on the same data passes.
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::cerr << fmt::format("triathlon-server: cannot make {}: {}\n", options.dataDir.string(), ec.message());
    return 1;
  }
  const std::filesystem::path config_file =
      options.configFile.value_or(options.resourcesDir / "backend" / "config.json");
  ServerConfig config;
  {
    TextFileRead read = ReadTextFile(config_file, kMaxSettingsFileBytes);
    if (!read.content) {
      std::cerr << fmt::format("triathlon-server: cannot read {}: {}\n", config_file.string(), read.error);
      return 1;
    }
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object either; the one test below covers both cases.
    const BackendJson document = BackendJson::parse(*read.content, nullptr, false);
    if (!document.is_object()) {
      std::cerr << fmt::format("triathlon-server: {} is not a JSON object\n", config_file.string());
      return 1;
    }
    if (std::string error = ReadServerConfig(document, config_file.string(), config); !error.empty()) {
      std::cerr << "triathlon-server: " << error << '\n';
      return 1;
    }
  }
  // Overrides come after the file is read so that the command line wins. A bad value in the file
  // still stops the start, even when an option would have replaced it.
  if (options.address) config.address = *options.address;
  if (options.port) config.port = *options.port;
  if (options.healthPort) config.healthPort = *options.healthPort;
  if (options.workers) config.workers = *options.workers;

  SettingsLoadResult settings = LoadSettings(options.resourcesDir / "settings.json", std::nullopt);
  // Errors are printed even when the settings are usable; only ok() decides whether to go on.
  for (const std::string& error : settings.errors) std::cerr << "triathlon-server: " << error << '\n';
  if (!settings.ok()) return 1;
  // The server itself is the embedded backend, whatever the shipped settings name.
  settings.settings.backend = std::string(kLocalBackendKind);

  // The clocks are declared before the backends and the server, so they are destroyed after them;
  // the backends are opened with a reference to one.
  RealClock real_clock;
  std::optional<ShiftedClock> shifted_clock;
  if (options.startTime) shifted_clock.emplace(*options.startTime);
  // The cast gives both branches the common base type, so the reference binds to the chosen clock
  // itself and nothing is copied.
  const Clock& clock = shifted_clock ? static_cast<const Clock&>(*shifted_clock) : real_clock;
  DataDirLayout data_dir;
  data_dir.root = options.dataDir;
  std::vector<std::unique_ptr<LocalBackend>> backends;
  // One backend per worker, all on the same data directory and clock. If a later one fails,
  // returning destroys those already opened.
  for (int i = 0; i < config.workers; ++i) {
    GameBackendOpenResult opened = OpenGameBackend(data_dir, settings.settings, clock, config_file);
    if (!opened.backend) {
      std::cerr << "triathlon-server: " << opened.error << '\n';
      return 1;
    }
    // Done for every backend before the server starts, since a repeated request may be answered
    // from a stored reply.
    if (!opened.backend->EnableStoredReplies()) {
      std::cerr << "triathlon-server: cannot make the table of stored replies\n";
      return 1;
    }
    backends.push_back(std::move(opened.backend));
  }

  // The backends now belong to the server; the local vector must not be used after this.
  BackendServer::StartResult started = BackendServer::Start(config, std::move(backends));
  if (!started.server) {
    std::cerr << "triathlon-server: " << started.error << '\n';
    return 1;
  }
  // `started` keeps ownership, so this reference holds until Serve returns. Ports are asked of the
  // server rather than of the configuration, because a configured 0 only becomes a real port once
  // it listens; the flush lets a reader on a pipe see the line at once.
  BackendServer& server = *started.server;
  // The one line a supervisor (or a test) reads to know where to connect.
  std::cout << fmt::format("triathlon-server listening on {}://{}:{} health http://{}:{}/health",
                           config.tls() ? "wss" : "ws", config.address, server.port(), config.address,
                           server.healthPort())
            << std::endl;
  Log(fmt::format("server: listening on port {}, health on {}, {} workers, database {}", server.port(),
                  server.healthPort(), config.workers, data_dir.backendDatabase().string()));
  // Blocks this thread for the server's whole working life.
  server.WaitForStop();
  // Stopping first lets the requests already taken finish, so the health line logged next shows
  // the final counts.
  server.Stop();
  Log("server: " + server.HealthLine());
  return 0;
}

}  // namespace
}  // namespace tri

// Exit code 2 marks a bad command line, while 1 comes from Serve. Help is recognised only as the
// sole argument; beside others it is parsed like any option and ends in an error.
int main(int argc, char** argv) {
  tri::ServerOptions options;
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << tri::kUsage;
    return 0;
  }
  if (std::string error = tri::ParseServerOptions(argc, argv, options); !error.empty()) {
    std::cerr << "triathlon-server: " << error << '\n' << tri::kUsage;
    return 2;
  }
  return tri::Serve(options);
}
