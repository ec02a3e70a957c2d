/*
 * Drives the tutorial screens of the home scene and reads the rows, panels, badges and backend
 * requests that result. Mission state lives in one document, caches.TutoList, where the keys
 * TutoIniN and TutoEndN mark mission N as started and ended. Clicking a row opens that mission's
 * panel and stores its id in progression.TutoId, from which a start takes it; CheckTuto is given
 * the id of the mission to end instead. Replies are set before the click or call that sends the
 * request, and frames must run before the effects of a reply can be read.
 */
#include "home/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/rewards.h"
#include "platform/lists/recycled_list_view.h"
#include "protocol/events/home.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// Start and end requests both carry the mission id under this one attribute name, so the tests
// read either kind of request with it.
const std::string kMissionId(events::kTutorialMissionAttributes[0].name);

// Row backgrounds: white for an open mission, red for a locked one, green for a finished one and
// yellow for a running one.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRunningYellow{1, 246 / 255.0f, 128 / 255.0f, 1};

class Tutorial : public HomeFixture {
 protected:
  // Each mission gets texts that contain its own id, so a row or panel showing the wrong mission
  // is told apart by its text alone.
  Tutorial() {
    for (int id = 1; id <= kTutorialMissionCount; ++id) {
      texts.Set("Tutorial" + std::to_string(id), "English", "Mission " + std::to_string(id));
      texts.Set("DTutorial" + std::to_string(id), "English", "How to do " + std::to_string(id));
    }
    texts.Set("Recomendados", "English", "Recommended");
    texts.Set("Opcionales", "English", "Optional");
    texts.Set("EnCurso", "English", "Running");
    texts.Set("Finalizado", "English", "Done");
  }

  // Opens the tutorial screen over that mission document with every row in sight, and waits the
  // frame its refresh waits. The home scene is built at the first opening.
  HomeUI& OpenList(std::optional<Json> missions) {
    // Later calls in the same test reuse the scene, so the cases of a loop also prove that a
    // reopened list follows the new document and keeps nothing of the previous one.
    if (home_ == nullptr) {
      home_ = &StartHome();
      Find("TutorialList")->GetComponent<RecycledListView>()->viewportSize = 5000;
    }
    // The document has to be in place before the screen opens. No document and an empty one are
    // different inputs, and the tests pass both.
    home_->caches.TutoList = missions ? std::optional<ScriptData>(ScriptData(*missions)) : std::nullopt;
    home_->opentutorial();
    Frame();
    return *home_;
  }

  // Set by OpenList alone. A test that calls StartHome itself leaves this null, so a later
  // OpenList there would start the home a second time.
  HomeUI* home_ = nullptr;

  // The index is the position in the list, which is neither the number shown nor the mission id:
  // index 11 shows number 12 and holds mission 9. The cast relies on this list making its rows as
  // MyItemViewsHolderTuto.
  MyItemViewsHolderTuto& Row(int index) {
    RowView* row = Find("TutorialList")->GetComponent<RecycledListView>()->RowViewAt(index);
    EXPECT_NE(row, nullptr) << index;
    return static_cast<MyItemViewsHolderTuto&>(*row);
  }

  // The main rows in list order, each with whether its button is active.
  std::vector<std::pair<std::string, bool>> MainRows() {
    std::vector<std::pair<std::string, bool>> rows;
    // The 13 main missions fill indexes 0 to 12; the recommended and optional ones follow from 13
    // to 22.
    for (int i = 0; i < 13; ++i) rows.emplace_back(Row(i).NumText->text, Row(i).button->interactable);
    return rows;
  }

  // Shows the panel of the mission at that list index.
  void OpenMission(int index) { Row(index).button->Click(); }
};

TEST_F(Tutorial, TheListShowsTheMissionsInChainOrderWithTheirNumbersTitlesAndKinds) {
  OpenList(std::nullopt);
  // Both tables are in list order. Index 8 shows number 9 but is mission 20, because the chain
  // goes from mission 8 through 20, 21 and 22 before it reaches 9 and 10.
  const std::vector<std::string> numbers = {"1",  "2",  "3",   "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
                                            "13", "OP", "Rec", "OP", "OP", "OP", "OP", "OP", "OP", "OP", "OP"};
  const std::vector<std::string> titles = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "20", "21", "22", "9",
                                           "10", "23", "11", "12", "13", "14", "15", "16", "17", "19", "18"};
  ASSERT_EQ(Find("TutorialList")->GetComponent<RecycledListView>()->itemCount(), 23);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(Row(i).NumText->text, numbers[i]) << i;
    EXPECT_EQ(Row(i).NameText->text, "Mission " + titles[i]) << i;
    // All main rows have the image, the last one at index 12 included, though no main mission
    // follows it.
    EXPECT_EQ(Row(i).NextImage->activeSelf(), i < 13) << i;
  }
  // One row of each kind stands for its colour: main at 0, recommended at 14, optional at 13.
  EXPECT_EQ(Row(0).NumText->color, (Color{246 / 255.0f, 221 / 255.0f, 23 / 255.0f, 1}));
  EXPECT_EQ(Row(14).NumText->color, (Color{0, 152 / 255.0f, 58 / 255.0f, 1}));
  EXPECT_EQ(Row(13).NumText->color, (Color{246 / 255.0f, 129 / 255.0f, 43 / 255.0f, 1}));
}

TEST_F(Tutorial, MainMissionsOpenOneAfterTheOtherAlongTheChain) {
  struct Case {
    const char* name;
    std::optional<Json> missions;
    std::vector<std::string> open;  // the numbers shown of the main rows that can be chosen
  };
  // A main row looks at its direct predecessor and not at the whole history. With TutoEnd8 alone,
  // row 9 opens while rows 2 to 8 stay closed, the finished row 8 among them. Row 1 has no
  // predecessor and is open as long as it is unfinished or, as in the mission 1 case, even
  // afterwards.
  const std::vector<Case> cases = {
      {"a new player without a document", std::nullopt, {"1"}},
      {"an empty document", Json::object(), {"1"}},
      {"mission 1 done", Json{{"TutoIni1", "0"}, {"TutoEnd1", "1"}}, {"1", "2"}},
      // Mission 20 (shown as 9) follows mission 8; mission 9 (shown as 12) waits for 22.
      {"mission 8 done", Json{{"TutoEnd8", "1"}}, {"1", "9"}},
      {"mission 21 done", Json{{"TutoEnd21", "1"}}, {"1", "11"}},
      {"mission 22 done", Json{{"TutoEnd22", "1"}}, {"1", "12"}},
      {"mission 9 done", Json{{"TutoEnd9", "1"}}, {"1", "13"}},
      // The optional mission 19 precedes 20 by number but opens nothing.
      {"only the optional mission 19 done", Json{{"TutoEnd19", "1"}}, {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenList(c.missions);
    for (const auto& [number, active] : MainRows()) {
      const bool expected = std::find(c.open.begin(), c.open.end(), number) != c.open.end();
      EXPECT_EQ(active, expected) << "row " << number;
    }
    // A locked row is red, unless it is finished (green) all the same.
    for (int i = 0; i < 13; ++i) {
      // The table is in list order too, so it turns a row index into a mission id: index 8 gives
      // id 20 and the key TutoEnd20.
      const std::string end = "TutoEnd" + std::to_string(TutorialMissions[static_cast<std::size_t>(i)].id);
      if (c.missions && c.missions->contains(end)) continue;
      EXPECT_EQ(Row(i).background->color, Row(i).button->interactable ? kWhite : kRed) << i;
    }
    // The recommended and optional missions are open from the start.
    for (int i = 13; i < 23; ++i) EXPECT_TRUE(Row(i).button->interactable) << i;
  }
}

TEST_F(Tutorial, RunningAndFinishedMissionsAreMarkedOverTheirRowColour) {
  // Mission 1 is finished, 2 and 12 are running and 23 is finished. Mission 12 sits at index 15
  // and mission 23 at index 13; index 14, mission 11, has no mark and keeps the plain colour.
  // Finished wins over started, as mission 1 has both keys.
  OpenList(Json{{"TutoIni1", "0"}, {"TutoEnd1", "1"}, {"TutoIni2", "1"}, {"TutoIni12", "1"}, {"TutoEnd23", "1"}});
  EXPECT_EQ(Row(0).background->color, kGreen);
  EXPECT_EQ(Row(1).background->color, kRunningYellow);
  EXPECT_EQ(Row(2).background->color, kRed);  // mission 3 waits for mission 2
  EXPECT_EQ(Row(15).background->color, kRunningYellow);
  EXPECT_EQ(Row(13).background->color, kGreen);
  EXPECT_EQ(Row(14).background->color, kWhite);
}

TEST(TutorialPrizes, AMissionPanelShowsThePrizesWithAnAmountAndAnIcon) {
  // Stands in for the icon lookup: an empty string means the code has no icon, which makes the
  // prize drop out of the rows.
  const auto icon = [](const std::string& code) { return code == "37" || code == "0" ? std::string() : "icon" + code; };
  using Rows = std::array<std::optional<MissionPrizeRow>, 3>;
  EXPECT_EQ(MissionPrizeRows(*FindTutorialMission(12), icon),
            (Rows{MissionPrizeRow{"icon5", "10"}, MissionPrizeRow{"icon19", "1"}, std::nullopt}));
  EXPECT_EQ(MissionPrizeRows(*FindTutorialMission(2), icon),
            (Rows{MissionPrizeRow{"icon2", "5000"}, MissionPrizeRow{"icon5", "10"}, std::nullopt}));
  // A code without an icon leaves no gap: the next prize takes its place.
  const TutorialMission with_tickets{99, MissionKind::Optional, "OP", 0, {{{"37", "3"}, {"5", "20"}, {"2", "0"}}}};
  // Code 37 is dropped for lack of an icon and code 2 for its amount of 0, though it has an icon.
  // The 20 of code 5 moves from the second slot to the first, and the other two stay empty.
  EXPECT_EQ(MissionPrizeRows(with_tickets, icon), (Rows{MissionPrizeRow{"icon5", "20"}, std::nullopt, std::nullopt}));
}

TEST_F(Tutorial, TheMissionPanelShowsTheMissionItsKindAndWhetherItCanStart) {
  struct Case {
    int index;
    std::optional<Json> missions;
    std::string status;
    bool start_shown;
    bool start_active;
  };
  // The status joins kind, running and done with three spaces. A main mission has an empty kind,
  // so a finished one reads as three spaces and Done. The running word follows the presence of the
  // TutoIni key and not its value, so "0" shows it too. A started mission keeps its button visible
  // but inactive; an ended one hides it.
  const std::vector<Case> cases = {
      {0, std::nullopt, "", true, true},
      {14, Json::object(), "Recommended", true, true},
      {16, Json{{"TutoIni13", "1"}}, "Optional   Running", true, false},
      {16, Json{{"TutoIni13", "0"}, {"TutoEnd13", "1"}}, "Optional   Running   Done", false, false},
      // What the embedded backend sends for a finished mission: the end's mark alone.
      {16, Json{{"TutoEnd13", "1"}}, "Optional   Done", false, false},
      {0, Json{{"TutoEnd1", "1"}}, "   Done", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    HomeUI& home = OpenList(c.missions);
    OpenMission(c.index);
    // List indexes 0, 14 and 16 hold missions 1, 11 and 13.
    const std::string id = c.index == 0 ? "1" : c.index == 14 ? "11" : "13";
    EXPECT_TRUE(Shown("TutorialPlusPanel"));
    EXPECT_EQ(TextOf("TutorialPlusTitle"), "Mission " + id);
    EXPECT_EQ(TextOf("TutorialPlusExplain"), "How to do " + id);
    EXPECT_EQ(TextOf("TutorialPlusStatus"), c.status);
    EXPECT_EQ(Shown("TutorialPlusButton"), c.start_shown);
    EXPECT_EQ(Find("TutorialPlusButton")->GetComponent<Button>()->interactable, c.start_active);
    EXPECT_EQ(home.progression.TutoId, id);
  }
}

TEST_F(Tutorial, TheMissionPanelsRewardGridShowsItsPrizes) {
  HomeUI& home = OpenList(Json::object());
  OpenMission(15);  // mission 12
  EXPECT_EQ(home.progression.BPrizeList,
            (PrizeRows{PrizeRow{"Kesu/Botones/Billete", "10"}, PrizeRow{"Kesu/Items/Item2", "1"}, std::nullopt}));
  // The prize list can be read right after the click, but the grid's cells are counted after a
  // frame. An empty slot makes no cell, so three slots with two prizes give 2.
  Frame();
  auto* grid = Find("TutorialRewardScroll")->GetComponent<GridView>();
  EXPECT_EQ(grid->CellsCount(), 2);
  // Mission 1 has to be finished here, or the row of mission 2 would be locked and could not be
  // chosen.
  OpenList(Json{{"TutoEnd1", "1"}});
  OpenMission(1);  // mission 2: coins and gems, its third slot empty
  Frame();
  EXPECT_EQ(grid->CellsCount(), 2);
  EXPECT_EQ(home.progression.BPrizeList[0], (PrizeRow{"Kesu/Money", "5000"}));
}

TEST_F(Tutorial, AStartRecordsTheMissionAndClosesTheTutorial) {
  HomeUI& home = OpenList(Json::object());
  OpenMission(0);
  // The badge is lit first, so that finding it dark at the end proves the start turned it off.
  home.progression.header.NotiTuto->SetActive(true);
  backend.Reply(events::TutoIni.key, {{"Tutorial", {{"TutoIni1", "1"}}}});
  Find("TutorialPlusButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Find("TutorialPlusButton")->GetComponent<Button>()->interactable) << "no second start while it waits";
  ASSERT_EQ(backend.Count(events::TutoIni.key), 1);
  EXPECT_EQ(backend.LastRequest(events::TutoIni.key)->Text(kMissionId), "1");
  // The reply arrives during these frames; the recorded start and the closed panels are its
  // effects, while the inactive button above comes from the click itself.
  Frames(2);
  EXPECT_EQ(home.caches.TutoList->GetString("TutoIni1"), "1");
  EXPECT_FALSE(Shown("TutorialPanel"));
  EXPECT_FALSE(Shown("TutorialPlusPanel"));
  EXPECT_FALSE(Shown("NotiTuto"));
  EXPECT_EQ(backend.Count(events::TutoEnd.key), 0) << "mission 1 has no start test";
}

TEST_F(Tutorial, ARefusedStartChangesNothing) {
  // The document holds an unrelated mark, so a refusal that cleared or replaced it would be
  // noticed. Mission 1 needs no predecessor and can still be opened.
  HomeUI& home = OpenList(Json{{"TutoEnd2", "1"}});
  OpenMission(0);
  backend.ReplyError(events::TutoIni.key);
  Find("TutorialPlusButton")->GetComponent<Button>()->Click();
  Frames(2);
  EXPECT_EQ(home.caches.TutoList->json(), (Json{{"TutoEnd2", "1"}}));
  EXPECT_TRUE(Shown("TutorialPlusPanel"));
  // The refusal does not make the button active again, and the panel stays open.
  EXPECT_FALSE(Find("TutorialPlusButton")->GetComponent<Button>()->interactable);
  EXPECT_FALSE(Shown("BackPanel")) << "no message";
}

// Missions whose action the player may have done before starting them end at once.
TEST_F(Tutorial, TheStartTestsEndMissionsWhoseActionIsDoneAlready) {
  struct Case {
    std::string id;
    std::function<void(HomeUI&)> prepare;
    bool ends;
  };
  // Mission 10 depends on the entry at index 10 reaching level 2. The ten entries before it are at
  // level 9, so code that read one of them would end the mission in the level 1 case and fail.
  auto improvement_level = [](int level) {
    return [level](HomeUI& home) {
      Json improves = Json::array();
      for (int i = 0; i < 11; ++i) improves.push_back({{"Level", i == 10 ? level : 9}});
      home.caches.ImproveUnlock = ScriptData(Json{{"Improves", improves}});
    };
  };
  // Mission 6 goes by the presence of named objects in the active scene: BuffButton1 or
  // BuffButton3 will do, BuffButton2 will not.
  auto add_object = [this](const char* name) { return [this, name](HomeUI&) { engine.activeScene()->Add(name); }; };
  // For mission 10, a list too short to have an index 10 and a missing document both count as not
  // done, as does an empty mail for mission 11.
  const std::vector<Case> cases = {
      {"10", improvement_level(2), true},
      {"10", improvement_level(1), false},
      {"10",
       [](HomeUI& home) {
         home.caches.ImproveUnlock = ScriptData(Json{{"Improves", Json::array()}});
       },
       false},
      {"10", [](HomeUI&) {}, false},
      {"6", add_object("BuffButton1"), true},
      {"6", add_object("BuffButton3"), true},
      {"6", add_object("BuffButton2"), false},
      {"11", [](HomeUI& home) { home.player.IsUserMail = "ann@example.org"; }, true},
      {"11", [](HomeUI& home) { home.player.IsUserMail = ""; }, false},
      {"22", [this](HomeUI&) { WriteKey(prefs, keys::ClubID, std::string("club-7")); }, true},
      {"22", [](HomeUI&) {}, false},
      // Another mission has no start test, even with every action done.
      {"7",
       [this](HomeUI& home) {
         home.player.IsUserMail = "ann@example.org";
         WriteKey(prefs, keys::ClubID, std::string("club-7"));
       },
       false},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + (c.ends ? " ends" : " stays"));
    // All cases share one home, so what an earlier case prepared must go first. A mail, club or
    // button left over could end a mission that is expected to stay.
    WriteKey(prefs, keys::ClubID, std::string());
    home.player.IsUserMail.reset();
    home.caches.ImproveUnlock.reset();
    for (const char* name : {"BuffButton1", "BuffButton2", "BuffButton3"}) {
      if (GameObject* button = Find(name)) button->Destroy();
    }
    Frame();
    c.prepare(home);
    // The id is set directly, which replaces opening the mission's panel before the start.
    home.progression.TutoId = c.id;
    backend.Reply(events::TutoIni.key, {{"Tutorial", {{"TutoIni" + c.id, "1"}}}});
    // The backend counts requests over the whole test, so each case compares with the count before
    // its own start.
    const int ends_before = backend.Count(events::TutoEnd.key);
    home.StartMision();
    Frames(2);
    EXPECT_EQ(backend.Count(events::TutoEnd.key) - ends_before, c.ends ? 1 : 0);
    if (c.ends) {
      EXPECT_EQ(backend.LastRequest(events::TutoEnd.key)->Text(kMissionId), c.id);
    }
  }
}

TEST_F(Tutorial, OnlyARunningMissionEnds) {
  HomeUI& home = StartHome();
  struct Case {
    const char* name;
    std::optional<Json> missions;
    bool ends;
  };
  // A mission runs only while its TutoIni value is the text "1". An ended one holds "0" there, and
  // the number 1 does not match either.
  for (const Case& c : {Case{"no document", std::nullopt, false}, Case{"not started", Json::object(), false},
                        Case{"ended", Json{{"TutoIni4", "0"}, {"TutoEnd4", "1"}}, false},
                        Case{"a number, not the text 1", Json{{"TutoIni4", 1}}, false},
                        Case{"running", Json{{"TutoIni4", "1"}}, true}}) {
    SCOPED_TRACE(c.name);
    home.caches.TutoList = c.missions ? std::optional<ScriptData>(ScriptData(*c.missions)) : std::nullopt;
    home.progression.header.NotiMail->SetActive(false);
    // A different id and a dark badge beforehand show that a call which ends nothing leaves both
    // as they were.
    home.progression.TutoId = "1";
    const int ends_before = backend.Count(events::TutoEnd.key);
    home.CheckTuto("4");
    // No frame has run since the call: the request, the badge and the new TutoId are all in place
    // when CheckTuto returns.
    EXPECT_EQ(backend.Count(events::TutoEnd.key) - ends_before, c.ends ? 1 : 0);
    EXPECT_EQ(Shown("NotiMail"), c.ends);
    EXPECT_EQ(home.progression.TutoId, c.ends ? "4" : "1");
  }
}

TEST_F(Tutorial, AnEndLightsTheMailBadgeAtOnceAndTheReplyMarksTheMailboxForReload) {
  HomeUI& home = StartHome();
  home.caches.TutoList = ScriptData(Json{{"TutoIni21", "1"}});
  backend.Reply(events::TutoEnd.key, {{"Tutorial", {{"TutoIni21", "0"}, {"TutoEnd21", "1"}}}});
  home.CheckTuto("21");
  EXPECT_TRUE(Shown("NotiMail")) << "before the reply";
  EXPECT_FALSE(home.social.ForceLoadMail);
  Frames(2);
  EXPECT_TRUE(home.social.ForceLoadMail);
  EXPECT_TRUE(home.caches.TutoList->Has("TutoEnd21"));
  EXPECT_TRUE(Shown("NotiTuto")) << "mission 10 is not finished";

  // After the chain's last mission the badge stays off.
  home.caches.TutoList = ScriptData(Json{{"TutoIni10", "1"}});
  backend.Reply(events::TutoEnd.key, {{"Tutorial", {{"TutoIni10", "0"}, {"TutoEnd10", "1"}}}});
  // The document now holds the end of mission 10 and none for 22, yet the badge goes dark: after
  // an end, mission 10 alone decides. A reload asks for both 10 and 22.
  home.CheckTuto("10");
  Frames(2);
  EXPECT_FALSE(Shown("NotiTuto"));
}

TEST_F(Tutorial, ARefusedEndLeavesTheMissionRunningForItsNextAction) {
  HomeUI& home = StartHome();
  home.caches.TutoList = ScriptData(Json{{"TutoIni14", "1"}});
  backend.ReplyError(events::TutoEnd.key);
  home.CheckTuto("14");
  Frames(2);
  // The mark must still be "1", since CheckTuto sends nothing for a mission that is not running;
  // that is what lets the second call below try again.
  EXPECT_EQ(home.caches.TutoList->GetString("TutoIni14"), "1");
  EXPECT_FALSE(home.social.ForceLoadMail);
  backend.Reply(events::TutoEnd.key, {{"Tutorial", {{"TutoIni14", "0"}, {"TutoEnd14", "1"}}}});
  home.CheckTuto("14");
  Frames(2);
  // The refused request counts too, so two requests stand for one finished mission.
  EXPECT_EQ(backend.Count(events::TutoEnd.key), 2);
  EXPECT_TRUE(home.caches.TutoList->Has("TutoEnd14"));
}

TEST_F(Tutorial, AReloadOfTheMissionsSetsTheBadgeUntilBothBranchesAreDone) {
  HomeUI& home = StartHome();
  // Mission 10 ends the main chain, and mission 22 is the other end asked for here; with 10 alone
  // the badge stays lit.
  for (const auto& [missions, badge] :
       std::vector<std::pair<Json, bool>>{{Json::object(), true},
                                          {Json{{"TutoEnd10", "1"}}, true},
                                          {Json{{"TutoEnd10", "1"}, {"TutoEnd22", "1"}}, false}}) {
    backend.Reply(events::LoadTuto.key, {{"Tutorial", missions}});
    home.LoadTutorial();
    Frames(2);
    // The loaded document is taken over whole, with nothing added or lost.
    EXPECT_EQ(home.caches.TutoList->json(), missions);
    EXPECT_EQ(Shown("NotiTuto"), badge) << missions.dump();
  }
  // A reply without the document keeps the missions the game knows.
  backend.Reply(events::LoadTuto.key, Json::object());
  // The last document of the loop is still held at this point, so its TutoEnd22 shows whether the
  // empty reply left it alone.
  home.LoadTutorial();
  Frames(2);
  EXPECT_TRUE(home.caches.TutoList->Has("TutoEnd22"));
}

TEST_F(Tutorial, TheScreensOpenAndCloseFromTheirButtons) {
  StartHome();
  // The panel is added by hand to show that opening the tutorial hides it.
  GameObject& intro = engine.activeScene()->Add("IntroPanel");
  Find("TutorialButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(intro.activeSelf());
  EXPECT_TRUE(Shown("TutorialPanel"));
  // The rows need a frame after the opening before one can be fetched. The viewport is not
  // enlarged here as in OpenList, so the test keeps to the first row.
  Frame();
  Row(0).button->Click();
  EXPECT_TRUE(Shown("TutorialPlusPanel"));
  Find("TutorialPlusPanelCloseButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("TutorialPlusPanel"));
  // Closing the mission panel returns to the list, which has its own close button.
  EXPECT_TRUE(Shown("TutorialPanel"));
  Find("TutorialPanelCloseButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("TutorialPanel"));
}

}  // namespace
}  // namespace tri::test
