#pragma once

#include <cstddef>
#include <string_view>

namespace tri {

// The characters a player's alias may not hold: the ASCII punctuation (every printable ASCII
// character that is neither a letter nor a digit), and a set of symbols, quotation marks,
// currency signs and a few letters. The name input drops them as they are typed, and the
// backend refuses an alias that holds one, so both sides agree on what a name may be.
bool IsForbiddenAliasCharacter(char32_t c);

// The longest alias, in UTF-16 units of its text with white space trimmed at both ends.
inline constexpr std::size_t kMaxAliasLength = 30;

// White space as the name checks trim it: the Unicode white-space characters (the ASCII ones,
// the no-break and other spaces, the line and paragraph separators).
bool IsAliasWhiteSpace(char32_t c);
// The text without white space at either end.
std::u32string_view TrimAliasWhiteSpace(std::u32string_view text);
// The length of the text in UTF-16 units: characters past U+FFFF count twice.
std::size_t Utf16Length(std::u32string_view text);

}  // namespace tri
