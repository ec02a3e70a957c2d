#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/clock.h"

namespace tri {

// A date written in the United States English way: month/day/year, optionally followed by a
// time ("9/30/2117", "09/30/2117 14:05:00", "9/30/2117 2:05:00 PM"). Anything else, or a date
// that does not exist, gives no value.
std::optional<UtcTime> ParseUsDate(std::string_view text);

// The instant as "MM/dd/yyyy HH:mm:ss" (24-hour clock, whole seconds cut off), which
// ParseUsDate reads back.
std::string FormatUsDate(UtcTime t);

}  // namespace tri
