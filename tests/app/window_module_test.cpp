// The built game loads its window's module, and with it SDL, only when a window opens.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

extern char** environ;

namespace tri::test {
namespace {

// The game as a process of its own, with `env` added to the environment, `input` as its standard
// input and its standard error in `errors`.
class Game {
 public:
  Game(const std::filesystem::path& executable, const std::filesystem::path& dir, std::vector<std::string> args,
       std::vector<std::string> env, const std::string& input)
      : errors_(dir / "game.err") {
    std::ofstream(dir / "game.in") << input;
    std::vector<std::string> all{executable.string(), "--data-dir", (dir / "data").string(), "--resources",
                                 (SourceDir() / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
      // The test chooses whether a display is there.
      const std::string_view entry(*e);
      if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
          entry.starts_with("SDL_VIDEODRIVER=")) {
        continue;
      }
      envp.push_back(*e);
    }
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string in = (dir / "game.in").string();
    const std::string err = errors_.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit code, or -1 when it did not exit by itself.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string errors() const { return ReadBytes(errors_); }

 private:
  std::filesystem::path errors_;
  pid_t pid_ = -1;
};

// The loader's trace names each library it loads; a start in the console or from a script,
// with or without a display, names neither SDL nor the window's module, nor the libraries the
// program carries inside itself.
TEST(WindowModule, TheConsoleAndScriptsStartWithoutTheWindowsLibraries) {
  TempDir dir;
  std::ofstream(dir / "empty.script").flush();
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
  } cases[] = {
      {"script", {"--script", (dir / "empty.script").string()}, {}},
      {"script with a display", {"--script", (dir / "empty.script").string()}, {"SDL_VIDEODRIVER=offscreen"}},
      {"console with a display", {"--console"}, {"SDL_VIDEODRIVER=offscreen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> env = c.env;
    env.push_back("LD_DEBUG=files");
    Game game(TRI_GAME_EXECUTABLE, dir.path(), c.args, env, "quit\n");
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.Wait(), 0) << game.errors();
    const std::string trace = game.errors();
    EXPECT_NE(trace.find("libc.so"), std::string::npos) << "no trace of the loader";
    EXPECT_EQ(trace.find("libSDL2"), std::string::npos);
    EXPECT_EQ(trace.find("triathlon-window"), std::string::npos);
    // PostgreSQL's client library is loaded by a backend configured with a database alone.
    EXPECT_EQ(trace.find("libpq"), std::string::npos);
#ifdef TRI_START_CARRIES_ICU_AND_SQLITE
    // Bound when the program was linked, they cost its start nothing to load.
    for (const char* library : {"libicu", "libsqlite3", "libpugixml"}) {
      EXPECT_EQ(trace.find(library), std::string::npos) << library;
    }
#endif
#ifdef TRI_START_CARRIES_THE_CXX_RUNTIME_AND_FMT
    for (const char* library : {"libstdc++", "libfmt", "libgcc_s"}) {
      EXPECT_EQ(trace.find(library), std::string::npos) << library;
    }
#endif
  }
}

// With a display, the window opens through the module beside the executable; a game whose
// module is missing warns and plays in the console.
TEST(WindowModule, TheWindowOpensThroughItsModuleAndTheConsoleTakesOverWithoutIt) {
  TempDir dir;
  {
    Game game(TRI_GAME_EXECUTABLE, dir.path(), {}, {"SDL_VIDEODRIVER=offscreen"}, "");
    ASSERT_TRUE(game.started());
    // The window runs until it is closed: the test waits for the log line of its opening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string log;
    while (std::chrono::steady_clock::now() < deadline) {
      log = ReadBytes(dir / "data" / "logs" / "debug.log");
      if (log.find("window: offscreen video") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(log.find("window: offscreen video"), std::string::npos) << log << game.errors();
    EXPECT_EQ(game.errors(), "");
  }
#ifdef TRI_START_CARRIES_THE_CXX_RUNTIME_AND_FMT
  {
    // The module binds to the executable's C++ runtime: opening the window loads no second one.
    TempDir traced;
    Game game(TRI_GAME_EXECUTABLE, traced.path(), {}, {"SDL_VIDEODRIVER=offscreen", "LD_DEBUG=files"}, "");
    ASSERT_TRUE(game.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline &&
           ReadBytes(traced / "data" / "logs" / "debug.log").find("window: offscreen video") == std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string trace = game.errors();
    EXPECT_NE(trace.find("triathlon-window.so"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("libstdc++"), std::string::npos) << trace;
  }
#endif

  TempDir alone;
  std::filesystem::copy_file(TRI_GAME_EXECUTABLE, alone / "triathlon");
  Game game(alone / "triathlon", dir.path(), {}, {"SDL_VIDEODRIVER=offscreen"}, "quit\n");
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Wait(), 0) << game.errors();
  const std::string errors = game.errors();
  EXPECT_NE(
      errors.find("triathlon: warning: cannot load the window's module: " + (alone / "triathlon-window.so").string()),
      std::string::npos)
      << errors;
  EXPECT_NE(errors.find("; playing in the console\n"), std::string::npos) << errors;
}

}  // namespace
}  // namespace tri::test
