#pragma once

#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// Builds the advert screens and finds the reward panel's parts the message box made: the
// own-advert panel, the waiting overlay, the timed message panel, the two offers of
// a video after a trial and in the league, and the panel the banner must not cover.
void BuildAdvertScreens(GameObject& root, HomeUI& home);

// The height of the content a banner covers, in pixels: its whole height when it is at most
// 840 pixels wide or the account's purchase count is -1, otherwise half of it and 18.
float BannerInset(int width_pixels, int height_pixels, int purchases);

}  // namespace tri
