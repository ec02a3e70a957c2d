/*
 * Turns Arabic text from reading order into the glyph order of a plain left-to-right display.
 * Shaping runs first, over the whole text, because it picks each letter's form from its neighbours
 * in reading order. The shaped text is then split at newlines and each line is reversed on its
 * own, so the lines keep their sequence. Both steps work on code points, with UTF-8 decoded on
 * entry and encoded on exit.
 */
#include "platform/text/rtl_fix.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/utf8.h"

namespace tri {

namespace {

// Right joins only to the letter before it, Dual to both sides, None to neither. The number of
// forms a table entry has follows from this: two for Right, four for Dual, one for None.
enum class Joining : std::uint8_t { None, Right, Dual };

struct Letter {
  char32_t base;
  char32_t isolated;  // the first of its presentation forms: isolated, final[, initial, medial]
  Joining joining;
};

// The letters of the basic Arabic block with their forms in Presentation Forms-B.
constexpr Letter kLetters[] = {
    {0x0621, 0xFE80, Joining::None},  {0x0622, 0xFE81, Joining::Right}, {0x0623, 0xFE83, Joining::Right},
    {0x0624, 0xFE85, Joining::Right}, {0x0625, 0xFE87, Joining::Right}, {0x0626, 0xFE89, Joining::Dual},
    {0x0627, 0xFE8D, Joining::Right}, {0x0628, 0xFE8F, Joining::Dual},  {0x0629, 0xFE93, Joining::Right},
    {0x062A, 0xFE95, Joining::Dual},  {0x062B, 0xFE99, Joining::Dual},  {0x062C, 0xFE9D, Joining::Dual},
    {0x062D, 0xFEA1, Joining::Dual},  {0x062E, 0xFEA5, Joining::Dual},  {0x062F, 0xFEA9, Joining::Right},
    {0x0630, 0xFEAB, Joining::Right}, {0x0631, 0xFEAD, Joining::Right}, {0x0632, 0xFEAF, Joining::Right},
    {0x0633, 0xFEB1, Joining::Dual},  {0x0634, 0xFEB5, Joining::Dual},  {0x0635, 0xFEB9, Joining::Dual},
    {0x0636, 0xFEBD, Joining::Dual},  {0x0637, 0xFEC1, Joining::Dual},  {0x0638, 0xFEC5, Joining::Dual},
    {0x0639, 0xFEC9, Joining::Dual},  {0x063A, 0xFECD, Joining::Dual},  {0x0641, 0xFED1, Joining::Dual},
    {0x0642, 0xFED5, Joining::Dual},  {0x0643, 0xFED9, Joining::Dual},  {0x0644, 0xFEDD, Joining::Dual},
    {0x0645, 0xFEE1, Joining::Dual},  {0x0646, 0xFEE5, Joining::Dual},  {0x0647, 0xFEE9, Joining::Dual},
    {0x0648, 0xFEED, Joining::Right}, {0x0649, 0xFEEF, Joining::Right}, {0x064A, 0xFEF1, Joining::Dual},
};

constexpr char32_t kLam = 0x0644;
constexpr char32_t kTatweel = 0x0640;

// Null means the character has no entry in the table; Shape then copies it unchanged and JoiningOf
// treats it as not joining.
const Letter* FindLetter(char32_t c) {
  for (const Letter& letter : kLetters) {
    if (letter.base == c) return &letter;
  }
  return nullptr;
}

// Harakat and other marks sit on a letter without breaking its joins.
bool IsMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// The isolated lam-alef ligature for an alef, or 0.
char32_t LamAlef(char32_t alef) {
  switch (alef) {
    case 0x0622:
      return 0xFEF5;
    case 0x0623:
      return 0xFEF7;
    case 0x0625:
      return 0xFEF9;
    case 0x0627:
      return 0xFEFB;
    default:
      return 0;
  }
}

Joining JoiningOf(char32_t c) {
  // The tatweel stretches a join, so letters on both sides connect to it although it has no table
  // entry and is itself never reshaped.
  if (c == kTatweel) return Joining::Dual;
  const Letter* letter = FindLetter(c);
  return letter != nullptr ? letter->joining : Joining::None;
}

// The nearest character before or after `i` that is not a mark; 0 at the ends.
char32_t Neighbour(const std::u32string& text, std::size_t i, int direction) {
  // The index is signed so that stepping back from 0 gives -1 and ends the loop instead of
  // wrapping round.
  for (std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) + direction;
       j >= 0 && j < static_cast<std::ptrdiff_t>(text.size()); j += direction) {
    if (!IsMark(text[static_cast<std::size_t>(j)])) return text[static_cast<std::size_t>(j)];
  }
  return 0;
}

std::u32string Shape(const std::u32string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const Letter* letter = FindLetter(c);
    if (letter == nullptr) {
      out.push_back(c);
      continue;
    }
    // Only a Dual letter reaches forward to the next one, so after an alef (Right) a letter starts
    // afresh.
    const bool joins_before = JoiningOf(Neighbour(text, i, -1)) == Joining::Dual;
    if (c == kLam && i + 1 < text.size() && LamAlef(text[i + 1]) != 0) {
      // The ligature's final form directly follows its isolated one: lam and plain alef give
      // 0xFEFB alone, 0xFEFC after a joining letter. The alef is consumed here, yet the next
      // letter still finds it in `text` as its neighbour and rightly does not join to it.
      out.push_back(LamAlef(text[i + 1]) + (joins_before ? 1 : 0));
      ++i;
      continue;
    }
    // The following character need only accept a join from before, so Right and Dual both count.
    const bool joins_after = letter->joining == Joining::Dual && JoiningOf(Neighbour(text, i, +1)) != Joining::None;
    char32_t form = letter->isolated;
    // Offsets follow the order of the presentation forms: final +1, initial +2, medial +3. Beh
    // (0xFE8F) between two joining letters becomes 0xFE92. A Right letter never has `joins_after`
    // set, so it stays within its two forms.
    if (letter->joining != Joining::None) {
      if (joins_before && joins_after) {
        form += 3;
      } else if (joins_before) {
        form += 1;
      } else if (joins_after) {
        form += 2;
      }
    }
    out.push_back(form);
  }
  return out;
}

bool IsLeftToRight(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F);
}

// Marks that stay inside a left-to-right run when text of that run follows them ("1.05", "Ver 2").
bool JoinsLeftToRightRun(char32_t c) {
  return c == U'.' || c == U',' || c == U':' || c == U' ' || c == U'-' || c == U'/' || c == U'%' || c == U'+';
}

char32_t Mirrored(char32_t c) {
  switch (c) {
    case U'(':
      return U')';
    case U')':
      return U'(';
    case U'[':
      return U']';
    case U']':
      return U'[';
    case U'{':
      return U'}';
    case U'}':
      return U'{';
    case U'<':
      return U'>';
    case U'>':
      return U'<';
    default:
      return c;
  }
}

// One line in visual order: right-to-left characters reversed, left-to-right runs kept whole.
std::u32string Reorder(const std::u32string& line) {
  std::u32string out;
  out.reserve(line.size());
  std::size_t end = line.size();
  // The line is consumed from its end, so what is read last is drawn leftmost. Beh, a space and
  // "1.05" come out as "1.05", the space, then beh.
  while (end > 0) {
    const std::size_t last = end - 1;
    if (!IsLeftToRight(line[last])) {
      out.push_back(Mirrored(line[last]));
      end = last;
      continue;
    }
    // A run of left-to-right text, with the marks inside it, ends at `last`: find its start.
    std::size_t start = last;
    while (start > 0) {
      const char32_t before = line[start - 1];
      if (IsLeftToRight(before)) {
        --start;
        continue;
      }
      // A mark belongs to the run only with left-to-right text on its other side too. In "1.05"
      // the point is stepped over together with the 1, while a space between Arabic and a digit
      // ends the run.
      if (JoinsLeftToRightRun(before) && start >= 2 && IsLeftToRight(line[start - 2])) {
        start -= 2;
        continue;
      }
      break;
    }
    out.append(line, start, end - start);
    end = start;
  }
  return out;
}

}  // namespace

std::string RightToLeftFix(std::string_view utf8) {
  const std::u32string shaped = Shape(DecodeUtf8(utf8));
  std::u32string out;
  out.reserve(shaped.size());
  std::size_t start = 0;
  while (start <= shaped.size()) {
    // Without a further newline find gives npos, which min turns into the text's length, making
    // the rest the last line.
    const std::size_t end = std::min(shaped.find(U'\n', start), shaped.size());
    out += Reorder(shaped.substr(start, end - start));
    if (end == shaped.size()) break;
    out.push_back(U'\n');
    start = end + 1;
  }
  return EncodeUtf8(out);
}

}  // namespace tri
