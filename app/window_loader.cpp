#include "app/window_loader.h"

#include <dlfcn.h>

#include <cstdlib>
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

std::optional<int> PlayInWindowModule(Engine& engine, PlatformServices& services,
                                      const std::filesystem::path& resources, std::ostream& err) {
  if (!DisplayAvailable()) return std::nullopt;
  const std::filesystem::path module = WindowModulePath();
  auto fail = [&err](const std::string& why) {
    err << "triathlon: warning: " << EscapeForTerminal(why) << "; playing in the console\n";
    Log("window: " + why);
    return std::nullopt;
  };
  // Every symbol is bound now, so a module that does not fit this executable fails here, with
  // dlerror's reason, rather than in the middle of play. It stays loaded until the process ends:
  // SDL may leave handlers behind that point into it.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    return fail("cannot load the window's module: " + std::string(why != nullptr ? why : module.string()));
  }
  const auto entry = reinterpret_cast<WindowEntry>(dlsym(handle, kWindowEntryName));
  if (entry == nullptr) return fail(module.string() + " has no " + kWindowEntryName);
  int code = 0;
  if (!entry(engine, services, resources, err, code)) return std::nullopt;
  return code;
}

}  // namespace tri
