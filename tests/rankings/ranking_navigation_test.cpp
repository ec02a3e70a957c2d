/*
 * Checks how the player moves through the rank screen: ChangeRankTab resets the view for a tab,
 * the CreateList openers go down a level, and BackRank comes up again. The state they share is in
 * home.rankings: Ranklevel is the depth, with 0 for the menu, and PrevType and BackType tell
 * BackRank which list to show again. Some tests write these fields by hand to start at a depth
 * without tapping through the lists above it.
 */
#include "tests/rankings/rank_fixture.h"

namespace tri::test {
namespace {

class RankingNavigation : public RankFixture {
 protected:
  std::string TabSprite(const char* name) { return Find(name)->GetComponent<Image>()->sprite; }
  // The marked tab has its top edge at 3 and the others at 0, so it stands a little taller.
  float TabTop(const char* name) { return Find(name)->GetComponent<RectOffsets>()->offsetMax.y; }
};

// The cases run in order on one HomeUI, and the last needs the one before it: tab 9 is unknown and
// keeps the menu tab 5 that the previous case set. Tab 0 acts like tab 1 for the menu, but
// activeRank still stores the 0. A filter of 0 becomes 1, any other filter listed is kept.
TEST_F(RankingNavigation, TheTabBarMarksOneTabSetsTheMenuTabAndOpensItsBar) {
  struct Case {
    int tab;
    int filter_before;
    const char* marked;  // nullptr: none
    int menu_tab;
    int filter_after;
    bool subs, search;
  };
  // An unknown tab marks none and leaves the menu tab of the one before.
  const Case cases[] = {
      {0, 0, "RankTab1", 1, 1, true, false},      {1, 0, "RankTab1", 1, 1, true, false},
      {1, 3, "RankTab1", 1, 3, true, false},      {3, 2, "RankTab3", 3, 2, false, false},
      {5, 1, "RankTabPanel5", 5, 1, false, true}, {9, 1, nullptr, 5, 1, false, false},
  };
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    home.rankings.PListTypeF = c.filter_before;
    // All three flags and the level are set first, so the checks below show that ChangeRankTab
    // clears them and does not merely find them clear.
    home.rankings.isNational = home.rankings.isTemp = home.rankings.TrialListCall = true;
    home.rankings.Ranklevel = 2;
    home.ChangeRankTab(c.tab);
    EXPECT_EQ(home.handover.activeRank, c.tab);
    EXPECT_EQ(home.rankings.PListType, c.menu_tab);
    EXPECT_EQ(home.rankings.PListTypeF, c.filter_after);
    EXPECT_FALSE(home.rankings.isNational || home.rankings.isTemp || home.rankings.TrialListCall);
    EXPECT_EQ(home.rankings.Ranklevel, 0);
    EXPECT_EQ(Find("SubsPanel")->activeSelf(), c.subs);
    EXPECT_EQ(Find("SearchPanel")->activeSelf(), c.search);
    EXPECT_TRUE(Find("IniRankListPanel")->activeSelf());
    for (const char* tab : {"RankTab1", "RankTab2", "RankTab3", "RankTab4", "RankTabPanel5"}) {
      // The null check has to come first, since a string_view must not be made from a null
      // pointer. The view compares the text, not the addresses.
      const bool marked = c.marked != nullptr && std::string_view(tab) == c.marked;
      EXPECT_EQ(TabSprite(tab), marked ? "Kesu/Tabs/Fondo-TabActiva" : "Kesu/Tabs/Fondo-TabInactiva") << tab;
      EXPECT_EQ(TabTop(tab), marked ? 3 : 0) << tab;
    }
  }
  // Changing the filter leaves the menu tab alone, here still 5.
  home.ChangeRankTabF(4);
  EXPECT_EQ(home.rankings.PListTypeF, 4);
  EXPECT_EQ(home.rankings.PListType, 5);
}

// Opening a ranking goes from level 0 to 1, and one step back has to undo everything the opener
// showed: the back button, the time list, the name panel and the title.
TEST_F(RankingNavigation, BackFromARankingOfTheMenuReturnsToTheSameTabDrawnActive) {
  HomeUI& home = Loaded();
  home.ChangeRankTab(1);
  home.CreateListByType(1);
  EXPECT_EQ(home.rankings.Ranklevel, 1);
  EXPECT_TRUE(Find("RankBackButton")->activeSelf());
  EXPECT_TRUE(Find("TimeListPanel")->activeSelf());
  EXPECT_TRUE(Find("NamePanel")->activeSelf());

  // No frame runs between the opener and this call, so BackRank has to leave the screen unblocked
  // without waiting for one.
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 0);
  EXPECT_FALSE(home.rankings.TrialListCall);
  EXPECT_FALSE(Find("RankBackButton")->activeSelf());
  EXPECT_FALSE(Find("TimeListPanel")->activeSelf());
  EXPECT_FALSE(Find("NamePanel")->activeSelf());
  EXPECT_FALSE(BlockShown());
  EXPECT_TRUE(Find("SubsPanel")->activeSelf());
  EXPECT_EQ(TabSprite("RankTab1"), "Kesu/Tabs/Fondo-TabActiva");
  EXPECT_EQ(TextOf("TitleRankText"), "");
}

// After the first opener the level is 1, and the two that follow change nothing: one request for
// the fans, none for the points, RankType still 1 and no pick list.
TEST_F(RankingNavigation, AGuardedOpenerTappedTwiceOpensOneList) {
  HomeUI& home = Loaded();
  home.ChangeRankTab(1);
  home.CreateListByType(1);
  home.CreateListByType(2);
  home.CreateListTrial(true);
  Frames(2);
  EXPECT_EQ(backend.Count(events::getFans.key), 1);
  EXPECT_EQ(backend.Count(events::getAllPoints.key), 0);
  EXPECT_EQ(home.rankings.RankType, 1);
  EXPECT_EQ(home.rankings.ListType, 0);

  // The season opener marks the season view even when its guard then stops it.
  home.CreateListTrialTemp(false);
  // isTemp is written ahead of the guard, so it changes although ListType and Ranklevel do not.
  EXPECT_TRUE(home.rankings.isTemp);
  EXPECT_EQ(home.rankings.ListType, 0);
  EXPECT_EQ(home.rankings.Ranklevel, 1);
  EXPECT_FALSE(home.rankings.isNational);
}

// Three steps lead from level 3 to the menu. BackType picks the list at each: 1 leads to list type
// 2 and becomes 2, which leads to the season list, type 3, and the menu resets it to 0.
TEST_F(RankingNavigation, BackWalksUpFromASeasonsEventRankingOneLevelAtATime) {
  HomeUI& home = Loaded();
  home.ChangeRankTab(4);
  home.CreateListTemp(1);  // the season list of the menu
  // The pick list chose a season, then one of its events' rankings.
  home.rankings.Ranklevel = 3;
  home.rankings.BackType = 1;
  home.rankings.TimeListCall = true;
  home.rankings.PrevType = 1;

  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 2);
  EXPECT_EQ(home.rankings.ListType, 2);
  EXPECT_EQ(home.rankings.BackType, 2);
  EXPECT_TRUE(home.rankings.isTemp);
  EXPECT_FALSE(home.rankings.TimeListCall);
  EXPECT_TRUE(Find("TrialListPanel")->activeSelf());

  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 1);
  EXPECT_EQ(home.rankings.ListType, 3);
  EXPECT_EQ(home.rankings.PrevType, 1);

  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 0);
  EXPECT_EQ(home.rankings.BackType, 0);
  EXPECT_FALSE(Find("TrialListPanel")->activeSelf());
  EXPECT_EQ(home.handover.activeRank, 4);
}

// At level 2 with list type 6, PrevType decides what BackRank shows: 5 leaves the list as it is,
// while 3 turns it into the season list and PrevType into 5. PrevType -1 names no list by itself;
// with BackType 4 it leads to the season list and PrevType 25.
TEST_F(RankingNavigation, BackRebuildsAFirstPickListOnlyWhereASecondOneReplacedIt) {
  struct Case {
    int prev_type;
    int back_type;
    int list_after;  // the pick list shown after Back
    int prev_after;
  };
  const Case cases[] = {
      {5, 0, 6, 5},    // a category list straight from the menu: shown again as it was
      {3, 0, 3, 5},    // seasons of the categories
      {58, 0, 3, 58},  // seasons of the special events
      {7, 0, 7, -1},   // a country was picked: the country list again
      {-1, 4, 3, 25},  // the club events of a season: their season list
  };
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prev_type);
    home.ChangeRankTab(2);
    // Opens a real pick list first, so the fields below change a view that already has its panels.
    home.CreateListDay(9);
    home.rankings.ListType = 6;
    home.rankings.PrevType = c.prev_type;
    home.rankings.BackType = c.back_type;
    home.rankings.Ranklevel = 2;
    home.BackRank();
    EXPECT_EQ(home.rankings.Ranklevel, 1);
    EXPECT_EQ(home.rankings.ListType, c.list_after);
    EXPECT_EQ(home.rankings.PrevType, c.prev_after);
    EXPECT_TRUE(Find("TrialListPanel")->activeSelf());
    EXPECT_FALSE(Find("TimeListPanel")->activeSelf());
  }
}

// GetActives sets the kind and caption, opens the popup and sends its request at once, before any
// frame has run. The reply needs frames; afterwards the list is empty, but the own row still shows
// the player's name and flag.
TEST_F(RankingNavigation, TheListSettersOpenTheirKindInThePopupUnderTheirCaption) {
  HomeUI& home = Loaded();
  Show(home.progression.profile.EventNoTimePanel, true);
  home.GetActives();
  EXPECT_EQ(home.rankings.RankType, 17);
  EXPECT_EQ(TextOf("EventHelpText"), "T-Actives");
  EXPECT_TRUE(Shown("EventHelpPanel"));
  EXPECT_EQ(backend.Count(events::getActives.key), 1);
  Frames(2);
  EXPECT_EQ(Popup().totalitems, 0);
  EXPECT_EQ(OwnText(Popup(), &OwnRankRow::RankNameText), "Ana");
  EXPECT_EQ(OwnFlag(Popup()), "Kesu/Flags/ES");
  EXPECT_FALSE(BlockShown());
}

}  // namespace
}  // namespace tri::test
