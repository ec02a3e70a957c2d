#pragma once

#include <array>

#include "protocol/event_spec.h"

// The events of the shop, purchases, inventory, exchange market and equipment.
namespace tri::events {

// Every entry of this subsystem; none is built yet.
inline constexpr std::array<const EventSpec*, 0> kShopEvents{};

}  // namespace tri::events
