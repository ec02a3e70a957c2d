#include "app/window_loader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "platform/engine/debug_log.h"
#include "platform/engine/utf8.h"

namespace tri {

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::filesystem::path WindowModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path() : self.parent_path()) / TRI_WINDOW_MODULE_NAME;
}

namespace {

// The module's entry `name`, loaded at the first call. Every symbol is bound when it loads, so a
// module that does not fit this executable fails here, with dlerror's reason, rather than in the
// middle of play. It stays loaded until the process ends: SDL may leave handlers behind that
// point into it. Null with the reason in `why` when it cannot be had.
void* WindowModuleEntry(const char* name, std::string& why) {
  const std::filesystem::path module = WindowModulePath();
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    why = "cannot load the window's module: " + std::string(reason != nullptr ? reason : module.string());
    return nullptr;
  }
  void* entry = dlsym(handle, name);
  if (entry == nullptr) why = module.string() + " has no " + name;
  return entry;
}

}  // namespace

std::optional<int> PlayInWindowModule(Engine& engine, PlatformServices& services,
                                      const std::filesystem::path& resources, const LocalizationTable* texts,
                                      std::ostream& err) {
  if (!DisplayAvailable()) return std::nullopt;
  std::string why;
  const auto entry = reinterpret_cast<WindowEntry>(WindowModuleEntry(kWindowEntryName, why));
  if (entry == nullptr) {
    err << "triathlon: warning: " << EscapeForTerminal(why) << "; playing in the console\n";
    Log("window: " + why);
    return std::nullopt;
  }
  int code = 0;
  if (!entry(engine, services, resources, texts, err, code)) return std::nullopt;
  return code;
}

WindowShot OpenWindowCameraModule(Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
                                  const LocalizationTable* texts) {
  // The module is loaded at the first picture, so a script that takes none never loads SDL.
  auto camera = std::make_shared<WindowShot>();
  auto failure = std::make_shared<std::string>();
  return
      [camera, failure, &engine, &services, resources, texts](const std::filesystem::path& file, std::string& error) {
        if (!*camera && failure->empty()) {
          const auto entry = reinterpret_cast<CameraEntry>(WindowModuleEntry(kCameraEntryName, *failure));
          if (entry != nullptr) entry(engine, services, resources, texts, *camera);
          if (!*camera && failure->empty()) *failure = "the window's module gave no camera";
          if (!failure->empty()) Log("window: " + *failure);
        }
        if (!*camera) {
          error = "no picture: " + *failure;
          return false;
        }
        return (*camera)(file, error);
      };
}

}  // namespace tri
