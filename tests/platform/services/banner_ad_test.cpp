/*
 * Checks banners, which are laid over the running game: their size in pixels, when they are
 * visible, and what a tap does. Visibility needs both a finished load and a wish to show, and the
 * two may come in either order. Loading and notifications move with frames as for other adverts,
 * while an advert opened by a tap pauses the game and needs polls to end.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/ads_service.h"
#include "services_fixture.h"

namespace tri {
namespace {

using ::testing::ElementsAre;

class BannerTest : public test::ServicesTest {
 protected:
  // The pause event is not recorded here, so the journal holds banner notifications only and the
  // tests ask the engine about pauses.
  std::unique_ptr<BannerAd> Banner(AdPosition position = AdPosition::Bottom) {
    auto banner = ads.CreateBanner("banner-unit", AdSize::SmartBanner, position);
    banner->onLoaded.Add([this] { journal.push_back("loaded"); });
    banner->onFailedToLoad.Add([this](const std::string& e) { journal.push_back("failed: " + e); });
    banner->onOpening.Add([this] { journal.push_back("opening"); });
    banner->onClosed.Add([this] { journal.push_back("closed"); });
    return banner;
  }
  AdsService ads{engine};
};

// The shorter side counts as 360 dp, which gives the scale. For 1080x1920 that is 3 pixels per dp,
// so 640 dp high and 50 * 3 = 150 pixels. For 840x1500 the scale is 2.33, and 116.7 is rounded to
// 117. An empty screen gives 0 by 0.
TEST_F(BannerTest, SizeFollowsTheScreen) {
  struct Case {
    int screenWidth, screenHeight;
    int width, height;
  };
  // A phone 360 density-independent pixels wide; the banner is 32, 50 or 90 of them high.
  const std::vector<Case> cases = {
      {1080, 1920, 1080, 150},                           // 640 dp high: 50 dp
      {720, 1280, 720, 100},   {1080, 2400, 1080, 270},  // 800 dp high: 90 dp
      {1920, 1080, 1920, 96},                            // landscape, 360 dp high: 32 dp
      {840, 1500, 840, 117},   {0, 0, 0, 0},
  };
  auto banner = Banner();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
    // The same banner is asked again after each change, so its size must come from the current
    // screen and not from the one it was created on.
    engine.screen() = Screen{c.screenWidth, c.screenHeight};
    EXPECT_EQ(banner->WidthInPixels(), c.width);
    EXPECT_EQ(banner->HeightInPixels(), c.height);
  }
}

TEST_F(BannerTest, ShownBannerAppearsOnceLoaded) {
  auto banner = Banner(AdPosition::Top);
  EXPECT_EQ(banner->position(), AdPosition::Top);
  EXPECT_EQ(banner->size(), AdSize::SmartBanner);
  banner->Load(AdRequest{});
  // Show during the load is remembered: the banner appears by itself once loaded. Hide and Show
  // afterwards need no new load, but after Destroy a Show has no effect.
  banner->Show();
  EXPECT_FALSE(banner->IsVisible());
  Frames(6);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_FALSE(engine.app().paused()) << "a banner does not take the screen";
  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());
  banner->Destroy();
  EXPECT_FALSE(banner->IsVisible());
  banner->Show();
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_THAT(journal, ElementsAre("loaded"));
}

// The remembered Show must not make a banner visible when its load fails.
TEST_F(BannerTest, FailedBannerLoadIsReported) {
  ads.FailLoads("Network error");
  auto banner = Banner();
  banner->Load(AdRequest{});
  banner->Show();
  Frames(6);
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_THAT(journal, ElementsAre("failed: Network error"));
}

TEST_F(BannerTest, TappedBannerOpensAndClosesLikeAnInterstitial) {
  auto banner = Banner();
  banner->Tap();  // not visible yet: ignored
  banner->Load(AdRequest{});
  banner->Show();
  Frames(6);
  banner->Tap();
  // The first turn opens the advert and pauses the game, the 3 s turn ends it by the poll, and the
  // last one runs the frame that delivers "closed".
  Turn(0.1, [this] { ads.Poll(); });
  EXPECT_TRUE(engine.app().paused());
  Turn(3, [this] { ads.Poll(); });
  Turn(0.1, [this] { ads.Poll(); });
  EXPECT_THAT(journal, ElementsAre("loaded", "opening", "closed"));
  EXPECT_TRUE(banner->IsVisible()) << "the banner stays after its advert closes";
}

}  // namespace
}  // namespace tri
