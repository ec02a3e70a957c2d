/*
 * Checks the arithmetic behind training rewards with plain inputs and no scene, except for one
 * fixture test that reads them from a loaded player. Improvement records and their levels are
 * first folded into tables of shares per attribute code, shares per discipline and a pay
 * percentage. The gain then starts from the base points, scaled by injury, loses a part to
 * tiredness, gains the table shares in the General set and is adjusted for speciality, supplements
 * and perk.
 */
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"
#include "training/training_gain.h"

namespace tri::test {
namespace {

// Compares gains as text at two decimals, which hides float tails: 9.66667 · 0.9 = 8.700003 still
// reads "8.70".
std::string TwoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::shared_ptr<ImproveManager> Improvement(int type, int code, float q, int prizetype = 0, int porc = 0) {
  auto record = std::make_shared<ImproveManager>();
  record->ImproveType = type;
  record->typereward1 = code;
  record->pointreward1 = q;
  record->Prizetype = prizetype;
  record->PorcPrize = porc;
  return record;
}

// Ten positions: an attribute improvement of code 1 at 0, a pay one at 1, a discipline one for
// discipline 1 at 6; the others name nothing.
struct Improvements {
  RecordList<ImproveManager> records;
  std::vector<std::optional<std::int32_t>> levels;
  // Records and levels are matched by position, so both have ten entries. The unnamed positions
  // hold default records instead of null pointers.
  Improvements(int attrLevel, int disciplineLevel, float q = 1, int Q = 2) {
    for (int i = 0; i < 10; ++i) records.push_back(std::make_shared<ImproveManager>());
    records[0] = Improvement(1, 1, q);
    records[1] = Improvement(1, 0, 0, 1, 50);
    records[6] = Improvement(2, 0, 0, 0, Q);
    levels.assign(10, 0);
    levels[0] = attrLevel;
    levels[1] = 1;
    levels[6] = disciplineLevel;
  }
};

// Mastery share given to BuildGainTables, which adds it to the share of an attribute code that an
// improvement names.
constexpr float kMastery1 = 6.6667f;

TEST(TrainingGain, GeneralSetWithImprovementsMasteryAndTiredness) {
  const Improvements improvements(4, 3);
  const GainTables tables = BuildGainTables(improvements.records, improvements.levels, kMastery1);
  // Level 4 at 1 per level plus the mastery: 4 + 6.6667. The discipline share below is 3 levels of
  // 2, so 6.
  EXPECT_NEAR(tables.A.at(1), 10.6667, 1e-4);
  EXPECT_EQ(tables.B.at(1), 6);
  EXPECT_EQ(tables.P, 50);
  GainInputs in;
  in.set = GainSet::General;
  in.code = 1;
  in.discipline = 1;
  in.points = 10;
  in.tired = 1000;
  in.level = 30;
  EXPECT_EQ(TwoDecimals(ModSpec(31, 9.66667)), "8.70");
  // Tiredness 1000 takes a fifth of the 10 points, leaving 8. The attribute share adds a tenth of
  // 10.6667 and the discipline share 6 percent of 10, giving 9.6667. Code 1 is no speciality here,
  // so at level 30 the factor 0.9 brings it to 8.70.
  EXPECT_EQ(TwoDecimals(TrainingGain(in, tables)), "8.70");
  in.speciality = true;
  EXPECT_NEAR(TrainingGain(in, tables), 9.6667, 1e-4);
  // A code no attribute improvement names gets neither the improvement nor the mastery share.
  in.code = 2;
  EXPECT_NEAR(TrainingGain(in, tables), 10 - 2 + 0.6, 1e-9);
}

TEST(TrainingGain, YouthPaidTrainingWithSupplementAndPerk) {
  GainInputs in;
  in.set = GainSet::Youth;
  in.kind = 2;
  in.code = 3;
  in.points = 10;
  in.hap = SupplementFactor(1, true, false, false);
  in.level18 = 2;
  in.bonus = true;
  in.level = 55;
  in.speciality = true;
  EXPECT_EQ(TwoDecimals(TrainingGain(in, {})), "30.00");
  // The raise of paid trainings only; a negative level raises nothing.
  in.kind = 1;
  // The raise for level18 = 2 is the step from 25.00 to 30.00, a fifth of the gain. Kind 1 does
  // not get it.
  EXPECT_EQ(TwoDecimals(TrainingGain(in, {})), "25.00");
  in.kind = 2;
  in.level18 = -3;
  EXPECT_EQ(TwoDecimals(TrainingGain(in, {})), "25.00");
}

TEST(TrainingGain, TirednessAtHalfTheScaleCancelsThePointsAndAboveGoesNegative) {
  const Improvements improvements(4, 3);
  const GainTables tables = BuildGainTables(improvements.records, improvements.levels, kMastery1);
  GainInputs in;
  in.points = 10;
  in.tired = 5000;
  in.speciality = true;
  for (GainSet set : {GainSet::Youth, GainSet::ProSeries}) {
    in.set = set;
    EXPECT_EQ(TrainingGain(in, tables), 0);
  }
  in.tired = 6000;
  // The loss is points · tired / 5000 with no floor: 10 · 6000 / 5000 = 12, and 10 - 12 = -2.
  EXPECT_EQ(TrainingGain(in, tables), -2);
  // The General set keeps its improvement and mastery shares.
  in.set = GainSet::General;
  in.tired = 5000;
  in.code = 1;
  // Tiredness has cancelled the points themselves, yet both shares stay whole, since they do not
  // shrink with it.
  EXPECT_NEAR(TrainingGain(in, tables), 1.06667 + 0.6, 1e-4);
  // The perk does not reach Pro Series gains, the speciality rule does.
  in.set = GainSet::ProSeries;
  in.tired = 0;
  in.bonus = true;
  in.speciality = false;
  in.level = 161;
  // At level 161 a code outside the specialities keeps a tenth of 10 points. Had the perk applied,
  // its factor 1.05 would give 1.05 and miss the tolerance.
  EXPECT_NEAR(TrainingGain(in, tables), 1, 1e-6);
}

TEST(TrainingGain, InjuryScalesTheBasePointsByTheIndicatorShown) {
  EXPECT_EQ(TrainingInjuryFactor(false, true, true, true), 1);
  // With several indicators shown the last one decides, so they must be tested from last to first:
  // 0.5, then 0.6, then 0.7. An injury with no indicator gives 0.
  EXPECT_EQ(TrainingInjuryFactor(true, true, true, true), 0.5);
  // The factor is a float widened to double, so the expected value is widened the same way; a
  // plain 0.6 would not compare equal.
  EXPECT_EQ(TrainingInjuryFactor(true, true, true, false), static_cast<double>(0.6f));
  EXPECT_EQ(TrainingInjuryFactor(true, true, false, false), static_cast<double>(0.7f));
  EXPECT_EQ(TrainingInjuryFactor(true, false, false, false), 0);
  GainInputs in;
  in.set = GainSet::ProSeries;
  in.points = 10;
  in.tired = 1000;
  in.speciality = true;
  in.injury = 0.5;
  // Injury comes before tiredness: 10 points are halved to 5, and the fifth lost to tiredness is
  // taken from the 5.
  EXPECT_DOUBLE_EQ(TrainingGain(in, {}), 5 - 1);
}

TEST(TrainingGain, ImprovementStepsHalveAboveLevelTen) {
  Improvements improvements(14, 13, 1, 3);
  GainTables tables = BuildGainTables(improvements.records, improvements.levels, kMastery1);
  // Ten full steps of 1 and four half steps: 10 + 2 = 12, plus the mastery.
  EXPECT_NEAR(tables.A.at(1), kMastery1 + 12, 1e-5);
  // Discipline steps are whole numbers, so half of 3 counts as 1: 10 · 3 + 3 · 1 = 33.
  EXPECT_EQ(tables.B.at(1), 33);
  // A later position overwrites the share of the same code; a missing level counts as none.
  improvements.records[2] = Improvement(1, 1, 2);
  improvements.levels[2] = 1;
  improvements.levels[6].reset();
  tables = BuildGainTables(improvements.records, improvements.levels, 0);
  // One level of 2 from position 2 replaces the 12 that position 0 gave; the two are not added.
  EXPECT_FLOAT_EQ(tables.A.at(1), 2);
  EXPECT_EQ(tables.B.count(1), 0u);
  // Without levels every share and the pay percentage stay 0.
  tables = BuildGainTables(improvements.records, {}, kMastery1);
  EXPECT_TRUE(tables.A.empty());
  EXPECT_TRUE(tables.B.empty());
  EXPECT_EQ(tables.P, 0);
}

TEST(TrainingGain, PaidTrainingPayRoundsHalvesToEven) {
  // Half of 1001 is 500.5, which rounds to the even 500, while 501.5 below rounds to 502. The perk
  // doubles the rounded sum, so 1501 becomes 3002 and not 3003.
  EXPECT_EQ(PaidTrainingPay(-1001, 50, false), 1501);
  EXPECT_EQ(PaidTrainingPay(-1001, 50, true), 3002);
  EXPECT_EQ(PaidTrainingPay(-1003, 50, false), 1003 + 502);
  EXPECT_EQ(PaidTrainingPay(-1000, 0, false), 1000);
}

TEST(TrainingGain, LevelFactorsChangeJustAboveEachBand) {
  struct Case {
    int level;
    double spec, bonos;
  };
  // Bands include their upper level. The two factors change at different levels: at 51 only the
  // perk's drops, at 61 only the speciality's.
  const Case cases[] = {
      {50, 0.9f, 2.5},   {51, 0.9f, 2},     {60, 0.9f, 2},      {61, 0.8f, 2},      {80, 0.8f, 2},
      {81, 0.6f, 2},     {100, 0.6f, 2},    {101, 0.4f, 1.8f},  {120, 0.4f, 1.8f},  {121, 0.2f, 1.5},
      {130, 0.2f, 1.5},  {131, 0.2f, 1.3f}, {140, 0.2f, 1.3f},  {141, 0.2f, 1.15f}, {150, 0.2f, 1.15f},
      {151, 0.2f, 1.1f}, {160, 0.2f, 1.1f}, {161, 0.1f, 1.05f}, {0, 0.9f, 2.5},     {100000, 0.1f, 1.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(ModSpec(c.level, 10), 10 * c.spec);
    EXPECT_EQ(ModBonos(c.level, 10), 10 * c.bonos);
  }
}

TEST(TrainingGain, SpecialitiesAndSupplements) {
  const MaybeText none;
  EXPECT_TRUE(IsSpeciality("2", MaybeText("2"), MaybeText("7")));
  EXPECT_TRUE(IsSpeciality("7", MaybeText("2"), MaybeText("7")));
  EXPECT_FALSE(IsSpeciality("3", MaybeText("2"), MaybeText("7")));
  EXPECT_TRUE(IsSpeciality("4", MaybeText("1"), MaybeText("6")));
  // The pair is ordered: "1" then "6" makes code 4 a speciality, the reverse does not. Codes 5 and
  // 8 count even when no speciality is set.
  EXPECT_FALSE(IsSpeciality("4", MaybeText("6"), MaybeText("1")));
  EXPECT_TRUE(IsSpeciality("5", none, none));
  EXPECT_TRUE(IsSpeciality("8", none, none));
  EXPECT_FALSE(IsSpeciality("1", none, none));
  EXPECT_EQ(SupplementFactor(1, true, true, true), 1.75f);
  EXPECT_EQ(SupplementFactor(1, false, true, true), 1.5f);
  // For code 1 the middle flag alone adds nothing; it matters for code 2, where it makes the
  // difference between 1.03 and 1.045.
  EXPECT_EQ(SupplementFactor(1, false, true, false), 1.0f);
  EXPECT_EQ(SupplementFactor(2, true, true, true), 1.045f);
  EXPECT_EQ(SupplementFactor(2, true, false, true), 1.03f);
  EXPECT_EQ(SupplementFactor(2, true, false, false), 1.0f);
  EXPECT_EQ(SupplementFactor(3, true, true, true), 1.0f);
}

class TrainingMoment : public HomeFixture {};

TEST_F(TrainingMoment, ReadsSupplementsLevelsAndInjuriesOfThePlayer) {
  HomeUI& home = StartHome();
  LoadPlayer(home, TestStart());
  home.player.lvIPro = "120";
  home.player.lvICre = "0";
  home.player.lvIBeb.reset();
  EXPECT_EQ(home.getHap(1), 1.5f);
  EXPECT_EQ(home.getHap(2), 1.0f);
  home.player.lvICre = "";
  // Empty text counts as no supplement, the same as "0" or a missing value.
  EXPECT_EQ(home.getHap(1), 1.5f);
  home.player.lvICre = "5";
  EXPECT_EQ(home.getHap(1), 1.75f);
  EXPECT_EQ(GetLevelAttr(home, 8), "0");
  EXPECT_EQ(GetLevelAttr(home, 28), "0");
  EXPECT_EQ(GetCurrentExp(home, 9), "0");
  home.player.LlvAttr2_xp = "345";
  // Code 12 reads the second attribute of the LlvAttr fields, while codes without a counterpart,
  // such as 9, give "0" instead of failing.
  EXPECT_EQ(GetCurrentExp(home, 12), "345");
  EXPECT_EQ(TrainingInjuryFactor(home), 1);
  home.caches.ImproveUnlock = ScriptData(nlohmann::ordered_json{{"Improves", {{{"Level", 3}}, {{"x", 1}}}}});
  const auto levels = ImproveLevels(home);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0], 3);
  // An entry without a Level keeps its place as an empty value, so later positions still match
  // their records.
  EXPECT_FALSE(levels[1]);
  EXPECT_FALSE(YouthPayLevel(levels));
}

}  // namespace
}  // namespace tri::test
