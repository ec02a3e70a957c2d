#pragma once

#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// Builds the home screen's shell under `root`: the six main panels besides HomePanel (off screen
// until the menu brings one in), the menu bar, the options with their audio, notification and
// language buttons, the shop panel and the shared popups with their closers. The header (title,
// currencies, badges) and the level-up panel are built by their own modules. The screens of the
// other subsystems fill their panels themselves.
void BuildHomeScreen(GameObject& root, HomeUI& home);

}  // namespace tri
