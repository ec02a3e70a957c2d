/*
 * Builds the list of avatar parts and club logos a player may choose from, and answers whether a
 * given part is among them. Stored texts first become plain numbers and flags in
 * AvatarOfferInputs; the offer is then computed from that struct alone, with no state kept between
 * calls. PartList gathers the parts of one family, and the order of the calls on it is the order
 * the editor shows. The membership check rebuilds the same list, so a rule changed in
 * OfferedAvatarParts changes both answers together.
 */
#include "platform/rules/avatar_offer.h"

#include <span>
#include <utility>

#include "platform/rules/level_curve.h"
#include "platform/text/numbers.h"

namespace tri {
namespace {

// The level each "S" part needs; a part's name is its family's "S" prefix followed by it.
constexpr int kBodyLevels[] = {10, 15, 35, 40};
constexpr int kBackLevels[] = {10, 15, 31, 32, 35, 40, 46};
constexpr int kHairLevels[] = {5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19, 20, 29, 31, 32, 34, 35, 37, 38, 39, 47};
constexpr int kFaceLevels[] = {5, 8, 9, 15, 20, 22, 23, 24, 25, 30, 31, 35};
constexpr int kShirtLevels[] = {25, 27, 30, 32, 35, 40, 41, 42, 43, 44, 45, 49, 50};
constexpr int kAccessoryLevels[] = {10, 13, 21, 26, 28, 33, 36, 48};

// The reserved cells a club may have: the shirt grid holds 81 common cells plus these, the logo
// grid 19 common logos plus these.
constexpr std::size_t kMaxClubShirts = 19;
constexpr std::size_t kMaxClubLogos = 11;
constexpr int kCommonClubLogos = 19;
// The attribute level that gives its "50" background.
constexpr int kAttributeBackgroundLevel = 50;

// Collects one family's parts in call order. The prefix is a view into the static family table, so
// it outlives the list.
struct PartList {
  std::string_view prefix;
  int type;
  std::vector<AvatarPart> parts;

  void Add(std::string suffix, std::string filter1, std::string filter2) {
    parts.push_back(AvatarPart{std::string(prefix) + suffix, std::move(filter1), std::move(filter2), type});
  }
  // Puts the mark in both filter fields, where a filterable part carries its numbers.
  // AvatarPartTint later reads the same mark to colour the cell.
  void Marked(std::string suffix, std::string_view mark) {
    Add(std::move(suffix), std::string(mark), std::string(mark));
  }
  void LevelParts(std::span<const int> levels, int level) {
    for (const int threshold : levels) {
      // Thresholds add up rather than replace each other: at level 33 the back list gives S10,
      // S15, S31 and S32.
      if (level >= threshold) Marked("S" + std::to_string(threshold), "S");
    }
  }
  void Supporter(bool shown, int count) {
    for (int i = 1; shown && i <= count; ++i) Marked("P" + std::to_string(i), "P");
  }
  void Plain(int count) {
    for (int v = 1; v <= count; ++v) Marked(std::to_string(v), "0");
  }
};

// The positions of `club` in the list of clubs with reserved items, at most `most`. An empty
// entry belongs to whoever has no club.
std::vector<std::size_t> ClubPositions(const AvatarOfferInputs& inputs, std::size_t most) {
  // A club listed at several positions gets an item for each of them. The limit counts matches
  // found, not positions looked at.
  std::vector<std::size_t> positions;
  for (std::size_t m = 0; m < inputs.exclusiveClubs.size() && positions.size() < most; ++m) {
    if (inputs.exclusiveClubs[m] == inputs.club) positions.push_back(m);
  }
  return positions;
}

bool Passes(int filter, int value) { return filter == 0 || filter == value; }

}  // namespace

const AvatarFamily* FindAvatarFamily(int type) {
  // Family numbers start at 1 and array positions at 0. The range is checked before the cast
  // because 0 - 1 would become a huge unsigned index.
  if (type < 1 || type > static_cast<int>(kAvatarFamilies.size())) return nullptr;
  return &kAvatarFamilies[static_cast<std::size_t>(type - 1)];
}

AvatarOfferInputs AvatarOfferFromTexts(const AvatarOfferTexts& texts, std::string club,
                                       std::vector<std::string> exclusive_clubs) {
  AvatarOfferInputs inputs;
  // An unreadable level becomes 0, which is below the lowest threshold of 5, so no level part is
  // offered.
  inputs.level = texts.level ? TryParseInt(*texts.level).value_or(0) : 0;
  // Having a non-empty text is what counts here; its content is not parsed.
  inputs.supporter = texts.supporterEnd && !texts.supporterEnd->empty();
  for (std::size_t i = 0; i < 3; ++i) {
    inputs.rankFlags[i] = texts.rankFlags[i] == "1";
    const double experience =
        texts.attributeExperience[i] ? TryParseDouble(*texts.attributeExperience[i]).value_or(0) : 0;
    // The index is shifted to attribute numbers 1 to 3, which all select the swim, cycle and run
    // curve. Missing experience counts as 0 and lands on level 1, well short of the background's
    // level 50.
    inputs.attributeLevels[i] = WalkLevelCurve(experience, CurveOfAttribute(static_cast<int>(i) + 1)).level;
  }
  inputs.club = std::move(club);
  inputs.exclusiveClubs = std::move(exclusive_clubs);
  return inputs;
}

std::vector<AvatarPart> OfferedAvatarParts(int type, const AvatarOfferInputs& inputs, int filter1, int filter2) {
  const AvatarFamily* family = FindAvatarFamily(type);
  if (family == nullptr) return {};
  PartList list{family->layerKey, type, {}};
  // The blank part comes first in every family and ignores the filters, so the player can always
  // clear a layer.
  list.Marked("0", "0");
  // A first filter hides the supporter and ranking parts wherever they occur. Level parts obey it
  // in families 1, 3 and 4 but stay in 2, 5 and 6. The second filter is read for family 1 alone.
  const bool unfiltered = filter1 == 0;
  switch (type) {
    case 1:
      if (filter1 == 0 && filter2 == 0) list.LevelParts(kBodyLevels, inputs.level);
      // The variant is the outer loop, so the order runs 111, 121, 211 and so on, 36 parts without
      // filters. With filters 2 and 1 the loop leaves 211, 212 and 213.
      for (int v = 1; v <= 3; ++v) {
        for (int j = 1; j <= 6; ++j) {
          for (int k = 1; k <= 2; ++k) {
            if (Passes(filter1, j) && Passes(filter2, k)) {
              list.Add(std::to_string(j) + std::to_string(k) + std::to_string(v), std::to_string(j), std::to_string(k));
            }
          }
        }
      }
      break;
    case 2:
      list.Supporter(inputs.supporter && unfiltered, 3);
      list.LevelParts(kBackLevels, inputs.level);
      list.Plain(21);
      break;
    case 3:
      list.Supporter(inputs.supporter && unfiltered, 4);
      if (unfiltered) list.LevelParts(kHairLevels, inputs.level);
      for (int v = 1; v <= 9; ++v) {
        for (int c = 1; c <= 4; ++c) {
          if (Passes(filter1, c)) list.Add(std::to_string(c) + std::to_string(v), std::to_string(c), "0");
        }
      }
      // Value 5 has its own loop so that 51 to 59 follow all the others; inside the loop above
      // they would be mixed in after each 4.
      for (int v = 1; v <= 9; ++v) {
        if (Passes(filter1, 5)) list.Add("5" + std::to_string(v), "5", "0");
      }
      break;
    case 4:
      list.Supporter(inputs.supporter && unfiltered, 1);
      if (unfiltered) list.LevelParts(kFaceLevels, inputs.level);
      for (int v = 1; v <= 5; ++v) {
        for (int c = 1; c <= 4; ++c) {
          if (Passes(filter1, c)) list.Add(std::to_string(c) + std::to_string(v), std::to_string(c), "0");
        }
      }
      break;
    case 5:
      // Reserved shirts use the zero-based position, so position 7 gives "CAvatarE7". They carry
      // the supporter mark and therefore its tint, but do not need supporter status.
      for (const std::size_t m : ClubPositions(inputs, kMaxClubShirts)) list.Marked("E" + std::to_string(m), "P");
      list.Supporter(inputs.supporter && unfiltered, 2);
      list.LevelParts(kShirtLevels, inputs.level);
      list.Plain(65);
      break;
    case 6:
      list.LevelParts(kAccessoryLevels, inputs.level);
      list.Plain(16);
      break;
    case 7: {
      list.Supporter(inputs.supporter && unfiltered, 2);
      for (std::size_t t = 0; t < 3; ++t) {
        if (unfiltered && inputs.rankFlags[t]) list.Marked("F" + std::to_string(t + 1), "F");
      }
      constexpr std::string_view kAttributeMarks[] = {"N", "C", "R"};
      for (std::size_t a = 0; a < 3; ++a) {
        if (inputs.attributeLevels[a] >= kAttributeBackgroundLevel) {
          list.Marked(std::string(kAttributeMarks[a]) + std::to_string(kAttributeBackgroundLevel), kAttributeMarks[a]);
        }
      }
      list.Plain(6);
      break;
    }
    default:
      break;
  }
  // A member of a local object is not moved implicitly on return; without std::move the whole
  // vector would be copied.
  return std::move(list.parts);
}

bool IsOfferedAvatarPart(int type, std::string_view name, const AvatarOfferInputs& inputs) {
  // The default filters of 0 are used, so no part is missed because of a filter. An unknown family
  // yields an empty list and thus false.
  for (const AvatarPart& part : OfferedAvatarParts(type, inputs)) {
    if (part.nombre == name) return true;
  }
  return false;
}

std::vector<std::string> OfferedClubLogos(const AvatarOfferInputs& inputs) {
  std::vector<std::string> logos;
  for (const std::size_t i : ClubPositions(inputs, kMaxClubLogos)) logos.push_back("ClubE" + std::to_string(i));
  for (int j = 0; j < kCommonClubLogos; ++j) logos.push_back("Club" + std::to_string(j));
  return logos;
}

Tint AvatarPartTint(std::string_view filter1) {
  struct MarkTint {
    std::string_view mark;
    Tint tint;
  };
  static constexpr MarkTint kTints[] = {{"S", {162, 205, 242, 255}}, {"P", {91, 184, 89, 255}},
                                        {"F", {249, 130, 138, 255}}, {"N", {184, 133, 79, 255}},
                                        {"C", {184, 133, 79, 255}},  {"R", {184, 133, 79, 255}}};
  // Numeric filter values and the plain mark "0" match no entry and fall through to the grey
  // below.
  for (const MarkTint& entry : kTints) {
    if (entry.mark == filter1) return entry.tint;
  }
  return {144, 144, 144, 255};
}

}  // namespace tri
