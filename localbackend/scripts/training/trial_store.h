#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"

namespace tri {

class SqlDatabase;

// The trials a player unlocked, and the trial records. Every call runs in the transaction of its
// request.
//
// The records are kept as leaderboards of the base "TrialTime", ranked by "Time" (hundredths of
// a second, lowest first), one entry per player holding that player's best:
//   "TrialTime.Trial.<id>"                 every player's all-time best of the trial; its first
//                                          entry is the world record
//   "TrialTime.Trial.<id>.Temp.<season>"   the bests of one season
//   "TrialTime.Trial.<id>.Flag.<flag>"     the bests of the players of one flag; its first entry
//                                          is the national record
//   "TrialTime.Trial.<id>.Temp.<season>.Flag.<flag>"
//                                          the season's bests of the players of one flag
// Each entry's fields are {"Time", "Flag", "NTrial", "NRecord"}: "NTrial" how often the player set
// a best on that board, "NRecord" how often the board's record was set up to the entry's time
// (read from the first entry only); the rankings page them like any leaderboard.

inline constexpr std::string_view kTrialTimeBoard = "TrialTime";
inline constexpr std::string_view kTrialTimeField = "Time";
inline constexpr std::string_view kTrialFlagField = "Flag";

std::string TrialBoardCode(int trial_id);
std::string TrialSeasonBoardCode(int trial_id, int season);
// Empty for a flag that cannot name a partition (empty, or other than letters, digits, "-", "_").
std::string TrialFlagBoardCode(int trial_id, std::string_view flag);
std::string TrialSeasonFlagBoardCode(int trial_id, int season, std::string_view flag);

// One time of a trial: whose it is and the time in hundredths of a second.
struct TrialTime {
  int trialId = 0;
  std::int64_t hundredths = 0;
  std::string playerId;
  std::string displayName;
  // How often the player set a best on the board, and the board's record was set (see above).
  std::int64_t bestsSet = 0;
  std::int64_t recordsSet = 0;
};

// The player's bests by trial, in trial id order: all-time ones without a season, otherwise
// those of that season.
ApiResult<std::vector<TrialTime>> ReadPlayerTrialBests(ServerApi& server, std::string_view player_id,
                                                       std::optional<int> season);
// The player's best of one board (a code above), if any.
ApiResult<std::optional<TrialTime>> ReadPlayerBoardBest(ServerApi& server, std::string_view board_code,
                                                        std::string_view player_id);
// The fastest time of a board (the world record of TrialBoardCode, the national one of
// TrialFlagBoardCode), if any.
ApiResult<std::optional<TrialTime>> ReadBoardRecord(ServerApi& server, std::string_view board_code);

// Posts a time to a board with its counts; the board keeps only the player's best.
ApiStatus PostTrialTime(ServerApi& server, std::string_view board_code, std::string_view player_id,
                        std::int64_t hundredths, std::string_view flag, std::int64_t bests_set = 1,
                        std::int64_t records_set = 0);

// Seconds with two decimals, as the replies carry times ("72.57").
std::string SecondsText(std::int64_t hundredths);

// The ids of the trials the player unlocked, in id order.
ApiResult<std::vector<int>> ReadTrialUnlocks(SqlDatabase& db, std::string_view player_id);
// Records the unlock: whether it is new (false when the trial was unlocked before).
ApiResult<bool> RecordTrialUnlock(SqlDatabase& db, std::string_view player_id, int trial_id, std::int64_t now_ms);

}  // namespace tri
