#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"

namespace tri {

class SqlDatabase;

// The reads of the activity history and its two feeds. Every call runs in the transaction of
// its request.

// One history entry as the feeds read it; `playerId` is whose it is.
struct HistoryRow {
  std::string playerId;
  std::string type, action, value;
  std::int64_t timeMs = 0;
};

// The player's latest `limit` entries, oldest first.
ApiResult<std::vector<HistoryRow>> ReadOwnHistory(SqlDatabase& db, std::string_view player_id, int limit);
// The latest `limit` world and national records of all players (types "4" and "5"), newest first.
ApiResult<std::vector<HistoryRow>> ReadLatestRecords(SqlDatabase& db, int limit);
// The latest `limit` shared records of all players, newest first.
ApiResult<std::vector<HistoryRow>> ReadSharedRecords(SqlDatabase& db, int limit);

// The statements of the two feeds' reads, with the row count as $1: their query plans are
// checked against the indexes they are meant to walk.
extern const char* const kLatestRecordsQuery;
extern const char* const kSharedRecordsQuery;

}  // namespace tri
