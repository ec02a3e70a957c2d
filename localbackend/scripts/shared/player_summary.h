#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"

namespace tri {

// Players whose state reached the backend this recently count as online.
inline constexpr std::int64_t kOnlineWindowMs = 15 * 60'000;
// Whether a player last seen at `last_seen_ms` counts as online at `now_ms`; every list and card
// that shows a player online asks this.
constexpr bool IsOnlineAt(std::int64_t last_seen_ms, std::int64_t now_ms) {
  return last_seen_ms > now_ms - kOnlineWindowMs;
}

// What other players see of a player: the name, the level, the flag, when the player was last
// active and the card's message and club-seeking mark.
struct PlayerSummary {
  std::string playerId;
  std::string displayName;
  std::string level;  // the player document's level text, "1" when it has none
  std::string flag;
  std::string club;
  // When the player was last in the game (his account's making while he never was), and when
  // the account was made; milliseconds since 1970.
  std::int64_t lastSeenMs = 0;
  std::int64_t createdMs = 0;
  std::string message;
  std::string seeksClub = "0";
};

// The summary of one player; nothing for an unknown id.
ApiResult<std::optional<PlayerSummary>> ReadPlayerSummary(ServerApi& server, std::string_view player_id);

// The players whose display name holds `key` (compared without case), by name, at most `limit`.
// The key is matched as typed: '%' and '_' in it are plain characters. Accounts retired by a
// device move are left out.
ApiResult<std::vector<PlayerSummary>> SearchPlayersByName(ServerApi& server, std::string_view key, int limit);

// `text` with the LIKE wildcards and the escape character itself escaped by a backslash.
std::string EscapeLikePattern(std::string_view text);

}  // namespace tri
