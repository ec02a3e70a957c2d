/*
 * Answers the requests for trial records, personal bests, a comparison with another player, and
 * the histories. The time lists come ready made from TrialRecordList and PlayerBestsList, and the
 * handlers put them together under the reply's keys. History rows come from the records store: a
 * player's own are sent as they are, while the feeds over many players go through FeedOf, which
 * adds a name and flag to each row. A failed read refuses the whole request, so no reply holds
 * only some of its lists.
 */
#include "localbackend/scripts/rankings/records_scripts.h"

#include <algorithm>
#include <map>
#include <string>

#include "localbackend/scripts/rankings/records_store.h"
#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/scripts/training/trial_scripts.h"
#include "localbackend/scripts/training/trial_store.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

constexpr int kOwnHistoryEntries = 100;
constexpr int kFeedEntries = 50;
// Measured in bytes of the sent text; it limits both the flag of LoadGTime2 and the name of
// CompareTime.
constexpr std::size_t kMaxSentText = 64;

// One entry of a history list; the feeds add whose it is.
BackendJson EntryJson(const HistoryRow& row) {
  return BackendJson{{doc_keys::Type, row.type},
                     {doc_keys::Action, row.action},
                     {doc_keys::Value, row.value},
                     {doc_keys::Time, row.timeMs}};
}

// A feed's entries with the display name and flag each player has now.
ApiResult<BackendJson> FeedOf(ServerApi& server, const std::vector<HistoryRow>& rows) {
  // Keeps the summaries found so far, so a player with many rows in one feed is read once. It
  // lasts for this call only, and the next feed sees a changed name or flag.
  std::map<std::string, PlayerSummary, std::less<>> players;
  BackendJson records = BackendJson::array();
  for (const HistoryRow& row : rows) {
    auto known = players.find(row.playerId);
    if (known == players.end()) {
      const ApiResult<std::optional<PlayerSummary>> summary = ReadPlayerSummary(server, row.playerId);
      if (!summary) return summary.error();
      // Rows of a player without a summary are left out, so a feed can hold fewer entries than
      // were read. A read that fails is different and ends the feed with its error.
      if (!summary.value()) continue;
      known = players.emplace(row.playerId, *summary.value()).first;
    }
    BackendJson entry = EntryJson(row);
    entry[doc_keys::Info] = known->second.displayName;
    entry[doc_keys::Flag] = known->second.flag;
    records.push_back(std::move(entry));
  }
  return BackendJson{{doc_keys::Record, std::move(records)}};
}

// Takes one to nine digits, which always fit 32 bits: "999999999" passes, "-1" and a tenth digit
// do not. Empty text fails as well, so LoadGTime2, which allows an empty season, tests for that
// first.
bool IsDigits(const std::string& text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ScriptResult LoadGTime2(ScriptContext& context, const BackendConfig& config) {
  const auto& names = events::kLoadGTime2Attributes;
  const std::optional<std::string> sent_flag = context.Text(names[0].name);
  const std::optional<std::string> sent_season = context.Text(names[1].name);
  // Both attributes must be there, but either may be empty.
  if (!sent_flag || !sent_season) return context.AttributeError();
  // The lists are those of the caller's own flag and of the current season: what was sent is
  // only checked for its form.
  if (sent_flag->size() > kMaxSentText) return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));
  if (!sent_season->empty() && !IsDigits(*sent_season)) {
    return ScriptResult::Error(ApiError::Field(names[1].name, "INVALID"));
  }
  ServerApi& server = context.server();
  const ApiResult<std::string> flag = StoredPlayerFlag(server, context.playerId());
  if (!flag) return ScriptResult::Error(flag.error());
  // Asks only whether the flag has a board code at all, and the 0 stands in for a trial. A player
  // whose flag gives none gets an empty national list, and TrialRecordList is not called with that
  // flag.
  const bool has_flag = !TrialFlagBoardCode(0, flag.value()).empty();
  const ApiResult<BackendJson> world = TrialRecordList(server, config, {});
  const ApiResult<BackendJson> national =
      has_flag ? TrialRecordList(server, config, flag.value()) : ApiResult<BackendJson>(BackendJson::array());
  // The third argument chooses the bests: false gives the list sent as PTime, true the season's,
  // sent as TTime.
  const ApiResult<BackendJson> bests = PlayerBestsList(server, context.playerId(), false, config);
  const ApiResult<BackendJson> season_bests = PlayerBestsList(server, context.playerId(), true, config);
  // All four lists are read before any is checked, and the first failed one in this order gives
  // the error.
  for (const ApiResult<BackendJson>* list : {&world, &national, &bests, &season_bests}) {
    if (!*list) return ScriptResult::Error(list->error());
  }
  return ScriptResult::Data(BackendJson{{doc_keys::GlobalTime, world.value()},
                                        {doc_keys::GlobalTimeRN, national.value()},
                                        {doc_keys::PTime, bests.value()},
                                        {doc_keys::TTime, season_bests.value()}});
}

// Sets the caller's bests beside those of the player with the sent display name. Both lists are
// read with the same arguments apart from the player, so they can be compared entry by entry in
// the same form.
ScriptResult CompareTime(ScriptContext& context, const BackendConfig& config) {
  const std::string_view name_key = events::kCompareTimeAttributes[0].name;
  const std::optional<std::string> name = context.Text(name_key);
  if (!name) return context.AttributeError();
  ServerApi& server = context.server();
  // A name over the limit is not looked up and gets the same NOT_FOUND answer as a name nobody
  // has.
  const std::optional<PlayerAccount> other =
      name->size() <= kMaxSentText ? server.FindPlayerByDisplayName(*name) : std::nullopt;
  if (!other) return ScriptResult::Error(ApiError::Field(name_key, "NOT_FOUND"));
  const ApiResult<BackendJson> mine = PlayerBestsList(server, context.playerId(), false, config);
  const ApiResult<BackendJson> theirs = PlayerBestsList(server, other->playerId, false, config);
  if (!mine) return ScriptResult::Error(mine.error());
  if (!theirs) return ScriptResult::Error(theirs.error());
  return ScriptResult::Data(BackendJson{{doc_keys::Me, mine.value()}, {doc_keys::Other, theirs.value()}});
}

// The rows are all the caller's, so they need no name or flag and skip FeedOf. The list is still
// wrapped in a "Record" object by hand, to give it the shape FeedOf gives the feeds.
ScriptResult LoadHistory(ScriptContext& context) {
  const ApiResult<std::vector<HistoryRow>> rows = ReadOwnHistory(context.db(), context.playerId(), kOwnHistoryEntries);
  if (!rows) return ScriptResult::Error(rows.error());
  BackendJson records = BackendJson::array();
  for (const HistoryRow& row : rows.value()) records.push_back(EntryJson(row));
  return ScriptResult::Data(BackendJson{{doc_keys::History, BackendJson{{doc_keys::Record, std::move(records)}}}});
}

// The rows can belong to many players, so they pass through FeedOf before they are sent under
// Last.
ScriptResult LoadLast(ScriptContext& context) {
  const ApiResult<std::vector<HistoryRow>> rows = ReadLatestRecords(context.db(), kFeedEntries);
  if (!rows) return ScriptResult::Error(rows.error());
  const ApiResult<BackendJson> feed = FeedOf(context.server(), rows.value());
  if (!feed) return ScriptResult::Error(feed.error());
  return ScriptResult::Data(BackendJson{{doc_keys::Last, feed.value()}});
}

// Only adds the outer key; the feed itself is built by SharedRecordsFeed.
ScriptResult LoadShare(ScriptContext& context) {
  const ApiResult<BackendJson> feed = SharedRecordsFeed(context.server());
  if (!feed) return ScriptResult::Error(feed.error());
  return ScriptResult::Data(BackendJson{{doc_keys::Share, feed.value()}});
}

}  // namespace

// Stands outside the unnamed namespace so that other code can put the same feed into a reply of
// its own. It returns the bare "Record" object, and the caller chooses the key around it.
ApiResult<BackendJson> SharedRecordsFeed(ServerApi& server) {
  const ApiResult<std::vector<HistoryRow>> rows = ReadSharedRecords(server.db(), kFeedEntries);
  if (!rows) return rows.error();
  return FeedOf(server, rows.value());
}

// The two handlers that need the configuration capture a copy, because they run long after this
// call returns and a captured reference could outlive its object. The other three read nothing
// from it and are registered directly.
void RegisterRecordsScripts(ScriptTable& scripts, const BackendConfig& config) {
  scripts.Register(events::Load_GTime2, [config](ScriptContext& context) { return LoadGTime2(context, config); });
  scripts.Register(events::CompareTime, [config](ScriptContext& context) { return CompareTime(context, config); });
  scripts.Register(events::Load_History, LoadHistory);
  scripts.Register(events::Load_Last, LoadLast);
  scripts.Register(events::Load_Share, LoadShare);
}

}  // namespace tri
