#pragma once

#include <string>
#include <string_view>

namespace tri {

// Decodes UTF-8 into code points. Bytes that do not start a well-formed sequence (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off sequences)
// are dropped one by one, and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view utf8);

// Encodes code points as UTF-8; surrogates and values past U+10FFFF are left out.
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

bool IsValidCodePoint(char32_t c);

}  // namespace tri
