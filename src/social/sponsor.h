#pragma once

namespace tri {

class GameObject;
class HomeUI;

// Builds the sponsor panel (hidden) under `root`, and the home panel's buttons that open it and
// list the players the player sponsored.
void BuildSponsorScreen(GameObject& root, HomeUI& home);

}  // namespace tri
