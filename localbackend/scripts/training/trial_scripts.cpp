/*
 * Handles trial unlocks and finished trial runs, and builds the lists of bests and records the
 * game shows. A finished run is compared with the stored times first, then written to the history,
 * posted to up to four boards and counted in the saved state, and at last the lists are read back.
 * That order matters: posting before comparing would make a run compete with itself, and listing
 * before posting would leave it out. Times are whole hundredths of a second until they are written
 * out as text.
 */
#include "localbackend/scripts/training/trial_scripts.h"

#include <algorithm>
#include <optional>
#include <string>

#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/home/profile_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/training/trial_store.h"
#include "localbackend/server_calendar.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/training.h"

namespace tri {
namespace {

// A trial id as the game sends it, plain digits, when the shipped catalogue has that trial.
std::optional<int> ShippedTrial(const std::string& text, const BackendConfig& config) {
  // The empty text needs its own test because all_of holds for an empty range. Six digits at most
  // keep the number well within an int. Leading zeros pass, so "007" is read as 7 and then looked
  // up in the catalogue.
  if (text.empty() || text.size() > 6 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int id = TryParseInt(text).value_or(0);
  if (std::find(config.trialIds.begin(), config.trialIds.end(), id) == config.trialIds.end()) return std::nullopt;
  return id;
}

// The season comes from the backend's clock and the configured first month, so every handler that
// calls this ignores what season the device believes in.
int CurrentSeason(const ScriptContext& context, const BackendConfig& config) {
  return CalendarAt(context.NowMillis(), config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
}

// Unlocking is repeatable: a trial unlocked before makes `recorded` hold false, which is still a
// success, and the game gets the same empty answer. An error is returned just for a missing
// attribute, an id outside the catalogue or failed storage.
ScriptResult SaveTrials(ScriptContext& context, const BackendConfig& config) {
  const std::string_view id_name = events::kSaveTrialsAttributes[0].name;
  const std::optional<std::string> text = context.Text(id_name);
  if (!text) return context.AttributeError();
  const std::optional<int> trial = ShippedTrial(*text, config);
  if (!trial) return ScriptResult::Error(ApiError::Field(id_name, "INVALID"));
  const ApiResult<bool> recorded = RecordTrialUnlock(context.db(), context.playerId(), *trial, context.NowMillis());
  if (!recorded) return ScriptResult::Error(recorded.error());
  return ScriptResult::Data();
}

// A player with no unlocks gets an empty object under the key, not an error.
ScriptResult LoadTrials(ScriptContext& context) {
  const ApiResult<BackendJson> document = TrialUnlockDocument(context.server(), context.playerId());
  if (!document) return ScriptResult::Error(document.error());
  return ScriptResult::Data(BackendJson{{doc_keys::player_TrialData, document.value()}});
}

// One more finished run of the trial in the player's saved state: the trial's and the total
// completions behind the reload's statistics, and the month's count of finished trials.
ApiStatus CountFinishedTrial(ScriptContext& context, int trial) {
  const ApiResult<std::optional<SavedStateTexts>> stored = ReadSavedState(context.db(), context.playerId());
  if (!stored) return stored.error();
  SavedStateTexts texts;
  // A player without a saved state starts from empty documents, so the first finished trial can
  // already be counted.
  texts.fill("{}");
  if (stored.value()) texts = *stored.value();
  // A missing key or a value that is not an integer counts as 0, so the first raise stores 1 and a
  // stored 4 becomes 5.
  auto raise = [](BackendJson& document, const std::string& key) {
    const auto at = document.find(key);
    const std::int64_t before = at != document.end() && at->is_number_integer() ? at->get<std::int64_t>() : 0;
    document[key] = before + 1;
  };
  BackendJson completions = ParseStoredJson(context.server(), texts[kSavedCompletions]);
  BackendJson values = ParseStoredJson(context.server(), texts[kSavedPlayerValues]);
  // A damaged document is left as it is for the next save to replace.
  if (completions.is_object()) {
    // The trial's own counter has its id appended to the key, while the next line raises the total
    // over all trials.
    raise(completions, std::string(doc_keys::Trial) + ToText(trial));
    raise(completions, std::string(doc_keys::TrialC));
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw on it and abort the request.
    texts[kSavedCompletions] = completions.dump(-1, ' ', false, BackendJson::error_handler_t::replace);
  }
  if (values.is_object()) {
    raise(values, std::string(doc_keys::FinTrialT));
    texts[kSavedPlayerValues] = values.dump(-1, ' ', false, BackendJson::error_handler_t::replace);
  }
  // The whole set of texts is written back, so those not touched here must still hold what was
  // read above.
  if (!WriteSavedState(context.db(), context.playerId(), texts, context.NowMillis())) {
    return StorageError(context.db());
  }
  return Done{};
}

// Whether `time` beats the stored one: strictly lower, or nothing stored yet.
int Beats(std::int64_t time, const std::optional<TrialTime>& stored) {
  // An equal time does not count: 1234 against a stored 1234 gives 0, and 1233 gives 1. The result
  // is a number because it goes into the game's answer as it is.
  return !stored || time < stored->hundredths ? 1 : 0;
}

// Posts the time with its counts: one more best of the player's, and, when it beats the board's
// record, one more setting of that record. A time that is no better changes nothing.
ApiStatus PostCounted(ServerApi& server, const std::string& code, const std::string& player, std::int64_t time,
                      const std::string& flag) {
  // Both counts are worked out from what the board holds now, so these reads must come before the
  // post. For example, a player with 2 bests who beats a record set 5 times posts the counts 3 and
  // 6; if the time beats his own best but not the record, he posts 3 and 5.
  const auto own = ReadPlayerBoardBest(server, code, player);
  if (!own) return own.error();
  const auto record = ReadBoardRecord(server, code);
  if (!record) return record.error();
  const std::int64_t bests_set = (own.value() ? own.value()->bestsSet : 0) + 1;
  // The record's count travels in the entry of whoever holds the record, so a new holder must
  // carry it on from the previous one.
  const std::int64_t records_before = record.value() ? record.value()->recordsSet : 0;
  const std::int64_t records_set = Beats(time, record.value()) ? records_before + 1 : records_before;
  return PostTrialTime(server, code, player, time, flag, bests_set, records_set);
}

// The history types of a run: every finished run, then each record it set.
constexpr std::string_view kRunEntry = "1";
// Ties a key of the comparison results to the history type written when that key holds 1.
struct RecordEntry {
  std::string_view beatKey;
  std::string_view entryType;
};
// The keys must be those CheakAllTimes fills with its comparisons; a key missing there reads as 0
// and its entry is never written.
constexpr RecordEntry kRecordEntries[] = {
    {doc_keys::MMP, "2"}, {doc_keys::MMT, "3"}, {doc_keys::RN, "4"}, {doc_keys::RM, "5"}};

// Writes the run and every record it set into the player's history.
ApiStatus NoteRecordsSet(ScriptContext& context, int trial, std::int64_t time, const BackendJson& beaten) {
  SqlDatabase& db = context.db();
  const std::string& player = context.playerId();
  const std::string seconds = SecondsText(time);
  const std::string value = std::string(doc_keys::Trial) + ToText(trial);
  const std::int64_t keep = context.server().limits().historyEntries;
  // The run itself is noted whether or not it beat anything. A run that beat the player's all-time
  // best and the national record, for example, leaves three entries: "1", "2" and "4".
  if (!AddHistoryEntry(db, player, kRunEntry, seconds, value, "", context.NowMillis(), keep)) return StorageError(db);
  for (const RecordEntry& record : kRecordEntries) {
    if (beaten.value(record.beatKey, 0) != 1) continue;
    if (!AddHistoryEntry(db, player, record.entryType, seconds, value, "", context.NowMillis(), keep)) {
      return StorageError(db);
    }
  }
  return Done{};
}

// Takes in one finished run: validates it, compares it with the stored times, records it and
// answers with the comparison results and four fresh lists. Any failed step ends the request with
// its error, and the steps before it may already have written, so they rely on the request's
// transaction to stay together.
ScriptResult CheakAllTimes(ScriptContext& context, const BackendConfig& config) {
  const auto& names = events::kCheakAllTimesAttributes;
  const std::optional<std::int64_t> time = context.Long(names[0].name);
  const std::optional<std::string> sent_flag = context.Text(names[1].name);
  const std::optional<std::string> trial_text = context.Text(names[2].name);
  const std::optional<std::string> sent_season = context.Text(names[3].name);
  // The flag and the season must be sent, but their values are not used further on: the flag is
  // read from the player's record and the season from the backend's clock.
  if (!time || !sent_flag || !trial_text || !sent_season) return context.AttributeError();
  const std::optional<int> trial = ShippedTrial(*trial_text, config);
  if (!trial) return ScriptResult::Error(ApiError::Field(names[2].name, "INVALID"));
  // A time of zero or less would stand at the top of an ascending board for good, so it is refused
  // before anything is read or written.
  if (*time <= 0) return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));

  ServerApi& server = context.server();
  const std::string& player = context.playerId();
  const ApiResult<std::string> flag = StoredPlayerFlag(server, player);
  if (!flag) return ScriptResult::Error(flag.error());
  const int season = CurrentSeason(context, config);
  const std::string all_time = TrialBoardCode(*trial);
  const std::string of_season = TrialSeasonBoardCode(*trial, season);
  // This code, like the season's one below, is empty when the player has no flag or the flag
  // cannot be part of a board code. Emptiness is then the sign to leave out the national steps.
  const std::string of_flag = TrialFlagBoardCode(*trial, flag.value());
  // Read by the season's national ranking only.
  const std::string of_season_flag = TrialSeasonFlagBoardCode(*trial, season, flag.value());

  // What the time is compared with: the stored times before it is posted.
  const auto own_best = ReadPlayerBoardBest(server, all_time, player);
  const auto own_season = ReadPlayerBoardBest(server, of_season, player);
  const auto world = ReadBoardRecord(server, all_time);
  if (!own_best || !own_season || !world) return ScriptResult::Error(StorageError(context.db()));
  // Stays without a value while nobody of that flag has a time, and then the first run counts as
  // the national record.
  std::optional<TrialTime> national;
  if (!of_flag.empty()) {
    const auto read = ReadBoardRecord(server, of_flag);
    if (!read) return ScriptResult::Error(read.error());
    national = read.value();
  }
  BackendJson data = BackendJson::object();
  data[doc_keys::MMP] = Beats(*time, own_best.value());
  data[doc_keys::MMT] = Beats(*time, own_season.value());
  data[doc_keys::RM] = Beats(*time, world.value());
  // A player without a flag has no national record to beat.
  data[doc_keys::RN] = of_flag.empty() ? 0 : Beats(*time, national);

  // `data` holds just the four comparison results at this point; they must all be set before the
  // history is written from them.
  if (const ApiStatus noted = NoteRecordsSet(context, *trial, *time, data); !noted) {
    return ScriptResult::Error(noted.error());
  }
  // A player with a usable flag posts to four boards, any other to two. Each board gets its own
  // counts, since a time can be a season's best without being an all-time one.
  for (const std::string& code : {all_time, of_season, of_flag, of_season_flag}) {
    if (code.empty()) continue;
    if (const ApiStatus posted = PostCounted(server, code, player, *time, flag.value()); !posted) {
      return ScriptResult::Error(posted.error());
    }
  }
  // Each accepted run counts as finished, including one that beat no stored time.
  if (const ApiStatus counted = CountFinishedTrial(context, *trial); !counted) {
    return ScriptResult::Error(counted.error());
  }

  // Read after the posts, so the lists already contain this run where it was a best or a record.
  const ApiResult<BackendJson> bests = PlayerBestsList(server, player, false, config);
  const ApiResult<BackendJson> season_bests = PlayerBestsList(server, player, true, config);
  const ApiResult<BackendJson> world_records = TrialRecordList(server, config, {});
  // An empty flag would make TrialRecordList return the world's records, so a player without a
  // national board gets an empty list instead.
  const ApiResult<BackendJson> national_records =
      of_flag.empty() ? ApiResult<BackendJson>(BackendJson::array()) : TrialRecordList(server, config, flag.value());
  for (const ApiResult<BackendJson>* list : {&bests, &season_bests, &world_records, &national_records}) {
    if (!*list) return ScriptResult::Error(list->error());
  }
  data[doc_keys::PTime] = bests.value();
  data[doc_keys::TTime] = season_bests.value();
  data[doc_keys::GTime] = world_records.value();
  data[doc_keys::NTime] = national_records.value();
  return ScriptResult::Data(std::move(data));
}

}  // namespace

// Built as an object keyed by trial, so a trial that is not unlocked is simply absent rather than
// marked with another value.
ApiResult<BackendJson> TrialUnlockDocument(ServerApi& server, std::string_view player_id) {
  const ApiResult<std::vector<int>> unlocked = ReadTrialUnlocks(server.db(), player_id);
  if (!unlocked) return unlocked.error();
  BackendJson document = BackendJson::object();
  for (const int trial : unlocked.value()) document[std::string(doc_keys::Unlock) + ToText(trial)] = "1";
  return document;
}

ApiResult<std::string> StoredPlayerFlag(ServerApi& server, std::string_view player_id) {
  const ApiResult<BackendJson> player = ReadPlayerDocument(server, player_id);
  if (!player) return player.error();
  const auto flag = player->find(kPlayerFlagKey);
  // A flag that is absent or not stored as text reads as empty, which later closes the national
  // boards to the player but is no error.
  if (flag == player->end() || !flag->is_string()) return std::string();
  return flag->get<std::string>();
}

int CurrentTrialSeason(ServerApi& server, const BackendConfig& config) {
  return CalendarAt(server.NowMillis(), config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
}

// Asks for one record per shipped trial, in the order of the config's ids, so the cost grows with
// the catalogue. An empty `flag` selects the world's boards.
ApiResult<BackendJson> TrialRecordList(ServerApi& server, const BackendConfig& config, std::string_view flag) {
  BackendJson list = BackendJson::array();
  for (const int trial : config.trialIds) {
    const std::string code = flag.empty() ? TrialBoardCode(trial) : TrialFlagBoardCode(trial, flag);
    // A code is empty only for a flag that no board code can hold. That does not depend on the
    // trial, so the remaining trials need no look and the list stays empty.
    if (code.empty()) break;
    const ApiResult<std::optional<TrialTime>> record = ReadBoardRecord(server, code);
    if (!record) return record.error();
    // A trial nobody has a time for is left out of the list, so positions in it do not match
    // positions in the catalogue.
    if (!record.value()) continue;
    list.push_back(BackendJson{{doc_keys::Type, ToText(trial)},
                               {doc_keys::Time, SecondsText(record.value()->hundredths)},
                               {doc_keys::Name, record.value()->displayName},
                               {doc_keys::NTrial, record.value()->recordsSet}});
  }
  return list;
}

ApiResult<BackendJson> PlayerBestsList(ServerApi& server, std::string_view player_id, bool season,
                                       const BackendConfig& config) {
  // Without a value the read picks the all-time boards; with one it picks the boards of that
  // season alone.
  std::optional<int> of_season;
  if (season) {
    of_season = CalendarAt(server.NowMillis(), config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
  }
  const ApiResult<std::vector<TrialTime>> bests = ReadPlayerTrialBests(server, player_id, of_season);
  if (!bests) return bests.error();
  BackendJson list = BackendJson::array();
  for (const TrialTime& best : bests.value()) {
    list.push_back(BackendJson{{doc_keys::Trial, ToText(best.trialId)},
                               {doc_keys::Time, SecondsText(best.hundredths)},
                               {doc_keys::NTrial, best.bestsSet}});
  }
  return list;
}

// The board must be ascending because the lowest time is the best: ReadBoardRecord takes the first
// entry as the record. The handlers capture the config by value, so they do not depend on the
// parameter's lifetime.
void RegisterTrialScripts(ScriptTable& scripts, const BackendConfig& config) {
  scripts.DefineLeaderboard(std::string(kTrialTimeBoard), std::string(kTrialTimeField), LeaderboardOrder::Ascending);
  scripts.Register(events::SaveTrials, [config](ScriptContext& context) { return SaveTrials(context, config); });
  scripts.Register(events::LoadTrials, [](ScriptContext& context) { return LoadTrials(context); });
  scripts.Register(events::CheakAllTimes, [config](ScriptContext& context) { return CheakAllTimes(context, config); });
}

}  // namespace tri
