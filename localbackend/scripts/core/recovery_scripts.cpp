#include "localbackend/scripts/core/recovery_scripts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/password_hash.h"
#include "localbackend/sql_database.h"
#include "platform/text/recovery_address.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

constexpr std::int64_t kMinuteMs = 60'000;
// A code serves for this long after it was mailed.
constexpr std::int64_t kCodeLifetimeMs = 15 * kMinuteMs;
// Codes asked for one address within this window, at most.
constexpr std::int64_t kCodeWindowMs = 15 * kMinuteMs;
constexpr int kCodesPerWindow = 3;
// Wrong codes a mailed code survives; the next try is refused whatever it holds.
constexpr int kWrongTriesAllowed = 5;
// The code is short enough to type, so its hash guards the stored copy rather than the guess;
// the try limit is what stops guessing.
constexpr std::uint32_t kCodeHashRounds = 1000;
constexpr std::uint64_t kCodeRange = 1'000'000;
// Players whose state reached the backend this recently count as online.
constexpr std::int64_t kOnlineWindowMs = 15 * kMinuteMs;

enum Success { kRefused = 0, kAccepted = 1, kNoSuchAddress = 2, kTooManyCodes = 3 };

ScriptResult Answer(int success) { return ScriptResult::Data(BackendJson{{doc_keys::Success, success}}); }

// Addresses are compared without the case of their ASCII letters.
std::string AddressKey(std::string_view address) {
  std::string key(address);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::optional<std::string> AddressHolder(SqlDatabase& db, const std::string& key) {
  SqlStatement row = db.Query(
      "SELECT player_id FROM recovery_addresses WHERE address_key = ?1"
      " AND player_id NOT IN (SELECT player_id FROM retired_accounts)",
      key);
  if (!row.Next()) return std::nullopt;
  return row.Text(0);
}

ScriptResult GetEmail(ScriptContext& context) {
  SqlStatement row = context.db().Query("SELECT address FROM recovery_addresses WHERE player_id = ?1",
                                        context.playerId());
  std::string address = row.Next() ? row.Text(0) : std::string();
  if (context.db().failed()) return ScriptResult::Error(StorageError(context.db()));
  return ScriptResult::Data(BackendJson{{doc_keys::Success, std::move(address)}});
}

ScriptResult ChangeMail(ScriptContext& context) {
  const std::optional<std::string> typed = context.Text(events::kChangeMailAttributes[0].name);
  if (!typed) return context.AttributeError();
  const std::string address = TrimWhiteSpace(*typed);
  if (!IsUsableRecoveryAddress(address)) return Answer(kRefused);
  const std::string key = AddressKey(address);
  // One account per address: otherwise a code would not say which account moves.
  if (const auto holder = AddressHolder(context.db(), key); holder && *holder != context.playerId()) {
    return Answer(kRefused);
  }
  const bool stored = context.db().Execute(
      "INSERT INTO recovery_addresses (player_id, address, address_key, set_ms) VALUES (?1, ?2, ?3, ?4)"
      " ON CONFLICT (player_id) DO UPDATE SET address = excluded.address, address_key = excluded.address_key,"
      " set_ms = excluded.set_ms",
      context.playerId(), address, key, context.NowMillis());
  if (!stored) return ScriptResult::Error(StorageError(context.db()));
  return Answer(kAccepted);
}

ScriptResult SendMail(ScriptContext& context) {
  const std::optional<std::string> typed = context.Text(events::kSendMailAttributes[0].name);
  if (!typed) return context.AttributeError();
  const std::string address = TrimWhiteSpace(*typed);
  if (!IsUsableRecoveryAddress(address)) return Answer(kNoSuchAddress);
  const std::string key = AddressKey(address);
  const std::optional<std::string> holder = AddressHolder(context.db(), key);
  if (!holder) return context.db().failed() ? ScriptResult::Error(StorageError(context.db())) : Answer(kNoSuchAddress);
  const std::int64_t now = context.NowMillis();
  {
    SqlStatement recent = context.db().Query(
        "SELECT COUNT(*) FROM recovery_codes WHERE address_key = ?1 AND created_ms > ?2", key, now - kCodeWindowMs);
    if (recent.Next() && recent.Int(0) >= kCodesPerWindow) return Answer(kTooManyCodes);
  }
  const std::optional<std::uint64_t> drawn = ServerApi::SecureRandom();
  if (!drawn) return ScriptResult::Error(BackendJson{{"error", "no random source for the code"}});
  std::string code = std::to_string(*drawn % kCodeRange);
  code.insert(0, 6 - code.size(), '0');
  const PasswordHash hash = HashPassword(code, kCodeHashRounds);
  const bool stored =
      context.db().Execute(
          "INSERT INTO recovery_codes (address_key, player_id, requested_by, code_salt, code_hash, code_rounds,"
          " created_ms, expires_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
          key, *holder, context.playerId(), hash.saltHex, hash.hashHex, hash.iterations, now, now + kCodeLifetimeMs) &&
      context.db().Execute("INSERT INTO outbox (address, subject, body, sent_ms) VALUES (?1, ?2, ?3, ?4)", address,
                           "Your code to move your account",
                           "Type this code in the game on your new device within 15 minutes: " + code, now);
  if (!stored) return ScriptResult::Error(StorageError(context.db()));
  return Answer(kAccepted);
}

// Binds the account's login to the calling device: the account takes over the caller's login
// name, and the caller's own account, the placeholder this device was given, is retired.
bool MoveAccount(ScriptContext& context, const std::string& account_id) {
  SqlDatabase& db = context.db();
  const std::string caller = context.playerId();
  const std::optional<PlayerAccount> placeholder = context.server().FindPlayer(caller);
  if (!placeholder) return false;
  const std::string retired_name = "retired-" + caller;
  return db.Execute("UPDATE players SET user_name = ?2, user_name_key = ?2 WHERE player_id = ?1", caller,
                    retired_name) &&
         context.server().SetUserName(account_id, placeholder->userName).ok() &&
         db.Execute("INSERT INTO retired_accounts (player_id, replaced_by, retired_ms) VALUES (?1, ?2, ?3)", caller,
                    account_id, context.NowMillis()) &&
         db.Execute("DELETE FROM recovery_addresses WHERE player_id = ?1", caller);
}

ScriptResult ChangeDevices(ScriptContext& context) {
  const std::optional<std::string> typed_address = context.Text(events::kChangeDevicesAttributes[0].name);
  const std::optional<std::string> typed_code = context.Text(events::kChangeDevicesAttributes[1].name);
  if (!typed_address || !typed_code) return context.AttributeError();
  const std::string address = TrimWhiteSpace(*typed_address);
  const std::string code = TrimWhiteSpace(*typed_code);
  if (!IsUsableRecoveryAddress(address) || code.empty() || code.size() > 16) return Answer(kRefused);
  const std::string key = AddressKey(address);
  const std::optional<std::string> holder = AddressHolder(context.db(), key);
  if (!holder) return Answer(kRefused);

  // Any live code of the address serves: one asked for on another device while this one waited
  // for the mail still holds. A wrong code counts against every live code.
  struct LiveCode {
    std::int64_t id;
    PasswordHash hash;
  };
  std::vector<LiveCode> live;
  {
    SqlStatement rows = context.db().Query(
        "SELECT code_id, code_salt, code_hash, code_rounds FROM recovery_codes"
        " WHERE address_key = ?1 AND player_id = ?2 AND used = 0 AND expires_ms > ?3 AND failed_tries < ?4"
        " ORDER BY code_id DESC",
        key, *holder, context.NowMillis(), kWrongTriesAllowed);
    while (rows.Next()) {
      live.push_back({rows.Int(0), PasswordHash{rows.Text(1), rows.Text(2), static_cast<std::uint32_t>(rows.Int(3))}});
    }
  }
  if (context.db().failed()) return ScriptResult::Error(StorageError(context.db()));
  const LiveCode* match = nullptr;
  for (const LiveCode& candidate : live) {
    if (VerifyPassword(code, candidate.hash)) match = &candidate;
  }
  if (match == nullptr) {
    for (const LiveCode& candidate : live) {
      if (!context.db().Execute("UPDATE recovery_codes SET failed_tries = failed_tries + 1 WHERE code_id = ?1",
                                candidate.id)) {
        return ScriptResult::Error(StorageError(context.db()));
      }
    }
    return Answer(kRefused);
  }
  if (!context.db().Execute("UPDATE recovery_codes SET used = 1 WHERE code_id = ?1", match->id)) {
    return ScriptResult::Error(StorageError(context.db()));
  }
  const std::string& account_id = *holder;
  if (account_id == context.playerId()) return Answer(kAccepted);  // already on this device
  if (!MoveAccount(context, account_id)) return ScriptResult::Error(StorageError(context.db()));
  return Answer(kAccepted);
}

ScriptResult Online(ScriptContext& context) {
  SqlStatement row = context.db().Query(
      "SELECT COUNT(*) FROM players p LEFT JOIN player_state s ON s.player_id = p.player_id"
      " WHERE (p.player_id = ?1 OR s.saved_ms >= ?2)"
      " AND p.player_id NOT IN (SELECT player_id FROM retired_accounts)",
      context.playerId(), context.NowMillis() - kOnlineWindowMs);
  const std::int64_t count = row.Next() ? row.Int(0) : 0;
  if (context.db().failed()) return ScriptResult::Error(StorageError(context.db()));
  // The count goes by the event's own name.
  return ScriptResult::Data(BackendJson{{events::Online.key, count}});
}

}  // namespace

std::vector<OutboxMail> ReadOutbox(ServerApi& server) {
  std::vector<OutboxMail> mails;
  SqlStatement rows = server.db().Query("SELECT sent_ms, address, subject, body FROM outbox ORDER BY message_id");
  while (rows.Next()) mails.push_back({rows.Int(0), rows.Text(1), rows.Text(2), rows.Text(3)});
  return mails;
}

void RegisterRecoveryScripts(ScriptTable& scripts, const BackendConfig& /*config*/) {
  scripts.Register(events::GetEmail, GetEmail);
  scripts.Register(events::ChangeMail, ChangeMail);
  scripts.Register(events::SendMail, SendMail);
  scripts.Register(events::ChangeDevices, ChangeDevices);
  scripts.Register(events::Online, Online);
}

}  // namespace tri
