// The entry points of the window's module, which the executable loads when a window is to open
// or a picture of it is to be taken.
#include "app/window/game_window.h"
#include "app/window_loader.h"

// Both functions have C linkage and default visibility so that dlsym can find them by the plain
// names the loader holds. Each passes its arguments on to the window front end and hands the
// outcome back through its last reference parameter.
extern "C" __attribute__((visibility("default"))) bool tri_play_in_window(tri::Engine& engine,
                                                                          tri::PlatformServices& services,
                                                                          const std::filesystem::path& resources,
                                                                          const tri::LocalizationTable* texts,
                                                                          std::ostream& err, int& code) {
  // The loader casts dlsym's untyped pointer to this type, so a signature that drifts must fail
  // here, at compile time.
  static_assert(std::is_same_v<decltype(&tri_play_in_window), tri::WindowEntry>);
  const std::optional<int> played = tri::PlayInWindow(engine, services, resources, texts, err);
  // An exit code of 0 still returns true; on nullopt `code` stays untouched and false sends the
  // loader to the console.
  if (played) code = *played;
  return played.has_value();
}

extern "C" __attribute__((visibility("default"))) void tri_open_window_camera(tri::Engine& engine,
                                                                              tri::PlatformServices& services,
                                                                              const std::filesystem::path& resources,
                                                                              const tri::LocalizationTable* texts,
                                                                              tri::WindowShot& camera) {
  static_assert(std::is_same_v<decltype(&tri_open_window_camera), tri::CameraEntry>);
  // The loader tests `camera` after this call: an empty one becomes a lasting failure that later
  // pictures report too.
  camera = tri::OpenWindowCamera(engine, services, resources, texts);
}
