/*
 * Checks what HomeUI::ChangeContent puts on screen for a menu number: the main panel, the title,
 * the advert space, the shop and the flag. It also follows the state carried from one menu to the
 * next, namely the remembered tabs, the badges and the time of the last advert, which decides
 * whether an interstitial is opened. The tests set that state by hand on a started HomeUI and then
 * switch menus.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class MainMenu : public HomeFixture {
 protected:
  MainMenu() {
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Atleta", "Athlete"},
                                                                    {"Pruebas", "Trials"},
                                                                    {"Entrenamientos", "Training"},
                                                                    {"Mejoras", "Upgrades"},
                                                                    {"Clasificación", "Rankings"},
                                                                    {"Amigos", "Friends"},
                                                                    {"Tienda", "Shop"}}) {
      texts.Set(key, "English", text);
    }
  }

  // The main panel in sight, or "" when every one is off screen.
  std::string OnScreen() {
    // Main panels are switched by position, not by activation: the one in sight lies at (0, 0) and
    // the others are parked at (-5000, 0). A hidden panel or a second one at the origin fails
    // here, whichever menu the caller is testing.
    std::string shown;
    for (const char* name :
         {"HomePanel", "PlayerPanel", "PruebasPanel", "TrainPanel", "UpgradePanel", "RankPanel", "FriendPanel"}) {
      GameObject* panel = Find(name);
      EXPECT_TRUE(panel->activeSelf()) << name << " must never be hidden";
      if (panel->localPosition == Vec2{0, 0}) {
        EXPECT_EQ(shown, "") << "two main panels in sight";
        shown = name;
      } else {
        EXPECT_EQ(panel->localPosition, (Vec2{-5000, 0})) << name;
      }
    }
    return shown;
  }
};

TEST_F(MainMenu, EachMenuBringsItsPanelWithItsTitleAndTheAdvertSpaceAsItShould) {
  // An empty panel means that the shop covers the screen and the seven main panels are parked.
  // Numbers without a menu, 9 and -1, fall back to the home panel but do not show the flag.
  struct Case {
    int menu;
    std::string panel, title;
    bool ad_panel, store;
  };
  const Case cases[] = {
      {1, "PlayerPanel", "Athlete", false, false},
      {2, "PruebasPanel", "Trials", false, false},
      {3, "TrainPanel", "Training", true, false},
      {4, "UpgradePanel", "Upgrades", true, false},
      {5, "RankPanel", "Rankings", false, false},
      {6, "FriendPanel", "Friends", true, false},
      {7, "", "Shop", true, true},
      {8, "", "Shop", true, true},
      {0, "HomePanel", "Ana", true, false},
      {9, "HomePanel", "Ana", true, false},
      {-1, "HomePanel", "Ana", true, false},
  };
  HomeUI& home = StartHome();
  // The home menu takes its title from the player's alias label, so the label needs a text first.
  home.progression.header.AliasName->text = "Ana";
  home.player.lvFlag = "ES";
  // The cases share one HomeUI, so each menu also has to undo the one before it: menu 0 follows
  // the shop and must close it.
  for (const Case& c : cases) {
    home.ChangeContent(c.menu);
    EXPECT_EQ(OnScreen(), c.panel) << "menu " << c.menu;
    EXPECT_EQ(TextOf("MainTitleText"), c.title) << "menu " << c.menu;
    EXPECT_EQ(Shown("AdPanel"), c.ad_panel) << "menu " << c.menu;
    EXPECT_EQ(Shown("StorePanel"), c.store) << "menu " << c.menu;
    // Only the home menu shows the flag.
    EXPECT_EQ(Shown("FlagImg"), c.menu == 0) << "menu " << c.menu;
  }
  // The last case was -1, so the home menu is opened once more before its flag is read.
  home.ChangeContent(0);
  EXPECT_EQ(home.progression.header.FlagImg->sprite, "Kesu/Flags/ES");
}

TEST_F(MainMenu, TabsOpenWhereTheyWereLeftAndBadgesClear) {
  HomeUI& home = StartHome();
  // The remembered tabs do not share one numbering: training tab 4 opens as TrainType 5, while
  // rank tab 5 opens as PListType 5.
  home.training.tabtrainactive = 4;
  home.handover.activeRank = 5;
  home.handover.lasttab = 4;
  home.progression.header.NotiHome->SetActive(true);
  home.progression.NotiFriend->SetActive(true);

  home.ChangeContent(3);
  EXPECT_EQ(home.training.TrainType, 5);
  // The favourites tab offers to clear them; the tab button itself belongs to the normal view.
  EXPECT_TRUE(Shown("CleanFavorite"));
  home.ChangeContent(5);
  EXPECT_EQ(home.rankings.PListType, 5);
  EXPECT_TRUE(Shown("SearchPanel"));
  EXPECT_TRUE(Shown("IniRankListPanel"));
  EXPECT_FALSE(Shown("WTTButton"));
  home.ChangeContent(2);
  EXPECT_EQ(home.handover.lasttab, 1);  // the club competitions come back as the trials
  // Unlike the training and rank tabs, this one is not kept: the friends menu goes back to tab 1.
  home.handover.tabfriendactive = 3;
  home.ChangeContent(6);
  EXPECT_EQ(home.handover.tabfriendactive, 1);
  EXPECT_FALSE(home.progression.header.NotiHome->activeSelf());
  EXPECT_FALSE(home.progression.NotiFriend->activeSelf());
}

TEST_F(MainMenu, AnInterstitialComesOnlyTwoMinutesAfterTheLastAdvertAndNeverForBuyers) {
  HomeUI& home = StartHome();
  LoadPlayer(home, TestStart());
  home.ChangeContent(0);  // no advert stored yet
  EXPECT_EQ(home.handles.interstitial, nullptr);
  // The pair 121 and 122 fixes the limit to the second: 121 seconds after the last advert is still
  // too early, 122 is enough.
  WriteKey(prefs, keys::lastAds, home.Current() - 121);
  home.ChangeContent(0);
  EXPECT_EQ(home.handles.interstitial, nullptr);
  WriteKey(prefs, keys::lastAds, home.Current() - 122);
  home.ChangeContent(0);
  EXPECT_NE(home.handles.interstitial, nullptr);
  // The handle is dropped so that a null pointer below means no new advert was opened.
  home.handles.interstitial.reset();
  home.player.PubC = 1;
  home.ChangeContent(0);
  EXPECT_EQ(home.handles.interstitial, nullptr);
}

}  // namespace
}  // namespace tri::test
