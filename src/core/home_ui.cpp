#include "core/home_ui.h"

#include <string>

#include "core/not_built_yet.h"
#include "platform/engine/debug_log.h"

namespace tri {

HomeUI* HomeUI::instance = nullptr;

void NotBuiltYet(std::string_view call) { Log(std::string("not built yet: ") + std::string(call)); }

HomeUI::HomeUI(HomeContext context) : ctx_(context) {
  handles.gamePerformanceManager = std::make_unique<GamePerformanceManager>(ctx_.services.tuner());
}

HomeUI::~HomeUI() {
  if (instance == this) instance = nullptr;
  // The engine outlives the objects of its scenes, so the handlers on its application events are
  // removed here. The backend's and the services' listeners are left in place, since those
  // objects may already be gone; each of those handlers checks `alive_` before it does anything.
  if (pause_handler_ != 0) ctx_.engine.app().onPause.Remove(pause_handler_);
  if (quit_handler_ != 0) ctx_.engine.app().onQuit.Remove(quit_handler_);
}

std::unique_ptr<Component> HomeUI::Clone() const { return std::make_unique<HomeUI>(ctx_); }

void HomeUI::Awake() {
  if (awake_) return;
  awake_ = true;
  if (instance == nullptr) instance = this;

  Engine& engine = ctx_.engine;
  engine.AddUpdate(gameObject(), [this](double delta_seconds) { Update(delta_seconds); });
  pause_handler_ = engine.app().onPause.Add([this](bool paused) { OnApplicationPause(paused); });
  quit_handler_ = engine.app().onQuit.Add([this] { OnApplicationQuit(); });
  ctx_.services.gameServices().onAuthStatusChanged.Add(
      [this, alive = std::weak_ptr<int>(alive_)](GameServicesStatus status, std::optional<std::string> error) {
        if (!alive.expired()) OnAuthStatusChange(status, error);
      });
}

}  // namespace tri
