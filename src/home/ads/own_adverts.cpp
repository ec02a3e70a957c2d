#include <cmath>
#include <string>
#include <string_view>

#include "core/home_ui.h"
#include "home/ads/rewarded_video.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/services/media_files.h"

// The game's own adverts: a picture or a video from the game's web server, shown in their own
// panel with a countdown, after which the rewarded video's prize is granted.

namespace tri {

namespace {

constexpr double kPictureSeconds = 15;
constexpr double kVideoSeconds = 30;
// How long a video may take to become ready before the advert ends without a prize.
constexpr double kVideoReadySeconds = 15;

// An own advert that cannot be shown ends without a prize.
void EndWithoutPrize(HomeUI& home, std::string_view why) {
  Log("Own advert ended without a prize: " + std::string(why));
  Show(home.progression.GAdsPanel, false);
  SetAdvertFlags(home, false);
  CloseAdvert(home);
}

bool IsWebLink(std::string_view link) { return link.starts_with("https://") || link.starts_with("http://"); }

}  // namespace

Routine HomeScreenUI::loadSpriteImageFromUrl(std::string URL) {
  HomeUI& home = this->home();
  ProgressionState& s = progression;
  if (s.AdImage != nullptr) Show(&s.AdImage->gameObject(), true);
  Show(s.AdPlayer, false);
  Show(s.PreGAdsPanel, true);
  if (!home.engine().app().reachable()) co_await WaitFrame{};
  const std::shared_ptr<const DownloadTask> task = home.platform().downloader().Download(URL);
  while (!task->isDone) {
    if (s.PreTimeOut != nullptr) {
      s.PreTimeOut->text = std::to_string(static_cast<int>(task->progress * 100)) + " %";
    }
    co_await WaitFrame{};
  }
  Show(s.PreGAdsPanel, false);
  if (!task->ok) {
    EndWithoutPrize(home, task->error);
    co_return;
  }
  if (task->data.empty()) {
    EndWithoutPrize(home, "the picture " + URL + " is empty");
    co_return;
  }
  if (!IsPictureFile(task->data)) {
    EndWithoutPrize(home, URL + " is not a picture");
    co_return;
  }
  SetAdvertFlags(home, true);
  s.AdImg = URL;
  home.engine().StartRoutine(home.gameObject(), LoadForAds(1));
}

Routine HomeScreenUI::loadVideoFromUrl(std::string URL) {
  HomeUI& home = this->home();
  ProgressionState& s = progression;
  if (s.AdImage != nullptr) Show(&s.AdImage->gameObject(), false);
  Show(s.AdPlayer, true);
  SetAdvertFlags(home, true);
  if (!home.engine().app().reachable()) co_await WaitFrame{};
  VideoPlayer& player = home.platform().video();
  player.Prepare(URL);
  double waited = 0;
  while (!player.isPrepared()) {
    waited += home.engine().deltaTime();
    if (waited >= kVideoReadySeconds) {
      const std::string error = player.error();
      EndWithoutPrize(home, "the video " + URL + " was not ready" + (error.empty() ? "" : ": " + error));
      co_return;
    }
    co_await WaitFrame{};
  }
  player.Play();
  home.engine().StartRoutine(home.gameObject(), LoadForAds(2));
}

Routine HomeScreenUI::LoadForAds(int type) {
  ProgressionState& s = progression;
  double countdown = kVideoSeconds;
  if (type == 1) {
    if (s.AdImage != nullptr) s.AdImage->sprite = s.AdImg;
    countdown = kPictureSeconds;
  }
  for (;;) {
    countdown -= home().engine().deltaTime();
    if (s.TimeOut != nullptr) s.TimeOut->text = std::to_string(static_cast<int>(std::trunc(countdown)));
    if (countdown < 0) break;
    co_await WaitFrame{};
  }
  if (type == 2) home().platform().video().Stop();
  Show(s.GAdsPanel, false);
  SetAdvertFlags(home(), false);
  VReward();
}

void HomeScreenUI::JoinAction() {
  const std::string& link = home().handover.Action;
  if (link.empty()) return;
  // Only a web page opens; a link of another kind in the configuration is left alone.
  if (!IsWebLink(link)) {
    Log("Own advert: the link " + link + " is not a web address; not opened");
    return;
  }
  SetAdvertFlags(home(), true);
  home().platform().links().Open(link);
}

}  // namespace tri
