#pragma once

#include "core/home_ui.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace tri {

inline constexpr const char* kHomeSceneName = "Home";

// Builds the home scene: the controller object "HomeUI" and the screens of the modules that
// exist, then wakes the controller. Its start-up runs at the start of the next frame. The
// platform in `context` must outlive the scene.
HomeUI& BuildHomeScene(Scene& scene, const HomeContext& context);

// Registers the game's scenes with the engine.
void RegisterGameScenes(Engine& engine, const HomeContext& context);

}  // namespace tri
