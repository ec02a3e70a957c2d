/*
 * Checks the home screen's advert code against fake services: the room a banner takes from the
 * safe panel, which accounts get banners or interstitials, and when the timed message closes.
 * Apart from the plain inset check, the tests start from Loaded(), set the player fields that
 * steer the adverts, and read the result from the ad handles, the preference store and the panels.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/ads/advert_screens.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class Adverts : public HomeFixture {
 protected:
  Adverts() {
    backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
    settings.interstitialAdUnitId = "interstitial-unit";
    settings.bannerAdUnitId = "banner-unit";
    settings.debugRoleCode = "735";
    engine.screen() = Screen{1080, 1920};
  }

  HomeUI& Loaded() {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    return home;
  }

  // The banner makes room through these offsets: offsetMin.y rises for a bottom banner,
  // offsetMax.y goes negative for a top one.
  RectOffsets& Safe(HomeUI& home) { return *home.progression.SafePanel; }
};

TEST_F(Adverts, TheBannerInsetIsItsHeightOnNarrowScreensAndForTheMinusOneAccount) {
  struct Case {
    int width, height, purchases;
    float inset;
  };
  // 840 is the last width that keeps the full height: 100 stays 100 there, but at 841 it drops to
  // 68. With purchases at -1 the full 150 comes back even at 1080.
  const Case cases[] = {
      {840, 100, 0, 100}, {841, 100, 0, 68}, {1080, 150, 0, 93}, {1080, 150, -1, 150}, {480, 75, 0, 75}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BannerInset(c.width, c.height, c.purchases), c.inset) << c.width << "x" << c.height;
  }
}

TEST_F(Adverts, TheBannerSitsAtThePlayersSideAndTheSwitchMovesIt) {
  HomeUI& home = Loaded();
  home.player.PubP = "0";
  home.RequestBanner();
  ASSERT_NE(home.handles.bannerView, nullptr);
  EXPECT_EQ(home.handles.bannerView->position(), AdPosition::Bottom);
  EXPECT_EQ(home.handles.bannerView->unitId(), "banner-unit");
  EXPECT_EQ(home.handles.bannerView->HeightInPixels(), 150);
  EXPECT_FLOAT_EQ(Safe(home).offsetMin.y, 93);
  EXPECT_FLOAT_EQ(Safe(home).offsetMax.y, 0);

  // The switch must clear the old side's offset as it sets the new one, or the panel would stay
  // squeezed from both ends.
  home.PuBPChange();
  EXPECT_EQ(home.player.PubP, "1");
  EXPECT_EQ(home.progression.NotiButtonPub->sprite, "Kesu/Interruptor-ON-B");
  EXPECT_EQ(home.handles.bannerView->position(), AdPosition::Top);
  EXPECT_FLOAT_EQ(Safe(home).offsetMin.y, 0);
  EXPECT_FLOAT_EQ(Safe(home).offsetMax.y, -93);
  Frames(10);
  EXPECT_TRUE(home.handles.bannerView->IsVisible());

  home.PuBPChange();
  EXPECT_EQ(home.player.PubP, "0");
  EXPECT_EQ(home.progression.NotiButtonPub->sprite, "Kesu/Interruptor-Off-B");
  EXPECT_EQ(home.handles.bannerView->position(), AdPosition::Bottom);

  home.HideBanner();
  EXPECT_FALSE(home.handles.bannerView->shown());
  EXPECT_FLOAT_EQ(Safe(home).offsetMin.y, 0);
  EXPECT_FLOAT_EQ(Safe(home).offsetMax.y, 0);
}

TEST_F(Adverts, PurchasesGateTheBannerAndTheInterstitials) {
  struct Case {
    int purchases;
    bool banner, interstitial;
    float inset;
  };
  const Case cases[] = {{1, false, false, 0}, {0, true, true, 93}, {-1, true, false, 150}};
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    // Handles and offsets are dropped between cases, because a banner left by the previous account
    // would look like one granted to the next.
    home.handles.bannerView.reset();
    home.handles.interstitial.reset();
    Safe(home) = RectOffsets{};
    home.player.PubC = c.purchases;
    home.player.PubP = "1";
    home.PuBPChange();  // to the bottom; a buyer's switch only remembers the side
    EXPECT_EQ(home.handles.bannerView != nullptr, c.banner) << c.purchases;
    EXPECT_FLOAT_EQ(Safe(home).offsetMin.y, c.inset) << c.purchases;
    // 200 seconds is past the spacing between interstitials, so the purchase count alone decides
    // whether one is requested.
    WriteKey(prefs, keys::lastAds, home.Current() - 200);
    home.ChangeContent(0);
    EXPECT_EQ(home.handles.interstitial != nullptr, c.interstitial) << c.purchases;
    DeleteKey(prefs, keys::lastAds);
  }
}

TEST_F(Adverts, AnInterstitialIsShownOnlyWhenLoadedAndSpacesTheNextOne) {
  HomeUI& home = Loaded();
  home.ShowInterstitialAd();
  ASSERT_NE(home.handles.interstitial, nullptr);
  EXPECT_EQ(home.handles.interstitial->unitId(), "interstitial-unit");
  EXPECT_FALSE(prefs.HasKey(keys::lastAds.name)) << "nothing shown, nothing stored";
  Frames(10);
  ASSERT_TRUE(home.handles.interstitial->IsLoaded());

  // The first call had nothing loaded and just started a load; the one below finds the
  // interstitial ready and shows it.
  const std::int64_t shown_at = home.Current();
  home.ShowInterstitialAd();
  EXPECT_TRUE(services.ads().IsShowing());
  EXPECT_EQ(ReadKey(prefs, keys::lastAds, 0), shown_at + 1);
  EXPECT_FALSE(home.flags.isAds || home.flags.dontload) << "an interstitial is an ordinary trip away";
  services.ads().CloseShowing();
  Frames(2);

  // 122 seconds later the menu still shows none; from 123 seconds on it asks again, and the used
  // interstitial is replaced by a fresh load.
  EXPECT_EQ(home.handles.interstitial->state(), AdState::Idle);
  // The store holds the showing time plus one, so a stored age of 121 means 122 real seconds, and
  // 122 means 123.
  WriteKey(prefs, keys::lastAds, home.Current() - 121);
  home.ChangeContent(0);
  EXPECT_EQ(home.handles.interstitial->state(), AdState::Idle);
  WriteKey(prefs, keys::lastAds, home.Current() - 122);
  home.ChangeContent(0);
  EXPECT_EQ(home.handles.interstitial->state(), AdState::Loading);
}

TEST_F(Adverts, TheDebugRoleSeesTheBannerSize) {
  HomeUI& home = Loaded();
  home.player.IsHappy = "735";
  home.RequestBanner();
  EXPECT_EQ(home.progression.header.MainTitleText->text, "150  1080");
  home.player.IsHappy = "100";
  home.progression.header.MainTitleText->text = "Ana";
  home.RequestBanner();
  EXPECT_EQ(home.progression.header.MainTitleText->text, "Ana");
}

TEST_F(Adverts, TheTimedMessageClosesAfterItsTimeLessOneSecondAndTwoShareTheirCounter) {
  HomeUI& home = Loaded();
  home.OpenAdInfo("Copied", 3);
  EXPECT_TRUE(Shown("AdMsgPanel"));
  EXPECT_EQ(TextOf("AdInfoText"), "Copied");
  // Three seconds less one leaves two: at 1.9 the panel is still up, at 2.1 it has closed and its
  // text is empty.
  Frames(19);
  EXPECT_TRUE(Shown("AdMsgPanel")) << "1.9 seconds";
  Frames(2);
  EXPECT_FALSE(Shown("AdMsgPanel"));
  EXPECT_EQ(TextOf("AdInfoText"), "");
  Frames(20);
  // One second less one leaves nothing, so the panel is not up even right after the call.
  home.OpenAdInfo("Copied", 1);
  EXPECT_FALSE(Shown("AdMsgPanel"));

  // A second message half a second into the first: both countdowns take from the one counter,
  // so the panel closes at 1.5 seconds instead of 2.5.
  Frames(20);
  home.OpenAdInfo("First", 3);
  Frames(5);
  home.OpenAdInfo("Second", 3);
  // Eight frames bring the first message to 1.3 seconds and five more to 1.8, on either side of
  // the shared end at 1.5.
  Frames(8);
  EXPECT_TRUE(Shown("AdMsgPanel"));
  Frames(5);
  EXPECT_FALSE(Shown("AdMsgPanel"));
}

}  // namespace
}  // namespace tri::test
