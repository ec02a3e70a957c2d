#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Panels = HomeFixture;

TEST_F(Panels, OpenFindsHiddenPanelsAndCloseOnlyShownOnes) {
  HomeUI& home = StartHome();
  GameObject& outer = engine.activeScene()->Add("Outer");
  GameObject& hidden = outer.AddChild("ShopPanel");
  hidden.SetActive(false);

  home.OpenPanel("ShopPanel");
  EXPECT_TRUE(hidden.activeSelf());
  home.ClosePanel("ShopPanel");
  EXPECT_FALSE(hidden.activeSelf());

  // Closing looks only at active objects: one under a hidden parent is left alone.
  hidden.SetActive(true);
  outer.SetActive(false);
  home.ClosePanel("ShopPanel");
  EXPECT_TRUE(hidden.activeSelf());

  home.OpenPanel("NoSuchPanel");
  home.ClosePanel("NoSuchPanel");
}

TEST_F(Panels, TheClickSoundPlaysOnlyWithSoundOn) {
  HomeUI& home = StartHome();
  home.player.lvFxSound = "0";
  home.ClickFX();
  EXPECT_EQ(services.audio().effectsPlayed(), 0u);
  home.player.lvFxSound = "1";
  home.ClickFX();
  EXPECT_EQ(services.audio().effectsPlayed(), 1u);
  EXPECT_EQ(services.audio().history().back().name, "ClickSound");
}

}  // namespace
}  // namespace tri::test
