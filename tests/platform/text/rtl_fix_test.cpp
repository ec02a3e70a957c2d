#include <gtest/gtest.h>

#include "platform/engine/utf8.h"
#include "platform/text/rtl_fix.h"

namespace tri::test {
namespace {

TEST(RightToLeftFix, JoinsLettersAndPutsTheLineInVisualOrder) {
  // "سلام": seen initial, lam-alef final ligature, meem isolated; drawn right to left.
  EXPECT_EQ(DecodeUtf8(RightToLeftFix("\u0633\u0644\u0627\u0645")), (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));
  // "بيت": beh initial, yeh medial, teh final.
  EXPECT_EQ(DecodeUtf8(RightToLeftFix("\u0628\u064A\u062A")), (std::u32string{0xFE96, 0xFEF4, 0xFE91}));
  // A right-joining letter breaks the join: "دب" is dal isolated, beh isolated.
  EXPECT_EQ(DecodeUtf8(RightToLeftFix("\u062F\u0628")), (std::u32string{0xFE8F, 0xFEA9}));
}

TEST(RightToLeftFix, KeepsDigitsAndLatinRunsInTheirOwnOrderLineByLine) {
  // "ب 1.05 (x)" becomes "(x) 1.05 ب" with the brackets mirrored back into place.
  EXPECT_EQ(RightToLeftFix("\u0628 1.05 (Ver 2)"), "(Ver 2) 1.05 \uFE8F");
  EXPECT_EQ(RightToLeftFix("\u0628 12\n\u062F 7"), "12 \uFE8F\n7 \uFEA9");
  EXPECT_EQ(RightToLeftFix(""), "");
}

}  // namespace
}  // namespace tri::test
