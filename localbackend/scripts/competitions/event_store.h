#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"
#include "protocol/events/competitions.h"

namespace tri {

class SqlDatabase;

// The players' entries to regular events (table event_entries). An entry is open until the day
// end resolves its event; every call runs in the transaction of its request or job.
//
// The entries' times are also posted to the leaderboards "EventT.Event.<id>.Temp.<season>"
// (field "Time", hundredths, lowest first), which the rankings page.

inline constexpr std::string_view kEventBoard = events::EventT.key;
inline constexpr std::string_view kEventTimeField = "Time";
inline constexpr std::string_view kEventFlagField = "Flag";

// The season's points of the events, "PointsS.Temp.<season>" (field "Points", highest first).
inline constexpr std::string_view kSeasonPointsBoard = "PointsS";
inline constexpr std::string_view kSeasonPointsField = "Points";

std::string EventBoardCode(int event_id, int season);
// A whole-number field of the player's entry on a board, if he has one.
ApiResult<std::optional<std::int64_t>> ReadBoardValue(SqlDatabase& db, std::string_view board_code,
                                                      std::string_view player_id, std::string_view field);

struct EventRaceEntry {
  std::string playerId;
  int season = 0;
  int eventId = 0;
  std::int64_t gameDay = 0;  // days since 1970 of the game's calendar
  std::int64_t hundredths = 0;
  std::string full;  // "1", "0" or "-1"
  std::string flag;
  int prestige = 0;
  int reputation = 0;
  bool resolved = false;
  int pos = 0;
  std::int64_t oro = 0, exp = 0, fans = 0, points = 0;
};

// Adds `amount` to the player's whole-number `field` on the board `board_code` (0 before his
// first post there), with his flag.
ApiStatus AddToBoardValue(ServerApi& server, const std::string& player, const std::string& board_code,
                          std::string_view field, std::int64_t amount, const std::string& flag);

// Whether the player has an entry not resolved yet, in any season.
ApiResult<bool> HasOpenEntry(SqlDatabase& db, std::string_view player_id);
// Stores a new entry, in entry order; false when the player entered that event already.
ApiResult<bool> AddEventEntry(SqlDatabase& db, const EventRaceEntry& entry, std::int64_t now_ms);
// The player's entries of a season, resolved or open, in event order.
ApiResult<std::vector<EventRaceEntry>> PlayerEventEntries(SqlDatabase& db, std::string_view player_id, int season,
                                                          bool resolved);
// How many entries the player ever made.
ApiResult<std::int64_t> CountPlayerEntries(SqlDatabase& db, std::string_view player_id);
// The entrants of each event of a season with any, in event order: (event, count).
ApiResult<std::vector<std::pair<int, std::int64_t>>> CountEventEntrants(SqlDatabase& db, int season);
// The entrants of an event of a season by place: time, then entry order; at most `limit`.
ApiResult<std::vector<EventRaceEntry>> EventStandings(SqlDatabase& db, int event_id, int season, int limit);
// The events with open entries of game day `day` (days since 1970 of the game's calendar), in
// id order, with their seasons.
struct OpenEvent {
  int season = 0;
  int eventId = 0;
};
ApiResult<std::vector<OpenEvent>> OpenEventsOfDay(SqlDatabase& db, std::int64_t day);
// Writes an entry's place and prizes and marks it resolved.
ApiStatus ResolveEntry(SqlDatabase& db, const EventRaceEntry& entry);

// The first of each season's resolved race of an event, newest season first; at most `limit`.
ApiResult<std::vector<EventRaceEntry>> EventWinners(SqlDatabase& db, int event_id, int limit);

}  // namespace tri
