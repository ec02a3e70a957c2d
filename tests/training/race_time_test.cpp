/*
 * Pins the race time formula for its variants, then follows shipped trials through to rank and
 * pay. A leg's time is its reference time minus its factor times a power of a strength sum, made
 * of weighted attribute levels scaled by the athlete's condition, a random draw and, in some
 * variants, mastery. The tests feed that sum through AllAt for the levels, ScriptedDraw for the
 * luck and Rested for the conditions. ScriptedDraw also records the ranges it was asked for, so a
 * test can check how often and how widely a variant draws.
 */
#include "training/race_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "training/mastery.h"
#include "training/race_reward.h"

namespace tri {
namespace {

// A one-leg swimming trial: reference 1500 s, factor 20, swimming weighted 10.
TrialManager SwimTrial() {
  TrialManager t;
  t.idTrial = 1;
  t.trialtype = 1;
  t.mediatime = 1500;
  t.factor = 20;
  t.Time5star = 1200;
  t.datafor1 = 1;
  t.porcfor1 = 10;
  return t;
}

// Every attribute at one level, whatever the set.
RaceTermValue AllAt(int level) {
  // Only the last digit of the index counts, so codes 1, 11 and 21 answer alike; last digits 0, 8
  // and 9 give 0.
  return [level](int index) { return index % 10 >= 1 && index % 10 <= 7 ? level : 0; };
}

// A draw that records its ranges and answers from a script.
struct ScriptedDraw {
  // With no answers each draw returns the low end of its range. Otherwise the answers repeat in
  // order, so a single one serves all legs.
  explicit ScriptedDraw(std::vector<int> a = {}) : answers(std::move(a)) {}
  std::vector<int> answers;
  std::vector<std::pair<int, int>> asked;
  RaceDraw fn() {
    // The returned function holds a pointer to this object, which therefore has to outlive it. The
    // range is stored first, so asked.size() − 1 is the index of the current draw.
    return [this](int lo, int hi) {
      asked.emplace_back(lo, hi);
      const int v = answers.empty() ? lo : answers[(asked.size() - 1) % answers.size()];
      return v;
    };
  }
};

// The mastery term is five times the race mastery sum: 93.75 at level 1.
RaceConditions Rested(float mastery = 5 * MasteryTotal(1, 1)) {
  RaceConditions c;
  c.mastery = mastery;
  return c;
}

TEST(RaceTime, OneLegPinnedAndTheEstimateIsTheFinishAtTheMiddleDraw) {
  const TrialManager t = SwimTrial();
  ScriptedDraw draw({100});
  // 9.41676 · 20 is about 188.34, which leaves 1311.66 of the 1500 seconds.
  const RaceTime finish = RaceTimeFormula(t, RaceVariant::TrialFinish, Rested(), AllAt(30), draw.fn());
  // S = 30·10 + 5·100 + 93.75 = 893.75; S^0.33 = 9.41676...
  EXPECT_NEAR(finish.total, 1311.66, 0.005);
  EXPECT_EQ(finish.legCount, 1);
  ASSERT_EQ(draw.asked.size(), 1u);
  EXPECT_EQ(draw.asked[0], (std::pair{1, 200}));
  // Sent as hundredths, truncated.
  EXPECT_EQ(static_cast<long long>(finish.total * 100), 131166);

  ScriptedDraw none;
  // An estimate takes 100 as its draw without calling the draw function, so showing it uses up no
  // random number.
  const RaceTime estimate = RaceTimeFormula(t, RaceVariant::TrialEstimate, Rested(), AllAt(30), none.fn());
  EXPECT_DOUBLE_EQ(estimate.total, finish.total);
  EXPECT_TRUE(none.asked.empty());
  EXPECT_DOUBLE_EQ(RaceTimeFormula(t, RaceVariant::RecordsEstimate, Rested(), AllAt(30), none.fn()).total,
                   finish.total);
}

TEST(RaceTime, TheExponentIsTheSinglePrecisionThird) {
  const TrialManager t = SwimTrial();
  ScriptedDraw draw({100});
  const double S = 893.75;
  // 0.33f widened to double is about 0.330000013. The power has to use that value, because the
  // plain decimal 0.33 gives a different time.
  const double expected = 1500 - std::pow(S, static_cast<double>(0.33f)) * 20;
  const double decimal = 1500 - std::pow(S, 0.33) * 20;
  const double got = RaceTimeFormula(t, RaceVariant::TrialFinish, Rested(), AllAt(30), draw.fn()).total;
  EXPECT_DOUBLE_EQ(got, expected);
  EXPECT_NE(got, decimal);
}

TEST(RaceTime, ThreeLegsDrawEachLegAndNeverReadUnusedLegs) {
  TrialManager t = SwimTrial();
  // Leg data that would show if a one-leg trial read it.
  t.p2datafor1 = 2;
  t.p2porcfor1 = 1000;
  t.p2mediatime = 99999;
  ScriptedDraw one({100});
  const RaceTime single = RaceTimeFormula(t, RaceVariant::TrialFinish, Rested(), AllAt(30), one.fn());
  EXPECT_EQ(single.legCount, 1);
  EXPECT_EQ(one.asked.size(), 1u);
  // Adding the second leg's 99999 would push the total far above the reference time.
  EXPECT_LT(single.total, 1500);

  t.part = true;
  t.p2datafor1 = 2, t.p2porcfor1 = 10, t.p2mediatime = 3000, t.p2factor = 30;
  t.p3datafor1 = 3, t.p3porcfor1 = 10, t.p3mediatime = 1200, t.p3factor = 10;
  // One different answer per leg shows which draw goes to which leg: they add 5·1, 5·100 and
  // 5·200. Mastery is set to 0 to keep the sums plain.
  ScriptedDraw three({1, 100, 200});
  const RaceTime race = RaceTimeFormula(t, RaceVariant::TrialFinish, Rested(0), AllAt(30), three.fn());
  ASSERT_EQ(race.legCount, 3);
  ASSERT_EQ(three.asked.size(), 3u);
  const double e = static_cast<double>(0.33f);
  EXPECT_DOUBLE_EQ(race.legs[0], 1500 - std::pow(300.0 + 5, e) * 20);
  EXPECT_DOUBLE_EQ(race.legs[1], 3000 - std::pow(300.0 + 500, e) * 30);
  EXPECT_DOUBLE_EQ(race.legs[2], 1200 - std::pow(300.0 + 1000, e) * 10);
  EXPECT_DOUBLE_EQ(race.total, race.legs[0] + race.legs[1] + race.legs[2]);
}

TEST(RaceTime, ACodeZeroTermWithWeightZeroAddsNothing) {
  TrialManager t = SwimTrial();
  t.datafor2 = 0;
  t.porcfor2 = 0;
  // Without this second term the trial would not reach index 0 at all.
  ScriptedDraw draw({100});
  // Index 0 answers with the speciality and equipment additions; weight 0 drops them.
  const RaceTermValue withZero = [](int index) { return index == 0 ? 20 : index == 1 ? 30 : 0; };
  EXPECT_DOUBLE_EQ(RaceTimeFormula(t, RaceVariant::TrialFinish, Rested(), withZero, draw.fn()).total,
                   RaceTimeFormula(t, RaceVariant::TrialFinish, Rested(), AllAt(30), draw.fn()).total);
}

TEST(RaceTime, MoodInjuryAndMasteryByVariant) {
  const TrialManager t = SwimTrial();
  ScriptedDraw draw({100});
  const double e = static_cast<double>(0.33f);
  auto time = [&](RaceVariant v, RaceConditions c) { return RaceTimeFormula(t, v, c, AllAt(30), draw.fn()).total; };
  // Tiredness 5000 takes 16·5000/100000 = 0.8 from the mood in trials and leagues, but
  // 8·5000/100000 = 0.4 in both kinds of event. The supplement's 1.045 counts as 1.0225 in a
  // league, where only half of the gain is kept.
  RaceConditions c = Rested(93.75f);
  c.hap = 1.045f;
  c.tired = 5000;
  // The injury factor scales only the attribute part of the sum, not the draw or the mastery term.
  c.injury = 0.7;
  const double h = 1.045f;
  // Trial: h − 16·tired/100000, injury and mastery count.
  EXPECT_DOUBLE_EQ(time(RaceVariant::TrialEstimate, c), 1500 - std::pow((h - 0.8) * 300 * 0.7 + 500 + 93.75, e) * 20);
  // League: half the supplement, no mastery, 1000 added.
  EXPECT_DOUBLE_EQ(time(RaceVariant::LeagueEstimate, c),
                   1500 - std::pow((h + (h - 1) * -0.5 - 0.8) * 300 * 0.7 + 1000, e) * 20);
  // Special events: no supplement, no injury, one draw ·10 for all legs.
  EXPECT_DOUBLE_EQ(time(RaceVariant::SpecialEvent, c), 1500 - std::pow((1 - 0.4) * 300 + 1000, e) * 20);
  // Events: 8 per 100000 of tiredness, no injury, mastery counts; a mode outside 1..3 is 100.
  c.entryMode = 7;
  EXPECT_DOUBLE_EQ(time(RaceVariant::EventRace, c), 1500 - std::pow((h - 0.4) * 300 + 500 + 93.75, e) * 20);
}

TEST(RaceTime, EntryModesAndSharedDraws) {
  TrialManager t = SwimTrial();
  t.part = true;
  t.p2mediatime = t.p3mediatime = 1500;
  t.p2factor = t.p3factor = 20;
  struct Case {
    RaceVariant variant;
    int mode;
    std::vector<std::pair<int, int>> ranges;
  };
  const Case cases[] = {
      {RaceVariant::EventRace, 3, {{201, 300}, {201, 300}, {201, 300}}},
      {RaceVariant::ClubEventRace, 2, {{81, 200}, {81, 200}, {81, 200}}},
      {RaceVariant::EventRace, 1, {{1, 100}, {1, 100}, {1, 100}}},
      {RaceVariant::EventRace, 0, {}},
      {RaceVariant::LeagueRace, 0, {{1, 200}, {1, 200}, {1, 200}}},
      {RaceVariant::SpecialEvent, 0, {{1, 200}}},
      {RaceVariant::TaskTarget, 0, {{50, 74}}},
      {RaceVariant::ClubEventPlaces, 2, {{81, 200}}},
  };
  // An empty script answers with the low end, which is enough here because only the ranges and the
  // number of legs are checked. Three ranges mean a draw per leg; one range for a three-leg race
  // means the legs share it. Mode 0 asks for no draw.
  for (const Case& c : cases) {
    ScriptedDraw draw;
    RaceConditions conditions;
    conditions.entryMode = c.mode;
    // The one-leg variant in the list works on a single place, so a place has to be given; the
    // whole races still return three legs.
    conditions.place = 2;
    const RaceTime race = RaceTimeFormula(t, c.variant, conditions, AllAt(30), draw.fn());
    EXPECT_EQ(draw.asked, c.ranges) << static_cast<int>(c.variant) << " mode " << c.mode;
    EXPECT_EQ(race.legCount, c.variant == RaceVariant::ClubEventPlaces ? 1 : 3);
  }
}

TEST(RaceTime, TheTaskTargetSumsWholeNumbersInSinglePrecision) {
  const TrialManager t = SwimTrial();
  ScriptedDraw draw({60});
  // 300 from the attributes, 5·60 from the draw and a flat 50 where the trial variants add 93.75
  // of mastery, 650 in all. Computing in double and narrowing afterwards could differ in the last
  // digits, so the expected value uses float throughout.
  const float S = 300 + 5 * 60 + 50;
  const float leg = 1500.0f - std::pow(S, 0.33f) * 20.0f;
  EXPECT_DOUBLE_EQ(RaceTimeFormula(t, RaceVariant::TaskTarget, Rested(), AllAt(30), draw.fn()).total,
                   static_cast<double>(leg));
}

// Past tiredness 6,250 the mood turns negative; the sum is taken as no strength at all rather
// than a power of a negative number, which is no number.
TEST(RaceTime, AVeryTiredAthleteGetsTheReferenceTimeNotANaN) {
  TrialManager t = SwimTrial();
  // The weight and the low draw below make the sum truly negative: the mood is 1 − 1.12 = −0.12,
  // so 3000 becomes −360, and 100 + 93.75 cannot lift it above zero. With weight 10 the sum would
  // stay positive.
  t.porcfor1 = 100;
  RaceConditions c = Rested(93.75f);
  c.tired = 7000;
  ScriptedDraw draw({20});
  const RaceTime race = RaceTimeFormula(t, RaceVariant::TrialFinish, c, AllAt(30), draw.fn());
  EXPECT_TRUE(std::isfinite(race.total));
  EXPECT_DOUBLE_EQ(race.total, 1500);
  // Events take only 8 per 100000, so it needs more tiredness to turn the mood negative: 1 − 1.6 =
  // −0.6.
  c.tired = 20000;
  EXPECT_DOUBLE_EQ(RaceTimeFormula(t, RaceVariant::EventRace, c, AllAt(30), draw.fn()).total, 1500);
  // A tiredness that is not a number fails ordinary comparisons, so it could slip past a plain
  // test for a negative sum.
  c.tired = std::nan("");
  EXPECT_TRUE(std::isfinite(RaceTimeFormula(t, RaceVariant::TrialFinish, c, AllAt(30), draw.fn()).total));
}

// Two shipped trials raced from the attribute levels to the hundredths sent and the pay: a
// special event on the 40 km time trial and a league day on the 50 m pool sprint.
TEST(RaceTime, ShippedTrialsPinnedFromTheirLevelsToTheTimeSentAndThePay) {
  struct Case {
    const char* name;
    int idTrial, trialtype;
    float mediatime, factor, best, prestige;
    std::int32_t basemoney, exp;
    std::array<int, 4> codes, weights;
    RaceVariant variant;
    int level;
    float hap;
    double tired;
    float rewardPrestige;
    double time;
    std::int64_t hundredths;
    int rank;
    float score;
    std::int64_t gold, experience;
  };
  // In the first case level 40 with weights adding up to 100 gives 4000, and the draw adds 10·100.
  // 5000 to the power 0.33 is about 16.62, and 8361 − 16.62·219.96 is about 4705.02. The tired
  // case scales the 4000 by 0.6. A rank of −1 marks a case that pins only the time.
  const Case cases[] = {
      {"special, rested",         12, 2, 8361, 219.96f, 3312.5f, 3.4f,   3, 34,       {2, 7, 4, 6}, {50, 20, 20, 10},
       RaceVariant::SpecialEvent, 40, 1, 0,    0,       4705.02, 470501, 6, 6.78885f, 29146,        473},
      {"special, tired 5000",     12, 2, 8361, 219.96f, 3312.5f, 3.4f,   3,  34, {2, 7, 4, 6}, {50, 20, 20, 10},
       RaceVariant::SpecialEvent, 40, 1, 5000, 0,       5141.92, 514191, -1, 0,  -1,           -1},
      {"league, drink and creatine",
       1,
       1,
       86,
       2.54f,
       27.7f,
       0.5f,
       0,
       5,
       {1, 7, 4, 6},
       {50, 20, 15, 15},
       RaceVariant::LeagueRace,
       20,
       1.045f,
       1000,
       0.5f,
       51.4455,
       5144,
       5,
       5.47640f,
       14915,
       50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrialManager t;
    t.idTrial = c.idTrial;
    t.trialtype = c.trialtype;
    t.mediatime = c.mediatime;
    t.factor = c.factor;
    t.Time5star = c.best;
    t.prestige = c.prestige;
    t.basemoney = c.basemoney;
    t.exp = c.exp;
    t.datafor1 = c.codes[0];
    t.datafor2 = c.codes[1];
    t.datafor3 = c.codes[2];
    t.datafor4 = c.codes[3];
    t.porcfor1 = c.weights[0];
    t.porcfor2 = c.weights[1];
    t.porcfor3 = c.weights[2];
    t.porcfor4 = c.weights[3];
    RaceConditions conditions;
    conditions.hap = c.hap;
    conditions.tired = c.tired;
    ScriptedDraw draw({100});
    const RaceTime race = RaceTimeFormula(t, c.variant, conditions, AllAt(c.level), draw.fn());
    EXPECT_NEAR(race.total, c.time, 0.005);
    // Truncated, not rounded: 51.4455 seconds are sent as 5144.
    EXPECT_EQ(static_cast<std::int64_t>(race.total * 100), c.hundredths);
    if (c.rank < 0) continue;
    const StarTimes st = CalcStarTime(t);
    const int rank = RaceRank(st, race.total);
    // In the first case the thresholds start from 7481.16 and fall by 416.87, so 4705.02 lies
    // between the sixth, 4979.96, and the seventh, 4563.10. The score is then 4563.10·7 / 4705.02
    // = 6.78885.
    EXPECT_EQ(rank, c.rank);
    const float score = RaceScore(st, rank, race.total);
    EXPECT_NEAR(score, c.score, 1e-5);
    // The prestige paid is the case's own value and can differ from the trial's, as in the special
    // event with 0 against 3.4.
    const RacePay pay = RaceReward(c.rewardPrestige, t.basemoney, t.exp, score, RacePercents{}, false);
    EXPECT_EQ(pay.gold, c.gold);
    EXPECT_EQ(pay.exp, c.experience);
  }
}

TEST(RaceTime, InjuryFactorByTheWorstIndicator) {
  // The first argument switches the whole check: when it is false the factor is 1, whatever the
  // indicators say.
  EXPECT_EQ(RaceInjuryFactor(false, true, true, true), 1);
  // The last indicator set decides, and the factors do not multiply. Each is a float widened to
  // double, so comparing with a plain 0.6 would fail.
  EXPECT_EQ(RaceInjuryFactor(true, true, true, true), static_cast<double>(0.6f));
  EXPECT_EQ(RaceInjuryFactor(true, true, true, false), static_cast<double>(0.7f));
  EXPECT_EQ(RaceInjuryFactor(true, true, false, false), static_cast<double>(0.9f));
  EXPECT_EQ(RaceInjuryFactor(true, false, false, false), 1);
}

}  // namespace
}  // namespace tri
