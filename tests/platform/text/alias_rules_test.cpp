/*
 * Pins down the alias rules on single code points and UTF-32 texts: which characters are
 * forbidden, what trimming removes and how length is counted.
 */
#include "platform/text/alias_rules.h"

#include <gtest/gtest.h>

namespace tri::test {
namespace {

TEST(AliasRules, ForbidsAsciiPunctuationAndTheListedSymbolsOnly) {
  for (char32_t c = U' '; c <= U'~'; ++c) {
    const bool alphanumeric = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    // Space is the one allowed character here that is neither letter nor digit.
    EXPECT_EQ(IsForbiddenAliasCharacter(c), !alphanumeric && c != U' ') << static_cast<unsigned>(c);
  }
  for (char32_t forbidden :
       {U'\u00A1', U'\u00BF', U'\u00DF', U'\u00E5', U'\u0153', U'\u03A9', U'\u2013', U'\u20AC', U'\u2265', U'\uF8FF'}) {
    EXPECT_TRUE(IsForbiddenAliasCharacter(forbidden)) << static_cast<unsigned>(forbidden);
  }
  // U+00C5 is kept although U+00E5 is forbidden, and U+2014 although U+2013 is, so the rule goes
  // by exact code point, not by letter or range.
  for (char32_t kept :
       {U'\u00E9', U'\u00F1', U'\u00C5', U'\u00E4', U'\u4E2D', U'\u0416', U'\u00A4', U'\u2014', U'\U0001F600'}) {
    EXPECT_FALSE(IsForbiddenAliasCharacter(kept)) << static_cast<unsigned>(kept);
  }
}

TEST(AliasRules, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(TrimAliasWhiteSpace(U"  Ana Lu \t"), U"Ana Lu");
  EXPECT_EQ(TrimAliasWhiteSpace(U"\u3000\u00A0Kenji\u2003\n"), U"Kenji");
  EXPECT_EQ(TrimAliasWhiteSpace(U"   "), U"");
  EXPECT_EQ(TrimAliasWhiteSpace(U""), U"");
}

TEST(AliasRules, LengthCountsUtf16Units) {
  EXPECT_EQ(Utf16Length(U"Ana"), 3u);
  EXPECT_EQ(Utf16Length(U"\u4E2D\u6587"), 2u);
  // U+1F600 lies above U+FFFF and takes a surrogate pair: 1 + 2 = 3.
  EXPECT_EQ(Utf16Length(U"a\U0001F600"), 3u);
}

}  // namespace
}  // namespace tri::test
