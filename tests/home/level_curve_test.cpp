/*
 * Pins the level curves and the level-up prizes to fixed tables. ExperienceToLeave gives the cost
 * of one level, and WalkLevelCurve spends a total on these costs from level 1 upwards, returning
 * the level, the rest and the cost of the next step. The tests check both against each other, then
 * the choice of a curve by attribute, and last the prizes that LevelUpRewards picks from two
 * rolls.
 */
#include "home/level_curve.h"

#include <gtest/gtest.h>

namespace tri {
namespace {

struct CurveRow {
  const char* name;
  LevelCurveParams curve;
  float e2, e10, e50, e100;
  // Sums of the costs from level 1 up to, but not including, level 10 or 50.
  double totalTo10, totalTo50;
};

TEST(LevelCurve, EachCurveMatchesItsTable) {
  for (const CurveRow& row : {CurveRow{"general", kGeneralLevelCurve, 3, 63, 1193, 7143, 193, 20172},
                              CurveRow{"swim/cycle/run", kSwimCycleRunCurve, 2, 18, 172, 2828, 69, 3151},
                              CurveRow{"other bars", kOtherAttributeCurve, 2, 16, 125, 1251, 64, 2536}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExperienceToLeave(1, row.curve), 1);
    EXPECT_EQ(ExperienceToLeave(2, row.curve), row.e2);
    EXPECT_EQ(ExperienceToLeave(10, row.curve), row.e10);
    EXPECT_EQ(ExperienceToLeave(50, row.curve), row.e50);
    EXPECT_EQ(ExperienceToLeave(100, row.curve), row.e100);
    double total = 0;
    for (int level = 1; level < 50; ++level) {
      total += ExperienceToLeave(level, row.curve);
      // Leaving level 9 is the last step to level 10. The costs are whole numbers, so the sums can
      // be compared exactly.
      if (level == 9) {
        EXPECT_EQ(total, row.totalTo10);
      }
    }
    EXPECT_EQ(total, row.totalTo50);
    // Reaching the total lands exactly at the start of the level, one less just below it.
    EXPECT_EQ(WalkLevelCurve(row.totalTo10, row.curve).level, 10);
    EXPECT_EQ(WalkLevelCurve(row.totalTo10, row.curve).currentExp, 0);
    EXPECT_EQ(WalkLevelCurve(row.totalTo50 - 1, row.curve).level, 49);
  }
}

TEST(LevelCurve, WalkBoundaries) {
  struct Case {
    float exp;
    int level;
    float current, needed;
  };
  // Level 9 of the general curve starts at 193 - 52 = 141, so 192 leaves 51 of the 52 needed and
  // 193 opens level 10. A negative total counts as 0, and a fraction is kept.
  for (const Case& c : {Case{0, 1, 0, 1}, Case{-5, 1, 0, 1}, Case{0.5f, 1, 0.5f, 1}, Case{1, 2, 0, 3},
                        Case{192, 9, 51, 52}, Case{193, 10, 0, 63}}) {
    SCOPED_TRACE(c.exp);
    const LevelPosition<float> at = WalkLevelCurve(c.exp, kGeneralLevelCurve);
    EXPECT_EQ(at.level, c.level);
    EXPECT_EQ(at.currentExp, c.current);
    EXPECT_EQ(at.expToLevel, c.needed);
  }
}

TEST(LevelCurve, LeagueAndProSeriesSwimmingUseTheLastRow) {
  // Attribute 1 runs on the swim/cycle/run curve: 69 reaches level 10 and 18 more level 11, so 100
  // - 87 leaves 13. The attributes below reach level 12 at 98 and keep 2.
  const LevelPosition<double> general = WalkLevelCurve(100.0, CurveOfAttribute(1));
  EXPECT_EQ(general.level, 11);
  EXPECT_EQ(general.currentExp, 13);
  EXPECT_EQ(general.expToLevel, 20);
  for (int id_attr : {11, 21, 4, 7, 27}) {
    SCOPED_TRACE(id_attr);
    const LevelPosition<double> other = WalkLevelCurve(100.0, CurveOfAttribute(id_attr));
    EXPECT_EQ(other.level, 12);
    EXPECT_EQ(other.currentExp, 2);
    EXPECT_EQ(other.expToLevel, 20);
  }
}

TEST(LevelCurve, AnEnormousExperienceStillEnds) {
  // A level's cost is lost in rounding when taken from 1e300, so the walk cannot rely on the rest
  // shrinking to come to an end. Just a lower bound for the level is checked.
  const LevelPosition<double> at = WalkLevelCurve(1e300, kOtherAttributeCurve);
  EXPECT_GT(at.level, 1'000'000);
}

TEST(LevelUpRewards, PrizeTable) {
  struct Case {
    int level, r1, r2;
    // The level before the rise, as text. A jump of more than one level can change the prize, as
    // the rows for level 3 show.
    const char* old_text;
    int first, second, gems;
  };
  // Rows sit on both sides of a roll's limits: at level 50, r1 of 20 gives item 2 and 21 gives
  // item 3. Level 100 pays 40 gems like level 20, not 100 like level 50. A second item of 0 means
  // there is none.
  for (const Case& c : {
           Case{50, 1, 1, "49", 2, 5, 100},
           Case{50, 20, 99, "49", 2, 5, 100},
           Case{50, 21, 1, "49", 3, 5, 100},
           Case{50, 61, 1, "45", 4, 5, 100},
           Case{20, 30, 31, "19", 1, 2, 40},
           Case{20, 90, 91, "19", 2, 3, 40},
           Case{20, 96, 95, "19", 4, 3, 40},
           Case{100, 1, 99, "99", 1, 4, 40},
           Case{15, 70, 71, "14", 1, 2, 20},
           Case{15, 90, 91, "14", 2, 3, 20},
           Case{5, 95, 96, "4", 3, 4, 20},
           Case{7, 80, 50, "6", 1, 0, 10},
           Case{7, 81, 50, "6", 2, 0, 10},
           // From level 1 straight to 3: Item 2 as second item, gems doubled.
           Case{3, 1, 50, "1", 1, 2, 20},
           Case{3, 1, 50, "2", 1, 0, 10},
       }) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " r1 " << c.r1 << " r2 " << c.r2);
    const LevelUpPrize prize = LevelUpRewards(c.level, c.r1, c.r2, c.old_text);
    EXPECT_EQ(prize.firstItem, c.first);
    EXPECT_EQ(prize.secondItem, c.second);
    EXPECT_EQ(prize.gems, c.gems);
  }
}

}  // namespace
}  // namespace tri
