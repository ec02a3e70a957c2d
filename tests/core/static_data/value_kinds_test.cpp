/*
 * Checks in two tables how element text becomes a number. ReadInteger, ReadDouble and ReadSingle
 * return an empty optional for text they refuse, so a refusal cannot be taken for the value 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/static_data/document_reader.h"

namespace tri {
namespace {

// The whole text must be one number: "12.5" and "12a" are refused rather than cut to 12. The
// 32-bit limits are inclusive, and 2147483648, one past the top, is refused rather than wrapped.
TEST(StaticValueKinds, IntegersTakeASignAndWhiteSpaceAroundThemAndNothingElse) {
  const struct {
    const char* content;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"\t\n-7\r\n", -7},
      {"+5", 5},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"12.5", std::nullopt},
      {"1e3", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"2147483648", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadInteger(c.content), c.value) << '"' << c.content << '"';
  }
}

TEST(StaticValueKinds, DecimalsTakeFractionsExponentsAndAPointOnly) {
  const struct {
    const char* content;
    std::optional<double> value;
  } cases[] = {
      {"2.5", 2.5},          {" -0.25 ", -0.25},    {"+1e3", 1000},
      {"1E-2", 0.01},        {".5", 0.5},           {"7", 7},
      {"+.5", 0.5},          {"", std::nullopt},    {"1,5", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"1.5.2", std::nullopt},
      {"e3", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDouble(c.content), c.value) << '"' << c.content << '"';
    const std::optional<float> single = ReadSingle(c.content);
    if (c.value) {
      ASSERT_TRUE(single.has_value()) << c.content;
      EXPECT_FLOAT_EQ(*single, static_cast<float>(*c.value)) << c.content;
    } else {
      // Both readers must refuse the same malformed texts; they may differ only on range.
      EXPECT_FALSE(single.has_value()) << c.content;
    }
  }
  // A single-precision field refuses what it cannot hold; a double one takes it.
  EXPECT_FALSE(ReadSingle("1e39").has_value());
  // The largest float is about 3.4e38, so 1e39 fits a double alone.
  EXPECT_EQ(ReadDouble("1e39"), 1e39);
  // Read straight to single precision, not rounded twice through a double.
  EXPECT_EQ(ReadSingle("0.1"), 0.1f);
}

}  // namespace
}  // namespace tri
