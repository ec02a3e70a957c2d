#pragma once

#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The home screen's header and athlete widgets that the player load, the configuration and the
// level fill: currencies, energy, the general level, the name, the season, the perk button, the
// avatar, the flag and the badges.
struct HomeHeader {
  Text* Life = nullptr;
  Text* TimeLifeText = nullptr;  // time left of the running energy interval
  Text* Coins = nullptr;
  Text* PCoins = nullptr;
  Text* RCoins = nullptr;
  Text* BCoins = nullptr;
  Text* Tickets = nullptr;
  Text* Level = nullptr;
  Text* Attr0 = nullptr;
  Slider* ExpSlider = nullptr;
  Slider* ExpSliderStatus = nullptr;
  Text* ExpCPoints = nullptr;
  Text* ExpPoints = nullptr;
  Text* AliasName = nullptr;
  Text* MainTitleText = nullptr;
  Text* TemporadaText = nullptr;
  GameObject* BonusB = nullptr;
  Image* FlagImg = nullptr;
  Image* AvatarImg = nullptr;
  Image* CAvatarImg = nullptr;
  Image* FAvatarImg = nullptr;
  Image* AccAvatarImg = nullptr;
  Image* FacAvatarImg = nullptr;
  Image* PAvatarImg = nullptr;
  Image* BAvatarImg = nullptr;
  Text* MsgToReadPrivateText = nullptr;
  Image* WhisperB = nullptr;
  Text* AdBText = nullptr;
  GameObject* NotiMail = nullptr;
  GameObject* NotiTuto = nullptr;
  GameObject* NotiEvent = nullptr;
  GameObject* NotiActive = nullptr;
  GameObject* NotiStore = nullptr;
  GameObject* NotiHome = nullptr;
  GameObject* NotiItem = nullptr;
  GameObject* NotiTask = nullptr;   // on the task button
  GameObject* Primary = nullptr;    // the choice of the first speciality, with its bars
  GameObject* Secundary = nullptr;  // the choice of the second one
  GameObject* FlagPanel = nullptr;  // the one-time flag choice
  std::int32_t nivel = 0;           // the general level as the load read it
};

// Builds the header under the home panel, with the athlete's attribute bars of the three sets
// and the speciality panels' bars, and registers the bars.
void BuildHomeHeader(GameObject& home_panel, HomeUI& home);

}  // namespace tri
