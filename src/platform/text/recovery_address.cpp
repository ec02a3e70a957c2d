/*
 * Trims and checks recovery addresses on decoded code points rather than raw bytes.
 */
#include "platform/text/recovery_address.h"

#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"

namespace tri {

std::string TrimWhiteSpace(std::string_view utf8) {
  const std::u32string decoded = DecodeUtf8(utf8);
  return EncodeUtf8(TrimAliasWhiteSpace(decoded));
}

bool IsUsableRecoveryAddress(std::string_view trimmed) {
  // This limit counts bytes, the minimums below count code points: "ab@cd" just passes, with its
  // at sign at index 2 and five characters.
  if (trimmed.size() > kMaxRecoveryAddressLength) return false;
  const std::u32string decoded = DecodeUtf8(trimmed);
  const std::size_t at = decoded.find(U'@');
  return at != std::u32string::npos && at >= 2 && decoded.size() >= 5;
}

}  // namespace tri
