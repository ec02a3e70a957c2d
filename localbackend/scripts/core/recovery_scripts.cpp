#include "localbackend/scripts/core/recovery_scripts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/password_hash.h"
#include "localbackend/scripts/core/recovery_store.h"
#include "localbackend/scripts/shared/mail_outbox.h"
#include "localbackend/scripts/shared/player_summary.h"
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
constexpr std::int64_t kDayMs = 24 * 60 * kMinuteMs;

// Whether the codes mailed at `times` (oldest first) leave no room for another now: `per_day` of
// them within the last day, or within a day before one mailed less than the cool-down ago (the
// day's last code starts the cool-down).
bool CoolingDown(const std::vector<std::int64_t>& times, std::int64_t now, const BackendLimits& limits) {
  const std::int64_t cool_down_ms = limits.recoveryCoolDownHours * 60 * kMinuteMs;
  const auto mailed_in_day_to = [&times](std::int64_t end) {
    std::int64_t count = 0;
    for (std::int64_t t : times) count += t > end - kDayMs && t <= end ? 1 : 0;
    return count;
  };
  if (mailed_in_day_to(now) >= limits.recoveryCodesPerDay) return true;
  for (std::int64_t t : times) {
    if (t > now - cool_down_ms && mailed_in_day_to(t) >= limits.recoveryCodesPerDay) return true;
  }
  return false;
}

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

ScriptResult GetEmail(ScriptContext& context) {
  ApiResult<std::string> address = RecoveryAddressOf(context.db(), context.playerId());
  if (!address) return ScriptResult::Error(address.error());
  return ScriptResult::Data(BackendJson{{doc_keys::Success, std::move(address.value())}});
}

ScriptResult ChangeMail(ScriptContext& context) {
  const std::optional<std::string> typed = context.Text(events::kChangeMailAttributes[0].name);
  if (!typed) return context.AttributeError();
  const std::string address = TrimWhiteSpace(*typed);
  if (!IsUsableRecoveryAddress(address)) return Answer(kRefused);
  const std::string key = AddressKey(address);
  // One account per address: otherwise a code would not say which account moves.
  const auto holder = RecoveryAddressHolder(context.db(), key);
  if (!holder) return ScriptResult::Error(holder.error());
  if (holder.value() && *holder.value() != context.playerId()) return Answer(kRefused);
  const bool stored = StoreRecoveryAddress(context.db(), context.playerId(), address, key, context.NowMillis());
  if (!stored) return ScriptResult::Error(StorageError(context.db()));
  return Answer(kAccepted);
}

ScriptResult SendRecoveryMail(ScriptContext& context) {
  const std::optional<std::string> typed = context.Text(events::kSendMailAttributes[0].name);
  if (!typed) return context.AttributeError();
  const std::string address = TrimWhiteSpace(*typed);
  if (!IsUsableRecoveryAddress(address)) return Answer(kNoSuchAddress);
  const std::string key = AddressKey(address);
  const auto holder = RecoveryAddressHolder(context.db(), key);
  if (!holder) return ScriptResult::Error(holder.error());
  if (!holder.value()) return Answer(kNoSuchAddress);
  const std::int64_t now = context.NowMillis();
  const ApiResult<std::int64_t> recent = CountCodesMailedAfter(context.db(), key, now - kCodeWindowMs);
  if (!recent) return ScriptResult::Error(recent.error());
  if (recent.value() >= kCodesPerWindow) return Answer(kTooManyCodes);
  // A day's few codes for the address and its account, and for the asking account, then a pause:
  // guessing gets only so many live codes, and nobody's mailbox is filled.
  const BackendLimits& limits = context.server().limits();
  const std::int64_t looked_back = now - kDayMs - limits.recoveryCoolDownHours * 60 * kMinuteMs;
  const auto for_account = CodeTimesFor(context.db(), key, *holder.value(), looked_back);
  if (!for_account) return ScriptResult::Error(for_account.error());
  const auto asked_by = CodeTimesAskedBy(context.db(), context.playerId(), looked_back);
  if (!asked_by) return ScriptResult::Error(asked_by.error());
  if (CoolingDown(for_account.value(), now, limits) || CoolingDown(asked_by.value(), now, limits)) {
    return Answer(kTooManyCodes);
  }
  const std::optional<std::uint64_t> drawn = ServerApi::SecureRandom();
  if (!drawn) return ScriptResult::Error(BackendJson{{"error", "no random source for the code"}});
  std::string code = std::to_string(*drawn % kCodeRange);
  code.insert(0, 6 - code.size(), '0');
  const RecoveryCode stored_code{key, *holder.value(),      context.playerId(), HashPassword(code, kCodeHashRounds),
                                 now, now + kCodeLifetimeMs};
  const bool stored =
      StoreRecoveryCode(context.db(), stored_code) &&
      SendToOutbox(context.db(), OutboxMail{now, address, "Your code to move your account",
                                            "Type this code in the game on your new device within 15 minutes: " + code,
                                            *holder.value(), context.playerId()});
  if (!stored) return ScriptResult::Error(StorageError(context.db()));
  return Answer(kAccepted);
}

// Binds the account's login to the calling device: the account takes over the caller's login
// name, and the caller's own account, the placeholder this device was given, is retired.
bool MoveAccount(ScriptContext& context, const std::string& account_id) {
  const std::string caller = context.playerId();
  const std::optional<PlayerAccount> placeholder = context.server().FindPlayer(caller);
  if (!placeholder) return false;
  return ReplaceLoginName(context.db(), caller, "retired-" + caller) &&
         context.server().SetUserName(account_id, placeholder->userName).ok() &&
         RetireAccount(context.db(), caller, account_id, context.NowMillis());
}

ScriptResult ChangeDevices(ScriptContext& context) {
  const std::optional<std::string> typed_address = context.Text(events::kChangeDevicesAttributes[0].name);
  const std::optional<std::string> typed_code = context.Text(events::kChangeDevicesAttributes[1].name);
  if (!typed_address || !typed_code) return context.AttributeError();
  const std::string address = TrimWhiteSpace(*typed_address);
  const std::string code = TrimWhiteSpace(*typed_code);
  if (!IsUsableRecoveryAddress(address) || code.empty() || code.size() > 16) return Answer(kRefused);
  const std::string key = AddressKey(address);
  const auto holder = RecoveryAddressHolder(context.db(), key);
  if (!holder) return ScriptResult::Error(holder.error());
  if (!holder.value()) return Answer(kRefused);

  // Any live code of the address serves: one asked for on another device while this one waited
  // for the mail still holds. A wrong code counts against every live code.
  const auto live = LiveRecoveryCodes(context.db(), key, *holder.value(), context.NowMillis(), kWrongTriesAllowed);
  if (!live) return ScriptResult::Error(live.error());
  const LiveRecoveryCode* match = nullptr;
  for (const LiveRecoveryCode& candidate : live.value()) {
    if (VerifyPassword(code, candidate.hash)) match = &candidate;
  }
  if (match == nullptr) {
    for (const LiveRecoveryCode& candidate : live.value()) {
      if (!CountWrongTry(context.db(), candidate.id)) return ScriptResult::Error(StorageError(context.db()));
    }
    return Answer(kRefused);
  }
  if (!MarkCodeUsed(context.db(), match->id)) return ScriptResult::Error(StorageError(context.db()));
  const std::string& account_id = *holder.value();
  if (account_id == context.playerId()) return Answer(kAccepted);  // already on this device
  if (!MoveAccount(context, account_id)) return ScriptResult::Error(StorageError(context.db()));
  return Answer(kAccepted);
}

ScriptResult Online(ScriptContext& context) {
  const ApiResult<std::int64_t> count =
      CountPlayersOnline(context.db(), context.playerId(), context.NowMillis() - kOnlineWindowMs);
  if (!count) return ScriptResult::Error(count.error());
  // The count goes by the event's own name.
  return ScriptResult::Data(BackendJson{{events::Online.key, count.value()}});
}

}  // namespace

void RegisterRecoveryScripts(ScriptTable& scripts, const BackendConfig& /*config*/) {
  scripts.Register(events::GetEmail, GetEmail);
  scripts.Register(events::ChangeMail, ChangeMail);
  scripts.Register(events::SendMail, SendRecoveryMail);
  scripts.Register(events::ChangeDevices, ChangeDevices);
  scripts.Register(events::Online, Online);
}

}  // namespace tri
