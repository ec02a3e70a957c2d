#include "localbackend/scripts/home/profile_scripts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"
#include "platform/backend/event_catalogue.h"

namespace tri {
namespace {

// A flag is a short code of letters, digits, '-' or '_' (a country code, or one of the game's
// own such as "EU"); anything else would end up in every ranking the player appears in.
constexpr std::size_t kMaxFlagLength = 8;
// The message on a player's card; the game's editor allows less.
constexpr std::size_t kMaxProfileMessageLength = 512;
// The player snapshot of a history entry is a whole JSON document of the player's values.
constexpr std::size_t kMaxSnapshotLength = 16384;

bool IsValidFlag(std::string_view flag) {
  if (flag.empty() || flag.size() > kMaxFlagLength) return false;
  for (const char c : flag) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

// The backend refuses a request with ill-formed UTF-8 before any script runs, so only the
// length is left to check.
bool IsAcceptedText(std::string_view text, std::size_t limit) { return CodePointCount(text) <= limit; }

ScriptResult StorageFailure() { return ScriptResult::Error(BackendJson{{"error", "the profile could not be stored"}}); }

ScriptResult SaveFlag(ScriptContext& context) {
  const std::optional<std::string> flag = context.Text("IdFlag");
  if (!flag) return context.AttributeError();
  if (!IsValidFlag(*flag)) return ScriptResult::Error(ApiError::Field("IdFlag", "INVALID"));
  const bool stored = context.db().Execute(
      "INSERT INTO player_profiles (player_id, flag) VALUES (?1, ?2) "
      "ON CONFLICT (player_id) DO UPDATE SET flag = excluded.flag",
      context.playerId(), *flag);
  return stored ? ScriptResult::Data() : StorageFailure();
}

// The player's fans with the flag, on the fans leaderboard. A malformed flag is refused like that
// of "Save_Flag".
ScriptResult PostFans(ScriptContext& context) {
  const std::optional<std::int32_t> fans = context.Int("Fans");
  const std::optional<std::string> flag = context.Text("Flag");
  if (!fans || !flag) return context.AttributeError();
  if (*fans < 0) return ScriptResult::Error(ApiError::Field("Fans", "INVALID"));
  if (!IsValidFlag(*flag)) return ScriptResult::Error(ApiError::Field("Flag", "INVALID"));
  const auto posted =
      context.server().PostScore(context.playerId(), events::Fans.key, BackendJson{{"Fans", *fans}, {"Flag", *flag}});
  if (!posted) return ScriptResult::Error(posted.error());
  return ScriptResult::Data();
}

// Reads the short texts of a history entry or shared record, refusing any that is ill-formed
// or longer than a field may be.
template <std::size_t N>
std::optional<std::array<std::string, N>> ReadFields(ScriptContext& context, const std::array<std::string_view, N>& names,
                                                     std::optional<ScriptResult>& refusal) {
  std::array<std::string, N> values;
  for (std::size_t i = 0; i < N; ++i) {
    std::optional<std::string> value = context.Text(names[i]);
    if (!value) {
      refusal = context.AttributeError();
      return std::nullopt;
    }
    if (!IsAcceptedText(*value, kMaxFieldTextLength)) {
      refusal = ScriptResult::Error(ApiError::Field(names[i], "INVALID"));
      return std::nullopt;
    }
    values[i] = std::move(*value);
  }
  return values;
}

ScriptResult LastAction2(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const auto fields = ReadFields<3>(context, {"Type", "Action", "Value"}, refusal);
  if (!fields) return *refusal;
  const std::optional<std::string> snapshot = context.Text("Dll");
  if (!snapshot) return context.AttributeError();
  if (!IsAcceptedText(*snapshot, kMaxSnapshotLength)) return ScriptResult::Error(ApiError::Field("Dll", "INVALID"));
  // The time is the backend's own: a device clock set wrong must not reorder the history.
  const bool stored = context.db().Execute(
      "INSERT INTO player_history (player_id, entry_type, action, entry_value, snapshot, received_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
      context.playerId(), (*fields)[0], (*fields)[1], (*fields)[2], *snapshot, context.NowMillis());
  return stored ? ScriptResult::Data() : StorageFailure();
}

ScriptResult ShareRecord(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const auto fields = ReadFields<5>(context, {"Type", "Action", "Value", "Info", "Flag"}, refusal);
  if (!fields) return *refusal;
  const bool stored = context.db().Execute(
      "INSERT INTO shared_records (player_id, entry_type, action, entry_value, info, flag, received_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      context.playerId(), (*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3], (*fields)[4], context.NowMillis());
  return stored ? ScriptResult::Data() : StorageFailure();
}

ScriptResult ChangeOPMsg(ScriptContext& context) {
  const std::optional<std::string> message = context.Text("Msg");
  if (!message) return context.AttributeError();
  if (!IsAcceptedText(*message, kMaxProfileMessageLength)) return ScriptResult::Error(ApiError::Field("Msg", "INVALID"));
  const bool stored = context.db().Execute(
      "INSERT INTO player_profiles (player_id, message) VALUES (?1, ?2) "
      "ON CONFLICT (player_id) DO UPDATE SET message = excluded.message",
      context.playerId(), *message);
  return stored ? ScriptResult::Data() : StorageFailure();
}

ScriptResult ChangeOPClub(ScriptContext& context) {
  const std::optional<std::string> mark = context.Text("Msg");
  if (!mark) return context.AttributeError();
  if (*mark != "0" && *mark != "1") return ScriptResult::Error(ApiError::Field("Msg", "INVALID"));
  const bool stored = context.db().Execute(
      "INSERT INTO player_profiles (player_id, seeks_club) VALUES (?1, ?2) "
      "ON CONFLICT (player_id) DO UPDATE SET seeks_club = excluded.seeks_club",
      context.playerId(), *mark);
  return stored ? ScriptResult::Data() : StorageFailure();
}

}  // namespace

void RegisterProfileScripts(ScriptTable& scripts) {
  scripts.DefineLeaderboard(std::string(events::Fans.key), "Fans", LeaderboardOrder::Descending);
  scripts.Register(events::SaveFlag, SaveFlag);
  scripts.Register(events::Fans, PostFans);
  scripts.Register(events::LastAction2, LastAction2);
  scripts.Register(events::ShareRecord, ShareRecord);
  scripts.Register(events::ChangeOPMsg, ChangeOPMsg);
  scripts.Register(events::ChangeOPClub, ChangeOPClub);
}

}  // namespace tri
