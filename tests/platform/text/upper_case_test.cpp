/*
 * Compares ToUpperCase with expected UTF-8 texts, among them scripts without letter case that must
 * come back unchanged, and with malformed bytes.
 */
#include "platform/text/upper_case.h"

#include <gtest/gtest.h>

namespace tri::test {
namespace {

TEST(ToUpperCase, CapitalisesEveryAlphabetTheTextsUseAndLeavesTheOthers) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c :
       {Case{"You have no friends yet", "YOU HAVE NO FRIENDS YET"},
        Case{"Aún no tienes amigos", "AÚN NO TIENES AMIGOS"},
        Case{"Straße", "STRASSE"},  // a full mapping may grow the text
        Case{"çà et là, œuvre", "ÇÀ ET LÀ, ŒUVRE"}, Case{"żółć", "ŻÓŁĆ"}, Case{"ещё нет друзей", "ЕЩЁ НЕТ ДРУЗЕЙ"},
        Case{"φίλοι", "ΦΊΛΟΙ"}, Case{"bạn bè", "BẠN BÈ"}, Case{"友達がいません", "友達がいません"},
        Case{"لا يوجد أصدقاء", "لا يوجد أصدقاء"}, Case{"", ""}, Case{"42 / 100", "42 / 100"}}) {
    EXPECT_EQ(ToUpperCase(c.text), c.expected) << c.text;
  }
}

TEST(ToUpperCase, DropsBytesThatAreNoUtf8) {
  // The literal is split because a hex escape takes every hex digit after it, so the c would join
  // \xff; the final \xc3 opens a sequence that nothing continues.
  EXPECT_EQ(ToUpperCase("ab\xff"
                        "c\xc3"),
            "ABC");
}

}  // namespace
}  // namespace tri::test
