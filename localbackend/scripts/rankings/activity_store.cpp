/*
 * Records when a player was last seen and on which device, and answers the ranking lists from
 * those rows. A stamp keeps three tables in step: the player's own row, the count of accounts per
 * device and the latest time of the player's club. The reads rely on that: shared devices are
 * picked by the counts and then named from the players' rows, while active clubs come from the
 * club times alone. Nothing here opens a transaction, so a stamp's writes hold together only
 * inside the caller's.
 */
#include "localbackend/scripts/rankings/activity_store.h"

#include <algorithm>
#include <chrono>

#include "localbackend/sql_database.h"

namespace tri {
namespace {

// Starts with AND and names the alias "a", so it fits only behind a WHERE in a query whose player
// table has that alias.
constexpr std::string_view kActiveAccountsOnly = " AND a.player_id NOT IN (SELECT player_id FROM retired_accounts)";

// The first column of every row of a query, or the storage error that cut it short.
template <typename... Args>
ApiResult<std::vector<std::string>> Column(SqlDatabase& db, std::string_view sql, const Args&... args) {
  std::vector<std::string> out;
  {
    SqlStatement rows = db.Query(sql, args...);
    while (rows.Next()) out.push_back(rows.Text(0));
  }
  // The loop also ends when reading fails, so without this check a list cut short would pass as
  // complete.
  if (db.failed()) return StorageError(db);
  return out;
}

// Moves one account from one device's count to another's; an empty name stands for no device. From
// A with 1 account to B with 2, A drops to 0 and its row is deleted, and B becomes 3.
bool MoveDevice(SqlDatabase& db, const std::string& from, std::string_view to) {
  // A repeated stamp on the same device must not count the account again.
  if (from == to) return true;
  if (!from.empty() && (!db.Execute("UPDATE device_accounts SET accounts = accounts - 1 WHERE device = $1", from) ||
                        !db.Execute("DELETE FROM device_accounts WHERE device = $1 AND accounts <= 0", from))) {
    return false;
  }
  return to.empty() || db.Execute(
                           "INSERT INTO device_accounts (device, accounts) VALUES ($1, 1)"
                           " ON CONFLICT (device) DO UPDATE SET accounts = device_accounts.accounts + 1",
                           to);
}

}  // namespace

// Without a `device` the stored one stays; an empty `device` clears it and takes the account off
// its count.
ApiStatus StampActivity(SqlDatabase& db, std::string_view player_id, std::int64_t now_ms,
                        std::optional<std::string_view> device) {
  bool stored = true;
  if (device) {
    std::string before;
    {
      // The old device has to be read before the upsert below overwrites it; a first stamp finds
      // no row and leaves `before` empty.
      SqlStatement row = db.Query("SELECT device FROM player_activity WHERE player_id = $1", player_id);
      if (row.Next()) before = row.Text(0);
    }
    // A failed read would look like "no device before" and leave the old count too high, so it
    // stops the writes.
    stored =
        !db.failed() && MoveDevice(db, before, *device) &&
        db.Execute(
            "INSERT INTO player_activity (player_id, last_seen_ms, device) VALUES ($1, $2, $3)"
            " ON CONFLICT (player_id) DO UPDATE SET last_seen_ms = excluded.last_seen_ms, device = excluded.device",
            player_id, now_ms, *device);
  } else {
    stored = db.Execute(
        "INSERT INTO player_activity (player_id, last_seen_ms, device) VALUES ($1, $2, '')"
        " ON CONFLICT (player_id) DO UPDATE SET last_seen_ms = excluded.last_seen_ms",
        player_id, now_ms);
  }
  // A player in no club selects no row and writes nothing. The club's time never goes back: a
  // stamp of 900 after 1000 leaves 1000.
  stored = stored && db.Execute(
                         "INSERT INTO club_activity (team_id, last_seen_ms)"
                         " SELECT team_id, $2 FROM club_members WHERE player_id = $1"
                         " ON CONFLICT (team_id) DO UPDATE SET last_seen_ms = CASE"
                         " WHEN excluded.last_seen_ms > club_activity.last_seen_ms THEN excluded.last_seen_ms"
                         " ELSE club_activity.last_seen_ms END",
                         player_id, now_ms);
  if (!stored) return StorageError(db);
  return Done{};
}

ApiResult<std::vector<std::string>> LatestActivePlayers(SqlDatabase& db, ClubMembership membership, int limit) {
  std::string sql = "SELECT a.player_id FROM player_activity a WHERE 1 = 1" + std::string(kActiveAccountsOnly);
  if (membership == ClubMembership::InAClub) {
    sql += " AND EXISTS (SELECT 1 FROM club_members m WHERE m.player_id = a.player_id)";
  } else if (membership == ClubMembership::WithoutAClub) {
    sql += " AND NOT EXISTS (SELECT 1 FROM club_members m WHERE m.player_id = a.player_id)";
  }
  // The id breaks ties, so equal times always cut at the same rows.
  sql += " ORDER BY a.last_seen_ms DESC, a.player_id DESC LIMIT $1";
  return Column(db, sql, limit);
}

// The bound is inclusive, and those who became idle last come first.
ApiResult<std::vector<std::string>> IdlePlayers(SqlDatabase& db, std::int64_t seen_before_ms, int limit) {
  return Column(db,
                "SELECT a.player_id FROM player_activity a WHERE a.last_seen_ms <= $1" +
                    std::string(kActiveAccountsOnly) + " ORDER BY a.last_seen_ms DESC, a.player_id DESC LIMIT $2",
                seen_before_ms, limit);
}

ApiResult<std::vector<std::string>> NewestAccounts(SqlDatabase& db, int limit) {
  return Column(db,
                "SELECT a.player_id FROM players a WHERE 1 = 1" + std::string(kActiveAccountsOnly) +
                    " ORDER BY a.created_ms DESC, a.player_id DESC LIMIT $1",
                limit);
}

// The limit counts names, not devices. With 100, devices of 60 and 45 accounts yield 60 and 40
// names, the second still reporting 45, and the rest are dropped.
ApiResult<std::vector<SharedDevice>> SharedDevices(SqlDatabase& db, int account_limit) {
  std::vector<SharedDevice> devices;
  {
    // Each device listed names two accounts or more, so half the limit of devices fills it.
    SqlStatement rows = db.Query(
        "SELECT device, accounts FROM device_accounts WHERE accounts >= 2"
        " ORDER BY accounts DESC, device DESC LIMIT $1",
        account_limit / 2 + 1);
    while (rows.Next()) devices.push_back(SharedDevice{rows.Text(0), rows.Int(1), {}});
  }
  if (db.failed()) return StorageError(db);
  int room = account_limit;
  std::size_t used = 0;
  for (SharedDevice& device : devices) {
    if (room <= 0) break;
    ApiResult<std::vector<std::string>> names =
        Column(db,
               "SELECT p.display_name FROM player_activity a JOIN players p ON p.player_id = a.player_id"
               " WHERE a.device = $1 ORDER BY p.display_name, p.player_id LIMIT $2",
               device.device, room);
    if (!names) return names.error();
    device.names = std::move(names.value());
    room -= static_cast<int>(device.names.size());
    ++used;
  }
  devices.resize(used);
  return devices;
}

ApiResult<std::vector<std::string>> ClubsByActivity(SqlDatabase& db, int limit) {
  return Column(db, "SELECT team_id FROM club_activity ORDER BY last_seen_ms DESC, team_id DESC LIMIT $1", limit);
}

// No season sums the points of all seasons; a club without rows is absent.
ApiResult<std::vector<ClubPoints>> ClubPointsOfSeason(SqlDatabase& db, std::optional<int> season) {
  std::vector<ClubPoints> out;
  {
    SqlStatement rows = season ? db.Query(
                                     "SELECT team_id, SUM(points) FROM club_points WHERE season = $1 GROUP BY team_id"
                                     " ORDER BY SUM(points) DESC, team_id",
                                     *season)
                               : db.Query(
                                     "SELECT team_id, SUM(points) FROM club_points GROUP BY team_id"
                                     " ORDER BY SUM(points) DESC, team_id");
    while (rows.Next()) out.push_back({rows.Text(0), rows.Int(1)});
  }
  if (db.failed()) return StorageError(db);
  return out;
}

ApiResult<std::vector<ClubPoints>> ClubPointsOfDay(SqlDatabase& db, int season, int day) {
  std::vector<ClubPoints> out;
  {
    // A season's rows are one range of its index; the day of the month is the game day's.
    SqlStatement rows =
        db.Query("SELECT team_id, game_day, points FROM club_points WHERE season = $1 ORDER BY team_id", season);
    while (rows.Next()) {
      // Game days count from 1970-01-01 as day 0, so 31 is February 1 and matches `day` 1.
      const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{rows.Int(1)}}};
      if (static_cast<unsigned>(date.day()) == static_cast<unsigned>(day)) out.push_back({rows.Text(0), rows.Int(2)});
    }
  }
  if (db.failed()) return StorageError(db);
  // Stable, so clubs with equal points keep the query's order by team id.
  std::stable_sort(out.begin(), out.end(),
                   [](const ClubPoints& a, const ClubPoints& b) { return a.points > b.points; });
  return out;
}

}  // namespace tri
