#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/script_data.h"
#include "platform/text/numbers.h"

namespace tri {

// A whole number given as a number or as its decimal text; nothing for anything else.
inline std::optional<std::int64_t> WholeNumber(const ScriptData& data, std::string_view key) {
  if (std::optional<std::int64_t> number = data.GetLong(key)) return number;
  if (std::optional<std::string> text = data.GetString(key)) return TryParseLong(*text);
  return std::nullopt;
}

// A text given as a text or a whole number; empty when absent.
inline std::string TextOrNumber(const ScriptData& data, std::string_view key) {
  if (std::optional<std::string> text = data.GetString(key)) return *text;
  if (std::optional<std::int64_t> number = data.GetLong(key)) return ToText(*number);
  return {};
}

}  // namespace tri
