#pragma once

#include <string>
#include <string_view>

namespace tri {

// A character no player's name may hold because a reader cannot see it, or because it changes
// how the characters around it are shown: controls, format characters (zero-width spaces and
// joiners, the soft hyphen, the marks that turn the text's direction), the other characters
// that fonts draw as nothing, line and paragraph separators, private-use and unassigned code
// points. A name built with them would look like another player's.
bool IsInvisibleNameCharacter(char32_t c);

// Whether a display name shows something: with the white space at its ends trimmed it is not
// empty and holds no invisible character.
bool IsVisibleName(std::string_view name);

// What a reader sees of a name, as one comparable text: the white space at its ends trimmed,
// compatibility forms (full-width letters, ligatures) normalised, case folded, invisible
// characters dropped, and letters that look alike in other scripts (Cyrillic "А", Greek "Α",
// Latin "A") mapped to one, as the Unicode confusable tables define. Two names with one
// skeleton are one name.
std::string NameSkeleton(std::string_view name);

}  // namespace tri
