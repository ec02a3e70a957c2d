#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The widgets of the player's own profile actions: the flag confirmation, the first-visit
// introduction, the player's card with its message editor and club switch, and the alias
// search with its result list.
struct ProfileWidgets {
  GameObject* ConfirmPanel = nullptr;
  Text* ConfirmText = nullptr;
  GameObject* IntroPanel = nullptr;
  GameObject* ProfilePanel = nullptr;  // the player's card
  GameObject* EventHelpPanel = nullptr;
  Text* EventHelpText = nullptr;
  GameObject* EventTimePanel = nullptr;  // holds the popup's ranking list
  GameObject* EventNoTimePanel = nullptr;
  // The message line shown before the editor opened, restored by a cancel or a failed save.
  std::string oldopmsg;
  // The last alias searched.
  std::string SearchKey;
};

// The card's message line: "Message: " and the text.
std::string ProfileMessageLine(const HomeUI& home, const std::string& message);

// Builds the profile widgets (all hidden) under `root`.
void BuildProfileScreens(GameObject& root, HomeUI& home);

}  // namespace tri
