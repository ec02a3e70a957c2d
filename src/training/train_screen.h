#pragma once

#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// The training list's tabs, switches and list on the training panel, and the list itself on the
// controller's training state.
void BuildTrainScreen(GameObject& train_panel, HomeUI& home);

}  // namespace tri
