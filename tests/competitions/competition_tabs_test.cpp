/*
 * Checks what switching competition tabs and sub-tabs does to the panels, the event list and the
 * prize estimate. Each test starts a home at a chosen player level with one event on each of days
 * 1 to 3, calls the tab, filter or estimate method, and then reads panel visibility, panel
 * positions and the shared handover and competitions state. Several tests keep one home through a
 * series of calls, so they also cover what one call leaves behind for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using namespace test;

class CompetitionTabs : public HomeFixture {
 protected:
  // With the day set to 3, the events of days 1 and 2 are past and the third is today's. The level
  // is text, as the player record holds it.
  HomeUI& Ready(const char* level) {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    home.player.lvNivel = level;
    home.config.IsDay = 3;
    // Emptied first so that the positions 0, 1 and 2 in the list belong to days 1, 2 and 3.
    home.catalogues.EventsListData.clear();
    for (int day = 1; day <= 3; ++day) {
      auto event = std::make_shared<EventsManager>();
      event->idEvent = day;
      event->dia = day;
      event->idTrial = day;
      home.catalogues.EventsListData.push_back(event);
    }
    return home;
  }
  // A missing object counts as not shown. Only the object's own switch is read, so one under a
  // hidden parent still counts as shown.
  static bool Shown(HomeUI& home, const char* name) {
    GameObject* object = home.FindObject(name, true);
    return object != nullptr && object->activeSelf();
  }
  // The object must exist, as its position is read without a check; the same goes for TextOf and
  // its Text component.
  static Vec2 At(HomeUI& home, const char* name) { return home.FindObject(name, true)->localPosition; }
  static std::string TextOf(HomeUI& home, const char* name) {
    return home.FindObject(name, true)->GetComponent<Text>()->text;
  }
};

TEST_F(CompetitionTabs, LeagueBelowLevel5ShowsItsGateAndNoHost) {
  HomeUI& home = Ready("4");
  // Set to a value of its own beforehand, so the check below can tell that the league tab leaves
  // the active sub-tab alone and records itself in lasttab only.
  home.handover.tabeventactive = 5;
  home.ChangeTrialTab(3);
  EXPECT_TRUE(Shown(home, "NoLiga5Panel"));
  // These panels are put away by moving them to x -5000, so their position has to be checked and
  // not their active switch.
  for (const char* host : {"AllTrialsPanel", "EventsPanel", "Events21Panel"})
    EXPECT_EQ(At(home, host).x, -5000) << host;
  EXPECT_EQ(home.handover.tabeventactive, 5);
  EXPECT_EQ(home.handover.lasttab, 3);
  // Another tab hides the gate again.
  home.ChangeTrialTab(2);
  EXPECT_FALSE(Shown(home, "NoLiga5Panel"));
}

// Menus 4, 5 and 7 map to kinds 0, 1 and 2. Below level 10 the first two show the level gate,
// while menu 7 has none. At level 10 menu 5 shows the panel for empty past results instead, since
// no entry of the player is loaded.
TEST_F(CompetitionTabs, EventSubTabsPickTheirKindGateAndPanels) {
  struct Case {
    const char* level;
    int menu;
    int kind;
    const char* gate;  // the no-events panel shown, or nullptr
    bool options;
  };
  const Case cases[] = {
      {"9", 4, 0, "NoEvents10Panel", false}, {"9", 5, 1, "NoEvents10Panel", true}, {"9", 7, 2, nullptr, false},
      {"10", 4, 0, nullptr, false},          {"10", 5, 1, "NoEventsPPanel", true}, {"10", 7, 2, nullptr, false},
  };
  HomeUI& home = Ready("1");
  // One home serves all cases, so each switch must also undo the one before: after level 9 with
  // menu 5, menu 7 has to hide both the gate and the options.
  for (const Case& c : cases) {
    home.player.lvNivel = c.level;
    SCOPED_TRACE(std::string("level ") + c.level + " menu " + std::to_string(c.menu));
    home.ChangeSubTrials(c.menu);
    EXPECT_EQ(home.competitions.EventType, c.kind);
    EXPECT_EQ(home.competitions.EventDay, 3);
    EXPECT_EQ(home.handover.tabeventactive, c.menu);
    EXPECT_EQ(Shown(home, "EventOptPanel"), c.options);
    EXPECT_EQ(At(home, "EventsPanel").y, -50);
    for (const char* gate : {"NoEventsPanel", "NoEventsPPanel", "NoEvents10Panel"}) {
      EXPECT_EQ(Shown(home, gate), c.gate != nullptr && std::string(c.gate) == gate) << gate;
    }
  }
}

// Without the filter the past results are empty here. With it, past events appear whether entered
// or not, newest first: position 1 is day 2, position 0 is day 1, and position 2 is left out
// because it is today's.
TEST_F(CompetitionTabs, TheFilterRebuildsOpenPastResultsAndKeepsItsState) {
  HomeUI& home = Ready("10");
  home.ChangeTrialTab(2);
  home.ChangeSubTrials(5);
  EXPECT_TRUE(home.competitions.eventScroll->built.positions.empty());
  home.FilterEventChange();
  EXPECT_TRUE(home.competitions.bofilevent);
  EXPECT_EQ(home.competitions.eventScroll->built.positions, (std::vector<int>{1, 0}));
  EXPECT_FALSE(Shown(home, "NoEventsPPanel"));
  // Today's list keeps the filter for the next visit of the past results.
  home.ChangeSubTrials(4);
  // Called twice, so the filter ends up on again even if each call flips it.
  home.FilterEventChange();
  home.FilterEventChange();
  home.ChangeSubTrials(5);
  EXPECT_EQ(home.competitions.eventScroll->built.positions.size(), 2u);
}

TEST_F(CompetitionTabs, TheEstimateReadsTheTypedPositionEachRun) {
  HomeUI& home = Ready("10");
  home.handover.ECType = 1;
  home.competitions.ECprestige = 1;
  home.competitions.ECreputation = 2;
  auto* field = home.FindObject("ECPosInputField", true)->GetComponent<InputField>();
  // The spaces around the number must not matter: the position read is 3.
  field->SetText(" 3 ");
  home.ECCal();
  EXPECT_TRUE(Shown(home, "ECalPanel"));
  EXPECT_EQ(home.competitions.ECPos, 3);
  EXPECT_EQ(TextOf(home, "ECGoldText"), home.FormatN(117336, 0));
  EXPECT_EQ(TextOf(home, "ECPointsText"), "71");
  EXPECT_TRUE(Shown(home, "ECGold"));
  EXPECT_FALSE(Shown(home, "ECRGold"));
  // "2,5" is no whole number, and the estimate comes out as "0". The switch to type 2 must also
  // empty the gold text of the first run and swap the two gold displays.
  field->SetText("2,5");
  home.handover.ECType = 2;
  home.ECCal();
  EXPECT_EQ(TextOf(home, "ECRGoldText"), "0");
  EXPECT_EQ(TextOf(home, "ECGoldText"), "");
  EXPECT_TRUE(Shown(home, "ECRGold"));
  EXPECT_FALSE(Shown(home, "ECGold"));
}

}  // namespace
}  // namespace tri
