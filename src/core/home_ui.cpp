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
  if (scene_end_handler_ != 0) ctx_.engine.onSceneEnding.Remove(scene_end_handler_);
}

std::unique_ptr<Component> HomeUI::Clone() const { return std::make_unique<HomeUI>(ctx_); }

std::weak_ptr<int> CoreUI::alive() const { return home().alive_; }

void CoreUI::Awake() {
  HomeUI& home = this->home();
  if (home.awake_) return;
  home.awake_ = true;
  if (HomeUI::instance == nullptr) HomeUI::instance = &home;

  Engine& engine = home.engine();
  engine.AddUpdate(home.gameObject(), [this](double delta_seconds) { Update(delta_seconds); });
  home.pause_handler_ = engine.app().onPause.Add([this](bool paused) { OnApplicationPause(paused); });
  home.quit_handler_ = engine.app().onQuit.Add([this] { OnApplicationQuit(); });
  // The training list is destroyed with the scene: its runs leave their end notifications while
  // the store is still there.
  home.scene_end_handler_ = engine.onSceneEnding.Add([&home](Scene& ending) {
    if (home.gameObject().scene() == &ending && home.training.trainScroll != nullptr) {
      home.training.trainScroll->SendEndNotifications(home);
    }
    if (home.gameObject().scene() == &ending && home.training.trialScroll != nullptr) {
      home.training.trialScroll->SendEndNotifications();
    }
  });
  home.platform().gameServices().onAuthStatusChanged.Add(
      [this, alive_token = alive()](GameServicesStatus status, std::optional<std::string> error) {
        if (!alive_token.expired()) OnAuthStatusChange(status, error);
      });
}

}  // namespace tri
