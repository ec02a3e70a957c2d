/*
 * Loads and shows the interstitial and the banner, and runs the countdown of the message panel.
 * Each kind of advert has one handle, and a new request destroys the old object before it stores
 * the next. The banner also takes its height from the content by moving one margin of the safe
 * panel, which hiding it gives back. Changing the banner's edge therefore hides it first and then
 * requests it anew.
 */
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

// A banner 1200 pixels wide and 100 high gives 100 * 0.5 + 18 = 68; one 840 wide and as high gives
// the full 100.
float BannerInset(int width_pixels, int height_pixels, int purchases) {
  if (width_pixels <= kNarrowBannerWidth || purchases == -1) return static_cast<float>(height_pixels);
  return static_cast<float>(height_pixels) * 0.5f + 18;
}

AdRequest HomeScreenUI::CreateAdRequest() { return AdRequest{}; }

void HomeScreenUI::RequestAndLoadInterstitialAd() {
  HomeUI& home = this->home();
  DestroyInterstitialAd();
  home.handles.interstitial = home.platform().ads().CreateInterstitialAd(home.settings().interstitialAdUnitId);
  // The handlers are attached before Load, so a notification raised while it loads already reaches
  // the log.
  AttachAdLogging(*home.handles.interstitial);
  home.handles.interstitial->Load(CreateAdRequest());
}

void HomeScreenUI::ShowInterstitialAd() {
  HomeUI& home = this->home();
  // Without a loaded advert this call only starts a fresh load and shows nothing; it takes a later
  // call to show it. An object still loading is replaced as well.
  if (!home.handles.interstitial || !home.handles.interstitial->IsLoaded()) {
    RequestAndLoadInterstitialAd();
    return;
  }
  home.handles.interstitial->Show();
  // Written only on the path that shows an advert, so a call that merely loads leaves the stored
  // value alone.
  WriteKey(home.prefs(), keys::lastAds, home.Current() + 1);
}

void HomeScreenUI::DestroyInterstitialAd() {
  HomeUI& home = this->home();
  if (!home.handles.interstitial) return;
  home.handles.interstitial->Destroy();
  home.handles.interstitial.reset();
}

void HomeScreenUI::RequestBanner() {
  HomeUI& home = this->home();
  if (home.handles.bannerView) {
    home.handles.bannerView->Destroy();
    home.handles.bannerView.reset();
  }
  const bool top = home.player.PubP == "1";
  home.handles.bannerView = home.platform().ads().CreateBanner(home.settings().bannerAdUnitId, AdSize::SmartBanner,
                                                               top ? AdPosition::Top : AdPosition::Bottom);
  BannerAd& banner = *home.handles.bannerView;
  AttachAdLogging(banner);
  banner.Load(CreateAdRequest());
  banner.Show();

  // The size is read from the new banner after Load and Show, and the margin below follows from
  // it.
  const int width = banner.WidthInPixels();
  const int height = banner.HeightInPixels();
  if (RectOffsets* safe = progression.SafePanel) {
    const float inset = BannerInset(width, height, home.player.PubC);
    // The top margin moves inwards with a negative offset, the bottom one with a positive offset.
    // Only the banner's own edge is written here; the other keeps its value.
    if (top) {
      safe->offsetMax.y = -inset;
    } else {
      safe->offsetMin.y = inset;
    }
  }
  const std::string& debug_role = home.settings().debugRoleCode;
  if (!debug_role.empty() && home.player.IsHappy == debug_role && progression.header.MainTitleText != nullptr) {
    progression.header.MainTitleText->text = std::to_string(height) + "  " + std::to_string(width);
  }
}

void HomeScreenUI::HideBanner() {
  if (home().handles.bannerView) home().handles.bannerView->Hide();
  if (RectOffsets* safe = progression.SafePanel) {
    safe->offsetMin.y = 0;
    safe->offsetMax.y = 0;
  }
}

void HomeScreenUI::PuBPChange() {
  HomeUI& home = this->home();
  const bool was_top = home.player.PubP == "1";
  home.player.PubP = was_top ? "0" : "1";
  if (progression.NotiButtonPub != nullptr) {
    progression.NotiButtonPub->sprite = was_top ? "Kesu/Interruptor-Off-B" : "Kesu/Interruptor-ON-B";
  }
  // With a positive count only the setting and its switch picture change; no banner is requested.
  if (home.player.PubC <= 0) {
    // HideBanner clears both margins, so the edge the banner leaves does not stay inset.
    HideBanner();
    RequestBanner();
  }
}

void HomeScreenUI::OpenAdInfo(const std::string& msg, int time) {
  HomeUI& home = this->home();
  OpenPanel("AdMsgPanel");
  if (progression.AdInfoText != nullptr) progression.AdInfoText->text = msg;
  home.feature.timeRemainingAd = time;
  home.engine().StartRoutine(home.gameObject(), decreaseTimeRemainingAd(1));
}

Routine HomeScreenUI::decreaseTimeRemainingAd(float repeatRate) {
  HomeUI& home = this->home();
  // Every running countdown works on the one counter, so a second message shortens the first's.
  while (home.feature.timeRemainingAd > 0) {
    // The check comes before the wait: a time of 3 closes the panel after two intervals, a time of
    // 1 at once.
    if (home.feature.timeRemainingAd == 1) {
      if (progression.AdInfoText != nullptr) progression.AdInfoText->text.clear();
      ClosePanel("AdMsgPanel");
    }
    --home.feature.timeRemainingAd;
    co_await WaitSeconds{repeatRate};
  }
}

}  // namespace tri
