#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/sql_database.h"

namespace tri {

// The sponsor a player named, once and for good. Every call runs in the transaction of the
// request that makes it.
struct SponsorLink {
  std::string playerId;  // the sponsored player
  std::string sponsorId;
  std::string code;         // the sponsor's name as the player typed it, trimmed
  std::string flag;         // the sponsored player's flag when he named the sponsor
  std::string displayName;  // the sponsored player's display name now (lists only)
  std::int64_t linkedMs = 0;
};

ApiResult<std::optional<SponsorLink>> ReadSponsorLink(SqlDatabase& db, std::string_view player_id);
// Stores the player's link; false (nothing stored) when he has one already.
ApiResult<bool> AddSponsorLink(SqlDatabase& db, const SponsorLink& link);
// The players who named `sponsor_id`, the newest link first, at most `limit`.
ApiResult<std::vector<SponsorLink>> ListSponsored(SqlDatabase& db, std::string_view sponsor_id, int limit);

}  // namespace tri
