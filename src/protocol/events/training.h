#pragma once

#include <array>

#include "protocol/event_spec.h"

// The events of trainings, trials, improvements and their results.
namespace tri::events {

// Every entry of this subsystem; none is built yet.
inline constexpr std::array<const EventSpec*, 0> kTrainingEvents{};

}  // namespace tri::events
