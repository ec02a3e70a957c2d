/*
 * Checks the two office lines a club pays into and the bonus bought from the second one. The plain
 * functions for amounts, targets, level rises and prices are tested first with fixed figures; the
 * backend tests then rely on the same figures in donations and purchases. Club levels and balances
 * are set by SQL, because reaching them by donations would take many game days.
 */
#include "localbackend/scripts/competitions/club_office_scripts.h"

#include <chrono>
#include <map>
#include <utility>

#include "protocol/club_office.h"
#include "protocol/events/rankings.h"
#include "tests/localbackend/scripts/competitions/club_members_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

// The four choices at a level are 0, 1, 2 and 4 times 12'500 times the level, the same on both
// lines: level 4 offers 0, 50'000, 100'000 and 200'000. The targets differ by line, 600'000
// against 1'000'000 at level 1.
TEST(ClubOfficeFigures, AmountsTargetsLevelRisesAndBonusPrices) {
  const struct {
    int line, level;
    std::array<std::int64_t, 4> amounts;
    std::int64_t target;
  } lines[] = {
      {1, 1, {0, 12'500, 25'000, 50'000}, 600'000},
      {2, 1, {0, 12'500, 25'000, 50'000}, 1'000'000},
      {1, 4, {0, 50'000, 100'000, 200'000}, 9'600'000},
      {2, 7, {0, 87'500, 175'000, 350'000}, 73'000'000},
  };
  for (const auto& c : lines) {
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(OfficeAmount(c.level, k), c.amounts[static_cast<std::size_t>(k - 1)]) << c.line << "/" << c.level;
      EXPECT_TRUE(OfficeAmountOffered(c.line, c.level, c.amounts[static_cast<std::size_t>(k - 1)]));
    }
    EXPECT_EQ(OfficeTarget(c.line, c.level), c.target);
    EXPECT_FALSE(OfficeAmountOffered(c.line, c.level, 1));
  }
  // 137'500 is 11 times 12'500, the regular second choice of level 11, so it is refused for the
  // line's top level and not for an odd amount.
  EXPECT_FALSE(OfficeAmountOffered(1, 11, 137'500)) << "line 1 at its top takes only 0";
  EXPECT_TRUE(OfficeAmountOffered(1, 11, 0));

  // A line that reaches its target rises one level and keeps the rest: 990'000 + 25'000 is
  // 1'015'000, less the target of 1'000'000 leaves 15'000 at level 2. At the top level, or with a
  // donation of 0, nothing changes.
  const struct {
    int line;
    OfficeLine before;
    std::int64_t amount;
    OfficeLine after;
  } rises[] = {
      {2, {1, 990'000}, 25'000, {2, 15'000}},
      {1, {10, 59'950'000}, 500'000, {11, 450'000}},
      {1, {11, 1'000'000'000}, 0, {11, 1'000'000'000}},
      {1, {3, 100}, 0, {3, 100}},
  };
  for (const auto& c : rises) {
    const OfficeLine after = DonateToLine(c.line, c.before, c.amount);
    EXPECT_EQ(after.level, c.after.level) << c.before.total;
    EXPECT_EQ(after.total, c.after.total) << c.before.total;
  }

  const std::pair<int, std::int64_t> prices[] = {{5, 2'400'000}, {6, 4'005'000},   {7, 6'195'000},
                                                 {8, 9'060'000}, {10, 17'175'000}, {30, 425'025'000}};
  for (const auto& [level, price] : prices) EXPECT_EQ(ClubBonusPrice(level), price) << level;
}

class ClubOfficeScriptsTest : public ClubMembersTest {
 protected:
  // Without `to` the payment goes to the Eagles. The event carries both amounts as 32-bit
  // integers, so larger figures would be cut by the casts.
  Json Pay(TestConnection& who, std::int64_t pay1, std::int64_t pay2, const std::string& to = "") {
    return who.Event(BackendEvent(events::SendPay)
                         .SetString("ClubID", to.empty() ? club : to)
                         .SetInt("Pay1", static_cast<std::int32_t>(pay1))
                         .SetInt("Pay2", static_cast<std::int32_t>(pay2)));
  }
  Json Bonus(TestConnection& who, std::int64_t price) {
    return who.Event(BackendEvent(events::SendPayBonus).SetString("ClubID", club).SetLong("Pay", price));
  }
};

TEST_F(ClubOfficeScriptsTest, ADonationADayOfOfferedAmountsRaisesTheLinesAndIsRanked) {
  TestConnection& bo = Member("bo");
  TestConnection& stranger = Player("stranger", 25);
  const std::string other = Found(stranger, "Hawks");
  Exec("UPDATE clubs SET pay2 = 990000 WHERE team_id = '" + club + "'");

  EXPECT_EQ(Errors(Pay(bo, 12'500, 1)), (Json{{"Pay2", "INVALID"}}));
  // 100'000 is a choice of level 4 but not of level 1, where 50'000 is the highest.
  EXPECT_EQ(Errors(Pay(bo, 100'000, 0)), (Json{{"Pay1", "INVALID"}}));
  EXPECT_EQ(Errors(Pay(bo, 0, 0, other)), (Json{{"ClubID", "INVALID"}})) << "another club";
  const Json paid = Pay(bo, 50'000, 25'000);
  ASSERT_FALSE(IsError(paid)) << paid.dump();
  EXPECT_EQ(Data(paid)["OK"], (Json{{"teamPay1", 50'000}, {"teamPay2", 15'000}, {"teamLv1", 1}, {"teamLv2", 2}}));
  // Even a donation of nothing is refused on the same day, so it is the day that counts and not
  // the amount.
  EXPECT_EQ(Errors(Pay(bo, 0, 0)), (Json{{"ClubID", "DONATED_TODAY"}}));
  EXPECT_EQ(Values(bo)["ClubDonation"], 1);
  EXPECT_EQ(Values(bo)["FinDCoins"], 75'000);
  // 0 and 0 is a donation too, and counts as today's.
  ASSERT_FALSE(IsError(Pay(*lea, 0, 0)));
  EXPECT_TRUE(IsError(Pay(*lea, 12'500, 0)));

  clock.Advance(24h);
  ASSERT_FALSE(IsError(Pay(bo, 12'500, 50'000)));
  EXPECT_EQ(Values(bo)["FinDCoins"], 137'500);
  const Json ranking = Data(bo.Event(BackendEvent(events::getDonation).SetString("ClubID", club)));
  ASSERT_EQ(ranking["Grupo"].size(), 2u) << ranking.dump();
  // Both joined at the clock's one moment, so their order is the ids'.
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> sums;
  for (const Json& row : ranking["Grupo"]) sums[row["displayName"]] = {row["donation1"], row["donation2"]};
  EXPECT_EQ(sums["lea"], (std::pair<std::int64_t, std::int64_t>{0, 0}));
  // The ranking adds up what was given, 50'000 + 12'500 and 25'000 + 50'000, whatever the lines
  // have since used up in rising.
  EXPECT_EQ(sums["bo"], (std::pair<std::int64_t, std::int64_t>{62'500, 75'000}));
  EXPECT_TRUE(IsError(stranger.Event(BackendEvent(events::getDonation).SetString("ClubID", club))));
}

TEST_F(ClubOfficeScriptsTest, TheBonusIsBoughtByALeaderFromLineTwoTwiceASeasonAndOnceADay) {
  TestConnection& bo = Member("bo");
  // The balance is ample here, so the level alone can be the reason for the refusal.
  Exec("UPDATE clubs SET level2 = 4, pay2 = 30000000 WHERE team_id = '" + club + "'");
  EXPECT_EQ(Errors(Bonus(*lea, ClubBonusPrice(4))), (Json{{"ClubID", "LEVEL"}}));
  // With 2'000'000 the club cannot pay the 2'400'000 of level 5, yet the first two refusals name
  // the rank and the wrong price. This pins the order of the checks: rank and price come before
  // the balance.
  Exec("UPDATE clubs SET level2 = 5, pay2 = 2000000 WHERE team_id = '" + club + "'");
  EXPECT_EQ(Errors(Bonus(bo, 2'400'000)), (Json{{"ClubID", "NOT_ALLOWED"}})) << "a plain member";
  EXPECT_EQ(Errors(Bonus(*lea, 2'400'001)), (Json{{"Pay", "INVALID"}}));
  EXPECT_EQ(Errors(Bonus(*lea, 2'400'000)), (Json{{"Pay", "SHORT"}}));
  Exec("UPDATE clubs SET pay2 = 5000000 WHERE team_id = '" + club + "'");
  const Json bought = Bonus(*lea, 2'400'000);
  ASSERT_FALSE(IsError(bought)) << bought.dump();
  EXPECT_EQ(Data(bought)["OK"],
            (Json{{"teamPay1", 0}, {"teamPay2", 2'600'000}, {"teamLv1", 1}, {"teamLv2", 5}, {"ClubBonus", 1}}));
  // The 2'600'000 left would pay for another bonus, so only the one already running today stands
  // in the way.
  EXPECT_EQ(Errors(Bonus(*lea, 2'400'000)), (Json{{"ClubID", "ON_TODAY"}}));
  // The perk is on for every member until the game day ends.
  EXPECT_EQ(Data(bo.Event(ReloadEvent()))["ClubData"]["CBonus"], "1");
  clock.Advance(24h);
  EXPECT_EQ(Data(bo.Event(ReloadEvent()))["ClubData"]["CBonus"], "0");
  EXPECT_EQ(Data(bo.Event(ReloadEvent()))["ClubData"]["ClubBonus"], 1);
  ASSERT_FALSE(IsError(Bonus(*lea, 2'400'000)));
  clock.Advance(24h);
  // After two purchases 200'000 is left, too little for a third, but the answer must be the season
  // limit, which is therefore checked before the balance.
  EXPECT_EQ(Errors(Bonus(*lea, 2'400'000)), (Json{{"ClubID", "SEASON_LIMIT"}}));
  // A new season counts again.
  clock.Advance(31 * 24h);
  EXPECT_EQ(Data(bo.Event(ReloadEvent()))["ClubData"]["ClubBonus"], 0);
}

}  // namespace
}  // namespace tri::test
