/*
 * Turns the league's and special events' records into single SQL statements and maps the rows back
 * to structs. The rules for repeated writes sit in the ON CONFLICT clauses: a better run replaces
 * the stored one, trophies add up, and a second closing of a day is ignored. Members, runs and
 * closed days also take an order number from NextSeq, which the reads use to break ties or find
 * the latest row. That number is read first and inserted by a later statement, and no function
 * here opens a transaction, so the caller's must span both. Database failures come back as
 * StorageError, while an empty result is a normal answer.
 */
#include "localbackend/scripts/competitions/league_store.h"

#include "localbackend/sql_database.h"

namespace tri {

namespace {

// MemberOfRow reads these columns by position, so a change in their order or number must be made
// there too.
constexpr std::string_view kMemberColumns = "player_id, level, grp, seq, pre_level, pre_grp";

LeagueMember MemberOfRow(const SqlStatement& row) {
  return LeagueMember{row.Text(0), static_cast<int>(row.Int(1)), static_cast<int>(row.Int(2)),
                      row.Int(3),  static_cast<int>(row.Int(4)), static_cast<int>(row.Int(5))};
}

// Runs a query that selects kMemberColumns to its end; no rows give an empty vector.
ApiResult<std::vector<LeagueMember>> Members(SqlDatabase& db, SqlStatement rows) {
  std::vector<LeagueMember> members;
  while (rows.Next()) members.push_back(MemberOfRow(rows));
  // Next() returning false ends the loop both after the last row and on a failure; only this check
  // keeps a partly read list from passing as complete.
  if (!rows.ok()) return StorageError(db);
  return members;
}

// Expects the columns player_id, level, grp, time_cs, flag in exactly this order, as GroupDayRuns
// and AllDayRuns select them.
ApiResult<std::vector<LeagueRun>> Runs(SqlDatabase& db, SqlStatement rows) {
  std::vector<LeagueRun> runs;
  while (rows.Next()) {
    runs.push_back(LeagueRun{rows.Text(0), static_cast<int>(rows.Int(1)), static_cast<int>(rows.Int(2)), rows.Int(3),
                             rows.Text(4)});
  }
  if (!rows.ok()) return StorageError(db);
  return runs;
}

// The next number of an order column; the transaction keeps it unique.
ApiResult<std::int64_t> NextSeq(SqlDatabase& db, std::string_view table, std::string_view column) {
  // COALESCE makes an empty table start at 1; with 1, 2 and 5 stored the next number is 6. The
  // names are joined into the SQL text unescaped, so pass only fixed names, as the callers here
  // do.
  SqlStatement next = db.Query("SELECT COALESCE(MAX(" + std::string(column) + "), 0) + 1 FROM " + std::string(table));
  // An aggregate without GROUP BY yields one row even for an empty table, so a missing row means
  // the query failed.
  if (!next.Next()) return StorageError(db);
  return next.Int(0);
}

}  // namespace

ApiResult<std::optional<LeagueMember>> FindLeagueMember(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row =
      db.Query("SELECT " + std::string(kMemberColumns) + " FROM league_members WHERE player_id = $1", player_id);
  // Stays empty when the player is no member, which is a success and differs from the error
  // returned below.
  std::optional<LeagueMember> member;
  if (row.Next()) member = MemberOfRow(row);
  if (!row.ok()) return StorageError(db);
  return member;
}

// Call it only for a player who is in no group: the final store is an upsert, so an existing
// member would be moved back to level 1 and lose the previous place.
ApiResult<LeagueMember> JoinLeague(SqlDatabase& db, std::string_view player_id, int group_size) {
  // With a group_size of 20 and groups 1, 2 and 3 holding 20, 18 and 5 members, this picks group
  // 2. A group without members has no rows and so is not found here.
  SqlStatement open =
      db.Query("SELECT grp FROM league_members WHERE level = 1 GROUP BY grp HAVING COUNT(*) < $1 ORDER BY grp LIMIT 1",
               group_size);
  // 0 stands for "no open group"; this works because new groups are numbered from 1.
  int group = 0;
  if (open.Next()) group = static_cast<int>(open.Int(0));
  if (!open.ok()) return StorageError(db);
  if (group == 0) {
    SqlStatement last = db.Query("SELECT COALESCE(MAX(grp), 0) + 1 FROM league_members WHERE level = 1");
    if (!last.Next()) return StorageError(db);
    group = static_cast<int>(last.Int(0));
  }
  // The number counts over the whole table, not per group, so the newcomer sorts behind all
  // present members of the group.
  const ApiResult<std::int64_t> seq = NextSeq(db, "league_members", "seq");
  if (!seq) return seq.error();
  LeagueMember member{std::string(player_id), 1, group, seq.value(), 0, 0};
  if (const ApiStatus stored = StoreLeagueMember(db, member); !stored) return stored.error();
  return member;
}

ApiResult<std::vector<LeagueMember>> GroupMembers(SqlDatabase& db, int level, int group) {
  return Members(db, db.Query("SELECT " + std::string(kMemberColumns) +
                                  " FROM league_members WHERE level = $1 AND grp = $2 ORDER BY seq",
                              level, group));
}

ApiResult<std::vector<LeagueMember>> AllLeagueMembers(SqlDatabase& db) {
  return Members(db,
                 db.Query("SELECT " + std::string(kMemberColumns) + " FROM league_members ORDER BY level, grp, seq"));
}

// Overwrites all columns of an existing member, so pass a complete record, such as one read before
// and then changed, not just the new values.
ApiStatus StoreLeagueMember(SqlDatabase& db, const LeagueMember& member) {
  if (!db.Execute("INSERT INTO league_members (player_id, level, grp, seq, pre_level, pre_grp)"
                  " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (player_id) DO UPDATE SET level = $2, grp = $3,"
                  " seq = $4, pre_level = $5, pre_grp = $6",
                  member.playerId, member.level, member.group, member.seq, member.preLevel, member.preGroup)) {
    return StorageError(db);
  }
  return Done{};
}

// The WHERE on the update keeps the best run: with 6512 stored, 6480 replaces it, while 6512 or
// 6600 changes nothing and still returns Done. Level and group change only along with the time. A
// replacing run also takes a new run_seq, so a player who improves to a time another already holds
// ranks behind that one.
ApiStatus AddLeagueRun(SqlDatabase& db, const LeagueDayKey& day, const LeagueRun& run) {
  const ApiResult<std::int64_t> seq = NextSeq(db, "league_runs", "run_seq");
  if (!seq) return seq.error();
  if (!db.Execute("INSERT INTO league_runs (player_id, season, cycle, day, level, grp, time_cs, run_seq, flag)"
                  " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (player_id, season, cycle, day) DO UPDATE"
                  " SET time_cs = $7, run_seq = $8, flag = $9, level = $5, grp = $6"
                  " WHERE league_runs.time_cs > $7",
                  run.playerId, day.season, day.cycle, day.day, run.level, run.group, run.hundredths, seq.value(),
                  run.flag)) {
    return StorageError(db);
  }
  return Done{};
}

ApiResult<std::vector<LeagueRun>> GroupDayRuns(SqlDatabase& db, const LeagueDayKey& day, int level, int group,
                                               int limit) {
  return Runs(db,
              db.Query("SELECT player_id, level, grp, time_cs, flag FROM league_runs WHERE season = $1 AND cycle = $2"
                       " AND day = $3 AND level = $4 AND grp = $5 ORDER BY time_cs, run_seq LIMIT $6",
                       day.season, day.cycle, day.day, level, group, limit));
}

ApiResult<std::vector<LeagueRun>> AllDayRuns(SqlDatabase& db, const LeagueDayKey& day, int limit) {
  return Runs(db,
              db.Query("SELECT player_id, level, grp, time_cs, flag FROM league_runs WHERE season = $1 AND cycle = $2"
                       " AND day = $3 ORDER BY time_cs, run_seq LIMIT $4",
                       day.season, day.cycle, day.day, limit));
}

// Takes level and group from the stored runs, not from the members' present places, so later
// regrouping doesn't change the result.
ApiResult<std::vector<LeagueGroupKey>> GroupsWithRuns(SqlDatabase& db, const LeagueDayKey& day) {
  std::vector<LeagueGroupKey> groups;
  SqlStatement rows = db.Query(
      "SELECT DISTINCT level, grp FROM league_runs WHERE season = $1 AND cycle = $2 AND day = $3 ORDER BY level, grp",
      day.season, day.cycle, day.day);
  while (rows.Next()) groups.push_back(LeagueGroupKey{static_cast<int>(rows.Int(0)), static_cast<int>(rows.Int(1))});
  if (!rows.ok()) return StorageError(db);
  return groups;
}

// One row is enough to answer, so the day it holds is never read.
ApiResult<bool> RanInCycle(SqlDatabase& db, std::string_view player_id, int season, int cycle) {
  SqlStatement row = db.Query("SELECT day FROM league_runs WHERE player_id = $1 AND season = $2 AND cycle = $3 LIMIT 1",
                              player_id, season, cycle);
  const bool ran = row.Next();
  if (!row.ok()) return StorageError(db);
  return ran;
}

// Each call adds to the sum: 30 and then 20 give 50, and repeating a call counts it twice. Level
// and group are set by the cycle's first award and stay as they are on later ones.
ApiStatus AddTrophies(SqlDatabase& db, std::string_view player_id, int season, int cycle, int level, int group,
                      std::int64_t trophies) {
  if (!db.Execute("INSERT INTO league_trophies (player_id, season, cycle, level, grp, trophies)"
                  " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (player_id, season, cycle) DO UPDATE"
                  " SET trophies = league_trophies.trophies + $6",
                  player_id, season, cycle, level, group, trophies)) {
    return StorageError(db);
  }
  return Done{};
}

// The LEFT JOIN keeps players who have left the member table. Their missing seq is replaced by the
// largest 64-bit integer, which puts them last among equal trophies.
ApiResult<std::vector<TrophyCount>> GroupTrophies(SqlDatabase& db, int season, int cycle, int level, int group,
                                                  int limit) {
  std::vector<TrophyCount> counts;
  SqlStatement rows = db.Query(
      "SELECT t.player_id, t.trophies FROM league_trophies t LEFT JOIN league_members m ON m.player_id = t.player_id"
      " WHERE t.season = $1 AND t.cycle = $2 AND t.level = $3 AND t.grp = $4"
      " ORDER BY t.trophies DESC, COALESCE(m.seq, 9223372036854775807), t.player_id LIMIT $5",
      season, cycle, level, group, limit);
  while (rows.Next()) counts.push_back(TrophyCount{rows.Text(0), rows.Int(1)});
  if (!rows.ok()) return StorageError(db);
  return counts;
}

// Closing a day again succeeds but keeps the first trial and closed_seq, so the day doesn't become
// the latest one again.
ApiStatus MarkLeagueDayClosed(SqlDatabase& db, const ClosedLeagueDay& day) {
  const ApiResult<std::int64_t> seq = NextSeq(db, "league_closed_days", "closed_seq");
  if (!seq) return seq.error();
  if (!db.Execute("INSERT INTO league_closed_days (season, cycle, day, trial, closed_seq) VALUES ($1, $2, $3, $4, $5)"
                  " ON CONFLICT (season, cycle, day) DO NOTHING",
                  day.key.season, day.key.cycle, day.key.day, day.trial, seq.value())) {
    return StorageError(db);
  }
  return Done{};
}

// "Last" follows the order of closing, not the calendar numbers. With cycle_end false, $1 is 0 and
// the condition holds for every row; with true, only rows of day 7 remain. The result is empty if
// nothing matches.
ApiResult<std::optional<ClosedLeagueDay>> LastClosedLeagueDay(SqlDatabase& db, bool cycle_end) {
  SqlStatement row = db.Query(
      "SELECT season, cycle, day, trial FROM league_closed_days WHERE day = 7 OR $1 = 0 ORDER BY closed_seq DESC LIMIT "
      "1",
      cycle_end ? 1 : 0);
  std::optional<ClosedLeagueDay> day;
  if (row.Next()) {
    day = ClosedLeagueDay{{static_cast<int>(row.Int(0)), static_cast<int>(row.Int(1)), static_cast<int>(row.Int(2))},
                          static_cast<int>(row.Int(3))};
  }
  if (!row.ok()) return StorageError(db);
  return day;
}

// Works like AddLeagueRun, with one row per player, season, event and game day; an equal or slower
// time leaves the stored run and its order untouched.
ApiStatus AddSpecialRun(SqlDatabase& db, const SpecialRun& run) {
  const ApiResult<std::int64_t> seq = NextSeq(db, "special_event_runs", "run_seq");
  if (!seq) return seq.error();
  if (!db.Execute("INSERT INTO special_event_runs (player_id, season, event_id, game_day, time_cs, run_seq, flag)"
                  " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (player_id, season, event_id, game_day) DO UPDATE"
                  " SET time_cs = $5, run_seq = $6, flag = $7 WHERE special_event_runs.time_cs > $5",
                  run.playerId, run.season, run.eventId, run.gameDay, run.hundredths, seq.value(), run.flag)) {
    return StorageError(db);
  }
  return Done{};
}

ApiResult<std::vector<int>> SpecialEventsOfDay(SqlDatabase& db, std::int64_t game_day) {
  std::vector<int> ids;
  SqlStatement rows =
      db.Query("SELECT DISTINCT event_id FROM special_event_runs WHERE game_day = $1 ORDER BY event_id", game_day);
  while (rows.Next()) ids.push_back(static_cast<int>(rows.Int(0)));
  if (!rows.ok()) return StorageError(db);
  return ids;
}

ApiResult<std::vector<SpecialRun>> SpecialDayRuns(SqlDatabase& db, std::int64_t game_day, int event_id, int limit) {
  std::vector<SpecialRun> runs;
  SqlStatement rows = db.Query(
      "SELECT player_id, season, time_cs, flag FROM special_event_runs WHERE game_day = $1 AND event_id = $2"
      " ORDER BY time_cs, run_seq LIMIT $3",
      game_day, event_id, limit);
  while (rows.Next()) {
    // The event and game day are not selected, since the WHERE fixes them; they are filled in from
    // the arguments.
    runs.push_back(
        SpecialRun{rows.Text(0), static_cast<int>(rows.Int(1)), event_id, game_day, rows.Int(2), rows.Text(3)});
  }
  if (!rows.ok()) return StorageError(db);
  return runs;
}

}  // namespace tri
