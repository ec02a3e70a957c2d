/*
 * Turns the command line into an Options value, and builds the usage text and the default data
 * folder. ParseOptions walks the arguments once, sets the plain flags itself, looks any other name
 * up in a table and hands its value to Store, which fills the matching field. Errors travel as
 * text: an empty string means success, and the first failure ends the walk. Nothing here reads the
 * environment or checks that a path exists.
 */
#include "app/options.h"

#include <fmt/format.h>

#include "platform/text/numbers.h"

namespace tri {

namespace {

enum class OptionKind { DataDir, Settings, Script, Resources, Seed, Screenshot, Backend };

struct OptionName {
  std::string_view name;
  OptionKind kind;
};

// Each name here takes a value; --help and --console take none and are matched before the lookup.
// A new entry also needs a case in Store, or its value would be dropped while Store still reports
// success.
constexpr OptionName kOptionNames[] = {
    {"--data-dir", OptionKind::DataDir}, {"--settings", OptionKind::Settings},
    {"--script", OptionKind::Script},    {"--resources", OptionKind::Resources},
    {"--seed", OptionKind::Seed},        {"--screenshot", OptionKind::Screenshot},
    {"--backend", OptionKind::Backend},
};

std::string Store(Options& options, OptionKind kind, std::string_view name, std::string_view value) {
  // "--seed=" and an empty argument after "--seed" both end here, so the two spellings fail with
  // the same message.
  if (value.empty()) return fmt::format("{} needs a value", name);
  const std::filesystem::path path{std::string(value)};
  switch (kind) {
    case OptionKind::DataDir:
      options.dataDir = path;
      break;
    case OptionKind::Settings:
      options.settingsFile = path;
      break;
    case OptionKind::Script:
      options.scriptFile = path;
      break;
    case OptionKind::Resources:
      options.resourcesDir = path;
      break;
    case OptionKind::Screenshot:
      options.screenshotDir = path;
      break;
    case OptionKind::Backend:
      options.backend = std::string(value);
      break;
    case OptionKind::Seed: {
      const auto seed = TryParseUInt64(value);
      if (!seed) return fmt::format("--seed needs a whole number from 0, not '{}'", value);
      options.seed = *seed;
      break;
    }
  }
  return {};
}

}  // namespace

OptionsResult ParseOptions(std::span<const std::string_view> args) {
  OptionsResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad option later in the line still gives an error, and
      // main looks at the error first.
      result.options.help = true;
      continue;
    }
    if (arg == "--console") {
      result.options.console = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without "=" the position is npos and substr takes the whole argument. "--seed=7" splits at 6
    // into "--seed" and "7"; only the first "=" splits, so a value may contain more of them.
    const std::string_view name = arg.substr(0, equals);
    const OptionName* option = nullptr;
    for (const OptionName& candidate : kOptionNames) {
      if (candidate.name == name) option = &candidate;
    }
    if (option == nullptr) {
      result.error =
          arg.starts_with('-') ? fmt::format("unknown option '{}'", arg) : fmt::format("unexpected argument '{}'", arg);
      return result;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Uses up the next argument even when it looks like an option: "--script --help" names a
      // script file "--help" and does not ask for help.
      value = args[++i];
    } else {
      result.error = fmt::format("{} needs a value", name);
      return result;
    }
    // A repeated option overwrites the earlier value, so the last one wins.
    result.error = Store(result.options, option->kind, name, value);
    if (!result.ok()) return result;
  }
  // Checked after the loop so that the two options may come in either order.
  if (result.options.screenshotDir && !result.options.scriptFile) {
    result.error = "--screenshot needs --script: the pictures are taken at the script's show commands";
  }
  return result;
}

std::string UsageText(std::string_view program) {
  return fmt::format(
      "usage: {} [options]\n"
      "  --data-dir DIR    where the device store, the backend's database and the logs live\n"
      "                    (default $XDG_DATA_HOME/triathlon-manager or ~/.local/share/triathlon-manager)\n"
      "  --settings FILE   settings that override the shipped ones, key by key\n"
      "  --script FILE     run the console commands of FILE on a manual clock, then exit\n"
      "  --resources DIR   the game's data folder (settings.json, lang/, gamedata/)\n"
      "  --seed N          seed for every random draw, for reproducible runs\n"
      "  --screenshot DIR  with --script: save a picture of the window in DIR after each show\n"
      "  --backend URL     play against the backend server at ws://host:port (wss:// for TLS)\n"
      "                    instead of the embedded one; the settings key \"backend\" does the same\n"
      "  --console         play in the console even when a window could open\n"
      "  --help            this text\n"
      "Without --script the game opens its window when there is a display, and otherwise the\n"
      "console reads commands from standard input; type help for the list.\n",
      program);
}

std::optional<std::filesystem::path> DefaultDataDir(const char* xdg_data_home, const char* home) {
  constexpr std::string_view kFolder = "triathlon-manager";
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return std::filesystem::path(xdg_data_home) / kFolder;
  // An empty HOME is refused because it would give the relative path
  // ".local/share/triathlon-manager", which depends on the working directory.
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / kFolder;
  return std::nullopt;
}

}  // namespace tri
