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

// `text` made safe to print as (part of) one terminal or log line: control characters become
// escapes (\n, \r, \t, \x1b for the others below U+0020 and DEL, \u{85} for U+0080 to U+009F),
// and so do the marks that turn the direction of what follows (\u{202e}); a byte that is not
// part of well-formed UTF-8 becomes \xNN. Everything else is kept as it is, so outside text can
// neither break a line, nor move the cursor, retitle or clear the terminal, nor disguise itself.
std::string EscapeForTerminal(std::string_view text);

}  // namespace tri
