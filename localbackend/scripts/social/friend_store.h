#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/sql_database.h"

namespace tri {

// The friendships, the friend requests and the energy gifts between players. A pair of players
// holds at most one request, whichever way it was sent, and one friendship row. A request is
// "pending" until its receiver answers, "rejected" when he declined it (he may restore it), and
// "accepted" while the two are friends, so that an accept that comes again finds the friendship
// it made. Every call runs in the transaction of the request that makes it.

inline constexpr std::string_view kRequestPending = "pending";
inline constexpr std::string_view kRequestRejected = "rejected";
inline constexpr std::string_view kRequestAccepted = "accepted";

// What stands between two players.
struct FriendLink {
  bool friends = false;
  bool pending = false;   // a request waits, sent either way
  bool rejected = false;  // a request was declined, sent either way
  bool any() const { return friends || pending || rejected; }
};
ApiResult<FriendLink> ReadFriendLink(SqlDatabase& db, std::string_view a, std::string_view b);

// A request as stored.
struct FriendRequestRow {
  std::string requestId;
  std::string fromId;
  std::string toId;
  std::string state;
};
ApiResult<std::optional<FriendRequestRow>> ReadFriendRequest(SqlDatabase& db, std::string_view request_id);

// Stores a pending request; false (nothing stored) when the pair holds one already.
ApiResult<bool> AddFriendRequest(SqlDatabase& db, std::string_view request_id, std::string_view from_id,
                                 std::string_view to_id, std::int64_t now_ms);
// Moves the request `request_id` received by `to_id` from state `from` to state `to` in one
// conditional update; false when it was not in `from` (or is not his), so that of two answers
// to one request only one changes it.
ApiResult<bool> MoveFriendRequest(SqlDatabase& db, std::string_view request_id, std::string_view to_id,
                                  std::string_view from, std::string_view to);

// The pair's friendship row (the lower id first); adding one that exists changes nothing.
ApiStatus AddFriendship(SqlDatabase& db, std::string_view a, std::string_view b, std::int64_t now_ms);
// Drops the pair's friendship and the request that made it; false when they were not friends.
ApiResult<bool> RemoveFriendship(SqlDatabase& db, std::string_view a, std::string_view b);
ApiResult<std::int64_t> CountFriends(SqlDatabase& db, std::string_view player_id);

// One row of a friends list: the other player, the request (empty for a friend) and since when.
struct FriendListEntry {
  std::string playerId;
  std::string requestId;
  std::int64_t sinceMs = 0;
};
// The player's friends, newest friendship first, at most `limit`.
ApiResult<std::vector<FriendListEntry>> ListFriends(SqlDatabase& db, std::string_view player_id, int limit);
// The requests the player received in `state`, newest first, at most `limit`.
ApiResult<std::vector<FriendListEntry>> ListReceivedRequests(SqlDatabase& db, std::string_view player_id,
                                                             std::string_view state, int limit);

// Records the gift of `sender` to `receiver` on `game_day`; false when that gift was made already.
ApiResult<bool> AddEnergyGift(SqlDatabase& db, std::string_view sender, std::string_view receiver,
                              std::int64_t game_day);
// Whom `sender` gifted on `game_day`.
ApiResult<std::set<std::string>> GiftsSentOn(SqlDatabase& db, std::string_view sender, std::int64_t game_day);
// Who gifted `receiver` on `game_day`.
ApiResult<std::set<std::string>> GiftsReceivedOn(SqlDatabase& db, std::string_view receiver, std::int64_t game_day);

// Whether a device move retired the account.
ApiResult<bool> IsRetiredAccount(SqlDatabase& db, std::string_view player_id);

// Drops the gifts of the game days before `game_day`.
ApiStatus DropEnergyGiftsBefore(SqlDatabase& db, std::int64_t game_day);

}  // namespace tri
