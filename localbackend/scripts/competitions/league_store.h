#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"

namespace tri {

class SqlDatabase;

// The league's records (tables league_members, league_runs, league_trophies, league_closed_days)
// and the special events' runs (special_event_runs). Every call runs in the transaction of its
// request or job.

struct LeagueMember {
  std::string playerId;
  int level = 0;
  int group = 0;
  std::int64_t seq = 0;
  int preLevel = 0;
  int preGroup = 0;
};

// One league day of the calendar.
struct LeagueDayKey {
  int season = 0;
  int cycle = 0;
  int day = 0;
};

struct LeagueRun {
  std::string playerId;
  int level = 0;
  int group = 0;
  std::int64_t hundredths = 0;
  std::string flag;
};

ApiResult<std::optional<LeagueMember>> FindLeagueMember(SqlDatabase& db, std::string_view player_id);
// Places a new member in level 1: the lowest group with fewer than `group_size` members, else a
// new group after the last one.
ApiResult<LeagueMember> JoinLeague(SqlDatabase& db, std::string_view player_id, int group_size);
// The members of a group in group order.
ApiResult<std::vector<LeagueMember>> GroupMembers(SqlDatabase& db, int level, int group);
// Every member, by level, group and group order.
ApiResult<std::vector<LeagueMember>> AllLeagueMembers(SqlDatabase& db);
// Writes a member's level, group, order and last cycle's place.
ApiStatus StoreLeagueMember(SqlDatabase& db, const LeagueMember& member);

// Keeps a run when it is the player's first or best of that day; a run only as fast as the best
// keeps the earlier one.
ApiStatus AddLeagueRun(SqlDatabase& db, const LeagueDayKey& day, const LeagueRun& run);
// The best runs of a group on a day by time, ties by who ran it first; at most `limit`.
ApiResult<std::vector<LeagueRun>> GroupDayRuns(SqlDatabase& db, const LeagueDayKey& day, int level, int group,
                                               int limit);
// The best runs of every group of every level on a day, in the same order.
ApiResult<std::vector<LeagueRun>> AllDayRuns(SqlDatabase& db, const LeagueDayKey& day, int limit);
// The groups with runs on a day, by level and group.
struct LeagueGroupKey {
  int level = 0;
  int group = 0;
};
ApiResult<std::vector<LeagueGroupKey>> GroupsWithRuns(SqlDatabase& db, const LeagueDayKey& day);
// Whether the player ran in the cycle at all.
ApiResult<bool> RanInCycle(SqlDatabase& db, std::string_view player_id, int season, int cycle);

// Adds trophies to the player's cycle, in the level and group he ran in.
ApiStatus AddTrophies(SqlDatabase& db, std::string_view player_id, int season, int cycle, int level, int group,
                      std::int64_t trophies);
struct TrophyCount {
  std::string playerId;
  std::int64_t trophies = 0;
};
// The trophies of a group's cycle, most first, ties by the group order of its members (players
// no longer members last, by id).
ApiResult<std::vector<TrophyCount>> GroupTrophies(SqlDatabase& db, int season, int cycle, int level, int group,
                                                  int limit);

// The closed days.
struct ClosedLeagueDay {
  LeagueDayKey key;
  int trial = 0;
};
ApiStatus MarkLeagueDayClosed(SqlDatabase& db, const ClosedLeagueDay& day);
// The last closed day, and the last closed day 7 (the last closed cycle).
ApiResult<std::optional<ClosedLeagueDay>> LastClosedLeagueDay(SqlDatabase& db, bool cycle_end);

// Special events: keeps the player's best run of an event on a game day.
struct SpecialRun {
  std::string playerId;
  int season = 0;
  int eventId = 0;
  std::int64_t gameDay = 0;
  std::int64_t hundredths = 0;
  std::string flag;
};
ApiStatus AddSpecialRun(SqlDatabase& db, const SpecialRun& run);
// The events with runs on a game day, in id order, and the runs of one by time, ties by order.
ApiResult<std::vector<int>> SpecialEventsOfDay(SqlDatabase& db, std::int64_t game_day);
ApiResult<std::vector<SpecialRun>> SpecialDayRuns(SqlDatabase& db, std::int64_t game_day, int event_id, int limit);

}  // namespace tri
