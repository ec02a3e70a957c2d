#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tri {

// The seven families of avatar parts, in the editor's paging order. A part's name is also its
// sprite under kAvatarSpriteFolder; the family's name followed by "0" is its blank part.
struct AvatarFamily {
  int type;                   // 1 to 7, the editor's family number
  std::string_view layerKey;  // the player document's key and the parts' common prefix
  std::string_view titleKey;  // the texts key of the grid's title
};
inline constexpr std::array<AvatarFamily, 7> kAvatarFamilies{{
    {1, "Avatar", "Cuerpo"},
    {2, "FAvatar", "Fondo"},
    {3, "PAvatar", "Cabello"},
    {4, "FacAvatar", "Cara"},
    {5, "CAvatar", "Camiseta"},
    {6, "AccAvatar", "Accesorios"},
    {7, "BAvatar", "Fondos"},
}};
inline constexpr std::string_view kAvatarSpriteFolder = "Kesu/Avatars/";

// The family of a number, or null outside 1 to 7.
const AvatarFamily* FindAvatarFamily(int type);

// Everything the offer depends on, as numbers and flags. The editor fills it from what the
// player sees, the backend from the stored player document; AvatarOfferFromTexts makes both the
// same way.
struct AvatarOfferInputs {
  int level = 0;
  bool supporter = false;
  std::string club;                         // the player's club id, empty without one
  std::vector<std::string> exclusiveClubs;  // position i owns the shirt "CAvatarE" + i and logo "ClubE" + i
  std::array<bool, 3> rankFlags{};          // "FRank1" to "FRank3" are "1"
  std::array<int, 3> attributeLevels{};     // general levels of swimming, cycling, running
};

// The stored texts the offer reads: the general level, the supporter end date, the three ranking
// flags and the experience of attributes 1 to 3. Absent or unreadable values count as none.
struct AvatarOfferTexts {
  std::optional<std::string> level;
  std::optional<std::string> supporterEnd;
  std::array<std::optional<std::string>, 3> rankFlags;
  std::array<std::optional<std::string>, 3> attributeExperience;
};
AvatarOfferInputs AvatarOfferFromTexts(const AvatarOfferTexts& texts, std::string club,
                                       std::vector<std::string> exclusive_clubs);

// One offered part: its name, the two filter values (or its mark: "S" level, "P" supporter or
// club, "F" ranking, "N"/"C"/"R" attribute, "0" plain) and its family.
struct AvatarPart {
  std::string nombre;
  std::string filter1;
  std::string filter2;
  int type = 0;
  bool operator==(const AvatarPart&) const = default;
};

// The parts a family offers, in the editor's order, under the two filters (0: none). A family
// outside 1 to 7 offers nothing.
std::vector<AvatarPart> OfferedAvatarParts(int type, const AvatarOfferInputs& inputs, int filter1 = 0, int filter2 = 0);

// Whether `name` is one of the parts its family offers with no filter.
bool IsOfferedAvatarPart(int type, std::string_view name, const AvatarOfferInputs& inputs);

// The club logos offered to a member: the reserved "ClubE" + i of the positions of his club,
// then the common "Club0" to "Club18".
std::vector<std::string> OfferedClubLogos(const AvatarOfferInputs& inputs);

// A cell's background tint by its first filter value or mark, as 0-255 components.
struct Tint {
  int r, g, b, a;
  bool operator==(const Tint&) const = default;
};
Tint AvatarPartTint(std::string_view filter1);

}  // namespace tri
