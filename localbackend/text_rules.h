#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "protocol/chat_limits.h"

namespace tri {

// Limits on the texts players choose, in code points. They keep one request from filling the
// database; the game's own rules (an alias of at most 30 characters) are stricter.
inline constexpr std::size_t kMaxNameLength = 128;
inline constexpr std::size_t kMaxFieldTextLength = 1024;
// Every login hashes the password thousands of times, so a long one would hold the backend
// (and, in-process, the game's frame) for as long as it takes; the game's own is 8 characters.
inline constexpr std::size_t kMaxPasswordLength = 128;

bool IsValidUtf8(std::string_view text);
std::size_t CodePointCount(std::string_view text);

// Whether every text of a document (keys included) is well-formed UTF-8. Texts are stored
// byte for byte and must come back out as valid JSON, so ill-formed ones are refused up front.
bool HasOnlyValidText(const nlohmann::ordered_json& doc);

// User names are compared lower-cased: ASCII letters only, so a name's key never depends on the
// locale the backend runs in.
std::string UserNameKey(std::string_view user_name);

// Display names are compared by what a reader sees: their skeleton (white space at the ends,
// case, width, invisible characters and letters that look alike in other scripts folded), so
// that "Ana", "ana ", "ANA" and "Аna" with a Cyrillic "А" are one name. The key is stored
// beside each name; a change to how it is made is applied to the stored keys when the backend opens.
std::string DisplayNameKey(std::string_view display_name);

}  // namespace tri
