/*
 * Checks and measures text by decoding it to code points, and turns names into the keys they are
 * compared by.
 */
#include "localbackend/text_rules.h"

#include <nlohmann/json.hpp>

#include "platform/engine/utf8.h"
#include "platform/text/name_rules.h"

namespace tri {

bool IsValidUtf8(std::string_view text) {
  // The decoder drops whatever is ill-formed, so text is valid exactly when nothing was dropped.
  return EncodeUtf8(DecodeUtf8(text)) == text;
}

// Ill-formed bytes are dropped by the decoder and so are not counted.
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
  // Numbers, booleans and null hold no text, and an array whose elements all passed ends here too.
  return true;
}

std::string UserNameKey(std::string_view user_name) {
  std::string key(user_name);
  for (char& c : key) {
    // Bytes of multi-byte UTF-8 characters lie outside 'A' to 'Z', so they stay whole.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string DisplayNameKey(std::string_view display_name) { return NameSkeleton(display_name); }

}  // namespace tri
