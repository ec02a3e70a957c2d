/*
 * Checks the shop's price tables and arithmetic as plain function calls, with no screen or
 * backend. Products are looked up by id and priced from the player's level and the count already
 * bought. Packs are looked up by delivery and code, and the market cases cover currency sales, the
 * blue coin cap and the resale of equipment.
 */
#include "platform/rules/shop_rules.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace tri::test {
namespace {

using namespace shop_rules;

// Returns the table's own object, so FindPack's result can be compared with it by address.
const Product& P(std::string_view id) {
  const Product* product = FindProduct(id);
  EXPECT_NE(product, nullptr) << id;
  return *product;
}

TEST(ShopRules, PricesFollowLevelAndCounterInSinglePrecision) {
  struct Case {
    const char* id;
    int level;
    int bought;
    std::int64_t price;
  };
  // pequip0 costs 15,000 a level: level 23 with two bought is 23 x 15,000 x 3 = 1,035,000, but
  // single precision truncates to 1,034,999.
  const Case cases[] = {
      {"psuple0", 37, 0, 74'000},     {"psuple0", 37, 1, 148'000},    {"psuple0", 150, 0, 200'000},
      {"pequip0", 11, 0, 164'999},    {"pequip0", 100, 0, 1'500'000}, {"pequip0", 100, 1, 3'000'000},
      {"pequip0", 100, 2, 4'500'000}, {"pequip0", 23, 2, 1'034'999},  {"pequip1", 50, 0, 1'000'000},
      {"pequip1", 50, 1, 3'000'000},  {"pequip1", 50, 2, 1'000'000},  {"200KCoins", 1, 0, 100},
      {"pequip6", 1, 9, 2'000},       {"psuple0", -4, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceOf(P(c.id), c.level, c.bought), c.price) << c.id << " level " << c.level << " after " << c.bought;
  }
}

TEST(ShopRules, DashCountersAndPackCodes) {
  EXPECT_TRUE(PriceShownAsDash(P("psuple0"), 5));
  EXPECT_FALSE(PriceShownAsDash(P("psuple0"), 4));
  EXPECT_TRUE(PriceShownAsDash(P("pequip0"), 3));
  EXPECT_TRUE(PriceShownAsDash(P("pequip1"), 2));
  EXPECT_FALSE(PriceShownAsDash(P("pequip2"), 2));
  EXPECT_EQ(FindProduct("psuple9"), nullptr);
  // In these cases a pack's code is one above the digit in its id.
  EXPECT_EQ(FindPack(Delivery::SupplementPack, "3"), &P("psuple2"));
  EXPECT_EQ(FindPack(Delivery::EquipmentPack, "7"), &P("pequip6"));
  EXPECT_EQ(FindPack(Delivery::EquipmentPack, "8"), nullptr);
  EXPECT_EQ(FindPack(Delivery::Coins, ""), nullptr);
}

TEST(ShopRules, MarketArithmetic) {
  // A supporter selling 999,999 club coins: 1,099.9989 blue coins, credited truncated.
  EXPECT_EQ(RateTimes(kCurrencyRates[1].Sell(true), 999'999), 1'099);
  EXPECT_EQ(RateTimes(kCurrencyRates[0].Sell(false), 1'000), 0);
  EXPECT_EQ(RateTimes(kCurrencyRates[0].Sell(false), 999'999), 499);
  EXPECT_EQ(RateTimes(kCurrencyRates[0].Sell(true), 1'000'000), 550);
  // The cap: reached from below, never taken from a balance above it.
  EXPECT_EQ(CreditBlueCoins(99'000, 1'099), 100'000);
  EXPECT_EQ(CreditBlueCoins(99'500, 1'000), 100'000);
  EXPECT_EQ(CreditBlueCoins(100'500, 400), 100'500);
  EXPECT_EQ(CreditBlueCoins(10, 5), 15);
  // Sale value by the days left, clamped to the level's days.
  EXPECT_EQ(SaleValue(3, 9), 1'732);
  // 9 days against 40 gives 1,732 to 2,887, or 9 to 15, so level 3 counts at most 15 days.
  EXPECT_EQ(SaleValue(3, 40), 2'887);
  EXPECT_EQ(SaleValue(3, -2), 0);
  EXPECT_EQ(SaleValue(0, 5), 0);
  EXPECT_EQ(SaleValue(-1, 5), 0);
  EXPECT_EQ(EquipmentTradeAt(5).price, 49'500);
  EXPECT_EQ(EquipmentTradeAt(7).days, 35);
  EXPECT_EQ(EquipmentTradeAt(7).price, 0);
}

}  // namespace
}  // namespace tri::test
