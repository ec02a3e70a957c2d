/*
 * Checks how an athlete's tiredness rises, falls and is shown, and how the three supplement stocks
 * are filled and used up. The player's values are text: tiredness counts hundredths, so "301"
 * shows as 3.01, and the stocks count seconds. A test first calls Athlete, which resets the scene
 * it shares between cases, then adjusts single fields, calls a HomeUI method and reads back player
 * fields, labels or vitals.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class Tiredness : public HomeFixture {
 protected:
  // Every call within a test returns the same HomeUI. References from earlier calls therefore name
  // one object and see its latest state, so a case must be checked before the next call resets it.
  HomeUI& Athlete(const char* level, const char* tired) {
    // One scene serves every case of a test; each case starts from a fresh state.
    if (home_ == nullptr) home_ = &StartHome();
    HomeUI& home = *home_;
    LoadPlayer(home, TestStart());
    // These settings come after LoadPlayer so that loaded values cannot replace them. They also
    // undo what an earlier case in the same test switched on.
    home.config.Bonus5 = false;
    home.caches.ImproveUnlock.reset();
    home.player.lvIPro.reset();
    home.player.lvIBeb.reset();
    home.player.lvICre.reset();
    home.player.lvNivel = level;
    home.player.lvTired = tired;
    home.handover.Culture = "en-US";
    return home;
  }
  // Builds 22 entries, all at level 0 but one. Improvements are numbered from 1, so 17 lands at
  // index 16.
  static void WithImprovement(HomeUI& home, int improvement, int level) {
    nlohmann::ordered_json improves = nlohmann::ordered_json::array();
    for (int i = 0; i < 22; ++i) improves.push_back({{"Level", i == improvement - 1 ? level : 0}});
    home.caches.ImproveUnlock = ScriptData(nlohmann::ordered_json{{"Improves", improves}});
  }
  Color ButtonColour() { return Find("TiredButton")->GetComponent<Image>()->color; }

 private:
  // Not owned. It is null in each new fixture until the first Athlete call starts the scene.
  HomeUI* home_ = nullptr;
};

TEST_F(Tiredness, TheBandSetsTheShownValueTheColourAndTheInjuryOdds) {
  struct Case {
    const char* tired;
    const char* shown;
    Color colour;
    // The odds worsen with each band: lesionmax falls from 100000 to 5, with lesionfound below it
    // each time. The upper bounds belong to the lower band, so 300 is still in the first and 301
    // in the second, 1200 in the fourth and 1201 in the fifth.
    int lesionmax, lesionfound;
  };
  const Case cases[] = {
      {"0", "0.00", {0, 1, 0, 1}, 100000, 23452},
      {"300", "3.00", {0, 1, 0, 1}, 100000, 23452},
      {"301", "3.01", {0, 128 / 255.0f, 1, 1}, 10000, 1456},
      {"900", "9.00", {128 / 255.0f, 0, 1, 1}, 1000, 150},
      {"1200", "12.00", {1, 0, 0, 1}, 100, 25},
      {"1201", "12.01", {128 / 255.0f, 0, 0, 1}, 5, 3},
      {"tired", "0.00", {0, 1, 0, 1}, 100000, 23452},  // a damaged value reads as rested
  };
  for (const Case& c : cases) {
    HomeUI& home = Athlete("45", c.tired);
    home.CalcTired();
    EXPECT_EQ(TextOf("TiredText"), c.shown) << c.tired;
    EXPECT_EQ(ButtonColour(), c.colour) << c.tired;
    EXPECT_EQ(home.vitals.lesionmax, c.lesionmax) << c.tired;
    EXPECT_EQ(home.vitals.lesionfound, c.lesionfound) << c.tired;
  }
}

TEST_F(Tiredness, TrainingsTireOnlyFromLevel40AndNotUnderThePerk) {
  HomeUI& low = Athlete("39", "100");
  low.AddTired(20);
  // The level limit holds for the fixed addition too, although that one ignores the perk below.
  low.AddTiredF(1000);
  EXPECT_EQ(low.player.lvTired, "100");

  HomeUI& spared = Athlete("40", "100");
  spared.config.Bonus5 = true;
  spared.AddTired(20);
  EXPECT_EQ(spared.player.lvTired, "100");
  spared.AddTiredF(100);  // the fixed addition ignores the perk
  EXPECT_EQ(spared.player.lvTired, "200");
}

TEST_F(Tiredness, Improvement17LowersEachAdditionWhichIsTakenOnceOrTwice) {
  std::set<std::string> seen;
  // A draw decides between one and two additions. Twenty fixed seeds are enough to meet both, and
  // the set keeps the distinct results: 20 - 5 = 15, or 30 when taken twice.
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    random.Seed(seed);
    HomeUI& home = Athlete("40", "0");
    WithImprovement(home, 17, 5);
    home.AddTired(20);
    seen.insert(*home.player.lvTired);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"15", "30"}));

  // An improvement above the addition lowers the tiredness, and never below 0.
  HomeUI& home = Athlete("40", "3");
  WithImprovement(home, 17, 30);
  home.AddTired(20);
  // Each addition is 20 - 30 = -10, so 3 ends below zero and is held at 0. One or two additions
  // end the same, so no seed is needed.
  EXPECT_EQ(home.player.lvTired, "0");
}

TEST_F(Tiredness, RestRemovesPointsAndAReductionAboveTheTirednessEndsAtZero) {
  struct Case {
    // Chooses between RedTiredItem and RedTired, which remove points at different rates.
    bool item;
    int seconds;
    const char* tired;
    const char* after;
  };
  // With the item, each full minute removes one point: 12000 s take 200, and 59 s take none. Plain
  // rest is faster, 14 points in 600 s and already 1 in 59 s. From 14 it ends at exactly 0, and
  // from 5 it stops there.
  const Case cases[] = {
      {false, 600, "100", "86"},   {false, 59, "100", "99"},  {false, 600, "14", "0"},  {false, 600, "5", "0"},
      {true, 12000, "350", "150"}, {true, 12000, "150", "0"}, {true, 59, "100", "100"},
  };
  for (const Case& c : cases) {
    HomeUI& home = Athlete("45", c.tired);
    if (c.item) {
      home.RedTiredItem(c.seconds);
    } else {
      home.RedTired(c.seconds);
    }
    EXPECT_EQ(home.player.lvTired, c.after) << c.seconds << " from " << c.tired;
  }
}

TEST_F(Tiredness, AnAdditionToTheLargestValueSaturates) {
  // This is 7 below the largest signed 64-bit value. A plain sum would overflow, which is
  // undefined in C++, so the addition has to stop at the maximum.
  HomeUI& home = Athlete("45", "9223372036854775800");
  home.AddTiredF(1000);
  EXPECT_EQ(home.player.lvTired, "9223372036854775807");
}

// Adds nothing of its own and only gives these tests their own suite name over the same setup.
class Supplements : public Tiredness {};

TEST_F(Supplements, AUseFillsUpToTheCap) {
  HomeUI& home = Athlete("45", "0");
  home.player.lvIPro = "500000";
  home.AddBuff(1);
  // The cap is 518400 s, which is 144 hours. The part of the use that does not fit is lost.
  EXPECT_EQ(home.player.lvIPro, "518400");
  home.AddBuff(3);
  // Athlete left this stock unset, and a use treats that as empty.
  EXPECT_EQ(home.player.lvICre, "172800");
  home.AddBuff(9);  // no such supplement
  EXPECT_EQ(home.player.lvIBeb, std::nullopt);
}

TEST_F(Supplements, TrainingsAndRacesConsumeTheirStockAndCreatine) {
  struct Case {
    int type;
    int seconds;
    const char *protein, *drink, *creatine;
  };
  // Type 1 draws on the protein and type 2 on the drink, and both take the same seconds from the
  // creatine. Each stock stops at 0 by itself: 600 s leave 400 of the drink while the creatine,
  // which held 500, runs out.
  const Case cases[] = {
      {1, 100, "900", "1000", "400"}, {2, 100, "1000", "900", "400"},
      {1, 1000, "0", "1000", "0"},                                      // more than a stock holds empties it
      {2, 600, "1000", "400", "0"},   {3, 100, "1000", "1000", "500"},  // no such type: nothing is consumed
  };
  for (const Case& c : cases) {
    HomeUI& home = Athlete("45", "0");
    home.player.lvIPro = "1000";
    home.player.lvIBeb = "1000";
    home.player.lvICre = "500";
    home.RedBuff(c.type, c.seconds);
    EXPECT_EQ(home.player.lvIPro, c.protein) << c.type << " / " << c.seconds;
    EXPECT_EQ(home.player.lvIBeb, c.drink) << c.type << " / " << c.seconds;
    EXPECT_EQ(home.player.lvICre, c.creatine) << c.type << " / " << c.seconds;
  }
}

TEST_F(Supplements, TheStocksShowHoursWithOneDecimalCutAndYellowUnderFive) {
  HomeUI& home = Athlete("45", "0");
  home.player.lvIPro = "0";
  // 17999 / 3600 is 4.9997, which is cut to 4.9 and not rounded to 5.0. One second more gives
  // exactly 5.0, which is no longer under five and keeps the default colour.
  home.player.lvIBeb = "17999";
  home.player.lvICre = "18000";
  home.RedBuff(3, 100);  // redraws without consuming
  EXPECT_EQ(TextOf("NBuff1Text"), "0.0");
  EXPECT_EQ(TextOf("NBuff2Text"), "4.9");
  EXPECT_EQ(TextOf("NBuff3Text"), "5.0");
  const Color yellow{246 / 255.0f, 221 / 255.0f, 23 / 255.0f, 1};
  EXPECT_EQ(Find("NBuff2Text")->GetComponent<Text>()->color, yellow);
  EXPECT_EQ(Find("NBuff3Text")->GetComponent<Text>()->color, Color{});
}

}  // namespace
}  // namespace tri::test
