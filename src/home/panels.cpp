#include "core/home_ui.h"

namespace tri {

namespace {

// The scene of the controller, or the active one for a controller outside any scene.
Scene* OwnScene(const HomeUI& home) {
  if (Scene* own = home.gameObject().scene()) return own;
  return home.engine().activeScene();
}

}  // namespace

GameObject* HomeUI::FindObject(std::string_view name, bool including_inactive) const {
  Scene* scene = OwnScene(*this);
  if (scene == nullptr) return nullptr;
  return including_inactive ? scene->FindIncludingInactive(name) : scene->Find(name);
}

void HomeUI::OpenPanel(std::string_view name) {
  Scene* scene = OwnScene(*this);
  if (scene == nullptr) return;
  if (GameObject* panel = scene->FindIncludingInactive(name)) panel->SetActive(true);
}

void HomeUI::ClosePanel(std::string_view name) {
  Scene* scene = OwnScene(*this);
  if (scene == nullptr) return;
  if (GameObject* panel = scene->Find(name)) panel->SetActive(false);
}

std::function<void()> HomeUI::ButtonAction(void (HomeUI::*method)()) {
  return [this, method, alive = gameObject().aliveToken()] {
    if (!alive.expired()) (this->*method)();
  };
}

void HomeUI::ClickFX() {
  if (player.lvFxSound == "1") ctx_.services.audio().PlayEffect("ClickSound");
}

}  // namespace tri
