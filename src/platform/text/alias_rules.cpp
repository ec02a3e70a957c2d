/*
 * Decides which characters an alias may hold, what counts as white space at its ends, and how long
 * it is. The functions keep no state and work on whole UTF-32 code points, so text in another
 * encoding must be decoded first.
 */
#include "platform/text/alias_rules.h"

#include <algorithm>
#include <array>

namespace tri {
namespace {

// Kept sorted for the binary search.
constexpr std::array<char32_t, 45> kForbiddenBeyondAscii{
    U'\u00A1', U'\u00A2', U'\u00A3', U'\u00A5', U'\u00A7', U'\u00A8', U'\u00A9', U'\u00AA', U'\u00AB',
    U'\u00AC', U'\u00AE', U'\u00B4', U'\u00B5', U'\u00B6', U'\u00B7', U'\u00BA', U'\u00BB', U'\u00BF',
    U'\u00DF', U'\u00E5', U'\u00E6', U'\u00F7', U'\u00F8', U'\u0153', U'\u0192', U'\u03A9', U'\u03C0',
    U'\u2013', U'\u201A', U'\u201C', U'\u201D', U'\u201E', U'\u2020', U'\u2026', U'\u20AC', U'\u2122',
    U'\u2202', U'\u2211', U'\u221A', U'\u221E', U'\u222B', U'\u2260', U'\u2264', U'\u2265', U'\uF8FF',
};
// A symbol added out of order stops the build here, where the binary search would otherwise miss
// entries silently.
static_assert(std::is_sorted(kForbiddenBeyondAscii.begin(), kForbiddenBeyondAscii.end()));

// The range starts after the space and ends before the delete character, so neither counts as
// punctuation.
bool IsAsciiPunctuation(char32_t c) {
  return c >= U'!' && c <= U'~' && !(c >= U'0' && c <= U'9') && !(c >= U'A' && c <= U'Z') && !(c >= U'a' && c <= U'z');
}

}  // namespace

bool IsForbiddenAliasCharacter(char32_t c) {
  return IsAsciiPunctuation(c) || std::binary_search(kForbiddenBeyondAscii.begin(), kForbiddenBeyondAscii.end(), c);
}

bool IsAliasWhiteSpace(char32_t c) {
  switch (c) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case U'\u0085':
    case U'\u00A0':
    case U'\u1680':
    case U'\u2028':
    case U'\u2029':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000':
      return true;
    default:
      // The run of typographic spaces; U+200B, the zero-width space, lies just outside it.
      return c >= U'\u2000' && c <= U'\u200A';
  }
}

// The result points into the caller's characters and is empty when all are white space.
std::u32string_view TrimAliasWhiteSpace(std::u32string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsAliasWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsAliasWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// One letter and one emoji past U+FFFF give 2 + 1 = 3.
std::size_t Utf16Length(std::u32string_view text) {
  return text.size() +
         static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char32_t c) { return c > U'\uFFFF'; }));
}

}  // namespace tri
