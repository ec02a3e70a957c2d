#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"

namespace tri {

class ServerApi;
class SqlDatabase;

// The slots a piece can be worn in; 0 is the storage.
inline constexpr int kStorageSlot = 0;
inline constexpr int kEquipSlots = 5;

// One piece of equipment a player owns.
struct OwnedPiece {
  std::string oid;
  int idEquip = 0;
  int level = 0;
  int daysLeft = 0;
  int slot = kStorageSlot;
};

// A player's pieces, worn and stored, oldest first (the order they came in). Every call runs in
// the transaction of its request.
ApiResult<std::vector<OwnedPiece>> ReadOwnedPieces(SqlDatabase& db, std::string_view player_id);

// A new piece in the player's storage; its id, or the error when it could not be stored.
ApiResult<std::string> AddStoredPiece(ServerApi& server, std::string_view player_id, int id_equip, int level,
                                      int days_left);

// Puts the player's piece `oid` into `slot` (kStorageSlot: takes it off). False when the row
// could not be written.
bool MovePiece(SqlDatabase& db, std::string_view player_id, std::string_view oid, int slot);

// Removes the player's stored piece `oid`; false when no such piece lies in his storage or the
// row could not be removed.
bool RemoveStoredPiece(SqlDatabase& db, std::string_view player_id, std::string_view oid);

// A day's end for every player: each piece has `days` fewer days left, and the pieces left with
// none are gone.
bool AgePieces(SqlDatabase& db, std::int64_t days);

}  // namespace tri
