#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/password_hash.h"

namespace tri {

class SqlDatabase;

// What the backend keeps to move an account to another device: the recovery address each
// account registered (compared by its key, the address lower-cased), the codes mailed to an
// address (only a salted hash of each), and the accounts a move retired. Every call runs in the
// transaction of its request; the writes give true once stored.

// The account that registered the address, when one did and no device move retired it.
ApiResult<std::optional<std::string>> RecoveryAddressHolder(SqlDatabase& db, std::string_view address_key);

// The address the player registered; empty while none.
ApiResult<std::string> RecoveryAddressOf(SqlDatabase& db, std::string_view player_id);

// Registers `address` as the player's, in place of any before.
bool StoreRecoveryAddress(SqlDatabase& db, std::string_view player_id, std::string_view address,
                          std::string_view address_key, std::int64_t set_ms);

// The codes mailed for the address after `after_ms`.
ApiResult<std::int64_t> CountCodesMailedAfter(SqlDatabase& db, std::string_view address_key, std::int64_t after_ms);

// When the codes were mailed after `after_ms`, oldest first: those for the address or for the
// account, and those the asking account asked for.
ApiResult<std::vector<std::int64_t>> CodeTimesFor(SqlDatabase& db, std::string_view address_key,
                                                  std::string_view player_id, std::int64_t after_ms);
ApiResult<std::vector<std::int64_t>> CodeTimesAskedBy(SqlDatabase& db, std::string_view requested_by,
                                                      std::int64_t after_ms);

// A code mailed for the address, to move `playerId`'s account to the device of `requestedBy`.
struct RecoveryCode {
  std::string addressKey;
  std::string playerId;
  std::string requestedBy;
  PasswordHash hash;
  std::int64_t createdMs = 0;
  std::int64_t expiresMs = 0;
};
bool StoreRecoveryCode(SqlDatabase& db, const RecoveryCode& code);

// The codes of the address for the account that still serve at `now_ms`: unused, unexpired and
// guessed wrong fewer than `wrong_tries_allowed` times; newest first.
struct LiveRecoveryCode {
  std::int64_t id = 0;
  PasswordHash hash;
};
ApiResult<std::vector<LiveRecoveryCode>> LiveRecoveryCodes(SqlDatabase& db, std::string_view address_key,
                                                           std::string_view player_id, std::int64_t now_ms,
                                                           int wrong_tries_allowed);

bool CountWrongTry(SqlDatabase& db, std::int64_t code_id);
bool MarkCodeUsed(SqlDatabase& db, std::int64_t code_id);

// Gives the account a login name of its own (`user_name`, also its key), freeing the one it had.
bool ReplaceLoginName(SqlDatabase& db, std::string_view player_id, std::string_view user_name);

// Records the account as retired by a device move to `replaced_by`, and drops its recovery
// address.
bool RetireAccount(SqlDatabase& db, std::string_view player_id, std::string_view replaced_by, std::int64_t retired_ms);

// The accounts not retired that are `player_id` or saved their state at `since_ms` or later.
ApiResult<std::int64_t> CountPlayersOnline(SqlDatabase& db, std::string_view player_id, std::int64_t since_ms);

}  // namespace tri
