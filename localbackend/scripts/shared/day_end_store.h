#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tri {

class SqlDatabase;

// The game day (and its month) the player's values were last rolled over on, as GameDayAt and
// GameMonthOf count them. Every call runs in the transaction of its request.
struct RolledOverDay {
  std::int64_t gameDay = 0;
  std::int64_t gameMonth = 0;
};

// Nothing for a player whose values were never rolled over.
std::optional<RolledOverDay> ReadRolledOverDay(SqlDatabase& db, std::string_view player_id);

// True once stored.
bool WriteRolledOverDay(SqlDatabase& db, std::string_view player_id, const RolledOverDay& day);

}  // namespace tri
