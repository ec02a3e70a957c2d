#pragma once

#include <array>

#include "protocol/event_spec.h"

// The events of competitions, events, the league and clubs.
namespace tri::events {

// Every entry of this subsystem; none is built yet.
inline constexpr std::array<const EventSpec*, 0> kCompetitionsEvents{};

}  // namespace tri::events
