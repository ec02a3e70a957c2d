#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"

namespace tri {

class SqlDatabase;

// When each player was last in the game (table player_activity), the device he last reloaded on
// with the count of accounts of each device, and each club's latest member activity. Only the
// game's own reload and save stamp it, so a backend job writing a player's state leaves his
// activity alone. Every call runs in the transaction of its request.

// Stamps the player as seen at `now_ms`, and his club with him. A reload names its device, which
// then replaces the one recorded; a save names none and keeps it.
ApiStatus StampActivity(SqlDatabase& db, std::string_view player_id, std::int64_t now_ms,
                        std::optional<std::string_view> device);

// Which players a list of the latest active ones takes.
enum class ClubMembership { Any, InAClub, WithoutAClub };

// The players seen most recently first, at most `limit`; accounts retired by a device move are
// left out, as in every list below.
ApiResult<std::vector<std::string>> LatestActivePlayers(SqlDatabase& db, ClubMembership membership, int limit);
// The players last seen at `seen_before_ms` or earlier, the latest of them first.
ApiResult<std::vector<std::string>> IdlePlayers(SqlDatabase& db, std::int64_t seen_before_ms, int limit);
// The accounts made last, newest first.
ApiResult<std::vector<std::string>> NewestAccounts(SqlDatabase& db, int limit);

// A device that two or more accounts last reloaded on, with the display names of its accounts.
struct SharedDevice {
  std::string device;
  std::int64_t accounts = 0;
  std::vector<std::string> names;  // by name; at most what the list still had room for
};
// The devices shared by most accounts first (ties by device), until `account_limit` accounts
// are named.
ApiResult<std::vector<SharedDevice>> SharedDevices(SqlDatabase& db, int account_limit);

// The clubs whose members were seen most recently first, at most `limit`.
ApiResult<std::vector<std::string>> ClubsByActivity(SqlDatabase& db, int limit);

// One club's points in a club points ranking.
struct ClubPoints {
  std::string teamId;
  std::int64_t points = 0;
};
// Every club's points of `season` (of all seasons without one), most first; equal points keep
// the order of the clubs' ids.
ApiResult<std::vector<ClubPoints>> ClubPointsOfSeason(SqlDatabase& db, std::optional<int> season);
// Every club's points of day `day` of the month of `season` (the club competitions' day), most
// first, equal points by club id.
ApiResult<std::vector<ClubPoints>> ClubPointsOfDay(SqlDatabase& db, int season, int day);

}  // namespace tri
