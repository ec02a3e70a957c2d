/*
 * Checks improvements from the price and duration formulas up to the screen that sells and runs
 * them. Ready loads a home scene with a catalogue of 23 records and a levels document, and
 * ShownIds opens a tab and lets one frame fill its rows, through which a test then starts or
 * cancels a run. Time moves only by the frames a test asks for, and backend replies have to be set
 * before the frame that sends the request. The purchases share one set of numbers: 135000 of
 * 200000 coins for a run of 270 seconds from level 2.
 */
#include "training/improvement_list.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/reload_timers.h"
#include "core/store_keys.h"
#include "protocol/events/training.h"
#include "rankings/prize_tables.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

TEST(ImprovementFormulas, PricesDurationsAndLevelSteps) {
  struct Price {
    int type, basemoney, level, full;
  };
  // With b for basemoney and L for the level, the type 1 rows agree with 5000·b + 5000/3·b²·L³:
  // for b 3 and L 2 that is 15000 + 120000 = 135000. At level 0 only the first part is left, 35000
  // for b 7.
  for (const Price& c : {Price{1, 3, 2, 135000}, Price{1, 2, 3, 190000}, Price{1, 7, 0, 35000}, Price{2, 2, 4, 1472880},
                         Price{2, 1, 1, 65000}, Price{2, 3, 0, 120000},
                         // Past the largest int the price stays there instead of turning negative.
                         Price{1, 5000, 1, 2147483647}, Price{2, 5000, 20, 2147483647}}) {
    EXPECT_EQ(ImprovementCost(c.type, c.basemoney, c.level), c.full)
        << c.type << " b " << c.basemoney << " L " << c.level;
  }
  // The perk takes a quarter off: 135000 · 0.75 = 101250.
  EXPECT_EQ(DiscountedPrice(135000, true), 101250);
  EXPECT_EQ(DiscountedPrice(10000, true), 7500);
  EXPECT_EQ(DiscountedPrice(135000, false), 135000);

  struct Duration {
    int basetime, level, seconds;
  };
  // The rows agree with 30 + 30·basetime²·level³ seconds: basetime 2 at level 3 gives 30 + 120·27
  // = 3270. Level 0 therefore still takes 30 seconds.
  for (const Duration& c : {Duration{1, 4, 1950}, Duration{4, 2, 3870}, Duration{2, 0, 30}, Duration{2, 1, 150},
                            Duration{2, 3, 3270}, Duration{3, 5, 33780}}) {
    EXPECT_EQ(ImprovementSeconds(c.basetime, c.level), c.seconds) << c.basetime << " L " << c.level;
  }

  // Up to level 10 each level adds the whole step, above it half: 1.5·10 + 0.75·2 = 16.5. The half
  // stays fractional here, unlike in PrizeValue.
  EXPECT_FLOAT_EQ(LevelStepValue(1.5f, 12), 16.5f);
  EXPECT_FLOAT_EQ(LevelStepValue(2, 10), 20);
  // Here the half step is a whole-number division, so 3 becomes 1 and level 13 gives 3·10 + 1·3 =
  // 33, not 34.5.
  EXPECT_FLOAT_EQ(PrizeValue(9, 3, 13, 7), 33);
  EXPECT_FLOAT_EQ(PrizeValue(9, 5, 10, 7), 50);
  EXPECT_FLOAT_EQ(PrizeValue(9, 5, 11, 7), 52);  // 5 div 2 per level above 10
  EXPECT_FLOAT_EQ(PrizeValue(5, 3, 4, 16), 6);
  EXPECT_FLOAT_EQ(PrizeValue(6, 100, 3, 21), 30);
}

class ImprovementScreen : public HomeFixture {
 protected:
  // Every record gets the same price, duration and highest level, so the tests differ only by
  // position and currency. The levels argument sets how many entries the levels document has, each
  // at level 2; fewer than 23 makes it shorter than the catalogue.
  HomeUI& Ready(int levels = 23) {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    home.catalogues.ImproveAData.clear();
    for (int i = 0; i < 23; ++i) {
      auto record = std::make_shared<ImproveManager>();
      record->idImprove = i + 1;
      record->apos = i;
      // Positions 0 to 5 and 10 to 16, which are ids 1 to 6 and 11 to 17, cost coins; the other
      // ten belong to the second currency. The id lists expected from the tabs follow from this
      // split.
      const bool coins = i <= 5 || (i >= 10 && i <= 16);
      record->ImproveType = coins ? 1 : 2;
      record->lvmax = 20;
      record->basemoney = 3;
      record->basetime = 1;
      record->CheckPen = true;
      home.catalogues.ImproveAData.push_back(record);
    }
    home.catalogues.improveCounter = 23;
    Json list = Json::array();
    for (int i = 0; i < levels; ++i) list.push_back(Json{{"Level", 2}});
    home.caches.ImproveUnlock = ScriptData(Json{{"Improves", list}});
    home.flags.loadimprove = home.flags.loadfinish = true;
    home.player.lvCoins = "200000";
    home.player.lvRCoins = "0";
    return home;
  }
  ImproveScroll& Scroll(HomeUI& home) { return *home.training.improveScroll; }
  ImproveManager& Live(HomeUI& home, int index) { return *home.catalogues.ImproveAData[index]; }
  // The rows of the tab, after the frame in which the list fills.
  std::vector<int> ShownIds(HomeUI& home, int tab) {
    // Tests that ignore the returned ids still call this first, because the list has no rows to
    // start or cancel until a tab has been chosen and a frame has run.
    home.ChangeImproveTab(tab);
    Frame();
    std::vector<int> ids;
    for (const auto& r : Scroll(home).results) ids.push_back(r->idImprove);
    return ids;
  }
};

TEST_F(ImprovementScreen, TheFirstOpeningShowsNoTabAndALaterChoiceListsItsTabsPositions) {
  HomeUI& home = Ready();
  home.ChangeContent(4);
  Frame();
  for (int tab = 1; tab <= 3; ++tab) {
    EXPECT_EQ(Find("ImproveTab" + std::to_string(tab))->GetComponent<Image>()->sprite, "Kesu/Tabs/Fondo-TabInactiva");
  }
  EXPECT_TRUE(PlacedOffScreen(*Find("AllImprovesPanel")));
  EXPECT_TRUE(Scroll(home).results.empty());

  EXPECT_EQ(ShownIds(home, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(Find("ImproveTab1")->GetComponent<Image>()->sprite, "Kesu/Tabs/Fondo-TabActiva");
  EXPECT_FALSE(PlacedOffScreen(*Find("AllImprovesPanel")));
  EXPECT_EQ(ShownIds(home, 3), (std::vector<int>{7, 8, 9, 10, 18, 19, 20, 21, 22, 23}));
  EXPECT_EQ(home.training.tabimproveactive, 3);
}

TEST_F(ImprovementScreen, AShortLevelsListOrCatalogueListsOnlyThePositionsBothReach) {
  HomeUI& home = Ready(12);
  // Twelve levels reach positions 0 to 11, so the coin tab ends at ids 11 and 12.
  EXPECT_EQ(ShownIds(home, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 11, 12}));
  // A catalogue shorter than the levels document lists no position past its end.
  home.catalogues.ImproveAData.resize(8);
  // Positions 6 and 7 are the only ones of the second currency below 8. improveCounter still says
  // 23 here, so the bound has to come from the catalogue's real size.
  EXPECT_EQ(ShownIds(home, 3), (std::vector<int>{7, 8}));
}

TEST_F(ImprovementScreen, TheRowShowsThePriceWithThePerkAndMaxAtTheHighestLevel) {
  HomeUI& home = Ready();
  home.config.Bonus6 = true;
  ShownIds(home, 1);
  // The record keeps the full price; the perk is applied only to what the row shows and compares
  // with the balance.
  EXPECT_EQ(Live(home, 0).lvlcost, 135000);
  EXPECT_EQ(TextOf("ImproveRow[0]/StartPanel/NextText"), "101,250");
  EXPECT_EQ(TextOf("ImproveRow[0]/StartPanel/LevelButton/LvText"), "2");
  // Exactly the discounted price is enough, and one coin less disables the button on the next
  // frame.
  home.player.lvCoins = "101250";
  Frame();
  EXPECT_TRUE(Find("ImproveRow[0]/StartPanel/Button")->GetComponent<Button>()->interactable);
  home.player.lvCoins = "101249";
  Frame();
  EXPECT_FALSE(Find("ImproveRow[0]/StartPanel/Button")->GetComponent<Button>()->interactable);

  Json levels = home.caches.ImproveUnlock->json();
  // Level 20 equals lvmax. The balance is raised far above any price so that only the level can be
  // what disables the button.
  levels["Improves"][0]["Level"] = 20;
  home.caches.ImproveUnlock = ScriptData(levels);
  home.player.lvCoins = "999999999";
  Scroll(home).Refresh();
  Frames(2);
  EXPECT_EQ(TextOf("ImproveRow[0]/StartPanel/LevelButton/LvText"), "Max");
  EXPECT_EQ(TextOf("ImproveRow[0]/StartPanel/NextText"), " - ");
  EXPECT_FALSE(Find("ImproveRow[0]/StartPanel/Button")->GetComponent<Button>()->interactable);
}

TEST_F(ImprovementScreen, ABusyCurrencyRefusesAndACancelRefundsAtThePerkOfTheMoment) {
  HomeUI& home = Ready();
  ShownIds(home, 1);
  Scroll(home).StartImprove(*Scroll(home).results[0]);
  // 200000 − 135000, paid at the start and without the perk.
  EXPECT_EQ(home.player.lvCoins, "65000");
  EXPECT_TRUE(home.training.ImproveActive);
  EXPECT_EQ(ReadKey(prefs, keys::ImproveStart(1)), home.Current());
  EXPECT_FLOAT_EQ(Live(home, 0).timeRemaining, 269);  // 270 s from level 2, the first pass at once

  Scroll(home).StartImprove(*Scroll(home).results[1]);
  EXPECT_EQ(home.player.lvCoins, "65000") << "one improvement per currency";
  EXPECT_FALSE(Live(home, 1).isStart);

  // The perk came on during the run: the refund is the discounted price, not what was paid.
  home.config.Bonus6 = true;
  Scroll(home).Cancel(*Scroll(home).results[0]);
  // 65000 + 101250, the price with the perk, although 135000 was paid.
  EXPECT_EQ(home.player.lvCoins, "166250");
  EXPECT_FALSE(home.training.ImproveActive);
  EXPECT_EQ(ReadKey(prefs, keys::ImproveStart(1)), 0);
  // Two seconds give the cancelled run's tick time to reach its next pass and end; it must not ask
  // the server for a raise on the way out.
  Frames(20);
  EXPECT_EQ(Scroll(home).runningTicks(), 0u);
  EXPECT_EQ(backend.Count(events::Improve.key), 0);
}

TEST_F(ImprovementScreen, AFinishRaisesAsksForTheLevelsAndARefusedRaiseGivesThePriceBack) {
  HomeUI& home = Ready();
  ShownIds(home, 1);
  // Both replies are in place before the run starts, since the raise and the levels request go out
  // from inside the frames below.
  backend.ReplyError(events::Improve.key);
  Json raised = Json::array();
  for (int i = 0; i < 23; ++i) raised.push_back(Json{{"Level", 2}});
  backend.Reply(events::LoadImprove.key, {{"Improve", {{"Improves", raised}}}});
  Scroll(home).StartImprove(*Scroll(home).results[0]);
  ASSERT_EQ(home.player.lvCoins, "65000");
  // One second per frame, enough to pass the 269 seconds left after the start.
  Frames(275, 1.0);
  EXPECT_EQ(backend.Count(events::Improve.key), 1);
  EXPECT_EQ(backend.LastRequest(events::Improve.key)->Int("IDImprove"), 1);
  EXPECT_EQ(backend.Count(events::LoadImprove.key), 1);
  EXPECT_EQ(home.player.lvCoins, "200000") << "the refused raise was paid back";
  EXPECT_FALSE(home.training.ImproveActive);
  EXPECT_EQ(Live(home, 0).CurrentLvl, 2) << "the levels arrived unraised";
}

TEST_F(ImprovementScreen, AnImprovementEndingWhileATrainingRunsLeavesTheTrainingAtOneSecondPerSecond) {
  HomeUI& home = Ready();
  auto training = std::make_shared<TrainManager>();
  training->idTrain = 5;
  training->seconds = 600;
  training->traintype = 1;
  training->CheckPen = true;
  home.catalogues.TrainAData = {training};
  home.catalogues.trainCounter = 1;
  home.caches.ActiveTime = ScriptData(Json::object());
  home.training.trainScroll->StartRun(home, 0);
  ShownIds(home, 1);
  backend.Reply(events::Improve.key);
  // The reply repeats the levels already loaded, so its one effect on the training is the resume
  // of the timers.
  backend.Reply(events::LoadImprove.key, {{"Improve", home.caches.ImproveUnlock->json()}});
  Scroll(home).StartImprove(*Scroll(home).results[0]);
  const float before = training->timeRemaining;
  Frames(300, 1.0);  // the improvement ends after 269 s, the levels come back, every timer resumes
  // A resume that added a second tick beside the first would count the training down twice as fast
  // for the last 31 or so seconds, far outside the tolerance below.
  EXPECT_EQ(home.training.trainScroll->runningTicks(), 1u);
  EXPECT_NEAR(training->timeRemaining, before - 300, 1.5);
}

TEST_F(ImprovementScreen, TheLevelsDocumentSetsParallelTrainingsAndStorage) {
  HomeUI& home = Ready();
  struct Case {
    int entries;
    int l11, l22, l23;
    bool supporter;
    int sim, salm, sealm;
  };
  // Level 22 adds 30 a level to SAlm (150 + 4·30 = 270) and level 23 adds 4 a level to SEAlm (20 +
  // 3·4 = 32). A supporter gets one more training, 30 more SAlm and 4 more SEAlm. In the last case
  // the document has no position 22 and level 11 is 0, so SimTrain and SEAlm keep their values.
  for (const Case& c : {Case{23, 3, 4, 3, true, 4, 300, 36}, Case{23, 3, 0, 3, false, 3, 150, 32},
                        Case{22, 0, 4, 0, false, 7, 270, 20}}) {
    // Set again for each case, as the document's additions would otherwise pile up; 7 is a value
    // no case computes, so a kept SimTrain shows.
    home.training.SimTrain = 7;
    home.caches.SAlm = 150;
    home.caches.SEAlm = 20;
    home.player.IsSup = c.supporter ? "1" : "0";
    Json list = Json::array();
    for (int i = 0; i < c.entries; ++i)
      list.push_back(Json{{"Level", i == 10 ? c.l11 : i == 21 ? c.l22 : i == 22 ? c.l23 : 0}});
    home.caches.ImproveUnlock = ScriptData(Json{{"Improves", list}});
    ApplyLevelsDocument(home);
    EXPECT_EQ(home.training.SimTrain, c.sim) << c.entries << " entries, L11 " << c.l11;
    EXPECT_EQ(home.caches.SAlm, c.salm) << c.entries;
    EXPECT_EQ(home.caches.SEAlm, c.sealm) << c.entries;
  }
}

TEST_F(ImprovementScreen, TheLevelTableListsEachLevelsDurationAndBenefit) {
  HomeUI& home = Ready();
  // A copy, so that the changes below leave the catalogue's record as it was.
  auto improve = std::make_shared<ImproveManager>(Live(home, 6));
  improve->basetime = 2;
  improve->lvmax = 13;
  improve->Prizetype = 9;
  improve->PorcPrize = 3;
  improve->typereward1 = 1;
  improve->pointreward1 = 1.5f;
  home.training.ImproveMan = improve;
  // The table fills while its panel shows, as the information button opens it.
  home.OpenPanel("ImproveInfoPanel");
  // The argument is 0 and yet 13 rows are expected: the row count comes from lvmax.
  home.training.improveInfo->OnItemCountChangeRequested(0);
  Frames(2);
  const auto& rows = home.training.improveInfo->results;
  ASSERT_EQ(rows.size(), 13u);
  // Row 0 is level 1, reached from level 0, hence the bare 30 seconds.
  EXPECT_EQ(rows[0]->time, 30);
  EXPECT_EQ(rows[4]->time, 7710);  // level 5 takes the raise from level 4
  EXPECT_EQ(rows[12]->imgattr1, "Kesu/Swim-cuadro2") << "the prize takes slot 1";
  // Level 13 of a step of 3: 30 + 3·1. The record also has a reward of its own, which must not
  // displace the prize from this slot.
  EXPECT_FLOAT_EQ(rows[12]->pointrew1, 33);

  improve->lvmax = 0;
  home.training.improveInfo->OnItemCountChangeRequested(0);
  Frames(2);
  EXPECT_TRUE(home.training.improveInfo->results.empty());
}

}  // namespace
}  // namespace tri::test
