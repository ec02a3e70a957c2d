#include <string>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/ads/advert_screens.h"
#include "platform/engine/debug_log.h"

// The interstitial, the banner and the timed message panel.

namespace tri {

namespace {

// Banners wider than this many pixels are on a large screen, where they cover only about half
// their height of the content.
constexpr int kNarrowBannerWidth = 840;

void HandleAdLoaded() { Log("HandleAdLoaded event received"); }
void HandleAdFailedToLoad(const std::string& error) {
  Log("HandleFailedToReceiveAd event received with message: " + error);
}
void HandleAdOpened() { Log("HandleAdOpened event received"); }
void HandleAdClosed() { Log("HandleAdClosed event received"); }

// The four notifications of an interstitial or a banner only write to the debug log. They go
// away with the object, which the controller replaces whole.
void AttachAdLogging(AdObject& ad) {
  ad.onLoaded.Add(HandleAdLoaded);
  ad.onFailedToLoad.Add(HandleAdFailedToLoad);
  ad.onOpening.Add(HandleAdOpened);
  ad.onClosed.Add(HandleAdClosed);
}

}  // namespace

float BannerInset(int width_pixels, int height_pixels, int purchases) {
  if (width_pixels <= kNarrowBannerWidth || purchases == -1) return static_cast<float>(height_pixels);
  return static_cast<float>(height_pixels) * 0.5f + 18;
}

AdRequest HomeUI::CreateAdRequest() { return AdRequest{}; }

void HomeUI::RequestAndLoadInterstitialAd() {
  DestroyInterstitialAd();
  handles.interstitial = platform().ads().CreateInterstitialAd(settings().interstitialAdUnitId);
  AttachAdLogging(*handles.interstitial);
  handles.interstitial->Load(CreateAdRequest());
}

void HomeUI::ShowInterstitialAd() {
  if (!handles.interstitial || !handles.interstitial->IsLoaded()) {
    RequestAndLoadInterstitialAd();
    return;
  }
  handles.interstitial->Show();
  WriteKey(prefs(), keys::lastAds, Current() + 1);
}

void HomeUI::DestroyInterstitialAd() {
  if (!handles.interstitial) return;
  handles.interstitial->Destroy();
  handles.interstitial.reset();
}

void HomeUI::RequestBanner() {
  if (handles.bannerView) {
    handles.bannerView->Destroy();
    handles.bannerView.reset();
  }
  const bool top = player.PubP == "1";
  handles.bannerView = platform().ads().CreateBanner(settings().bannerAdUnitId, AdSize::SmartBanner,
                                                     top ? AdPosition::Top : AdPosition::Bottom);
  BannerAd& banner = *handles.bannerView;
  AttachAdLogging(banner);
  banner.Load(CreateAdRequest());
  banner.Show();

  const int width = banner.WidthInPixels();
  const int height = banner.HeightInPixels();
  if (RectOffsets* safe = progression.SafePanel) {
    const float inset = BannerInset(width, height, player.PubC);
    if (top) {
      safe->offsetMax.y = -inset;
    } else {
      safe->offsetMin.y = inset;
    }
  }
  const std::string& debug_role = settings().debugRoleCode;
  if (!debug_role.empty() && player.IsHappy == debug_role && progression.header.MainTitleText != nullptr) {
    progression.header.MainTitleText->text = std::to_string(height) + "  " + std::to_string(width);
  }
}

void HomeUI::HideBanner() {
  if (handles.bannerView) handles.bannerView->Hide();
  if (RectOffsets* safe = progression.SafePanel) {
    safe->offsetMin.y = 0;
    safe->offsetMax.y = 0;
  }
}

void HomeUI::PuBPChange() {
  const bool was_top = player.PubP == "1";
  player.PubP = was_top ? "0" : "1";
  if (progression.NotiButtonPub != nullptr) {
    progression.NotiButtonPub->sprite = was_top ? "Kesu/Interruptor-Off-B" : "Kesu/Interruptor-ON-B";
  }
  if (player.PubC <= 0) {
    HideBanner();
    RequestBanner();
  }
}

void HomeUI::OpenAdInfo(const std::string& msg, int time) {
  OpenPanel("AdMsgPanel");
  if (progression.AdInfoText != nullptr) progression.AdInfoText->text = msg;
  feature.timeRemainingAd = time;
  engine().StartRoutine(gameObject(), decreaseTimeRemainingAd(1));
}

Routine HomeUI::decreaseTimeRemainingAd(float repeatRate) {
  // Every running countdown works on the one counter, so a second message shortens the first's.
  while (feature.timeRemainingAd > 0) {
    if (feature.timeRemainingAd == 1) {
      if (progression.AdInfoText != nullptr) progression.AdInfoText->text.clear();
      ClosePanel("AdMsgPanel");
    }
    --feature.timeRemainingAd;
    co_await WaitSeconds{repeatRate};
  }
}

}  // namespace tri
