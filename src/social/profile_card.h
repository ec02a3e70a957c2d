#pragma once

#include <array>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The widgets of a player's card that its reply fills: the player, the counters of their
// activity and the friendship buttons. The lines found by name ("OPAgeText", "OPClub", ...) and
// the panel itself are the card's too.
struct ProfileCardWidgets {
  Text *OPName = nullptr, *OPLvl = nullptr, *OPLastOnline = nullptr;
  Image *OPFlag = nullptr;
  // The layers, in the order of the home screen's avatar: "Avatar", "CAvatar", "FAvatar",
  // "AccAvatar", "FacAvatar", "PAvatar", "BAvatar".
  std::array<Image *, 7> OPAvatarLayers{};
  Text *OPFans = nullptr, *OPPoints = nullptr, *OPRMN = nullptr, *OPRNN = nullptr;
  Text *OPTrainN = nullptr, *OPTrialN = nullptr, *OPTrainF = nullptr, *OPTrialF = nullptr;
  Text *OPEventN = nullptr, *OPEventN1 = nullptr, *OPEventN2 = nullptr, *OPEventN3 = nullptr;
  Text *OPImproveN = nullptr;  // finished tasks, on the own card alone
  Button *OPFriends = nullptr, *OPFriendsText = nullptr, *OPFriendsDelete = nullptr, *OPFriendsDeleteText = nullptr;
};

// Builds the card (hidden) under `root`, with the editor of the player's own message.
void BuildProfileCard(GameObject &root, HomeUI &home);

}  // namespace tri
