/*
 * Checks NameSkeleton, which gives names that look alike one common text to compare by, and
 * IsVisibleName, which refuses names that are blank or hide a character. Imitations of one name
 * must share its skeleton, while the cases after them keep the mapping from growing so coarse that
 * different names fall together.
 */
#include "platform/text/name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace tri::test {
namespace {

// The description goes into the failure message, where many of these names would print just like
// the real one.
struct LookAlike {
  const char* what;
  std::string name;
};

// Names a reader takes for "Admin": each has the skeleton of "Admin"; those that hide a
// character are also no name at all.
const LookAlike kAdminLookAlikes[] = {
    {"lower case", "admin"},
    {"capitals", "ADMIN"},
    {"white space at the ends", "  Admin\u3000"},
    {"zero-width space", "Ad\u200Bmin"},
    {"zero-width joiner at the end", "Admin\u200D"},
    {"soft hyphen", "Ad\u00ADmin"},
    {"Greek capital alpha", "\u0391dmin"},
    {"Cyrillic capital a", "\u0410dmin"},
    {"Cyrillic small a and o-less i", "\u0430dm\u0456n"},
    {"full-width letters", "\uFF21dmin"},
    {"full-width word", "\uFF21\uFF44\uFF4D\uFF49\uFF4E"},
    {"right-to-left override", "\u202EAdmin"},
    {"left-to-right mark", "Admin\u200E"},
    {"word joiner", "Adm\u2060in"},
    {"byte-order mark", "\uFEFFAdmin"},
    {"Hangul filler", "Admin\u3164"},
};

TEST(NameRules, EveryLookAlikeOfANameHasItsSkeleton) {
  const std::string admin = NameSkeleton("Admin");
  // Without this, a skeleton that came out empty for every name would pass the loop.
  ASSERT_FALSE(admin.empty());
  for (const LookAlike& case_ : kAdminLookAlikes) {
    EXPECT_EQ(NameSkeleton(case_.name), admin) << case_.what;
  }
}

TEST(NameRules, NamesThatLookDifferentKeepDifferentSkeletons) {
  // "Ad min" shows that a space inside a name counts, although spaces at its ends do not.
  for (const char* other : {"Admins", "Adnin", "Ad min", "Amin", "Jos\u00E9", "\u4E2D\u6587", "\u0416\u0443\u043A"}) {
    EXPECT_NE(NameSkeleton(other), NameSkeleton("Admin")) << other;
  }
  // An accent shows, so it is kept; the composed and decomposed forms are one name.
  EXPECT_NE(NameSkeleton("Jos\u00E9"), NameSkeleton("Jose"));
  // U+00E9 on one side, a plain e followed by the combining accent U+0301 on the other.
  EXPECT_EQ(NameSkeleton("Jos\u00E9"), NameSkeleton("Jose\u0301"));
}

TEST(NameRules, InvisibleAndEmptyNamesAreRefused) {
  for (const char* refused :
       {"", "   ", "\u3000", "\u200B", "Ad\u200Bmin", "Admin\u200D", "Ad\u00ADmin", "\u202EAdmin", "Ad\u2066min",
        "Ad\u0007min", "Ad\u0085min", "Ad\u2028min", "Ad\uE000min", "Admin\u3164", "Admin\uFE0F"}) {
    EXPECT_FALSE(IsVisibleName(refused)) << refused;
  }
  // The Hindi word contains vowel signs and a virama, so combining marks cannot be refused as a
  // class. Spaces around a name do not make it invisible either.
  for (const char* kept : {"Admin", " Admin ", "Ana Lu", "\u0391\u03B8\u03AE\u03BD\u03B1", "\u4E2D\u6587",
                           "\u0645\u062D\u0645\u062F", "\u0939\u093F\u0928\u094D\u0926\u0940", "Smile\U0001F600"}) {
    EXPECT_TRUE(IsVisibleName(kept)) << kept;
  }
}

TEST(NameRules, IllFormedTextGivesASkeletonWithoutTheBadBytes) {
  EXPECT_EQ(NameSkeleton(std::string("Ad\xFFmin")), NameSkeleton("Admin"));
  // 0xC3 opens a two-byte sequence whose second byte is absent, so nothing is left.
  EXPECT_EQ(NameSkeleton(std::string("\xC3")), "");
}

}  // namespace
}  // namespace tri::test
