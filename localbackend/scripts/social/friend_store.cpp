/*
 * Runs the SQL behind friendships, requests and energy gifts, and turns a failed statement into a
 * storage error. Friendships and requests are keyed by the pair in sorted order, so both
 * directions between two players meet in one row. Inserts skip an existing key, and where the
 * caller must know whether its own call made the change, the affected row count tells it.
 * Accepting takes two calls in order: the request moves to accepted first, and the friendship is
 * added only if that move succeeded.
 */
#include "localbackend/scripts/social/friend_store.h"

#include <utility>

namespace tri {
namespace {

// The pair in the order the tables key it by.
std::pair<std::string_view, std::string_view> FriendPairOf(std::string_view a, std::string_view b) {
  // Ids compare as text, not as numbers: "17" and "9" give low "17", high "9", in either argument
  // order. The views point into the caller's strings, which must outlive the pair.
  return a < b ? std::pair{a, b} : std::pair{b, a};
}

// The query must select the other player, the request id and the time, in that order.
ApiResult<std::vector<FriendListEntry>> FriendEntriesOf(SqlDatabase& db, SqlStatement& row) {
  std::vector<FriendListEntry> entries;
  while (row.Next()) entries.push_back({row.Text(0), row.Text(1), row.Int(2)});
  // The loop ends on a failure just as it does after the last row, so without this check a cut-off
  // list would pass as complete.
  if (!row.ok() || db.failed()) return StorageError(db);
  return entries;
}

ApiResult<std::set<std::string>> GiftPlayerIdsOf(SqlDatabase& db, SqlStatement& row) {
  std::set<std::string> ids;
  while (row.Next()) ids.insert(row.Text(0));
  if (!row.ok() || db.failed()) return StorageError(db);
  return ids;
}

}  // namespace

ApiResult<FriendLink> ReadFriendLink(SqlDatabase& db, std::string_view a, std::string_view b) {
  const auto [low, high] = FriendPairOf(a, b);
  FriendLink link;
  {
    // The block closes this statement before the next query is opened.
    SqlStatement row = db.Query("SELECT 1 FROM friendships WHERE low_id = $1 AND high_id = $2", low, high);
    link.friends = row.Next();
    if (!row.ok()) return StorageError(db);
  }
  SqlStatement row = db.Query("SELECT state FROM friend_requests WHERE low_id = $1 AND high_id = $2", low, high);
  if (row.Next()) {
    // An accepted request sets neither flag; `friends` comes from the friendship row alone.
    const std::string state = row.Text(0);
    link.pending = state == kRequestPending;
    link.rejected = state == kRequestRejected;
  }
  if (!row.ok()) return StorageError(db);
  return link;
}

ApiResult<std::optional<FriendRequestRow>> ReadFriendRequest(SqlDatabase& db, std::string_view request_id) {
  SqlStatement row =
      db.Query("SELECT request_id, from_id, to_id, state FROM friend_requests WHERE request_id = $1", request_id);
  if (!row.Next()) {
    // No row means either a failed query or an unknown id; only the latter is an empty success.
    if (!row.ok()) return StorageError(db);
    return std::optional<FriendRequestRow>();
  }
  return std::optional<FriendRequestRow>(FriendRequestRow{row.Text(0), row.Text(1), row.Text(2), row.Text(3)});
}

ApiResult<bool> AddFriendRequest(SqlDatabase& db, std::string_view request_id, std::string_view from_id,
                                 std::string_view to_id, std::int64_t now_ms) {
  const auto [low, high] = FriendPairOf(from_id, to_id);
  // The conflict key ignores direction and state: a request from B to A, even a rejected one,
  // blocks a new one from A to B.
  if (!db.Execute("INSERT INTO friend_requests (request_id, from_id, to_id, low_id, high_id, state, sent_ms)"
                  " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (low_id, high_id) DO NOTHING",
                  request_id, from_id, to_id, low, high, kRequestPending, now_ms)) {
    return StorageError(db);
  }
  return db.Changes() == 1;
}

ApiResult<bool> MoveFriendRequest(SqlDatabase& db, std::string_view request_id, std::string_view to_id,
                                  std::string_view from, std::string_view to) {
  // The state test sits inside the update: of two accepts, the first changes one row, and the
  // second no longer finds "pending", changes none and returns false.
  if (!db.Execute("UPDATE friend_requests SET state = $4 WHERE request_id = $1 AND to_id = $2 AND state = $3",
                  request_id, to_id, from, to)) {
    return StorageError(db);
  }
  return db.Changes() == 1;
}

ApiStatus AddFriendship(SqlDatabase& db, std::string_view a, std::string_view b, std::int64_t now_ms) {
  const auto [low, high] = FriendPairOf(a, b);
  // A repeated add keeps the first `since_ms`.
  if (!db.Execute("INSERT INTO friendships (low_id, high_id, since_ms) VALUES ($1, $2, $3)"
                  " ON CONFLICT (low_id, high_id) DO NOTHING",
                  low, high, now_ms)) {
    return StorageError(db);
  }
  return Done{};
}

ApiResult<bool> RemoveFriendship(SqlDatabase& db, std::string_view a, std::string_view b) {
  const auto [low, high] = FriendPairOf(a, b);
  if (!db.Execute("DELETE FROM friendships WHERE low_id = $1 AND high_id = $2", low, high)) return StorageError(db);
  // Taken before the second delete, whose count would replace it.
  const bool were_friends = db.Changes() == 1;
  // The accepted request goes with the friendship: either of them may ask again.
  if (!db.Execute("DELETE FROM friend_requests WHERE low_id = $1 AND high_id = $2 AND state = $3", low, high,
                  kRequestAccepted)) {
    return StorageError(db);
  }
  return were_friends;
}

ApiResult<std::int64_t> CountFriends(SqlDatabase& db, std::string_view player_id) {
  // A player can stand on either side of the pair: low in 3 rows and high in 2 makes 5 friends.
  SqlStatement row = db.Query(
      "SELECT (SELECT COUNT(*) FROM friendships WHERE low_id = $1) + (SELECT COUNT(*) FROM friendships WHERE high_id = "
      "$1)",
      player_id);
  // This select yields one row even for a player without friends (0 + 0), so a missing row is a
  // failure.
  if (!row.Next()) return StorageError(db);
  return row.Int(0);
}

ApiResult<std::vector<FriendListEntry>> ListFriends(SqlDatabase& db, std::string_view player_id, int limit) {
  // Each friendship is stored once, so the two halves don't overlap. Order and limit apply to the
  // joined result, with the id settling equal times.
  SqlStatement row = db.Query(
      "SELECT high_id AS other_id, '' AS request_id, since_ms FROM friendships WHERE low_id = $1"
      " UNION ALL SELECT low_id, '', since_ms FROM friendships WHERE high_id = $1"
      " ORDER BY since_ms DESC, other_id DESC LIMIT $2",
      player_id, limit);
  return FriendEntriesOf(db, row);
}

ApiResult<std::vector<FriendListEntry>> ListReceivedRequests(SqlDatabase& db, std::string_view player_id,
                                                             std::string_view state, int limit) {
  SqlStatement row = db.Query(
      "SELECT from_id, request_id, sent_ms FROM friend_requests WHERE to_id = $1 AND state = $2"
      " ORDER BY sent_ms DESC, request_id DESC LIMIT $3",
      player_id, state, limit);
  return FriendEntriesOf(db, row);
}

ApiResult<bool> AddEnergyGift(SqlDatabase& db, std::string_view sender, std::string_view receiver,
                              std::int64_t game_day) {
  // The key includes direction and day: A to B on day 100 is stored once, while B to A, or A to B
  // on day 101, is a separate gift.
  if (!db.Execute("INSERT INTO energy_gifts (sender_id, receiver_id, game_day) VALUES ($1, $2, $3)"
                  " ON CONFLICT (sender_id, receiver_id, game_day) DO NOTHING",
                  sender, receiver, game_day)) {
    return StorageError(db);
  }
  return db.Changes() == 1;
}

ApiResult<std::set<std::string>> GiftsSentOn(SqlDatabase& db, std::string_view sender, std::int64_t game_day) {
  SqlStatement row =
      db.Query("SELECT receiver_id FROM energy_gifts WHERE sender_id = $1 AND game_day = $2", sender, game_day);
  return GiftPlayerIdsOf(db, row);
}

ApiResult<std::set<std::string>> GiftsReceivedOn(SqlDatabase& db, std::string_view receiver, std::int64_t game_day) {
  SqlStatement row =
      db.Query("SELECT sender_id FROM energy_gifts WHERE receiver_id = $1 AND game_day = $2", receiver, game_day);
  return GiftPlayerIdsOf(db, row);
}

ApiResult<bool> IsRetiredAccount(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT 1 FROM retired_accounts WHERE player_id = $1", player_id);
  const bool retired = row.Next();
  if (!row.ok()) return StorageError(db);
  return retired;
}

ApiStatus DropEnergyGiftsBefore(SqlDatabase& db, std::int64_t game_day) {
  // The given day itself stays: 100 drops 99 and earlier, so the friends list can still look up
  // yesterday's gifts.
  if (!db.Execute("DELETE FROM energy_gifts WHERE game_day < $1", game_day)) return StorageError(db);
  return Done{};
}

}  // namespace tri
