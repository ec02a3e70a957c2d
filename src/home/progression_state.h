#pragma once

#include <array>
#include <string>

#include "home/attribute_bars.h"
#include "home/general_level.h"
#include "home/home_header.h"
#include "home/items.h"
#include "home/profile.h"
#include "home/rewards.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class TutorialScroll;

// What the home, progression and task screens keep on the state holder (as
// `HomeUI::progression`) beyond the groups of core/home_state.h: their caches, flags and screen
// pointers.
struct ProgressionState {
  HomeHeader header;
  ProfileWidgets profile;
  LevelUpWidgets levelUp;
  AttributeBars bars;  // registered by the bars themselves when they start
  // A share was made whose reward is still to be claimed.
  bool ToShareClaim = false;
  // Some daily task or the chest is claimable: the task screen shows its claim-all button.
  bool canshowclaimtask = false;

  // The six main panels besides HomePanel (HomeSceneRefs keeps that one), which the main menu
  // moves into sight and off screen again.
  GameObject* PlayerPanel = nullptr;
  GameObject* PruebasPanel = nullptr;
  GameObject* TrainPanel = nullptr;
  GameObject* UpgradePanel = nullptr;
  GameObject* RankPanel = nullptr;
  GameObject* FriendPanel = nullptr;
  GameObject* NotiFriend = nullptr;
  GameObject* RankBlockPanel = nullptr;
  GameObject* WTTButton = nullptr;
  Text* SimTrainText = nullptr;  // trainings running of those that may run at once

  // Options and their switches.
  GameObject* OptionPanel = nullptr;
  Image* MusicB = nullptr;
  Image* SoundB = nullptr;
  Image* CanNotiB = nullptr;

  // The shared popups that the closers hide, and the debug log panel.
  GameObject* InfoPanel = nullptr;
  GameObject* InfoEPanel = nullptr;
  GameObject* ImproveInfoPanel = nullptr;
  GameObject* AvatarPanel = nullptr;
  GameObject* REPanel = nullptr;
  GameObject* RTPanel = nullptr;
  GameObject* TestLog = nullptr;
  GameObject* HelpPanel = nullptr;
  Text* HelpTitle = nullptr;
  Text* HelpMsg = nullptr;

  // The task screen, which owns its panel, tabs and lists.
  class TaskScreen* taskScreen = nullptr;
  // The advert screens: the reward panel's parts, the own-advert panel, the waiting overlay, the
  // timed message panel and the panel the banner must not cover.
  Text* RewardsText = nullptr;
  Text* RewardsBText = nullptr;
  Text* RewardsExtraText = nullptr;
  Image* RewardsButton = nullptr;
  Text* RewardTituloText = nullptr;
  Text* ResultGoldText = nullptr;
  Button* adButton = nullptr;
  GameObject* WaiterPanel = nullptr;
  GameObject* GAdsPanel = nullptr;
  Image* AdImage = nullptr;
  GameObject* AdPlayer = nullptr;
  GameObject* PreGAdsPanel = nullptr;
  Text* PreTimeOut = nullptr;
  Text* TimeOut = nullptr;
  GameObject* AdMsgPanel = nullptr;
  Text* AdInfoText = nullptr;
  RectOffsets* SafePanel = nullptr;
  Image* NotiButtonPub = nullptr;
  // The downloaded picture of the running own advert.
  std::string AdImg;

  // The level-up popup shows the equipment prize (set by the level-up, cleared by its closer).
  bool isEquips = false;
  // The rows of the open prize panel and its grid.
  PrizeRows BPrizeList;
  std::shared_ptr<ItemScroll> itemScroll;
  ItemWidgets items;

  // The tutorial: the list of missions (it fills the mission panel), and the mission the panel
  // shows, which the next start or end reports.
  TutorialScroll* TutorialList = nullptr;
  std::string TutoId;
};

}  // namespace tri
