#pragma once

#include <memory>

#include "core/home_ui.h"
#include "core/static_data/static_data_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace tri {

inline constexpr const char* kHomeSceneName = "Home";

// Builds the home scene: the controller object "HomeUI", the static-data loaders over
// `documents` (none without them) and the screens of the modules that exist, then wakes the
// controller. The loaders and then the controller's start-up run at the start of the next
// frame. The platform in `context` and the documents must outlive the scene.
HomeUI& BuildHomeScene(Scene& scene, const HomeContext& context, const StaticDocuments* documents = nullptr);

// Registers the game's scenes with the engine: the loading scene, which the game opens first,
// and the home scene, which it loads.
void RegisterGameScenes(Engine& engine, const HomeContext& context,
                        std::shared_ptr<const StaticDocuments> documents = nullptr);

}  // namespace tri
