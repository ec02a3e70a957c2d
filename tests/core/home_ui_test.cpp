#include "core/home_ui.h"

#include <gtest/gtest.h>

#include "support/home_fixture.h"

namespace tri::test {
namespace {

using HomeUIInstance = HomeFixture;

TEST_F(HomeUIInstance, TheFirstControllerStaysRegistered) {
  HomeUI& first = StartHome();
  EXPECT_EQ(HomeUI::instance, &first);

  // A second controller that wakes while one is registered leaves the registration alone.
  GameObject& other = engine.activeScene()->Add("SecondHome");
  HomeUI& second = other.AddComponent<HomeUI>(Context(backend));
  second.Awake();
  EXPECT_EQ(HomeUI::instance, &first);

  other.DestroyImmediate();
  EXPECT_EQ(HomeUI::instance, &first);
}

TEST_F(HomeUIInstance, TheRegistrationEndsWithItsController) {
  StartHome();
  ASSERT_NE(HomeUI::instance, nullptr);
  engine.activeScene()->FindIncludingInactive("HomeUI")->DestroyImmediate();
  EXPECT_EQ(HomeUI::instance, nullptr);

  // The next controller to wake is registered in its place.
  GameObject& next = engine.activeScene()->Add("NextHome");
  HomeUI& home = next.AddComponent<HomeUI>(Context(backend));
  home.Awake();
  EXPECT_EQ(HomeUI::instance, &home);
}

// The quit prompt and the message box are objects of their own: a click that reaches them after
// the controller went away must not call into it.
TEST_F(HomeUIInstance, ButtonsThatOutliveTheControllerDoNothing) {
  StartHome();
  Find("HomeUI")->DestroyImmediate();
  Find("ConfirmQuitPanel")->SetActive(true);
  Find("BackPanel")->SetActive(true);
  for (const char* button : {"CancelQuitButton", "ConfirmQuitButton", "CloseButtonBP", "AceptarButtonBP"}) {
    EXPECT_TRUE(Find(button)->GetComponent<Button>()->Click()) << button;
  }
  EXPECT_TRUE(Shown("ConfirmQuitPanel"));
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_FALSE(engine.app().quitRequested());
}

TEST_F(HomeUIInstance, ACopiedControllerStartsFromTheDefaultsNotFromTheState) {
  HomeUI& home = StartHome();
  home.player.lvCoins = "900";
  GameObject& copy = engine.activeScene()->FindIncludingInactive("HomeUI")->Instantiate(engine.activeScene()->root());
  HomeUI* copied = copy.GetComponent<HomeUI>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &home);
  EXPECT_FALSE(copied->player.lvCoins.has_value());
  EXPECT_EQ(HomeUI::instance, &home);
}

TEST_F(HomeUIInstance, ConstructorDefaults) {
  HomeUI home(Context(backend));
  // Before the player load every player value is absent; only the share claim has a value.
  EXPECT_FALSE(home.player.lvCoins.has_value());
  EXPECT_FALSE(home.player.lvEnergy.has_value());
  EXPECT_EQ(home.player.CanClaim, "1");
  EXPECT_EQ(home.caches.SAlm, 150);
  EXPECT_EQ(home.caches.SEAlm, 20);
  EXPECT_EQ(home.training.SimTrain, 1);
  EXPECT_EQ(home.training.activetrains, 0);
  EXPECT_TRUE(home.competitions.ClubEventData.empty());
  EXPECT_FALSE(home.caches.ImproveUnlock.has_value());
  for (int counter : {home.catalogues.trainCounter, home.catalogues.trialCounter, home.catalogues.improveCounter,
                      home.catalogues.equipCounter, home.catalogues.eventclubCounter, home.catalogues.eventCounter}) {
    EXPECT_EQ(counter, -1);
  }
  EXPECT_EQ(home.vitals.SecToLeft, 600);
  EXPECT_TRUE(home.flags.fnews);
  EXPECT_FALSE(home.flags.isStart);
  EXPECT_FALSE(home.config.Bonus7);
  EXPECT_EQ(home.config.TimeCalcFin, Date(2117, 9, 30));
  EXPECT_EQ(home.STime, kZeroDateTime);
  EXPECT_EQ(home.shop.WBStore, 2);
  EXPECT_EQ(home.handover.tabeventactive, 4);
  EXPECT_EQ(home.handover.HelpTemp, "0");
  EXPECT_EQ(home.handover.toChange, (std::array<std::int32_t, 8>{}));
  EXPECT_NE(home.handles.gamePerformanceManager, nullptr);
}

}  // namespace
}  // namespace tri::test
