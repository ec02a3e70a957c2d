// Accounts: registration, login and the change of an account's details.
#include <algorithm>
#include <utility>

#include "localbackend/password_hash.h"
#include "localbackend/server_api.h"
#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"
#include "localbackend/verified_logins.h"
#include "platform/engine/debug_log.h"
#include "platform/text/name_rules.h"

namespace tri {
namespace {

std::optional<PlayerAccount> ReadAccount(SqlStatement& row) {
  if (!row.Next()) return std::nullopt;
  return PlayerAccount{row.Text(0), row.Text(1), row.Text(2)};
}

std::optional<ApiError> CheckUserName(std::string_view user_name) {
  if (user_name.empty()) return ApiError::Field("USERNAME", "REQUIRED");
  if (CodePointCount(user_name) > kMaxNameLength) return ApiError::Field("USERNAME", "INVALID");
  return std::nullopt;
}

std::optional<ApiError> CheckNewPassword(std::string_view password) {
  if (password.empty()) return ApiError::Field("PASSWORD", "REQUIRED");
  if (CodePointCount(password) > kMaxPasswordLength) return ApiError::Field("PASSWORD", "INVALID");
  return std::nullopt;
}

// An account may be registered without a name (the game asks for the alias afterwards), but a
// name it is given must show what it holds: one that shows nothing, or hides characters between
// the ones it shows, could pass for any other in chat and the rankings.
std::optional<ApiError> CheckDisplayName(std::string_view display_name, bool none_allowed) {
  if (CodePointCount(display_name) > kMaxNameLength) return ApiError::Field("DISPLAYNAME", "INVALID");
  if (none_allowed && display_name.empty()) return std::nullopt;
  if (!IsVisibleName(display_name)) return ApiError::Field("DISPLAYNAME", "INVALID");
  return std::nullopt;
}

}  // namespace

std::optional<PlayerAccount> ServerApi::FindPlayer(std::string_view player_id) {
  SqlStatement row =
      db_.Query("SELECT player_id, user_name, display_name FROM players WHERE player_id = $1", player_id);
  return ReadAccount(row);
}

std::optional<PlayerAccount> ServerApi::FindPlayerByUserName(std::string_view user_name) {
  SqlStatement row = db_.Query("SELECT player_id, user_name, display_name FROM players WHERE user_name_key = $1",
                               UserNameKey(user_name));
  return ReadAccount(row);
}

ApiResult<PlayerAccount> ServerApi::CreateAccount(std::string_view display_name, std::string_view user_name,
                                                  std::string_view password) {
  if (auto error = CheckUserName(user_name)) return *error;
  if (auto error = CheckDisplayName(display_name, true)) return *error;
  if (auto error = CheckNewPassword(password)) return *error;
  if (FindPlayerByUserName(user_name)) return ApiError::Field("USERNAME", "TAKEN");
  // Nobody may appear in chat or rankings under another player's name, whatever its case.
  if (FindPlayerByDisplayName(display_name)) return ApiError::Field("DISPLAYNAME", "TAKEN");

  PlayerAccount account{NewId(), std::string(user_name), std::string(display_name)};
  const PasswordHash hash = NewPasswordHash(password);
  const bool stored =
      !account.playerId.empty() &&
      db_.Execute(
          "INSERT INTO players (player_id, user_name, user_name_key, display_name, display_name_key,"
          " password_salt, password_hash, password_rounds, created_ms)"
          " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
          account.playerId, account.userName, UserNameKey(user_name), account.displayName,
          DisplayNameKey(account.displayName), hash.saltHex, hash.hashHex, hash.iterations, NowMillis());
  if (!stored) return StorageError(db_);
  return account;
}

namespace {

bool SamePasswordRecord(const PasswordHash& a, const PasswordHash& b) {
  return a.saltHex == b.saltHex && a.hashHex == b.hashHex && a.iterations == b.iterations;
}

}  // namespace

void ServerApi::PreparePassword(std::string_view user_name, std::string_view password, bool for_new_account) {
  prepared_.reset();
  // Refused before any hashing inside, so nothing to prepare.
  if (password.empty() || CodePointCount(password) > kMaxPasswordLength) return;
  PreparedPassword work{std::string(password), std::nullopt, false, std::nullopt};
  std::optional<PasswordHash> stored;
  std::string player_id;
  bool found = false;
  {
    SqlStatement row = db_.Query(
        "SELECT player_id, password_salt, password_hash, password_rounds FROM players WHERE user_name_key = $1",
        UserNameKey(user_name));
    if (row.Next()) {
      found = true;
      player_id = row.Text(0);
      const std::int64_t rounds = row.Int(3);
      if (rounds >= 1 && rounds <= kMostPasswordIterations) {
        stored = PasswordHash{row.Text(1), row.Text(2), static_cast<std::uint32_t>(rounds)};
      }
    }
  }
  // A failed read leaves everything to the transaction, which starts with a clean slate.
  if (db_.failed()) return;
  if (stored) {
    work.matches = VerifyAccountPassword(player_id, password, *stored);
    work.checked = std::move(stored);
  } else if (!found && for_new_account) {
    work.fresh = HashPassword(password, password_rounds_);
  }
  prepared_ = std::move(work);
}

bool ServerApi::CheckPassword(std::string_view player_id, std::string_view password, const PasswordHash& stored) {
  if (prepared_ && prepared_->checked && prepared_->password == password &&
      SamePasswordRecord(*prepared_->checked, stored)) {
    return prepared_->matches;
  }
  return VerifyAccountPassword(player_id, password, stored);
}

bool ServerApi::VerifyAccountPassword(std::string_view player_id, std::string_view password,
                                      const PasswordHash& stored) {
  if (verified_logins_->Accepts(player_id, stored, password)) return true;
  if (!VerifyPassword(password, stored)) return false;
  // Even when the transaction that read this record rolls back, the entry is sound: it can only
  // ever match this very record, salt and all.
  verified_logins_->Remember(player_id, stored, password);
  return true;
}

PasswordHash ServerApi::NewPasswordHash(std::string_view password) {
  if (prepared_ && prepared_->fresh && prepared_->password == password &&
      prepared_->fresh->iterations == password_rounds_) {
    // A salt serves one account only.
    return *std::exchange(prepared_->fresh, std::nullopt);
  }
  return HashPassword(password, password_rounds_);
}

ApiResult<PlayerAccount> ServerApi::CheckLogin(std::string_view user_name, std::string_view password) {
  // No account can have a password this long, so it is refused before any hashing.
  if (CodePointCount(password) > kMaxPasswordLength) return ApiError::Field("DETAILS", "UNRECOGNISED");
  SqlStatement row = db_.Query(
      "SELECT player_id, user_name, display_name, password_salt, password_hash, password_rounds"
      " FROM players WHERE user_name_key = $1",
      UserNameKey(user_name));
  if (!row.Next()) {
    if (db_.failed()) return StorageError(db_);
    return ApiError::Field("DETAILS", "UNRECOGNISED");
  }
  const std::int64_t rounds = row.Int(5);
  if (rounds < 1 || rounds > kMostPasswordIterations) {
    // A damaged record: hashing with its count could hold the game for hours, or not at all.
    Log("backend: the account of '" + row.Text(1) + "' has a damaged password record; login refused");
    return ApiError::Field("DETAILS", "UNRECOGNISED");
  }
  const PasswordHash stored{row.Text(3), row.Text(4), static_cast<std::uint32_t>(rounds)};
  if (!CheckPassword(row.Text(0), password, stored)) return ApiError::Field("DETAILS", "UNRECOGNISED");
  return PlayerAccount{row.Text(0), row.Text(1), row.Text(2)};
}

std::optional<PlayerAccount> ServerApi::FindPlayerByDisplayName(std::string_view display_name) {
  const std::string key = DisplayNameKey(display_name);
  if (key.empty()) return std::nullopt;
  SqlStatement row = db_.Query(
      "SELECT player_id, user_name, display_name FROM players WHERE display_name_key = $1 ORDER BY created_ms", key);
  return ReadAccount(row);
}

std::string ServerApi::PreviousDisplayName(std::string_view player_id) {
  SqlStatement row = db_.Query("SELECT previous_display_name FROM players WHERE player_id = $1", player_id);
  return row.Next() ? row.Text(0) : std::string();
}

ApiStatus ServerApi::SetDisplayName(std::string_view player_id, std::string_view display_name) {
  if (auto error = CheckDisplayName(display_name, false)) return *error;
  const std::optional<PlayerAccount> account = FindPlayer(player_id);
  if (!account) return db_.failed() ? StorageError(db_) : ApiError::Field("PLAYER", "INVALID");
  if (auto holder = FindPlayerByDisplayName(display_name); holder && holder->playerId != player_id) {
    return ApiError::Field("DISPLAYNAME", "TAKEN");
  }
  // The name the player had is kept when the name really changes, so that whatever still shows
  // the old one can be found; setting the same name again keeps the earlier one.
  const std::string previous =
      account->displayName != display_name ? account->displayName : PreviousDisplayName(player_id);
  if (!db_.Execute("UPDATE players SET display_name = $2, display_name_key = $3, previous_display_name = $4"
                   " WHERE player_id = $1",
                   player_id, display_name, DisplayNameKey(display_name), previous)) {
    return StorageError(db_);
  }
  return Done{};
}

ApiStatus ServerApi::RefreshDisplayNameKeys() {
  std::vector<std::pair<std::string, std::string>> changed;
  {
    SqlStatement rows = db_.Query("SELECT player_id, display_name, display_name_key FROM players");
    while (rows.Next()) {
      std::string key = DisplayNameKey(rows.Text(1));
      if (key != rows.Text(2)) changed.emplace_back(rows.Text(0), std::move(key));
    }
  }
  if (db_.failed()) return StorageError(db_);
  for (const auto& [player_id, key] : changed) {
    if (!db_.Execute("UPDATE players SET display_name_key = $2 WHERE player_id = $1", player_id, key)) {
      return StorageError(db_);
    }
  }
  return Done{};
}

ApiStatus ServerApi::SetUserName(std::string_view player_id, std::string_view user_name) {
  if (auto error = CheckUserName(user_name)) return *error;
  if (auto holder = FindPlayerByUserName(user_name); holder && holder->playerId != player_id) {
    return ApiError::Field("USERNAME", "TAKEN");
  }
  if (!db_.Execute("UPDATE players SET user_name = $2, user_name_key = $3 WHERE player_id = $1", player_id, user_name,
                   UserNameKey(user_name))) {
    return StorageError(db_);
  }
  if (db_.Changes() == 0) return ApiError::Field("PLAYER", "INVALID");
  return Done{};
}

ApiStatus ServerApi::SetPassword(std::string_view player_id, std::string_view password) {
  if (auto error = CheckNewPassword(password)) return *error;
  const PasswordHash hash = HashPassword(password, password_rounds_);
  if (!db_.Execute("UPDATE players SET password_salt = $2, password_hash = $3, password_rounds = $4"
                   " WHERE player_id = $1",
                   player_id, hash.saltHex, hash.hashHex, hash.iterations)) {
    return StorageError(db_);
  }
  if (db_.Changes() == 0) return ApiError::Field("PLAYER", "INVALID");
  // The new record alone would refuse the old password already; the entry goes so that nothing
  // of the old password stays.
  verified_logins_->Forget(player_id);
  return Done{};
}

std::string ServerApi::PlayerRole(std::string_view player_id) {
  SqlStatement row = db_.Query("SELECT role FROM players WHERE player_id = $1", player_id);
  return row.Next() ? row.Text(0) : std::string();
}

ApiStatus ServerApi::AssignRole(std::string_view role, const std::vector<std::string>& player_ids) {
  if (role.empty()) return Done{};
  // Every start assigns the roles again, and mostly to the accounts that hold them already:
  // only the accounts that gain or lose the role are written.
  std::vector<std::string> holders;
  {
    SqlStatement rows = db_.Query("SELECT player_id FROM players WHERE role = $1", role);
    while (rows.Next()) holders.push_back(rows.Text(0));
  }
  if (db_.failed()) return StorageError(db_);
  for (const std::string& holder : holders) {
    if (std::ranges::find(player_ids, holder) != player_ids.end()) continue;
    if (!db_.Execute("UPDATE players SET role = '' WHERE player_id = $1", holder)) return StorageError(db_);
  }
  for (const std::string& player_id : player_ids) {
    if (std::ranges::find(holders, player_id) != holders.end()) continue;
    if (!db_.Execute("UPDATE players SET role = $2 WHERE player_id = $1", player_id, role)) return StorageError(db_);
    if (db_.Changes() == 0) {
      Log("backend: the configuration names the account " + player_id + ", which does not exist");
    } else {
      // A second mention of the account finds it holding the role.
      holders.push_back(player_id);
    }
  }
  return Done{};
}

}  // namespace tri
