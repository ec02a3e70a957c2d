/*
 * Checks by table that ReplaceAll works in one pass from left to right.
 */
#include "platform/text/replace.h"

#include <gtest/gtest.h>

namespace tri::test {
namespace {

TEST(ReplaceAll, ReplacesEveryOccurrenceOnceLeftToRight) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  // In "aaa" the match at 0 uses up two letters and leaves one without a partner, giving "ba". An
  // empty search text matches nothing, so the text comes back unchanged.
  for (const Case& c : {Case{"The name [Name] is taken", "[Name]", "Ana", "The name Ana is taken"},
                        Case{"[Name] and [Name]", "[Name]", "Bo", "Bo and Bo"},
                        Case{"[Name]", "[Name]", "x[Name]y", "x[Name]y"},  // the new text is not searched
                        Case{"no placeholder", "[Name]", "Ana", "no placeholder"}, Case{"aaa", "aa", "b", "ba"},
                        Case{"kept", "", "z", "kept"}}) {
    EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace tri::test
