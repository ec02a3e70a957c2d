#pragma once

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/widgets.h"

namespace tri {

inline constexpr const char* kLoadingSceneName = "preload";

// The loading scene's one behaviour: it loads the home scene in the background, in place of
// the loading scene, and shows the progress on its slider every frame.
class preload final : public Component {
 public:
  preload(Engine& engine, Slider& progress_bar) : ProgressBar(&progress_bar), engine_(engine) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<preload>(*this); }

  // The start-up, as a routine of the component's object: asks for the home scene and waits
  // for it.
  Routine Start();

  Slider* ProgressBar;
  std::shared_ptr<const SceneLoad> async;

 private:
  void Update();

  Engine& engine_;
};

// Builds the loading scene: the camera fitted to the portrait frame, the progress slider, a
// running figure, and the loader, whose start-up runs in the next frame.
void BuildLoadingScene(Scene& scene, Engine& engine);

// Registers the loading scene with the engine; the game opens it first.
void RegisterLoadingScene(Engine& engine);

}  // namespace tri
