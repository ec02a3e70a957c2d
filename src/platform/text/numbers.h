#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tri {

// Numbers read from text the same way everywhere: invariant digits, an optional leading minus,
// a point as the decimal mark, and nothing else. The whole text must be the number: an empty
// text, white space, a leading '+', trailing characters or a value out of range give no value.
// Nothing here depends on the locale or throws.
std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<std::uint64_t> TryParseUInt64(std::string_view text);

enum class NonFinite { Refuse, Accept };
// A decimal number ("1.05", "-3", "2e3"). "inf" and "nan" are numbers only where the caller
// keeps such values itself (the device store does); elsewhere they are refused.
std::optional<double> TryParseDouble(std::string_view text, NonFinite non_finite = NonFinite::Refuse);

// A number written back as invariant decimal text.
std::string ToText(std::int64_t value);
// The shortest text that TryParseDouble (accepting non-finite values) reads back as the same double.
std::string FormatDouble(double value);
// The shortest text without an exponent that reads back as the same number: "100000" where
// FormatDouble may write "1e+05". Decimal values the player's record keeps are written so, as
// every reader of them takes plain digits. Non-finite values give "nan", "inf" and "-inf".
std::string FixedText(double value);
std::string FixedText(float value);

}  // namespace tri
