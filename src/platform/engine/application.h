#pragma once

#include <atomic>
#include <string>

#include "platform/engine/event.h"

namespace tri {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct DeviceInfo {
  std::string model = "Desktop";
  std::string name = "desktop";
  std::string uniqueId;         // stable per installation
  std::string operatingSystem;  // as the platform names it ("Linux")
};

// The application's life and the device it runs on.
class Application {
 public:
  std::string version;  // the application version text ("1.05")
  DeviceInfo device;
  // Atomic because the backend's transport may look at it from a thread of its own, to drop the
  // messages it pushes while the network is cut.
  std::atomic<NetworkReachability> reachability{NetworkReachability::ViaLocalArea};
  std::string clipboard;
  bool screenNeverSleeps = false;

  bool reachable() const { return reachability != NetworkReachability::NotReachable; }

  // Going to the background (true) or returning (false). Repeating the current state does nothing.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  Event<bool> onPause;

  // Asks the application to quit: the quit handlers run once, at the end of the current frame
  // (at once when no frame is running), and the main loop stops.
  void Quit();
  bool quitRequested() const { return quit_requested_; }
  bool quitDone() const { return quit_done_; }
  Event<> onQuit;

  // The back key: pressed now, seen by the next frame (and only that frame). Outside a frame
  // backKeyDown() is false.
  void PressBackKey() { back_pending_ = true; }
  bool backKeyDown() const { return back_down_; }

 private:
  friend class Engine;
  void BeginFrame();
  void EndFrame();
  void FinishQuit();

  bool paused_ = false;
  bool quit_requested_ = false;
  bool quit_done_ = false;
  bool back_pending_ = false;
  bool back_down_ = false;
  bool in_frame_ = false;
};

}  // namespace tri
