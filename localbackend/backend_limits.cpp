#include "localbackend/backend_limits.h"

#include <vector>

namespace tri {
namespace {

// The deepest nesting of objects and arrays in a JSON text, counted on the text: brackets inside
// texts do not count. For a well-formed text this is the depth the parser would build; a text
// that is not well-formed is refused by the parser anyway, never deeper than counted here.
int TextDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool in_text = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_text) {
      if (c == '\\') {
        ++i;  // the escaped character, a quote among them, is the text's own
      } else if (c == '"') {
        in_text = false;
      }
    } else if (c == '"') {
      in_text = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// Bytes a value other than a text takes written out, at most: a number of twenty digits, "false".
constexpr std::int64_t kScalarBytes = 20;

std::int64_t OwnBytes(const BackendJson& value) {
  if (value.is_string()) return static_cast<std::int64_t>(value.get_ref<const std::string&>().size()) + 2;
  if (value.is_structured()) return 2;
  return kScalarBytes;
}

}  // namespace

std::string ReadBackendLimits(const BackendJson& config, std::string_view where, BackendLimits& limits) {
  const auto section = config.find("limits");
  if (section == config.end()) return {};
  const std::string prefix = std::string(where) + ": \"limits\"";
  if (!section->is_object()) return prefix + " is not an object";
  struct Field {
    const char* key;
    std::int64_t BackendLimits::*value;
  };
  static constexpr Field kFields[] = {
      {"requestBytes", &BackendLimits::requestBytes},
      {"documentBytes", &BackendLimits::documentBytes},
      {"historyEntries", &BackendLimits::historyEntries},
      {"teamsCreated", &BackendLimits::teamsCreated},
      {"chatMessagesPerMinute", &BackendLimits::chatMessagesPerMinute},
      {"recoveryCodesPerDay", &BackendLimits::recoveryCodesPerDay},
      {"recoveryCoolDownHours", &BackendLimits::recoveryCoolDownHours},
      {"conflictAttempts", &BackendLimits::conflictAttempts},
      {"conflictPauseMs", &BackendLimits::conflictPauseMs},
  };
  for (const auto& [key, value] : section->items()) {
    if (key == "verifiedLoginCacheEntries") {
      // 0 is a setting here: it turns the cache off.
      if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
          value.get<std::int64_t>() > kMostVerifiedLoginCacheEntries) {
        return prefix + ": \"" + key + "\" is not a whole number from 0 to " +
               std::to_string(kMostVerifiedLoginCacheEntries);
      }
      limits.verifiedLoginCacheEntries = value.get<std::int64_t>();
      continue;
    }
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1) {
      return prefix + ": \"" + key + "\" is not a whole number of at least 1";
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (key == "jsonDepth") {
      if (number > kMaxJsonDepth) {
        return prefix + ": \"jsonDepth\" is more than the " + std::to_string(kMaxJsonDepth) +
               " levels the game's client accepts";
      }
      limits.jsonDepth = static_cast<int>(number);
      continue;
    }
    bool known = false;
    for (const Field& field : kFields) {
      if (key == field.key) {
        limits.*field.value = number;
        known = true;
      }
    }
    if (!known) return prefix + ": unknown limit \"" + key + "\"";
  }
  return {};
}

BackendJson ParseLimitedJson(std::string_view text, int max_depth, std::int64_t max_bytes, std::string* why) {
  const auto refuse = [why](const char* reason) {
    if (why != nullptr) *why = reason;
    return BackendJson(BackendJson::value_t::discarded);
  };
  if (static_cast<std::int64_t>(text.size()) > max_bytes) return refuse("too large");
  if (TextDepth(text) > max_depth) return refuse("nested too deeply");
  BackendJson doc = BackendJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return refuse("not JSON");
  return doc;
}

bool WithinSize(const BackendJson& doc, std::int64_t max_bytes) {
  struct Level {
    BackendJson::const_iterator next;
    BackendJson::const_iterator end;
    bool object;
  };
  std::int64_t bytes = OwnBytes(doc);
  if (bytes > max_bytes) return false;
  if (!doc.is_structured()) return true;
  std::vector<Level> open{{doc.cbegin(), doc.cend(), doc.is_object()}};
  while (!open.empty()) {
    Level& level = open.back();
    if (level.next == level.end) {
      open.pop_back();
      continue;
    }
    // A name, its quotes, its colon and the comma after the value.
    if (level.object) bytes += static_cast<std::int64_t>(level.next.key().size()) + 4;
    const BackendJson& value = *level.next;
    ++level.next;
    bytes += OwnBytes(value) + 1;
    if (bytes > max_bytes) return false;
    if (value.is_structured()) open.push_back({value.cbegin(), value.cend(), value.is_object()});
  }
  return true;
}

}  // namespace tri
