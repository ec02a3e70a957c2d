#include "localbackend/scripts/rankings/standings_scripts.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/training/trial_store.h"
#include "localbackend/short_code.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

// Page sizes: the standard one and the privileged role's.
constexpr int kStandardRows = 100;
constexpr int kPrivilegedRows = 200;

// The season points (partitioned by "Temp"; the base code holds the points of all seasons) and
// the race times of the events (partitioned by "Event" and "Temp") are the events' boards
// (event_store.h); this family reads them and defines them too, for a backend without events.

// One ranking read off a leaderboard: the board, the field it ranks by, and how the reply names it.
struct BoardView {
  std::string shortCode;
  std::string_view field;
  std::string_view valueKey;  // "Total" or "Time"
};

BackendJson StandingsEntry(const BackendJson& entry, const BoardView& view) {
  BackendJson out = BackendJson::object();
  if (const auto rank = entry.find("rank"); rank != entry.end()) out[doc_keys::Rank] = *rank;
  out[doc_keys::displayName] = entry.value("userName", std::string());
  if (const auto flag = entry.find(doc_keys::Flag); flag != entry.end() && flag->is_string()) {
    out[doc_keys::Flag] = *flag;
  }
  if (const auto value = entry.find(view.field); value != entry.end() && value->is_number()) {
    out[view.valueKey] = *value;
  }
  return out;
}

// The page of the board and the caller's own entry, when the caller has one there. Positions are
// the board's: 1 to n, equal values by who reached them first.
ScriptResult Standings(ScriptContext& context, const BoardView& view, int rows) {
  BackendJson actives = BackendJson::array();
  const ApiResult<LeaderboardPageResult> page = context.server().LeaderboardPage(view.shortCode, rows);
  if (!page) return ScriptResult::Error(page.error());
  for (const BackendJson& entry : page->entries) actives.push_back(StandingsEntry(entry, view));
  BackendJson reply{{doc_keys::Actives, std::move(actives)}};
  if (const std::optional<BackendJson> own = context.server().LeaderboardEntry(view.shortCode, context.playerId())) {
    reply[doc_keys::ActivesMe] = StandingsEntry(*own, view);
  }
  return ScriptResult::Data(std::move(reply));
}

// A whole number in a text attribute, or the refusal of the request.
std::optional<std::int64_t> NumberAttribute(ScriptContext& context, std::string_view name,
                                            std::optional<ScriptResult>& refusal) {
  const std::optional<std::string> text = context.Text(name);
  if (!text) {
    refusal = context.AttributeError();
    return std::nullopt;
  }
  const std::optional<std::int64_t> number = TryParseLong(*text);
  if (!number || *number < 0 || *number > std::numeric_limits<std::int32_t>::max()) {
    refusal = ScriptResult::Error(ApiError::Field(name, "INVALID"));
    return std::nullopt;
  }
  return number;
}

// The best times of a trial: "Class" "MMP" all time or "MMT" the season "Temporada"; "Type" 2
// and 1 the world, 4 and 3 the players of "Flag". "Best" is the world or national record.
ScriptResult TimeMark(ScriptContext& context, int rows) {
  const auto& names = events::kGetTimeMarkAttributes;
  std::optional<ScriptResult> refusal;
  const std::optional<std::string> kind = context.Text(names[0].name);
  const std::optional<std::string> type = context.Text(names[1].name);
  const std::optional<std::string> flag = context.Text(names[3].name);
  if (!kind || !type || !flag) return context.AttributeError();
  const std::optional<std::int64_t> trial = NumberAttribute(context, names[4].name, refusal);
  if (!trial) return *refusal;
  const bool season_view = *kind == "MMT";
  if (!season_view && *kind != "MMP") return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));
  const bool national = *type == (season_view ? "3" : "4");
  if (!national && *type != (season_view ? "1" : "2")) {
    return ScriptResult::Error(ApiError::Field(names[1].name, "INVALID"));
  }
  std::optional<std::int64_t> season;
  if (season_view) {
    season = NumberAttribute(context, names[2].name, refusal);
    if (!season) return *refusal;
  }
  const int id = static_cast<int>(*trial);
  const std::string national_board = national ? TrialFlagBoardCode(id, *flag) : std::string();
  if (national && national_board.empty()) return ScriptResult::Error(ApiError::Field(names[3].name, "INVALID"));
  std::string board = national ? national_board : TrialBoardCode(id);
  if (season_view) {
    const int of_season = static_cast<int>(*season);
    board = national ? TrialSeasonFlagBoardCode(id, of_season, *flag) : TrialSeasonBoardCode(id, of_season);
  }
  ScriptResult standings = Standings(context, {board, kTrialTimeField, doc_keys::Time}, rows);
  if (!standings.ok()) return standings;
  const ApiResult<std::optional<TrialTime>> record =
      ReadBoardRecord(context.server(), national ? national_board : TrialBoardCode(id));
  if (!record) return ScriptResult::Error(record.error());
  BackendJson data = standings.document();
  if (record.value()) data[doc_keys::Best] = record.value()->hundredths;
  return ScriptResult::Data(std::move(data));
}

// A trial's world record ("Type" "RM") or that of "Country" ("RN"), in seconds; "" for none.
ScriptResult TrialRecord(ScriptContext& context) {
  const auto& names = events::kGetRecordsAttributes;
  std::optional<ScriptResult> refusal;
  const std::optional<std::string> type = context.Text(names[0].name);
  const std::optional<std::string> country = context.Text(names[1].name);
  if (!type || !country) return context.AttributeError();
  const std::optional<std::int64_t> trial = NumberAttribute(context, names[2].name, refusal);
  if (!trial) return *refusal;
  std::string board;
  if (*type == "RM") {
    board = TrialBoardCode(static_cast<int>(*trial));
  } else if (*type == "RN") {
    board = TrialFlagBoardCode(static_cast<int>(*trial), *country);
    if (board.empty()) return ScriptResult::Error(ApiError::Field(names[1].name, "INVALID"));
  } else {
    return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));
  }
  const ApiResult<std::optional<TrialTime>> record = ReadBoardRecord(context.server(), board);
  if (!record) return ScriptResult::Error(record.error());
  return ScriptResult::Data(
      BackendJson{{doc_keys::MMP, record.value() ? SecondsText(record.value()->hundredths) : std::string()}});
}

ScriptResult EmptyStandings() { return ScriptResult::Data(BackendJson{{doc_keys::Actives, BackendJson::array()}}); }

}  // namespace

ScriptResult LeaderboardStandings(ScriptContext& context, std::string short_code, std::string_view field,
                                  std::string_view value_key, int rows) {
  return Standings(context, {std::move(short_code), field, value_key}, rows);
}

void RegisterStandingsScripts(ScriptTable& scripts, const BackendConfig& config) {
  scripts.DefineLeaderboard(std::string(kSeasonPointsBoard), std::string(kSeasonPointsField),
                            LeaderboardOrder::Descending);
  scripts.DefineLeaderboard(std::string(kEventBoard), std::string(kEventTimeField), LeaderboardOrder::Ascending);

  // A privileged caller sees twice as far down the standings.
  const std::string privileged = config.privilegedRole;
  auto page_rows = [privileged](ScriptContext& context) {
    return !privileged.empty() && context.server().PlayerRole(context.playerId()) == privileged ? kPrivilegedRows
                                                                                                : kStandardRows;
  };

  scripts.Register(events::getFans, [page_rows](ScriptContext& context) {
    return Standings(context, {std::string(events::Fans.key), events::kFansAttributes[0].name, doc_keys::Total},
                     page_rows(context));
  });
  scripts.Register(events::getAllPoints, [page_rows](ScriptContext& context) {
    return Standings(context, {std::string(kSeasonPointsBoard), kSeasonPointsField, doc_keys::Total},
                     page_rows(context));
  });
  // The season's standings. No earlier standings are kept, so the reply has no "ActivesPrev".
  scripts.Register(events::getPoints, [page_rows](ScriptContext& context) {
    const std::string_view season_name = events::kGetPointsAttributes[0].name;
    const std::optional<std::string> season = context.Text(season_name);
    if (!season) return context.AttributeError();
    const std::optional<std::int64_t> number = TryParseLong(*season);
    if (!number) return ScriptResult::Error(ApiError::Field(season_name, "INVALID"));
    PartitionedShortCode code{std::string(kSeasonPointsBoard), {{"Temp", ToText(*number)}}};
    return Standings(context, {code.ToString(), kSeasonPointsField, doc_keys::Total}, page_rows(context));
  });
  scripts.Register(events::getTimeMark,
                   [page_rows](ScriptContext& context) { return TimeMark(context, page_rows(context)); });
  scripts.Register(events::getRecords, TrialRecord);
  // No feature awards these points.
  scripts.Register(events::getWTT, [](ScriptContext&) { return EmptyStandings(); });
  // The league's standings and the special events' are answered by their own families.
}

}  // namespace tri
