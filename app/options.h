#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tri {

// The command line of the game executable.
struct Options {
  std::optional<std::filesystem::path> dataDir;        // default: DefaultDataDir()
  std::optional<std::filesystem::path> settingsFile;   // overrides the shipped settings key by key
  std::optional<std::filesystem::path> scriptFile;     // scripted play on a manual clock
  std::optional<std::filesystem::path> resourcesDir;   // the data/ folder: settings.json, lang/, gamedata/
  std::optional<std::filesystem::path> screenshotDir;  // with a script: a picture after each show
  std::optional<std::uint64_t> seed;                   // fixes every random draw
  std::optional<std::string> backend;                  // overrides the settings key "backend"
  bool console = false;                                // the console even where a window could open
  bool help = false;
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Each option takes its value as the next
// argument or after "=" ("--seed 7", "--seed=7").
OptionsResult ParseOptions(std::span<const std::string_view> args);

// The usage text printed for --help and after a bad option.
std::string UsageText(std::string_view program);

// The per-user data folder: $XDG_DATA_HOME/triathlon-manager when that is an absolute path,
// else $HOME/.local/share/triathlon-manager; nullopt when neither variable helps.
std::optional<std::filesystem::path> DefaultDataDir(const char* xdg_data_home, const char* home);

}  // namespace tri
