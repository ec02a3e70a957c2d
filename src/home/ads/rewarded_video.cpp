#include "home/ads/rewarded_video.h"

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "platform/engine/debug_log.h"

namespace tri {

void HomeUI::RequestRewardBasedVideo() {
  if (handles.rewardBasedVideo) handles.rewardBasedVideo->Load(AdRequest{});
}

void AttachRewardedVideoHandlers(HomeUI& home) {
  RewardedAd* video = home.handles.rewardBasedVideo.get();
  if (video == nullptr) return;
  // The video object belongs to this controller, so its handlers go away with it.
  video->onLoaded.Add([] { Log("VideoLoaded event received"); });
  video->onFailedToLoad.Add([](const std::string& error) { Log("FailedToLoad event: " + error); });
  video->onOpening.Add([] { Log("VideoOpened event received"); });
  video->onRewardEarned.Add([&home](const AdReward&) {
    Log("Rewarded event received");
    home.feature.vhreward = true;
  });
  video->onClosed.Add([&home] {
    home.RequestRewardBasedVideo();
    Log("VideoClosed event received");
    NotBuiltYet("CheckReward");
  });
}

}  // namespace tri
