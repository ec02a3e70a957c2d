#include "localbackend/scripts/home/profile_scripts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localbackend/scripts/home/profile_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/text_rules.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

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
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

// The backend refuses a request with ill-formed UTF-8 before any script runs, so only the
// length is left to check.
bool IsAcceptedText(std::string_view text, std::size_t limit) { return CodePointCount(text) <= limit; }

ScriptResult StorageFailure() { return ScriptResult::Error(BackendJson{{"error", "the profile could not be stored"}}); }

// The flag is chosen once per account: a flag that none of the game's flags has is refused, and
// so is any other once he has one; sending his own again succeeds.
ScriptResult SaveFlag(ScriptContext& context, const std::vector<std::string>& shipped) {
  const std::string_view flag_name = events::kSaveFlagAttributes[0].name;
  const std::optional<std::string> flag = context.Text(flag_name);
  if (!flag) return context.AttributeError();
  if (!IsValidFlag(*flag)) return ScriptResult::Error(ApiError::Field(flag_name, "INVALID"));
  if (std::find(shipped.begin(), shipped.end(), *flag) == shipped.end()) {
    return ScriptResult::Error(ApiError::Field(flag_name, "UNRECOGNISED"));
  }
  // The flag goes into the document the player load reads, so the choice comes back at every
  // start. A player without a record has nothing to hold it yet: a document made of the flag
  // alone would pass for a whole player's and stop the record from being created.
  const ApiResult<BackendJson> stored =
      UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& document) -> ApiStatus {
        if (document.empty()) return ApiError::Message("the player has no record yet");
        const auto held = document.find(kPlayerFlagKey);
        const bool has_flag = held != document.end() && held->is_string() && !held->get<std::string>().empty();
        if (has_flag && held->get<std::string>() != *flag) return ApiError::Field(flag_name, "LOCKED");
        document[kPlayerFlagKey] = *flag;
        return Done{};
      });
  if (!stored) return ScriptResult::Error(stored.error());
  return ScriptResult::Data();
}

// The player's fans with the flag, on the fans leaderboard. A malformed flag is refused like the
// flag the player chooses.
ScriptResult PostFans(ScriptContext& context) {
  const std::string_view fans_name = events::kFansAttributes[0].name;
  const std::string_view flag_name = events::kFansAttributes[1].name;
  const std::optional<std::int32_t> fans = context.Int(fans_name);
  const std::optional<std::string> flag = context.Text(flag_name);
  if (!fans || !flag) return context.AttributeError();
  if (*fans < 0) return ScriptResult::Error(ApiError::Field(fans_name, "INVALID"));
  if (!IsValidFlag(*flag)) return ScriptResult::Error(ApiError::Field(flag_name, "INVALID"));
  // The ranking shows the fans of the backend's own record, which no save writes; a post of
  // any other count is refused.
  const ApiResult<BackendJson> record = ReadPlayerDocument(context.server(), context.playerId());
  if (!record) return ScriptResult::Error(record.error());
  const auto recorded = record->find(doc_keys::playerFans);
  const std::string recorded_text =
      recorded != record->end() && recorded->is_string() ? recorded->get<std::string>() : std::string("0");
  if (TryParseLong(recorded_text).value_or(0) != *fans)
    return ScriptResult::Error(ApiError::Field(fans_name, "INVALID"));
  const auto posted = context.server().PostScore(context.playerId(), events::Fans.key,
                                                 BackendJson{{fans_name, *fans}, {flag_name, *flag}});
  if (!posted) return ScriptResult::Error(posted.error());
  return ScriptResult::Data();
}

// Reads the short texts of a history entry or shared record, refusing any that is ill-formed
// or longer than a field may be.
template <std::size_t N>
std::optional<std::array<std::string, N>> ReadFields(ScriptContext& context,
                                                     const std::array<std::string_view, N>& names,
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
  const auto& names = events::kLastActionAttributes;
  const auto fields = ReadFields<3>(context, {names[0].name, names[1].name, names[2].name}, refusal);
  if (!fields) return *refusal;
  // The game writes only levels, unlocks and improvements; runs and records are the backend's own
  // entries, so no client can place a record in the feeds.
  const std::string& type = (*fields)[0];
  if (type != "0" && type != "8" && type != "10") return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));
  const std::optional<std::string> snapshot = context.Text(names[3].name);
  if (!snapshot) return context.AttributeError();
  if (!IsAcceptedText(*snapshot, kMaxSnapshotLength))
    return ScriptResult::Error(ApiError::Field(names[3].name, "INVALID"));
  // The time is the backend's own: a device clock set wrong must not reorder the history.
  const bool stored = AddHistoryEntry(context.db(), context.playerId(), (*fields)[0], (*fields)[1], (*fields)[2],
                                      *snapshot, context.NowMillis(), context.server().limits().historyEntries);
  return stored ? ScriptResult::Data() : StorageFailure();
}

ScriptResult ShareRecord(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const auto& names = events::kShareRecordAttributes;
  const auto fields =
      ReadFields<5>(context, {names[0].name, names[1].name, names[2].name, names[3].name, names[4].name}, refusal);
  if (!fields) return *refusal;
  const bool stored =
      AddSharedRecord(context.db(), context.playerId(), (*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3],
                      (*fields)[4], context.NowMillis(), context.server().limits().historyEntries);
  return stored ? ScriptResult::Data() : StorageFailure();
}

ScriptResult ChangeOPMsg(ScriptContext& context) {
  const std::string_view message_name = events::kChangeOPMsgAttributes[0].name;
  const std::optional<std::string> message = context.Text(message_name);
  if (!message) return context.AttributeError();
  if (!IsAcceptedText(*message, kMaxProfileMessageLength)) {
    return ScriptResult::Error(ApiError::Field(message_name, "INVALID"));
  }
  const bool stored = StoreProfileMessage(context.db(), context.playerId(), *message);
  return stored ? ScriptResult::Data() : StorageFailure();
}

ScriptResult ChangeOPClub(ScriptContext& context) {
  const std::string_view mark_name = events::kChangeOPClubAttributes[0].name;
  const std::optional<std::string> mark = context.Text(mark_name);
  if (!mark) return context.AttributeError();
  if (*mark != "0" && *mark != "1") return ScriptResult::Error(ApiError::Field(mark_name, "INVALID"));
  const bool stored = StoreSeeksClub(context.db(), context.playerId(), *mark);
  return stored ? ScriptResult::Data() : StorageFailure();
}

}  // namespace

void RegisterProfileScripts(ScriptTable& scripts, std::vector<std::string> shipped_flags) {
  scripts.DefineLeaderboard(std::string(events::Fans.key), std::string(events::kFansAttributes[0].name),
                            LeaderboardOrder::Descending);
  scripts.Register(events::SaveFlag,
                   [shipped = std::move(shipped_flags)](ScriptContext& context) { return SaveFlag(context, shipped); });
  scripts.Register(events::Fans, PostFans);
  scripts.Register(events::LastAction2, LastAction2);
  scripts.Register(events::ShareRecord, ShareRecord);
  scripts.Register(events::ChangeOPMsg, ChangeOPMsg);
  scripts.Register(events::ChangeOPClub, ChangeOPClub);
}

}  // namespace tri
