#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "localbackend/api_result.h"

namespace tri {

class SqlDatabase;

// The regular events a player entered, of every season, and how many of them the player won at
// places 1 to 3 once the day end resolved them. Runs in the transaction of its request.
struct EventTally {
  std::int64_t entered = 0;
  std::array<std::int64_t, 3> places{};
};
ApiResult<EventTally> ReadEventTally(SqlDatabase& db, std::string_view player_id);

}  // namespace tri
