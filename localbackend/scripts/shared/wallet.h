#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "localbackend/api_result.h"

namespace tri {

// The currencies live in the player document as decimal texts ("playerGold": "1500"), which the
// game reads as 32-bit numbers; a balance never grows past what it can read.
inline constexpr std::int64_t kMaxBalance = std::numeric_limits<std::int32_t>::max();

// Adds `amount` (below zero to spend) to the balance under `field` of a player document and
// gives the new balance. An absent balance is 0. A spend the balance does not cover is refused
// with {field: "INSUFFICIENT"}, a balance that is not a decimal text with {field: "INVALID"};
// either way the document is left as it was. A gain stops at kMaxBalance (a balance already
// above it is kept, never cut down).
ApiResult<std::int64_t> ChangeBalance(BackendJson& document, std::string_view field, std::int64_t amount);

}  // namespace tri
