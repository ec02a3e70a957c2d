/*
 * Runs the SQL behind moving an account to another device: who holds an address, which codes were
 * mailed, which accounts are retired. Reads step the statement first and then ask its ok(), so a
 * failure comes back as StorageError rather than as an empty answer. A code enters through
 * StoreRecoveryCode and leaves the list of LiveRecoveryCodes once it is marked used, expires or
 * gathers too many wrong tries. RetireAccount fills the table that the address lookup and the
 * online count exclude.
 */
#include "localbackend/scripts/core/recovery_store.h"

#include "localbackend/sql_database.h"

namespace tri {

ApiResult<std::optional<std::string>> RecoveryAddressHolder(SqlDatabase& db, std::string_view address_key) {
  SqlStatement row = db.Query(
      "SELECT player_id FROM recovery_addresses WHERE address_key = $1"
      " AND player_id NOT IN (SELECT player_id FROM retired_accounts)",
      address_key);
  // Next() gives false both for no match and for a failed read. Without the ok() check a storage
  // failure would pass for an address nobody holds.
  if (!row.Next()) {
    if (!row.ok()) return StorageError(db);
    return std::optional<std::string>();
  }
  return std::optional<std::string>(row.Text(0));
}

ApiResult<std::string> RecoveryAddressOf(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT address FROM recovery_addresses WHERE player_id = $1", player_id);
  std::string address = row.Next() ? row.Text(0) : std::string();
  if (!row.ok()) return StorageError(db);
  return address;
}

// The conflict clause rests on player_id, so each player has one row, and address, key and time
// are replaced together; no key is left over from an earlier address.
bool StoreRecoveryAddress(SqlDatabase& db, std::string_view player_id, std::string_view address,
                          std::string_view address_key, std::int64_t set_ms) {
  return db.Execute(
      "INSERT INTO recovery_addresses (player_id, address, address_key, set_ms) VALUES ($1, $2, $3, $4)"
      " ON CONFLICT (player_id) DO UPDATE SET address = excluded.address, address_key = excluded.address_key,"
      " set_ms = excluded.set_ms",
      player_id, address, address_key, set_ms);
}

// Used and expired codes count too, as the query filters on neither. The bound is strict: with
// `after_ms` 1000, codes created at 1000 and 1500 count as 1.
ApiResult<std::int64_t> CountCodesMailedAfter(SqlDatabase& db, std::string_view address_key, std::int64_t after_ms) {
  SqlStatement row =
      db.Query("SELECT COUNT(*) FROM recovery_codes WHERE address_key = $1 AND created_ms > $2", address_key, after_ms);
  const std::int64_t count = row.Next() ? row.Int(0) : 0;
  if (!row.ok()) return StorageError(db);
  return count;
}

namespace {

ApiResult<std::vector<std::int64_t>> CodeTimes(SqlDatabase& db, SqlStatement rows) {
  std::vector<std::int64_t> times;
  while (rows.Next()) times.push_back(rows.Int(0));
  // A read that breaks off midway also ends the loop, so the times gathered so far are dropped for
  // an error instead of passing as the full list.
  if (!rows.ok()) return StorageError(db);
  return times;
}

}  // namespace

ApiResult<std::vector<std::int64_t>> CodeTimesFor(SqlDatabase& db, std::string_view address_key,
                                                  std::string_view player_id, std::int64_t after_ms) {
  // One OR in a single query lists a code once even when both its address and its account match.
  return CodeTimes(db, db.Query("SELECT created_ms FROM recovery_codes WHERE (address_key = $1 OR player_id = $2)"
                                " AND created_ms > $3 ORDER BY created_ms",
                                address_key, player_id, after_ms));
}

ApiResult<std::vector<std::int64_t>> CodeTimesAskedBy(SqlDatabase& db, std::string_view requested_by,
                                                      std::int64_t after_ms) {
  return CodeTimes(db, db.Query("SELECT created_ms FROM recovery_codes WHERE requested_by = $1 AND created_ms > $2"
                                " ORDER BY created_ms",
                                requested_by, after_ms));
}

// `used` and `failed_tries` are not written here, so a new row takes the table's defaults for
// them; LiveRecoveryCodes finds it only while `used` is 0.
bool StoreRecoveryCode(SqlDatabase& db, const RecoveryCode& code) {
  return db.Execute(
      "INSERT INTO recovery_codes (address_key, player_id, requested_by, code_salt, code_hash, code_rounds,"
      " created_ms, expires_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
      code.addressKey, code.playerId, code.requestedBy, code.hash.saltHex, code.hash.hashHex, code.hash.iterations,
      code.createdMs, code.expiresMs);
}

ApiResult<std::vector<LiveRecoveryCode>> LiveRecoveryCodes(SqlDatabase& db, std::string_view address_key,
                                                           std::string_view player_id, std::int64_t now_ms,
                                                           int wrong_tries_allowed) {
  std::vector<LiveRecoveryCode> live;
  // With 3 wrong tries allowed, a code with 2 still serves and one with 3 does not; a code whose
  // expires_ms equals `now_ms` has expired.
  SqlStatement rows = db.Query(
      "SELECT code_id, code_salt, code_hash, code_rounds FROM recovery_codes"
      " WHERE address_key = $1 AND player_id = $2 AND used = 0 AND expires_ms > $3 AND failed_tries < $4"
      " ORDER BY code_id DESC",
      address_key, player_id, now_ms, wrong_tries_allowed);
  while (rows.Next()) {
    live.push_back({rows.Int(0), PasswordHash{rows.Text(1), rows.Text(2), static_cast<std::uint32_t>(rows.Int(3))}});
  }
  if (!rows.ok()) return StorageError(db);
  return live;
}

bool CountWrongTry(SqlDatabase& db, std::int64_t code_id) {
  return db.Execute("UPDATE recovery_codes SET failed_tries = failed_tries + 1 WHERE code_id = $1", code_id);
}

bool MarkCodeUsed(SqlDatabase& db, std::int64_t code_id) {
  return db.Execute("UPDATE recovery_codes SET used = 1 WHERE code_id = $1", code_id);
}

// The same text goes into the name and its key with no folding here, so the caller passes a name
// already in key form.
bool ReplaceLoginName(SqlDatabase& db, std::string_view player_id, std::string_view user_name) {
  return db.Execute("UPDATE players SET user_name = $2, user_name_key = $2 WHERE player_id = $1", player_id, user_name);
}

// The address is deleted only after the retirement is stored. If the delete fails, the insert has
// already run, and only rolling back the request's transaction undoes it.
bool RetireAccount(SqlDatabase& db, std::string_view player_id, std::string_view replaced_by, std::int64_t retired_ms) {
  return db.Execute("INSERT INTO retired_accounts (player_id, replaced_by, retired_ms) VALUES ($1, $2, $3)", player_id,
                    replaced_by, retired_ms) &&
         db.Execute("DELETE FROM recovery_addresses WHERE player_id = $1", player_id);
}

ApiResult<std::int64_t> CountPlayersOnline(SqlDatabase& db, std::string_view player_id, std::int64_t since_ms) {
  // The left join keeps an account with no saved state: its saved_ms is null and fails the time
  // test, yet it still counts when it is `player_id`.
  SqlStatement row = db.Query(
      "SELECT COUNT(*) FROM players p LEFT JOIN player_state s ON s.player_id = p.player_id"
      " WHERE (p.player_id = $1 OR s.saved_ms >= $2)"
      " AND p.player_id NOT IN (SELECT player_id FROM retired_accounts)",
      player_id, since_ms);
  const std::int64_t count = row.Next() ? row.Int(0) : 0;
  if (!row.ok()) return StorageError(db);
  return count;
}

}  // namespace tri
