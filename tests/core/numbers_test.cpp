/*
 * Pins down how decimal text turns into numbers and back. The parsers are strict: text that is not
 * wholly a number in range reads as zero, so a caller who must tell a real zero from unreadable
 * text needs TryParseInt, which returns an optional. The tests pass literals straight to the
 * functions and share no state, so their order does not matter.
 */
#include "core/numbers.h"

#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tri {
namespace {

TEST(DecimalText, IntegersReadInvariantDigitsAndZeroForAnythingElse) {
  struct Case {
    const char* text;
    std::int32_t as_int;
    std::int64_t as_long;
  };
  const Case cases[] = {
      {"0", 0, 0},
      {"1500", 1500, 1500},
      {"-42", -42, -42},
      {"", 0, 0},
      {"abc", 0, 0},
      {"12abc", 0, 0},  // a number followed by anything is not a number
      {" 12", 0, 0},    // no white space
      {"+12", 0, 0},    // no sign but the minus
      {"1.5", 0, 0},    // not an integer
      {"1,500", 0, 0},  // no group separators
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", 0, 2147483648LL},  // out of the int's range, but a fine long
      {"99999999999999999999", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInt(c.text), c.as_int) << '"' << c.text << '"';
    EXPECT_EQ(ParseLong(c.text), c.as_long) << '"' << c.text << '"';
  }
}

TEST(DecimalText, AbsentTextReadsAsZero) {
  const std::optional<std::string> absent;
  EXPECT_EQ(ParseInt(absent), 0);
  EXPECT_EQ(ParseLong(absent), 0);
  EXPECT_EQ(ParseDouble(absent), 0.0);
  EXPECT_EQ(ParseInt(std::optional<std::string>("7")), 7);
  EXPECT_FALSE(TryParseInt("x").has_value());
  // Comparing the optional with 0 passes just when it holds a value, so this also proves that "0"
  // counts as readable.
  EXPECT_EQ(TryParseInt("0"), 0);
}

TEST(DecimalText, DecimalsUseAPointWhateverTheLanguage) {
  EXPECT_DOUBLE_EQ(ParseDouble("1.05"), 1.05);
  EXPECT_DOUBLE_EQ(ParseDouble("-0.5"), -0.5);
  EXPECT_DOUBLE_EQ(ParseDouble("3"), 3.0);
  EXPECT_EQ(ParseDouble("1,05"), 0.0);
  // Common library parsers accept "nan" and "inf"; here they must read as zero, like a value too
  // large for a double.
  EXPECT_EQ(ParseDouble("nan"), 0.0);
  EXPECT_EQ(ParseDouble("inf"), 0.0);
  EXPECT_EQ(ParseDouble("1e999"), 0.0);
}

TEST(DecimalText, NumbersAreWrittenBackAsTheyAreRead) {
  // The two limits matter most: the minimum has no positive counterpart in 64 bits, so writing it
  // by negating first would overflow.
  for (std::int64_t value : {std::int64_t{0}, std::int64_t{-7}, std::int64_t{1500},
                             std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_EQ(ParseLong(ToText(value)), value);
  }
}

TEST(DecimalText, TwoDigitPartsKeepTheirSign) {
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(59), "59");
  EXPECT_EQ(TwoDigits(123), "123");
  EXPECT_EQ(TwoDigits(-5), "-05");
  EXPECT_EQ(TwoDigits(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

}  // namespace
}  // namespace tri
