/*
 * Stores the players' event entries in event_entries and reads them back as EventRaceEntry values,
 * and reads and raises whole-number fields of leaderboard entries. An entry starts open in
 * AddEventEntry, is found at the day end through OpenEventsOfDay and EventStandings, and is closed
 * by ResolveEntry, after which EventWinners can return it. No state is kept between calls. The
 * reading loops ask ok() after the last Next(), so that a query that breaks off is reported as a
 * storage error and not as a short list.
 */
#include "localbackend/scripts/competitions/event_store.h"

#include "localbackend/sql_database.h"
#include "platform/text/numbers.h"

namespace tri {

namespace {

// EntryOfRow reads these columns by position, from player_id at 0 to points at 14, so a column put
// in the middle shifts each later index there.
constexpr std::string_view kEntryColumns =
    "player_id, season, event_id, game_day, time_cs, full_mark, flag, prestige, reputation, resolved, pos, oro, exp, "
    "fans, points";

EventRaceEntry EntryOfRow(const SqlStatement& row) {
  EventRaceEntry entry;
  entry.playerId = row.Text(0);
  entry.season = static_cast<int>(row.Int(1));
  entry.eventId = static_cast<int>(row.Int(2));
  entry.gameDay = row.Int(3);
  entry.hundredths = row.Int(4);
  entry.full = row.Text(5);
  entry.flag = row.Text(6);
  entry.prestige = static_cast<int>(row.Int(7));
  entry.reputation = static_cast<int>(row.Int(8));
  entry.resolved = row.Int(9) != 0;
  entry.pos = static_cast<int>(row.Int(10));
  entry.oro = row.Int(11);
  entry.exp = row.Int(12);
  entry.fans = row.Int(13);
  entry.points = row.Int(14);
  return entry;
}

// Runs the statement to its end for the queries that select kEntryColumns. No rows give an empty
// list; a failure drops the rows read so far and returns the error.
ApiResult<std::vector<EventRaceEntry>> Entries(SqlDatabase& db, SqlStatement rows) {
  std::vector<EventRaceEntry> entries;
  while (rows.Next()) entries.push_back(EntryOfRow(rows));
  if (!rows.ok()) return StorageError(db);
  return entries;
}

}  // namespace

// Event 12 of season 3 gives "EventT.Event.12.Temp.3". With the season in the code, each season
// has its own board.
std::string EventBoardCode(int event_id, int season) {
  return std::string(kEventBoard) + ".Event." + ToText(event_id) + ".Temp." + ToText(season);
}

// An empty value covers a missing row, broken JSON, a missing field and a field that is no whole
// number; only a failed query is an error.
ApiResult<std::optional<std::int64_t>> ReadBoardValue(SqlDatabase& db, std::string_view board_code,
                                                      std::string_view player_id, std::string_view field) {
  SqlStatement row = db.Query("SELECT fields FROM leaderboard_entries WHERE short_code = $1 AND player_id = $2",
                              board_code, player_id);
  std::optional<std::int64_t> value;
  if (row.Next()) {
    // The last argument turns exceptions off: broken text gives a discarded value, which is no
    // object and so reads as no value.
    const BackendJson fields = BackendJson::parse(row.Text(0), nullptr, false);
    if (fields.is_object() && fields.contains(field) && fields[std::string(field)].is_number_integer()) {
      value = fields[std::string(field)].get<std::int64_t>();
    }
  }
  if (!row.ok()) return StorageError(db);
  return value;
}

// Reads the old value and posts the new total, not the difference: 40 stored and an amount of 15
// post 55. Both steps must run in one transaction, or a post between them would be lost.
ApiStatus AddToBoardValue(ServerApi& server, const std::string& player, const std::string& board_code,
                          std::string_view field, std::int64_t amount, const std::string& flag) {
  const ApiResult<std::optional<std::int64_t>> before = ReadBoardValue(server.db(), board_code, player, field);
  if (!before) return before.error();
  const ApiResult<ScorePost> posted = server.PostScore(
      player, board_code, BackendJson{{field, before.value().value_or(0) + amount}, {kEventFlagField, flag}});
  if (!posted) return posted.error();
  return Done{};
}

ApiResult<bool> HasOpenEntry(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT event_id FROM event_entries WHERE player_id = $1 AND resolved = 0", player_id);
  const bool open = row.Next();
  if (!row.ok()) return StorageError(db);
  return open;
}

ApiResult<bool> AddEventEntry(SqlDatabase& db, const EventRaceEntry& entry, std::int64_t now_ms) {
  // The next number of entry order; the request's transaction keeps it unique.
  SqlStatement next = db.Query("SELECT COALESCE(MAX(entry_seq), 0) + 1 FROM event_entries");
  // The aggregate gives a row even for an empty table, where COALESCE makes the first number 1, so
  // no row here means a failure.
  if (!next.Next()) return StorageError(db);
  const std::int64_t seq = next.Int(0);
  SqlStatement inserted = db.Query(
      "INSERT INTO event_entries (player_id, season, event_id, game_day, time_cs, full_mark, flag, prestige, "
      "reputation, entered_ms, entry_seq) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"
      " ON CONFLICT (player_id, season, event_id) DO NOTHING RETURNING event_id",
      entry.playerId, entry.season, entry.eventId, entry.gameDay, entry.hundredths, entry.full, entry.flag,
      entry.prestige, entry.reputation, now_ms, seq);
  // RETURNING yields a row only when the insert took place. A second entry to the same event
  // yields none while ok() holds, which gives false and no error.
  const bool added = inserted.Next();
  if (!inserted.ok()) return StorageError(db);
  return added;
}

ApiResult<std::vector<EventRaceEntry>> PlayerEventEntries(SqlDatabase& db, std::string_view player_id, int season,
                                                          bool resolved) {
  return Entries(db, db.Query("SELECT " + std::string(kEntryColumns) +
                                  " FROM event_entries WHERE player_id = $1 AND season = $2 AND resolved = $3"
                                  " ORDER BY event_id",
                              player_id, season, resolved ? 1 : 0));
}

// Counts open and resolved entries alike; a player without entries gets the row 0, so a missing
// row is a failure.
ApiResult<std::int64_t> CountPlayerEntries(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT COUNT(*) FROM event_entries WHERE player_id = $1", player_id);
  if (!row.Next()) return StorageError(db);
  return row.Int(0);
}

// The counts come from stored rows, so an event without entrants is absent, not listed with 0.
ApiResult<std::vector<std::pair<int, std::int64_t>>> CountEventEntrants(SqlDatabase& db, int season) {
  std::vector<std::pair<int, std::int64_t>> counts;
  SqlStatement rows = db.Query(
      "SELECT event_id, COUNT(*) FROM event_entries WHERE season = $1 GROUP BY event_id ORDER BY event_id", season);
  while (rows.Next()) counts.emplace_back(static_cast<int>(rows.Int(0)), rows.Int(1));
  if (!rows.ok()) return StorageError(db);
  return counts;
}

// Equal times go to the lower entry_seq: of two entries at 1050, number 4 stands before number 9.
ApiResult<std::vector<EventRaceEntry>> EventStandings(SqlDatabase& db, int event_id, int season, int limit) {
  return Entries(db, db.Query("SELECT " + std::string(kEntryColumns) +
                                  " FROM event_entries WHERE event_id = $1 AND season = $2"
                                  " ORDER BY time_cs, entry_seq LIMIT $3",
                              event_id, season, limit));
}

// Once an event's entries are resolved it is no longer found here, so asking again for the same
// day does not return it.
ApiResult<std::vector<OpenEvent>> OpenEventsOfDay(SqlDatabase& db, std::int64_t day) {
  std::vector<OpenEvent> events;
  SqlStatement rows = db.Query(
      "SELECT DISTINCT season, event_id FROM event_entries WHERE resolved = 0 AND game_day = $1"
      " ORDER BY season, event_id",
      day);
  while (rows.Next()) events.push_back(OpenEvent{static_cast<int>(rows.Int(0)), static_cast<int>(rows.Int(1))});
  if (!rows.ok()) return StorageError(db);
  return events;
}

// Place, prizes and the resolved mark are set in one statement, so no entry is marked without
// them. The entry's other fields only serve as the key or are ignored.
ApiStatus ResolveEntry(SqlDatabase& db, const EventRaceEntry& entry) {
  if (!db.Execute("UPDATE event_entries SET resolved = 1, pos = $1, oro = $2, exp = $3, fans = $4, points = $5"
                  " WHERE player_id = $6 AND season = $7 AND event_id = $8",
                  entry.pos, entry.oro, entry.exp, entry.fans, entry.points, entry.playerId, entry.season,
                  entry.eventId)) {
    return StorageError(db);
  }
  return Done{};
}

// The limit cuts off the oldest seasons: with winners in seasons 3, 5 and 6, a limit of 2 returns
// 6 and 5.
ApiResult<std::vector<EventRaceEntry>> EventWinners(SqlDatabase& db, int event_id, int limit) {
  return Entries(db, db.Query("SELECT " + std::string(kEntryColumns) +
                                  " FROM event_entries WHERE event_id = $1 AND pos = 1 AND resolved = 1"
                                  " ORDER BY season DESC LIMIT $2",
                              event_id, limit));
}

}  // namespace tri
