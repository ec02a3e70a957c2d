#include "platform/text/numbers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tri {
namespace {

TEST(TextNumbers, TheWholeTextMustBeTheNumber) {
  for (const char* text : {"", " 1", "1 ", "+1", "1x", "0x10", "1,5"}) {
    EXPECT_FALSE(TryParseLong(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(TryParseDouble(text).has_value()) << '"' << text << '"';
  }
  EXPECT_EQ(TryParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(TryParseUInt64("-1").has_value());
  EXPECT_FALSE(TryParseInt("2147483648").has_value());
}

TEST(TextNumbers, NonFiniteValuesOnlyWhereTheCallerAcceptsThem) {
  for (const char* text : {"inf", "-inf", "nan"}) {
    EXPECT_FALSE(TryParseDouble(text).has_value()) << text;
    EXPECT_TRUE(TryParseDouble(text, NonFinite::Accept).has_value()) << text;
  }
}

TEST(TextNumbers, FormattedDoublesReadBackExactly) {
  for (double value : {0.0, -0.0, 0.1, 1.05, -3.5e-300, std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::infinity()}) {
    const auto read = TryParseDouble(FormatDouble(value), NonFinite::Accept);
    ASSERT_TRUE(read.has_value()) << FormatDouble(value);
    EXPECT_EQ(*read, value);
    EXPECT_EQ(std::signbit(*read), std::signbit(value));
  }
  EXPECT_TRUE(std::isnan(*TryParseDouble(FormatDouble(std::nan("")), NonFinite::Accept)));
}

}  // namespace
}  // namespace tri
