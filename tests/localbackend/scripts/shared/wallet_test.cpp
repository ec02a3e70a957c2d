/*
 * Runs ChangeBalance over a table of stored balances and amounts, each on a fresh document. An
 * accepted change must return the new balance and store it as text; a refused one must give its
 * reason under the balance's key and leave the document as it was.
 */
#include "localbackend/scripts/shared/wallet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/text/numbers.h"

namespace tri::test {
namespace {

// The limit stops growth but takes nothing away: 2147483600 + 100 ends at kMaxBalance, while a
// stored 5000000000 less 1 gives 4999999999. Plain 64-bit arithmetic would overflow on 100 plus
// the largest amount, and on negating the smallest.
TEST(Wallet, RefusesANegativeBalanceAndSaturatesAtTheGamesLimit) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  const struct {
    BackendJson stored;  // the document's "playerGold", or null for none
    std::int64_t amount;
    std::optional<std::int64_t> balance;  // none: refused
    std::string refusal;
  } cases[] = {
      {nullptr, 50, 50, ""},
      {"100", -100, 0, ""},
      {"100", -101, std::nullopt, "INSUFFICIENT"},
      {nullptr, -1, std::nullopt, "INSUFFICIENT"},
      {"100", std::numeric_limits<std::int64_t>::min(), std::nullopt, "INSUFFICIENT"},
      {"2147483600", 100, kMaxBalance, ""},
      {"100", kMost, kMaxBalance, ""},
      {"5000000000", 1, 5'000'000'000, ""},  // a balance above the limit is not cut down
      {"5000000000", -1, 4'999'999'999, ""},
      {"-5", 10, 5, ""},
      {"-5", -1, std::nullopt, "INSUFFICIENT"},
      {"12abc", 1, std::nullopt, "INVALID"},
      {12, 1, std::nullopt, "INVALID"},
  };
  for (const auto& c : cases) {
    BackendJson document{{"playerName", "Ann"}};
    // Null leaves the key out, which counts as 0: adding 50 gives 50, taking 1 is refused. The
    // number 12 is stored as a number and is INVALID, as balances are text.
    if (!c.stored.is_null()) document["playerGold"] = c.stored;
    const BackendJson before = document;
    const auto result = ChangeBalance(document, "playerGold", c.amount);
    const std::string label = c.stored.dump() + " + " + std::to_string(c.amount);
    if (c.balance) {
      ASSERT_TRUE(result) << label << ": " << result.errors().dump();
      EXPECT_EQ(result.value(), *c.balance) << label;
      EXPECT_EQ(document["playerGold"], ToText(*c.balance)) << label;
    } else {
      ASSERT_FALSE(result) << label;
      EXPECT_EQ(result.errors(), (BackendJson{{"playerGold", c.refusal}})) << label;
      EXPECT_EQ(document, before) << label;
    }
  }
}

}  // namespace
}  // namespace tri::test
