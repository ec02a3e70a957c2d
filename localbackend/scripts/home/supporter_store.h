#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tri {

class SqlDatabase;

// The supporter grants each player was paid, one per source. Every call runs in the
// transaction of its request.

// Records `source` as paid to the player: whether this call recorded it (false when it was paid
// before); nothing when it could not be stored.
std::optional<bool> RecordSupporterGrant(SqlDatabase& db, std::string_view player_id, std::string_view source,
                                         std::int64_t days, std::int64_t granted_ms);

}  // namespace tri
