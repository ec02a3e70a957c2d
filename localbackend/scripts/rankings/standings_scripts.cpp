#include "localbackend/scripts/rankings/standings_scripts.h"

#include <optional>
#include <string>
#include <utility>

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

// The season points (partitioned by "Temp"; the base code holds the points of all seasons)
// and the race times of the events (partitioned by "Event" and "Temp").
constexpr std::string_view kSeasonPoints = "PointsS";
constexpr std::string_view kPointsField = "Points";
constexpr std::string_view kEventTimes = "EventT";
constexpr std::string_view kTimeField = "Time";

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

ScriptResult EmptyStandings() { return ScriptResult::Data(BackendJson{{doc_keys::Actives, BackendJson::array()}}); }

// Reads the named attributes as whole numbers; a missing or malformed one refuses the request.
template <std::size_t N>
std::optional<ScriptResult> RefuseNonNumbers(ScriptContext& context, const events::AttributeSpec (&names)[N]) {
  for (const events::AttributeSpec& attribute : names) {
    const std::optional<std::string> text = context.Text(attribute.name);
    if (!text) return context.AttributeError();
    if (!TryParseLong(*text)) return ScriptResult::Error(ApiError::Field(attribute.name, "INVALID"));
  }
  return std::nullopt;
}

}  // namespace

void RegisterStandingsScripts(ScriptTable& scripts, const BackendConfig& config) {
  scripts.DefineLeaderboard(std::string(kSeasonPoints), std::string(kPointsField), LeaderboardOrder::Descending);
  scripts.DefineLeaderboard(std::string(kEventTimes), std::string(kTimeField), LeaderboardOrder::Ascending);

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
    return Standings(context, {std::string(kSeasonPoints), kPointsField, doc_keys::Total}, page_rows(context));
  });
  // The season's standings. No earlier standings are kept, so the reply has no "ActivesPrev".
  scripts.Register(events::getPoints, [page_rows](ScriptContext& context) {
    const std::string_view season_name = events::kGetPointsAttributes[0].name;
    const std::optional<std::string> season = context.Text(season_name);
    if (!season) return context.AttributeError();
    const std::optional<std::int64_t> number = TryParseLong(*season);
    if (!number) return ScriptResult::Error(ApiError::Field(season_name, "INVALID"));
    PartitionedShortCode code{std::string(kSeasonPoints), {{"Temp", ToText(*number)}}};
    return Standings(context, {code.ToString(), kPointsField, doc_keys::Total}, page_rows(context));
  });
  // No feature awards these points.
  scripts.Register(events::getWTT, [](ScriptContext&) { return EmptyStandings(); });

  // The league and the special events keep no results yet: their standings are empty, once the
  // request names its group and season in numbers.
  scripts.Register(events::getLigaDay, [](ScriptContext& context) {
    if (auto refusal = RefuseNonNumbers(context, events::kGetLigaDayAttributes)) return *refusal;
    return EmptyStandings();
  });
  scripts.Register(events::getLigaRank, [](ScriptContext& context) {
    if (auto refusal = RefuseNonNumbers(context, events::kGetLigaRankAttributes)) return *refusal;
    return EmptyStandings();
  });
  scripts.Register(events::getLigaAGroup, [](ScriptContext& context) {
    if (auto refusal = RefuseNonNumbers(context, events::kGetLigaAGroupAttributes)) return *refusal;
    return EmptyStandings();
  });
  scripts.Register(events::GetEPoint21, [](ScriptContext& context) {
    if (auto refusal = RefuseNonNumbers(context, events::kGetEPoint21Attributes)) return *refusal;
    return EmptyStandings();
  });
  scripts.Register(events::getTrialTime21, [](ScriptContext& context) {
    if (auto refusal = RefuseNonNumbers(context, events::kGetTrialTime21Attributes)) return *refusal;
    return EmptyStandings();
  });
}

}  // namespace tri
