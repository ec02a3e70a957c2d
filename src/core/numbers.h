#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/numbers.h"

namespace tri {

// The player's values travel and are kept as decimal texts ("0", "1500"). These read them the
// same way everywhere: invariant digits, an optional leading minus, nothing else. An absent,
// empty or non-numeric text, or one out of range for the type, reads as 0; nothing throws.
std::int32_t ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
// A decimal number with a point as its decimal mark ("1.05"); exponents are accepted.
double ParseDouble(std::string_view text);

// A version as the version gates compare it: a decimal number read in single precision, so "2.10"
// is 2.1 and orders below "2.9". Nothing for an absent text or one that is not a number.
std::optional<float> VersionNumber(const std::optional<std::string>& text);

std::int32_t ParseInt(const std::optional<std::string>& text);
std::int64_t ParseLong(const std::optional<std::string>& text);
double ParseDouble(const std::optional<std::string>& text);

// Exact overloads, so that a std::string or a literal does not have to choose between the two
// readings above.
inline std::int32_t ParseInt(const std::string& text) { return ParseInt(std::string_view(text)); }
inline std::int64_t ParseLong(const std::string& text) { return ParseLong(std::string_view(text)); }
inline double ParseDouble(const std::string& text) { return ParseDouble(std::string_view(text)); }
inline std::int32_t ParseInt(const char* text) { return ParseInt(std::string_view(text)); }
inline std::int64_t ParseLong(const char* text) { return ParseLong(std::string_view(text)); }
inline double ParseDouble(const char* text) { return ParseDouble(std::string_view(text)); }

// TryParseInt, TryParseLong and TryParseDouble (platform/text/numbers.h) tell a missing or
// malformed text apart from a real 0; ToText writes a number back.

// a + b, held at the largest or smallest 64-bit value instead of overflowing, for counters kept
// as decimal texts that grants keep adding to.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);

// Player values are 32-bit counts kept as decimal text; a grant stops at the ends of that range.
std::int64_t ClampToInt32(std::int64_t value);

// At least two digits, as a countdown shows minutes and seconds ("07", "-05", "123").
std::string TwoDigits(std::int64_t value);

}  // namespace tri
