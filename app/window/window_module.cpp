// The entry point of the window's module, which the executable loads when a window is to open.
#include "app/window/game_window.h"
#include "app/window_loader.h"

extern "C" __attribute__((visibility("default"))) bool tri_play_in_window(tri::Engine& engine,
                                                                         tri::PlatformServices& services,
                                                                         const std::filesystem::path& resources,
                                                                         std::ostream& err, int& code) {
  static_assert(std::is_same_v<decltype(&tri_play_in_window), tri::WindowEntry>);
  const std::optional<int> played = tri::PlayInWindow(engine, services, resources, err);
  if (played) code = *played;
  return played.has_value();
}
