/*
 * Checks how a race time becomes a rank, a score, and then coins and experience. Star times are
 * derived from a trial, RaceRank places a time among them, RaceScore refines the rank to a
 * fraction, and RaceReward turns that score into pay. PinnedTrial supplies one set of figures for
 * the rank tests and the score being paid.
 */
#include "training/race_reward.h"

#include <gtest/gtest.h>

#include <memory>

namespace tri {
namespace {

TrialManager PinnedTrial() {
  TrialManager t;
  t.idTrial = 1;
  t.mediatime = 1500;
  t.factor = 20;
  t.Time5star = 1200;
  t.prestige = 1;
  t.basemoney = 1;
  t.exp = 10;
  return t;
}

TEST(RaceRank, ThresholdsRanksAndScores) {
  TrialManager t = PinnedTrial();
  const StarTimes st = CalcStarTime(t);
  // The scale starts at mediatime − 4·factor = 1500 − 80 = 1420 and falls in ten equal steps to
  // Time5star, (1420 − 1200) / 10 = 22 each.
  for (int k = 1; k <= 10; ++k) EXPECT_DOUBLE_EQ(st[k - 1], 1420 - 22 * k) << k;
  EXPECT_DOUBLE_EQ(t.startime1, 1398);
  EXPECT_DOUBLE_EQ(t.startime10, 1200);
  struct Case {
    double T;
    int rank;
  };
  // A time equal to a threshold earns its rank: 1398 is rank 1 and 1398.01 is none. 1311.66 lies
  // between 1332 and 1310, so it stays at 4.
  const Case cases[] = {{1398.01, 0}, {1398, 1},    {1332, 4},  {1311.66, 4}, {1310, 5},
                        {1222, 9},    {1200.01, 9}, {1200, 10}, {10, 10}};
  for (const Case& c : cases) EXPECT_EQ(RaceRank(st, c.T), c.rank) << c.T;
  // The score is the next threshold times the next rank over the time, about 4.994 here. It nears
  // 5 without reaching it, and rank 10 has no next threshold and gives 10.
  EXPECT_NEAR(RaceScore(st, 4, 1311.66), 1310.0 * 5 / 1311.66, 1e-5);
  EXPECT_FLOAT_EQ(RaceScore(st, 10, 1100), 10);
  EXPECT_LT(RaceScore(st, 9, 1200.01), 10);
  EXPECT_FLOAT_EQ(RaceScore(st, 0, 1500), static_cast<float>(1398.0 / 1500));
}

TEST(RaceRank, ThreeLegThresholdsAreTheSumOfTheLegs) {
  TrialManager t = PinnedTrial();
  t.part = true;
  t.p2mediatime = 3000, t.p2factor = 30, t.p2Time5star = 2500;
  t.p3mediatime = 800, t.p3factor = 10, t.p3Time5star = 700;
  const StarTimes st = StarTimesOf(t);
  // Each leg has its own start and step, such as 3000 − 4·30 = 2880 and (2880 − 2500) / 10 = 38
  // for the second, and the sums are taken rank by rank.
  EXPECT_DOUBLE_EQ(st[9], 1200 + 2500 + 700);
  EXPECT_DOUBLE_EQ(st[0], (1420 - 22) + (2880 - 38) + (760 - 6));
}

TEST(RaceReward, PinnedRewardPercentsAndBonus) {
  const float r = RaceScore(StarTimesOf(PinnedTrial()), 4, 1311.66);
  const RacePay pay = RaceReward(1, 1, 10, r, {}, false);
  EXPECT_EQ(pay.gold, 21333);
  EXPECT_EQ(pay.exp, 87);
  // 4 percent of 21333 is 853.32, paid as 853. The doubling below comes after the percent, so it
  // doubles the bonus too.
  EXPECT_EQ(RaceReward(1, 1, 10, r, {4, 0}, false).gold, 21333 + 853);
  EXPECT_EQ(RaceReward(1, 1, 10, r, {4, 0}, true).gold, 2 * (21333 + 853));
  EXPECT_EQ(RaceReward(1, 1, 10, r, {0, 10}, false).exp, 87 + 9);
}

TEST(RaceReward, PercentsTakeTheLastCoinImprovementOfAKind) {
  auto improve = [](int type, int prize, int porc) {
    auto r = std::make_shared<ImproveManager>();
    r->ImproveType = type;
    r->Prizetype = prize;
    r->PorcPrize = porc;
    return r;
  };
  const RecordList<ImproveManager> records{improve(1, 1, 2), improve(1, 2, 3), improve(2, 1, 50), improve(1, 1, 1),
                                           improve(1, 3, 9)};
  const RacePercents p = RacePercentsOf(records, {4, 5, 6, 7, 8});
  // Levels pair with records by position: the fourth record gives 1·7, and the second gives 3·5 =
  // 15 experience.
  EXPECT_EQ(p.gold, 7);  // the later coin improvement replaces 2·4; the club one does not count
  EXPECT_EQ(p.exp, 15);
  const RacePercents none = RacePercentsOf(records, {});
  EXPECT_EQ(none.gold, 0);
  EXPECT_EQ(none.exp, 0);
}

TEST(RaceReward, PreviewDiffersFromTheRewardAtTheSameRank) {
  const auto preview = RewardPreview(1, 1, 10, {}, false);
  // Index 3 is rank 4. The preview has its own result, so it cannot stand in for the pay at a
  // score of 4.
  EXPECT_EQ(preview[3].gold, 14943);
  EXPECT_EQ(preview[3].exp, 66);
  const RacePay paid = RaceReward(1, 1, 10, 4, {}, false);
  EXPECT_NE(paid.gold, preview[3].gold);
  EXPECT_EQ(RewardPreview(1, 1, 10, {}, true)[3].gold, 2 * 14943);
}

TEST(RaceReward, StarsAndSoundsByRank) {
  struct Case {
    int rank, full;
    bool half;
    int sound;
  };
  // Two ranks make a star and an odd one a half: 7 is three and a half. The sound changes at ranks
  // 4 and 8.
  const Case cases[] = {{0, 0, false, 1}, {1, 0, true, 1},  {3, 1, true, 1},  {4, 2, false, 2},
                        {7, 3, true, 2},  {8, 4, false, 3}, {10, 5, false, 3}};
  for (const Case& c : cases) {
    const RankDisplay d = RankDisplayOf(c.rank);
    EXPECT_EQ(d.fullStars, c.full) << c.rank;
    EXPECT_EQ(d.halfStar, c.half) << c.rank;
    EXPECT_EQ(d.sound, c.sound) << c.rank;
  }
}

}  // namespace
}  // namespace tri
