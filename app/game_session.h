#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/console.h"
#include "app/data_dir.h"
#include "app/options.h"
#include "platform/backend/backend_client.h"
#include "platform/engine/engine_core.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"

namespace tri {

// What the game's scenes are built with; it outlives the engine that runs them.
//
// The platform services and the backend client are the exception: both hook themselves into
// the engine (the services' updates, the client's time-outs and queued replies), so they are
// made after it and end before it, and `services` and `backend` point at them only while they
// live (both are set before the scenes are registered). The engine has no way to destroy its
// scenes ahead of itself, so the scenes' objects go with the engine, after the client and the
// services: a component must not reach either of them from its destructor. Replies and pushed
// messages still queued when the client goes are dropped, never delivered.
struct GameContext {
  Options options;
  std::filesystem::path resourcesDir;
  DataDirLayout dataDir;
  Settings settings;
  LocalizationTable texts;
  PrefsStore prefs;
  PlatformServices* services = nullptr;
  BackendClient* backend = nullptr;
};

// The services' configuration: the game's own adverts come from the "adverts" folder of the
// game's resources, which stands for its web server, under the adverts' base address the
// settings give. The advert unit ids stay
// in the settings, since the game names one whenever it makes an advert.
ServicesConfig MakeServicesConfig(const std::filesystem::path& resources_dir, const Settings& settings);

// The folder of the game's resources (texts, layouts, documents) the options choose: the one
// they name, else the one the build names.
std::filesystem::path ResourcesDir(const Options& options);

// Registers the game's scenes on the engine and names the one to open first.
using SceneSetup = std::function<std::string(Engine& engine, GameContext& context)>;

// Plays the game in a window until it quits and returns the exit code; nullopt when no window
// can open here, and the console then takes over.
using WindowPlay = std::function<std::optional<int>(Engine& engine, PlatformServices& services,
                                                    const GameContext& context, std::ostream& err)>;

// Makes what the console's `screenshot` (and a script's pictures after each `show`) take their
// pictures with: a window over the game, opened at the first picture.
using WindowCamera =
    std::function<Console::Screenshot(Engine& engine, PlatformServices& services, const GameContext& context)>;

// Runs the game as the command line asks: prepares the data folder (device store, device
// identifier, debug log), reads the settings and the texts, opens the embedded backend and
// connects the game's client to it, opens the first scene and plays it from a script or from
// standard input, or in the window `window` opens (unless the options ask for the console).
// Returns the process's exit code: 0 at a normal end, 1 when a script fails or the game cannot
// start, 2 for an unusable command line.
int RunGame(const Options& options, const SceneSetup& setup, std::ostream& out, std::ostream& err,
            const WindowPlay& window = {}, const WindowCamera& camera = {});

}  // namespace tri
