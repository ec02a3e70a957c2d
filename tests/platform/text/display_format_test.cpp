#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/text/display_format.h"

namespace tri::test {
namespace {

TEST(FormatNumber, WritesGroupsAndDecimalsInTheMarksOfTheCulture) {
  struct Case {
    double value;
    int decimals;
    const char* culture;
    std::string expected;
  };
  const Case cases[] = {
      {1500, 0, "es-ES", "1.500"},
      {1500, 0, "en-US", "1,500"},
      {1500, 0, "fr-FR", "1\u202F500"},
      {1234567.25, 2, "de-DE", "1.234.567,25"},
      {1234567.25, 1, "en-US", "1,234,567.3"},  // half away from zero
      {10000000, 0, "hi-IN", "1,00,00,000"},
      {999, 0, "ru-RU", "999"},
      {1000, 0, "ru-RU", "1\u00A0000"},
      {-2500.5, 0, "es-ES", "-2.501"},
      {-0.04, 1, "en-US", "0.0"},  // no minus sign on a value that rounds to zero
      {0, 2, "es-ES", "0,00"},
      {12.5, 1, "vi-VI", "12,5"},     // a region the table lacks: the language's culture
      {12345, 0, "sv-SE", "12,345"},  // a language it lacks: invariant marks
      {1e20, 0, "en-US", "100,000,000,000,000,000,000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.decimals, c.culture), c.expected) << c.value << " in " << c.culture;
  }
  EXPECT_EQ(FormatNumber(std::nan(""), 0, "en-US"), "NaN");
}

}  // namespace
}  // namespace tri::test
