#pragma once

#include <map>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"

namespace tri {

class ServerApi;
class SqlDatabase;

// The player's purchases of each product since the last day end; products never bought today
// are absent. Every call runs in the transaction of its request.
ApiResult<std::map<std::string, int, std::less<>>> ReadShopCounters(SqlDatabase& db, std::string_view player_id);

// One more purchase of `product` today. False when the row could not be written.
bool RaiseShopCounter(SqlDatabase& db, std::string_view player_id, std::string_view product);

// The day end: every player's counters start again from nothing.
bool ResetShopCounters(SqlDatabase& db);

// Keeps the purchase the game reported: its product and receipt text.
ApiStatus LogShopPurchase(ServerApi& server, std::string_view player_id, std::string_view product,
                          std::string_view receipt);

}  // namespace tri
