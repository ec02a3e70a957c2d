#pragma once

namespace tri {

class HomeUI;

// Hooks the game into the events of the controller's rewarded-video object, once it exists.
// The object belongs to the controller, so its handlers go away with it.
void AttachRewardedVideoHandlers(HomeUI& home);

}  // namespace tri
