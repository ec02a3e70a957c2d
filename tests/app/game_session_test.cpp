#include "app/game_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/home_scene.h"
#include "core/store_keys.h"
#include "localbackend/local_backend.h"
#include "support/temp_dir.h"

namespace tri::test {
namespace {

// The game asks for its own adverts by their address under the settings' base address; the
// files come from the "adverts" folder of the game's resources, its stand-in web server.
TEST(ServicesConfig, OwnAdvertsComeFromTheResourcesAdvertsFolder) {
  TempDir temp;
  std::filesystem::create_directories(temp / "adverts");
  std::ofstream(temp / "adverts" / "banner.png", std::ios::binary) << "PNG";
  Settings settings;
  settings.ownAdvertsBaseUrl = "https://cdn.example.test/adverts/";

  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  PlatformServices services{engine, MakeServicesConfig(temp.path(), settings)};
  auto found = services.downloader().Download("https://cdn.example.test/adverts/banner.png");
  auto elsewhere = services.downloader().Download("https://other.example.test/banner.png");
  for (int i = 0; i < 20 && !(found->isDone && elsewhere->isDone); ++i) engine.RunFrame(0.1);

  ASSERT_TRUE(found->isDone);
  EXPECT_TRUE(found->ok) << found->error;
  EXPECT_EQ(std::string(found->data.begin(), found->data.end()), "PNG");
  ASSERT_TRUE(elsewhere->isDone);
  EXPECT_FALSE(elsewhere->ok);
}

// The scenes are given a client over the data folder's backend database, naming the device as
// the game describes it; what the client sends is kept in that database after the run.
TEST(RunGame, GivesTheScenesABackendClientOverTheDataFoldersDatabase) {
  TempDir temp;
  std::ofstream(temp / "frames.script") << "frames 2\n";
  Options options;
  options.dataDir = temp / "data";
  options.scriptFile = temp / "frames.script";
  options.resourcesDir = SourceDir() / "data";

  std::string operating_system;
  std::string device_id;
  std::optional<RegistrationReply> registered;
  const SceneSetup setup = [&](Engine& engine, GameContext& context) {
    engine.RegisterScene("Fixture", [](Scene& scene) { scene.Add("Panel"); });
    EXPECT_NE(context.services, nullptr);
    if (context.backend == nullptr) {
      ADD_FAILURE() << "the scenes get no backend client";
      return std::string("Fixture");
    }
    operating_system = context.backend->operatingSystemName();
    device_id = context.backend->deviceId();
    context.backend->Register("Ann", "linux-fixture", context.settings.accountPassword,
                              [&registered](const RegistrationReply& reply) { registered = reply; });
    return std::string("Fixture");
  };
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunGame(options, setup, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  // The backend is closed before the run ends: its log is emptied into the database file.
  EXPECT_EQ(std::filesystem::file_size(temp / "data" / "backend.db-wal"), 0u);

  EXPECT_EQ(operating_system, "Linux");
  std::ifstream id_file(temp / "data" / "device-id");
  std::string stored_id;
  id_file >> stored_id;
  EXPECT_EQ(device_id, stored_id);
  ASSERT_TRUE(registered) << "the reply arrives in one of the script's frames";
  ASSERT_FALSE(registered->hasErrors) << registered->errors.JSON();

  ManualClock clock;
  LocalBackendOptions backend_options;
  backend_options.databaseFile = temp / "data" / "backend.db";
  auto reopened = LocalBackend::Open(backend_options, clock, ScriptTable{});
  ASSERT_TRUE(reopened.backend) << reopened.error;
  std::optional<PlayerAccount> account;
  reopened.backend->Transaction([&account](ServerApi& server) {
    account = server.FindPlayerByUserName("linux-fixture");
    return true;
  });
  ASSERT_TRUE(account);
  EXPECT_EQ(account->playerId, registered->userId);
}

// A data folder whose store holds a login name that the backend knows: the start-up then logs in
// with it instead of offering the login choices.
void PrepareStoredLogin(const std::filesystem::path& data_dir, const Settings& settings) {
  std::filesystem::create_directories(data_dir);
  ManualClock clock;
  LocalBackendOptions backend_options;
  backend_options.databaseFile = data_dir / "backend.db";
  backend_options.passwordRounds = 50;
  auto opened = LocalBackend::Open(backend_options, clock, ScriptTable{});
  ASSERT_TRUE(opened.backend) << opened.error;
  ASSERT_TRUE(opened.backend->Transaction([&settings](ServerApi& server) {
    return server.CreateAccount("Ann", "linux-stored", settings.accountPassword).ok();
  }));
  PrefsStore prefs(data_dir / "prefs.db");
  WriteKey(prefs, keys::GCUser, std::string("linux-stored"));
  ASSERT_TRUE(prefs.Save());
}

// Plays the home scene on `script_text` and returns what the console printed.
std::string PlayHome(const std::filesystem::path& temp, const std::string& script_text) {
  std::ofstream(temp / "play.script") << script_text;
  Options options;
  options.dataDir = temp / "data";
  options.scriptFile = temp / "play.script";
  options.resourcesDir = SourceDir() / "data";
  const SceneSetup setup = [](Engine& engine, GameContext& context) {
    RegisterGameScenes(engine, HomeContext{engine, *context.backend, context.prefs, context.texts, context.settings,
                                           *context.services});
    return std::string(kHomeSceneName);
  };
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunGame(options, setup, out, err), 0) << err.str();
  return out.str();
}

// The stored login is tried against the backend; without a network it fails as a remote
// backend's would, and the start-up falls back to the login screen.
TEST(RunGame, AStoredLoginWithoutNetworkEndsAtTheLoginScreen) {
  const SettingsLoadResult shipped = LoadSettings(SourceDir() / "data" / "settings.json", std::nullopt);
  ASSERT_TRUE(shipped.ok());
  const std::string login_choices = "\nLoginPanel/Guess  [button]\n";

  TempDir offline;
  PrepareStoredLogin(offline / "data", shipped.settings);
  const std::string cut = PlayHome(offline.path(), "offline\nframes 3\nshow\n");
  EXPECT_NE(cut.find(login_choices), std::string::npos) << cut;

  TempDir online;
  PrepareStoredLogin(online / "data", shipped.settings);
  const std::string connected = PlayHome(online.path(), "frames 3\nshow\n");
  EXPECT_EQ(connected.find(login_choices), std::string::npos) << connected;
}

// The built game as a process of its own: its standard input is a pipe the test holds (live
// play ends when it closes), its output goes to files.
class GameProcess {
 public:
  GameProcess(const std::filesystem::path& data_dir, const std::filesystem::path& output_stem,
              std::vector<std::string> extra = {})
      : out_file_(output_stem.string() + ".out"), err_file_(output_stem.string() + ".err") {
    int input[2];
    if (pipe(input) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> args{TRI_GAME_EXECUTABLE, "--data-dir", data_dir.string(), "--resources",
                                  (SourceDir() / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    input_ = input[1];
    if (spawned != 0) throw std::runtime_error("cannot start the game");
  }
  ~GameProcess() {
    CloseInput();
    if (pid_ > 0) Wait();
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  // The exit code, or -1 when the process did not exit by itself.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string errors() const { return ReadBytes(err_file_); }

 private:
  std::filesystem::path out_file_;
  std::filesystem::path err_file_;
  pid_t pid_ = -1;
  int input_ = -1;
};

// A setting, texts or script path that names a folder, or a file that cannot be read, stops the
// game with a line saying which file and why, before any play.
TEST(RunGame, AnUnreadableSettingsTextsOrScriptFileStopsTheGame) {
  TempDir temp;
  std::filesystem::create_directories(temp / "folder");
  std::filesystem::create_directories(temp / "resources" / "lang" / "texts.tsv");
  std::filesystem::copy_file(SourceDir() / "data" / "settings.json", temp / "resources" / "settings.json");
  std::ofstream(temp / "ok.script") << "frames 1\n";
  const struct {
    const char* name;
    std::optional<std::filesystem::path> settings;
    std::filesystem::path resources;
    std::filesystem::path script;
    std::string error;
  } cases[] = {
      {"settings", temp / "folder", SourceDir() / "data", temp / "ok.script",
       "triathlon: settings: cannot read " + (temp / "folder").string() + ": is a folder, not a file\n"},
      {"texts", std::nullopt, temp / "resources", temp / "ok.script",
       "triathlon: localization: cannot read " + (temp / "resources" / "lang" / "texts.tsv").string() +
           ": is a folder, not a file\n"},
      {"script", std::nullopt, SourceDir() / "data", temp / "folder",
       "triathlon: cannot open the script " + (temp / "folder").string() + ": is a folder, not a file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.dataDir = temp / "data";
    options.settingsFile = c.settings;
    options.resourcesDir = c.resources;
    options.scriptFile = c.script;
    std::ostringstream out;
    std::ostringstream err;
    bool played = false;
    const SceneSetup setup = [&played](Engine& engine, GameContext&) {
      played = true;
      engine.RegisterScene("Fixture", [](Scene&) {});
      return std::string("Fixture");
    };
    EXPECT_EQ(RunGame(options, setup, out, err), 1);
    EXPECT_EQ(err.str(), c.error);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(played, c.name == std::string("script")) << "the script is read when play starts";
  }
}

// Names and values on an error line come from outside; they reach the terminal escaped.
TEST(RunGame, ErrorLinesEscapeWhatCouldSteerTheTerminal) {
  TempDir temp;
  const std::string hostile = "x\x1b]0;owned\x07\xe2\x80\xae";
  std::ofstream(temp / "play.script") << "click " << hostile << "\n";
  const std::filesystem::path settings = temp / ("set\x1b[2J"
                                                 "tings.json");
  std::ofstream(settings) << "{\"x\\u001b]0;owned\\u0007\\u202e" << std::string(500, 'k') << "\": 1}";
  Options options;
  options.dataDir = temp / "data";
  options.resourcesDir = SourceDir() / "data";
  options.scriptFile = temp / "play.script";
  const SceneSetup setup = [](Engine& engine, GameContext&) {
    engine.RegisterScene("Fixture", [](Scene&) {});
    return std::string("Fixture");
  };
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunGame(options, setup, out, err), 1);
  EXPECT_EQ(err.str(), temp.path().string() +
                           "/play.script:1: error: no active object named "
                           "'x\\x1b]0;owned\\x07\\u{202e}'\n");

  options.settingsFile = settings;
  err.str("");
  EXPECT_EQ(RunGame(options, setup, out, err), 1);
  const std::string line = err.str();
  EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  EXPECT_NE(line.find("set\\x1b[2Jtings.json"), std::string::npos) << line;
  EXPECT_NE(line.find("unknown key \"x\\x1b]0;owned\\x07\\u{202e}kkkk"), std::string::npos) << line;
  EXPECT_LT(line.size(), 200u + settings.string().size()) << "the key is quoted as a short excerpt";
}

// Two games on one data folder would each write back their own copy of the store and the
// backend over the other's. The second one stops before it reads anything, and once the first
// has ended the folder is free again.
TEST(RunGame, ASecondGameOnTheSameDataFolderStopsAtOnce) {
  TempDir temp;
  const std::filesystem::path data_dir = temp / "data";
  std::ofstream(temp / "short.script") << "frames 1\n";
  GameProcess first(data_dir, temp / "first");
  // The first game writes its starting line to the debug log once it holds the folder.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadBytes(data_dir / "logs" / "debug.log").find("starting") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first game did not start: " << first.errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string prefs_before = ReadBytes(data_dir / "prefs.db");

  GameProcess second(data_dir, temp / "second", {"--script", (temp / "short.script").string()});
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_EQ(second.errors(), "triathlon: the data folder " + data_dir.string() +
                                 " is in use by another game; quit that one, or give another --data-dir\n");
  EXPECT_EQ(ReadBytes(data_dir / "prefs.db"), prefs_before);

  first.CloseInput();
  EXPECT_EQ(first.Wait(), 0) << first.errors();
  GameProcess third(data_dir, temp / "third", {"--script", (temp / "short.script").string()});
  EXPECT_EQ(third.Wait(), 0) << third.errors();
}

}  // namespace
}  // namespace tri::test
