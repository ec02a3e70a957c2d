#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/engine/engine.h"
#include "platform/services/services.h"

namespace tri {

// Whether a window can be shown: a display is named, or SDL is told which video driver to use.
bool DisplayAvailable();

// The window front end lives in a module of its own beside the executable, so that SDL and the
// libraries it brings are loaded only when a window opens: the console and scripts start
// without them. The module exports one function of this type under kWindowEntryName: it plays
// the game in a window and returns true with the exit code in `code`, or false (with a warning
// on `err` when the window failed to open) when the console is to take over.
using WindowEntry = bool (*)(Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
                             std::ostream& err, int& code);
inline constexpr const char* kWindowEntryName = "tri_play_in_window";

// Where the module is looked for: beside the running executable.
std::filesystem::path WindowModulePath();

// Live play in the window, for RunGame: nullopt (the console then takes over) when there is no
// display, or, with a warning on `err`, when the module cannot be loaded or the window cannot
// open.
std::optional<int> PlayInWindowModule(Engine& engine, PlatformServices& services,
                                      const std::filesystem::path& resources, std::ostream& err);

}  // namespace tri
