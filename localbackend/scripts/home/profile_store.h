#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tri {

class SqlDatabase;

// What the backend keeps of the player's own profile besides the account and the player
// document: the activity history, the shared records, and the message and club-seeking mark of
// the player's card. Every call runs in the transaction of its request and gives true once
// stored.

// Appends an entry to the activity history, received at `received_ms`, with the snapshot of the
// player's values the game sent with it; of the player's entries the newest `keep` stay.
bool AddHistoryEntry(SqlDatabase& db, std::string_view player_id, std::string_view type, std::string_view action,
                     std::string_view value, std::string_view snapshot, std::int64_t received_ms, std::int64_t keep);

// Keeps a shared record with its info and flag, received at `received_ms`; of the player's
// records the newest `keep` stay.
bool AddSharedRecord(SqlDatabase& db, std::string_view player_id, std::string_view type, std::string_view action,
                     std::string_view value, std::string_view info, std::string_view flag, std::int64_t received_ms,
                     std::int64_t keep);

// The message of the player's card, in place of the one before.
bool StoreProfileMessage(SqlDatabase& db, std::string_view player_id, std::string_view message);

// Whether the player seeks a club, "1" or "0", in place of the mark before.
bool StoreSeeksClub(SqlDatabase& db, std::string_view player_id, std::string_view mark);

// The flag that builds before the flag moved into the player document kept on the player's
// card, or empty: read once, by the load of a player whose document holds none.
std::string EarlierCardFlag(SqlDatabase& db, std::string_view player_id);

}  // namespace tri
