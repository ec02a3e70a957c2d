#include "localbackend/text_rules.h"

#include <nlohmann/json.hpp>

#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"

namespace tri {

bool IsValidUtf8(std::string_view text) {
  // The decoder drops whatever is ill-formed, so text is valid exactly when nothing was dropped.
  return EncodeUtf8(DecodeUtf8(text)) == text;
}

std::size_t CodePointCount(std::string_view text) { return DecodeUtf8(text).size(); }

bool HasOnlyValidText(const nlohmann::ordered_json& doc) {
  if (doc.is_string()) return IsValidUtf8(doc.get_ref<const std::string&>());
  if (doc.is_object()) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (!IsValidUtf8(it.key()) || !HasOnlyValidText(it.value())) return false;
    }
    return true;
  }
  if (doc.is_array()) {
    for (const auto& element : doc) {
      if (!HasOnlyValidText(element)) return false;
    }
  }
  return true;
}

std::string UserNameKey(std::string_view user_name) {
  std::string key(user_name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

namespace {

char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // Latin-1 capitals, but not the sign ×
  if (c >= 0x100 && c <= 0x137) return c | 1;       // Latin Extended-A pairs: capital even, small odd
  if (c >= 0x139 && c <= 0x148) return (c & 1) != 0 ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) != 0 ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Cyrillic
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

}  // namespace

std::string DisplayNameKey(std::string_view display_name) {
  const std::u32string decoded = DecodeUtf8(display_name);
  std::u32string key(TrimAliasWhiteSpace(decoded));
  for (char32_t& c : key) c = FoldCase(c);
  return EncodeUtf8(key);
}

}  // namespace tri
