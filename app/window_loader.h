#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/localization/localization_table.h"
#include "platform/services/services.h"

namespace tri {

// Whether a window can be shown: a display is named, or SDL is told which video driver to use.
bool DisplayAvailable();

// The window front end lives in a module of its own beside the executable, so that SDL and the
// libraries it brings are loaded only when a window opens: the console and scripts start
// without them. The module exports two functions. Under kWindowEntryName it plays the game in a
// window and returns true with the exit code in `code`, or false (with a warning on `err` when
// the window failed to open) when the console is to take over. Under kCameraEntryName it gives
// what the console's pictures are taken with (see OpenWindowCamera).
using WindowEntry = bool (*)(Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
                             const LocalizationTable* texts, std::ostream& err, int& code);
inline constexpr const char* kWindowEntryName = "tri_play_in_window";
using WindowShot = std::function<bool(const std::filesystem::path& file, std::string& error)>;
using CameraEntry = void (*)(Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
                             const LocalizationTable* texts, WindowShot& camera);
inline constexpr const char* kCameraEntryName = "tri_open_window_camera";

// Where the module is looked for: beside the running executable.
std::filesystem::path WindowModulePath();

// Live play in the window, for RunGame: nullopt (the console then takes over) when there is no
// display, or, with a warning on `err`, when the module cannot be loaded or the window cannot
// open.
std::optional<int> PlayInWindowModule(Engine& engine, PlatformServices& services,
                                      const std::filesystem::path& resources, const LocalizationTable* texts,
                                      std::ostream& err);

// The console's pictures, taken by the module's camera, which opens a window at the first
// picture. A module that cannot be loaded makes every picture an error saying why.
WindowShot OpenWindowCameraModule(Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
                                  const LocalizationTable* texts);

}  // namespace tri
