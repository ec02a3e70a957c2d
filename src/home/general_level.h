#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The level-up panel: the new level, the prizes in the small layout (energy, one or two items,
// gems) and the trainings the level unlocks. The reward grid of other grants shares the panel.
struct LevelUpWidgets {
  GameObject* LvlPanel = nullptr;
  GameObject* PrizePanel = nullptr;
  GameObject* BigPrizePanel = nullptr;
  Text* LvUpText = nullptr;
  Text* LvEnergyText = nullptr;
  Image* LvEnergyImg = nullptr;
  Text* LvItem1Text = nullptr;
  Image* LvItem1Img = nullptr;
  Text* LvItem2Text = nullptr;
  Image* LvItem2Img = nullptr;
  Text* LvGemText = nullptr;
  Image* LvGemImg = nullptr;
  GameObject* LvNewTrainPanel = nullptr;
  Text* LvNewTrainText = nullptr;
  GameObject* ThanksImg = nullptr;  // the supporters' thanks, shown by the level-up
  // Covers the prize grid until its cells are built.
  GameObject* LvlHiderPanel = nullptr;
};

// Builds the level-up panel, hidden, under `parent`.
void BuildLevelPanel(GameObject& parent, HomeUI& home);

}  // namespace tri
