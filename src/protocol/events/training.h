#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of trainings, trials, improvements and their results.
namespace tri::events {

// Raises the stored level of improvement "IDImprove" (1 to 23) by one, up to its highest level.
inline constexpr AttributeSpec kImproveAttributes[] = {{"IDImprove", AttributeKind::Int}};
inline constexpr EventSpec Improve{"Improve", Subsystem::Training, kImproveAttributes, std::nullopt};
// The levels of the player's improvements, as the document "Improve" {"Improves": [{"Level"}]}.
inline constexpr EventSpec LoadImprove{"Load_Improve", Subsystem::Training, {}, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kTrainingEvents{&Improve, &LoadImprove};

}  // namespace tri::events
