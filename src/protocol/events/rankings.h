#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of rankings, records and prize tables.
namespace tri::events {

// The players whose alias holds the key; the reply lists up to 20 of them.
inline constexpr AttributeSpec kSeekMemAttributes[] = {{"pname", AttributeKind::Text}};
inline constexpr EventSpec SeekMem{"SeekMem", Subsystem::Rankings, kSeekMemAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kRankingsEvents{
    &SeekMem,
};

}  // namespace tri::events
