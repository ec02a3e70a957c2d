#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tri {

// Whole-text parses for numbers typed at the console or given as options, independent of the
// locale. Anything but a complete number (trailing characters, an empty text, a value out of
// range, "nan", "inf") gives nullopt.
std::optional<double> ParseFiniteDouble(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

}  // namespace tri
