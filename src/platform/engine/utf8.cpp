/*
 * Converts between UTF-8 bytes and code points, and escapes text for a terminal line. DecodeUtf8
 * and EscapeForTerminal both walk their input through DecodeAt, whose result of 0 marks a bad
 * byte: the first drops that byte, the second prints it in hex, and both go on one byte later.
 * Encoding goes through AppendUtf8, which applies the same IsValidCodePoint test as the decoder.
 */
#include "platform/engine/utf8.h"

namespace tri {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces and the bits it carries; 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead, char32_t& bits) {
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of values below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    bits = lead & 0x1F;
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    bits = lead & 0x0F;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    bits = lead & 0x07;
    return 4;
  }
  return 0;
}

char32_t SmallestFor(int length) {
  switch (length) {
    case 2:
      return 0x80;
    case 3:
      return 0x800;
    default:
      return 0x10000;
  }
}

// The code point of the sequence at `i`: its length in bytes, or 0 for a byte that does not
// start a well-formed sequence.
int DecodeAt(std::string_view utf8, std::size_t i, char32_t& c) {
  const int length = SequenceLength(static_cast<unsigned char>(utf8[i]), c);
  // The length is checked before any continuation byte is read, so a sequence cut off by the end
  // of the text is refused without reading past it.
  if (length == 0 || i + length > utf8.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(utf8[i + k]);
    if (!IsContinuation(byte)) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    c = (c << 6) | (byte & 0x3F);
  }
  // Overlong forms show only in the finished value: E0 80 AF gives 0x2F, below the 0x800 that
  // three bytes need. On failure `c` may hold leftover bits, so callers must test the length
  // first.
  if ((length > 1 && c < SmallestFor(length)) || !IsValidCodePoint(c)) return 0;
  return length;
}

// Marks that change the direction of the text after them: printed as they are, they can make a
// line show something other than what it holds.
bool IsDirectionMark(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool IsValidCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const int length = DecodeAt(utf8, i, c);
    if (length == 0) {
      // Skipping one byte, not the announced length, keeps what follows: in E2 41 the E2 is
      // dropped and 41 still decodes as "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

std::string EscapeForTerminal(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const int length = DecodeAt(text, i, c);
    if (length == 0) {
      const auto byte = static_cast<unsigned char>(text[i]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
      ++i;
      continue;
    }
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else if ((c >= 0x80 && c <= 0x9f) || IsDirectionMark(c)) {
      out += "\\u{";
      // Four hex digits above 0xff, otherwise two: 0x202E gives 202e and 0x85 gives 85. Four are
      // enough, as the highest mark escaped here is 0x2069.
      for (int shift = c > 0xff ? 12 : 4; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xf];
      out += '}';
    } else {
      out.append(text.substr(i, static_cast<std::size_t>(length)));
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (!IsValidCodePoint(c)) return;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // For U+00E9 the top bits give C3 and the low six give A9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

}  // namespace tri
