#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tri {

class SqlDatabase;

// The one-time share reward as the backend keeps it: a row per account that claimed it. Every
// call runs in the transaction of its request.

// Records the claim at `claimed_ms`. Whether this call claimed it (false when it was claimed
// before); nothing when the claim could not be stored.
std::optional<bool> ClaimShareReward(SqlDatabase& db, std::string_view player_id, std::int64_t claimed_ms);

// Whether the account has claimed the share reward.
bool HasClaimedShareReward(SqlDatabase& db, std::string_view player_id);

}  // namespace tri
