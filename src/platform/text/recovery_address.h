#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tri {

// The longest recovery address the game and the backend take, in bytes (that of a mail address).
inline constexpr std::size_t kMaxRecoveryAddressLength = 254;

// The text without the white space at either end, as the alias checks trim it.
std::string TrimWhiteSpace(std::string_view utf8);

// Whether an address, already trimmed, can serve for recovery: at least five characters, with
// at least two before its first at sign, and no longer than the limit above. The rule is loose
// on purpose: the mail itself is the real check.
bool IsUsableRecoveryAddress(std::string_view trimmed);

}  // namespace tri
