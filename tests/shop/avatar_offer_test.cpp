/*
 * Checks the rules that decide which avatar parts and club logos a player is offered, by calling
 * them directly without a home or backend. Level() gives plain inputs, a case then fills in clubs,
 * rank flags or attribute levels, and OfferedAvatarParts returns the cells of one family in grid
 * order, narrowed by up to two filters. Expected sizes are written as sums of groups, starting
 * with 1 for the blank part, so a changed rule can be traced to its group.
 */
#include "platform/rules/avatar_offer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tri::test {
namespace {

std::vector<std::string> Names(const std::vector<AvatarPart>& parts) {
  std::vector<std::string> names;
  for (const AvatarPart& part : parts) names.push_back(part.nombre);
  return names;
}

// The count is capped at the list's size, because resize would otherwise pad the result with empty
// names.
std::vector<std::string> Head(const std::vector<AvatarPart>& parts, std::size_t count) {
  std::vector<std::string> names = Names(parts);
  names.resize(std::min(count, names.size()));
  return names;
}

// Compares whole names, so "AvatarS1" would not match "AvatarS10".
bool Has(const std::vector<AvatarPart>& parts, const std::string& name) {
  const std::vector<std::string> names = Names(parts);
  return std::ranges::find(names, name) != names.end();
}

// Club, reserved clubs, rank flags and attribute levels keep their defaults; a case that needs
// them sets them afterwards.
AvatarOfferInputs Level(int level, bool supporter = false) {
  AvatarOfferInputs inputs;
  inputs.level = level;
  inputs.supporter = supporter;
  return inputs;
}

TEST(AvatarOffer, PinnedFamiliesHaveTheirCellsInOrder) {
  EXPECT_EQ(Names(OfferedAvatarParts(1, Level(40), 3, 2)),
            (std::vector<std::string>{"Avatar0", "Avatar321", "Avatar322", "Avatar323"}));

  const std::vector<AvatarPart> hair = OfferedAvatarParts(3, Level(20, true));
  EXPECT_EQ(hair.size(), 1u + 4 + 14 + 36 + 9);
  // Colour 5 leaves the blank and the nine variants PAvatar51 to PAvatar59.
  std::vector<std::string> fifth{"PAvatar0"};
  for (int v = 1; v <= 9; ++v) fifth.push_back("PAvatar5" + std::to_string(v));
  EXPECT_EQ(Names(OfferedAvatarParts(3, Level(20, true), 5)), fifth);

  AvatarOfferInputs club = Level(41, true);
  club.club = "c7";
  // The club stands at positions 1 and 4, counted from 0, which gives CAvatarE1 and CAvatarE4.
  // These reserved shirts come before the supporter ones.
  club.exclusiveClubs = {"x", "c7", "y", "z", "c7"};
  const std::vector<AvatarPart> shirts = OfferedAvatarParts(5, club);
  EXPECT_EQ(shirts.size(), 1u + 2 + 2 + 7 + 65);
  EXPECT_EQ(Head(shirts, 6),
            (std::vector<std::string>{"CAvatar0", "CAvatarE1", "CAvatarE4", "CAvatarP1", "CAvatarP2", "CAvatarS25"}));

  AvatarOfferInputs backs = Level(1, true);
  // Rank flags map to numbers counted from 1: the first and third give F1 and F3. Of the attribute
  // levels, 50 and 60 give N50 and C50, while 12 gives no part.
  backs.rankFlags = {true, false, true};
  backs.attributeLevels = {50, 60, 12};
  const std::vector<AvatarPart> seventh = OfferedAvatarParts(7, backs);
  EXPECT_EQ(seventh.size(), 1u + 2 + 2 + 2 + 6);
  EXPECT_EQ(Head(seventh, 7), (std::vector<std::string>{"BAvatar0", "BAvatarP1", "BAvatarP2", "BAvatarF1", "BAvatarF3",
                                                        "BAvatarN50", "BAvatarC50"}));

  EXPECT_EQ(OfferedAvatarParts(4, Level(22)).size(), 1u + 6 + 20);
}

TEST(AvatarOffer, LevelPartsNeedTheirThresholdAndBodyPartsNeedNoFilter) {
  const std::vector<AvatarPart> body = OfferedAvatarParts(1, Level(34));
  EXPECT_TRUE(Has(body, "AvatarS10"));
  // A level part's number is the level it needs: 34 reaches 10 and 15 but not 35.
  EXPECT_TRUE(Has(body, "AvatarS15"));
  EXPECT_FALSE(Has(body, "AvatarS35"));
  EXPECT_EQ(body.size(), 1u + 2 + 36);
  // Either body filter alone hides every level part.
  for (const auto& [f1, f2] : {std::pair{1, 0}, std::pair{0, 2}}) {
    const std::vector<AvatarPart> filtered = OfferedAvatarParts(1, Level(50), f1, f2);
    EXPECT_FALSE(Has(filtered, "AvatarS10")) << f1 << "," << f2;
    // The 36 plain bodies are 6 first digits by 2 second digits by 3 variants. Fixing the first
    // leaves 2 × 3 = 6, fixing the second leaves 6 × 3 = 18.
    EXPECT_EQ(filtered.size(), 1u + (f1 ? 6u : 18u)) << f1 << "," << f2;
  }
  // The first body filter picks j, the second k; the variant is the last digit.
  EXPECT_EQ(OfferedAvatarParts(1, Level(1), 6, 1)[1], (AvatarPart{"Avatar611", "6", "1", 1}));
}

TEST(AvatarOffer, SupporterAndFilteredFamilies) {
  // Whoever has an end date is a supporter; the backgrounds' supporter parts show unfiltered.
  const std::vector<AvatarPart> backgrounds = OfferedAvatarParts(2, Level(1, true));
  EXPECT_EQ(Head(backgrounds, 4), (std::vector<std::string>{"FAvatar0", "FAvatarP1", "FAvatarP2", "FAvatarP3"}));
  EXPECT_FALSE(Has(OfferedAvatarParts(2, Level(1, false)), "FAvatarP1"));
  // A hair colour hides the supporter and level parts; a face colour the face's.
  const std::vector<AvatarPart> hair = OfferedAvatarParts(3, Level(50, true), 2);
  EXPECT_FALSE(Has(hair, "PAvatarP1"));
  EXPECT_FALSE(Has(hair, "PAvatarS5"));
  EXPECT_EQ(hair.size(), 1u + 9);
  // Hair has a single filter, so its second value stays "0"; the last field is the family number.
  EXPECT_EQ(hair[1], (AvatarPart{"PAvatar21", "2", "0", 3}));
  const std::vector<AvatarPart> face = OfferedAvatarParts(4, Level(50, true), 4);
  // Level 50 and supporter status add nothing here: the colour filter leaves the blank and five
  // faces.
  EXPECT_EQ(face.size(), 1u + 5);
  EXPECT_FALSE(Has(face, "FacAvatarP1"));
  // The shirts' club part shows under a filter too; the supporter shirts do not.
  AvatarOfferInputs club = Level(1, true);
  club.club = "c1";
  club.exclusiveClubs = {"c1"};
  EXPECT_EQ(Head(OfferedAvatarParts(5, club, 1), 3), (std::vector<std::string>{"CAvatar0", "CAvatarE0", "CAvatar1"}));
  EXPECT_EQ(OfferedAvatarParts(6, Level(50)).size(), 1u + 8 + 16);
}

TEST(AvatarOffer, ClubItemsGoToTheClubsPositionsOnly) {
  AvatarOfferInputs inputs = Level(1);
  // Positions make the numbers: "a" stands at 0, 2 and 5, "b" at 1 and 4, and the empty entry at
  // 3.
  inputs.exclusiveClubs = {"a", "b", "a", "", "b", "a"};
  struct Case {
    std::string club;
    std::vector<std::string> shirts;
    std::vector<std::string> reserved_logos;
  };
  const Case cases[] = {
      {"a", {"CAvatarE0", "CAvatarE2", "CAvatarE5"}, {"ClubE0", "ClubE2", "ClubE5"}},
      {"b", {"CAvatarE1", "CAvatarE4"}, {"ClubE1", "ClubE4"}},
      // An empty entry belongs to the players without a club.
      {"", {"CAvatarE3"}, {"ClubE3"}},
      {"zzz", {}, {}},
  };
  for (const Case& c : cases) {
    inputs.club = c.club;
    std::vector<std::string> shirts;
    for (const AvatarPart& part : OfferedAvatarParts(5, inputs)) {
      if (part.nombre.starts_with("CAvatarE")) {
        shirts.push_back(part.nombre);
        // Reserved shirts carry the supporter mark "P" although this player is no supporter, so
        // the mark does not prove that status.
        EXPECT_EQ(part.filter1, "P");
      }
    }
    EXPECT_EQ(shirts, c.shirts) << c.club;
    const std::vector<std::string> logos = OfferedClubLogos(inputs);
    // The 19 ordinary logos, Club0 to Club18, follow the reserved ones. The size has to hold
    // before the positions below are read; for "zzz" the list starts directly with Club0.
    ASSERT_EQ(logos.size(), c.reserved_logos.size() + 19) << c.club;
    EXPECT_EQ(std::vector<std::string>(logos.begin(), logos.begin() + c.reserved_logos.size()), c.reserved_logos);
    EXPECT_EQ(logos[c.reserved_logos.size()], "Club0");
    EXPECT_EQ(logos.back(), "Club18");
  }
}

TEST(AvatarOffer, ReservedCellsStopAtTheGridsMaxima) {
  AvatarOfferInputs inputs = Level(50, true);
  inputs.club = "c";
  // With 25 matching entries both limits are exceeded: the shirts stop at 100 cells and the logos
  // at 30.
  inputs.exclusiveClubs.assign(25, "c");
  EXPECT_EQ(OfferedAvatarParts(5, inputs).size(), 81u + 19);
  EXPECT_EQ(OfferedClubLogos(inputs).size(), 30u);
  // Twelve matches are one more than the logo grid takes: 11 reserved logos and the 19 ordinary
  // ones fill it.
  inputs.exclusiveClubs.assign(12, "c");
  EXPECT_EQ(OfferedClubLogos(inputs).size(), 11u + 19);
}

TEST(AvatarOffer, BackgroundsOfRankingsAndAttributes) {
  AvatarOfferInputs inputs = Level(1);
  inputs.rankFlags = {false, true, false};
  // The threshold is inclusive: 50 earns a background, and 49 leaves out the middle attribute's
  // BAvatarC50.
  inputs.attributeLevels = {50, 49, 50};
  const std::vector<AvatarPart> parts = OfferedAvatarParts(7, inputs);
  EXPECT_EQ(Head(parts, 4), (std::vector<std::string>{"BAvatar0", "BAvatarF2", "BAvatarN50", "BAvatarR50"}));
  // The mark of these parts is the letter from their name, which also selects the tint.
  EXPECT_EQ(parts[1].filter1, "F");
  EXPECT_EQ(parts[3].filter1, "R");
  // A filter hides the ranking parts, not the attribute ones.
  EXPECT_EQ(Head(OfferedAvatarParts(7, inputs, 1), 2), (std::vector<std::string>{"BAvatar0", "BAvatarN50"}));
}

TEST(AvatarOffer, InputsFromStoredTexts) {
  AvatarOfferTexts texts;
  texts.level = "41";
  texts.supporterEnd = "";  // a new player's end date is empty
  // An absent flag reads as false, like "0".
  texts.rankFlags = {std::string("1"), std::string("0"), std::nullopt};
  texts.attributeExperience = {std::string("not a number"), std::nullopt, std::string("1e12")};
  AvatarOfferInputs inputs = AvatarOfferFromTexts(texts, "c", {"c"});
  EXPECT_EQ(inputs.level, 41);
  EXPECT_FALSE(inputs.supporter);
  EXPECT_EQ(inputs.rankFlags, (std::array<bool, 3>{true, false, false}));
  // Unreadable and absent experience both fall back to level 1, while a huge value still yields a
  // level of at least 50.
  EXPECT_EQ(inputs.attributeLevels[0], 1);
  EXPECT_EQ(inputs.attributeLevels[1], 1);
  EXPECT_GE(inputs.attributeLevels[2], 50);
  // A past end date still counts: whoever has one is a supporter.
  texts.supporterEnd = "1/1/2001 12:00:00 AM";
  texts.level = "x";
  inputs = AvatarOfferFromTexts(texts, "", {});
  EXPECT_TRUE(inputs.supporter);
  // Unlike the attributes, an unreadable player level becomes 0.
  EXPECT_EQ(inputs.level, 0);
}

TEST(AvatarOffer, TintsByMark) {
  EXPECT_EQ(AvatarPartTint("S"), (Tint{162, 205, 242, 255}));
  EXPECT_EQ(AvatarPartTint("P"), (Tint{91, 184, 89, 255}));
  EXPECT_EQ(AvatarPartTint("F"), (Tint{249, 130, 138, 255}));
  for (const char* mark : {"N", "C", "R"}) EXPECT_EQ(AvatarPartTint(mark), (Tint{184, 133, 79, 255})) << mark;
  // Marks without a colour of their own, such as filter digits or an empty text, share the grey.
  for (const char* other : {"0", "3", ""}) EXPECT_EQ(AvatarPartTint(other), (Tint{144, 144, 144, 255})) << other;
}

TEST(AvatarOffer, OutsideTheFamiliesNothingIsOffered) {
  // Families run from 1 to 7; the numbers just outside give an empty list, without even the blank
  // part.
  EXPECT_TRUE(OfferedAvatarParts(0, Level(50)).empty());
  EXPECT_TRUE(OfferedAvatarParts(8, Level(50)).empty());
  // The name must match exactly: a trailing space is enough to refuse a part that is otherwise
  // offered.
  EXPECT_FALSE(IsOfferedAvatarPart(1, "Avatar0 ", Level(50)));
  // The check applies the player's own level, and the threshold itself is enough: 40 passes, 39
  // does not.
  EXPECT_TRUE(IsOfferedAvatarPart(1, "AvatarS40", Level(40)));
  EXPECT_FALSE(IsOfferedAvatarPart(1, "AvatarS40", Level(39)));
}

}  // namespace
}  // namespace tri::test
