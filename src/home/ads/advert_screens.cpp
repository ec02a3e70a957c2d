#include "home/ads/advert_screens.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/home_ui.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

// The message box built the reward panel with its texts and picture; the video prizes fill them.
void FindRewardPanelParts(HomeUI& home) {
  GameObject* panel = home.scene.RewardPanel;
  if (panel == nullptr) return;
  ProgressionState& s = home.progression;
  auto text = [panel](std::string_view name) -> Text* {
    GameObject* object = panel->FindChild(name);
    return object != nullptr ? object->GetComponent<Text>() : nullptr;
  };
  s.RewardTituloText = text("RewardTituloText");
  s.RewardsText = text("RewardsText");
  s.RewardsBText = text("RewardsBText");
  s.RewardsExtraText = text("RewardsExtraText");
  if (GameObject* picture = panel->FindChild("RewardsButton")) s.RewardsButton = picture->GetComponent<Image>();
}

void BuildOwnAdvertPanel(GameObject& root, HomeUI& home) {
  ProgressionState& s = home.progression;
  GameObject& panel = AddHidden(root, "GAdsPanel");
  s.GAdsPanel = &panel;
  GameObject& picture = panel.AddChild("AdImage");
  s.AdImage = &picture.AddComponent<Image>();
  AddButton(picture, "AdImageButton", home.ButtonAction(&HomeUI::JoinAction));
  GameObject& player = AddHidden(panel, "AdPlayer");
  s.AdPlayer = &player;
  player.AddComponent<Image>("Kesu/AdPlayer");
  AddButton(player, "AdPlayerButton", home.ButtonAction(&HomeUI::JoinAction));
  s.TimeOut = &AddText(panel, "TimeOut");
  s.PreGAdsPanel = &AddHidden(panel, "PreGAdsPanel");
  s.PreTimeOut = &AddText(*s.PreGAdsPanel, "PreTimeOut");
}

}  // namespace

void BuildAdvertScreens(GameObject& root, HomeUI& home) {
  ProgressionState& s = home.progression;
  FindRewardPanelParts(home);

  // The content the banner must not cover; the banner's inset is kept as its margins.
  s.SafePanel = &root.AddChild("SafePanel").AddComponent<RectOffsets>();

  // The offers of a second video: doubled gold on the trial result, a free run in the league.
  GameObject& result = AddHidden(root, "TrialResultPanel");
  s.ResultGoldText = &AddText(result, "ResultGoldText");
  GameObject& double_gold = AddHidden(result, "ExtraVideo2X");
  AddButton(double_gold, "dupligoldvideo", home.ButtonAction(&HomeUI::dupligoldvideo), "Kesu/Video");
  GameObject& free_try = AddHidden(s.PruebasPanel != nullptr ? *s.PruebasPanel : root, "ExtraVideoTry");
  AddButton(free_try, "freetryvideo", home.ButtonAction(&HomeUI::freetryvideo), "Kesu/Video");

  BuildOwnAdvertPanel(root, home);

  s.WaiterPanel = &AddHidden(root, "WaiterPanel");
  s.WaiterPanel->AddComponent<Image>("Kesu/Waiter");
  GameObject& message = AddHidden(root, "AdMsgPanel");
  s.AdMsgPanel = &message;
  s.AdInfoText = &AddText(message, "AdInfoText");
}

}  // namespace tri
