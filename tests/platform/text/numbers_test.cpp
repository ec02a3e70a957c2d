/*
 * Checks that parsing takes the whole text or nothing, and that what the formatters write parses
 * back to the same value. A refusal is an empty optional, so it cannot be mistaken for a parsed
 * zero.
 */
#include "platform/text/numbers.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace tri {
namespace {

TEST(TextNumbers, TheWholeTextMustBeTheNumber) {
  // No prefix is accepted: "1x" gives no value, not 1.
  for (const char* text : {"", " 1", "1 ", "+1", "1x", "0x10", "1,5"}) {
    EXPECT_FALSE(TryParseLong(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(TryParseDouble(text).has_value()) << '"' << text << '"';
  }
  EXPECT_EQ(TryParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(TryParseUInt64("-1").has_value());
  // One more than the largest 32-bit int; it must be refused, not wrapped to a negative number.
  EXPECT_FALSE(TryParseInt("2147483648").has_value());
}

TEST(TextNumbers, NonFiniteValuesOnlyWhereTheCallerAcceptsThem) {
  for (const char* text : {"inf", "-inf", "nan"}) {
    EXPECT_FALSE(TryParseDouble(text).has_value()) << text;
    EXPECT_TRUE(TryParseDouble(text, NonFinite::Accept).has_value()) << text;
  }
}

TEST(TextNumbers, FormattedDoublesReadBackExactly) {
  for (double value :
       {0.0, -0.0, 0.1, 1.05, -3.5e-300, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
    const auto read = TryParseDouble(FormatDouble(value), NonFinite::Accept);
    ASSERT_TRUE(read.has_value()) << FormatDouble(value);
    EXPECT_EQ(*read, value);
    // -0.0 == 0.0 is true, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(*read), std::signbit(value));
  }
  // NaN is unequal even to itself, so it cannot go through the loop.
  EXPECT_TRUE(std::isnan(*TryParseDouble(FormatDouble(std::nan("")), NonFinite::Accept)));
}

TEST(TextNumbers, FixedTextsHaveNoExponentAndReadBackExactly) {
  const std::pair<double, const char*> written[] = {
      {100000, "100000"}, {1e21, "1000000000000000000000"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1e-7, "0.0000001"}};
  for (const auto& [value, text] : written) EXPECT_EQ(FixedText(value), text);
  EXPECT_EQ(FixedText(100000.0f), "100000");
  EXPECT_EQ(FixedText(1.1f), "1.1");  // the float's own shortest digits, not the double's
  // The largest double needs 309 digits and the smallest has over 300 zeros after the point, so a
  // short fixed buffer would not do.
  for (double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -1.05}) {
    const std::string text = FixedText(value);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    EXPECT_EQ(TryParseDouble(text), value) << text;
  }
  const float largest = std::numeric_limits<float>::max();
  // The text holds the float's own digits, so the parsed double need only round to the float, not
  // equal it before the cast.
  EXPECT_EQ(static_cast<float>(*TryParseDouble(FixedText(largest))), largest);
}

}  // namespace
}  // namespace tri
