/*
 * Answers the requests for points rankings, training and trial counts and event winners. A handler
 * first checks the text attributes it was sent and refuses a bad one with a field error. It then
 * builds a board code with the functions the points store also writes with, and passes it in a
 * PointsView to PointsList, which reads the top of the board and the caller's own entry. The
 * winners of an event take another path: they come from the event store, and their names are
 * looked up row by row.
 */
#include "localbackend/scripts/rankings/points_scripts.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/rankings/points_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/short_code.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

// Every points list answers with its first hundred.
constexpr int kPointsRows = 100;

// One list read off a board: the field it ranks by, how the reply names the value and the flag.
struct PointsView {
  // The complete code with its partitions, built for each request and therefore owned here. The
  // three views below own nothing, so they must point at text that outlives the reply, as the
  // constants and literals passed in do.
  std::string shortCode;
  std::string_view field;
  std::string_view valueKey;
  // Only the reply's name for the flag: the board entry itself is read under doc_keys::Flag
  // whichever view is used.
  std::string_view flagKey;
};

// Turns a board entry into a reply row. A value that is absent or no number, and a flag that is
// absent or no text, leave their key out of the row instead of sending a zero or an empty text; an
// absent name is sent as empty text.
BackendJson PointsEntry(const BackendJson& entry, const PointsView& view) {
  BackendJson out{{doc_keys::displayName, entry.value("userName", std::string())}};
  if (const auto value = entry.find(view.field); value != entry.end() && value->is_number()) {
    out[view.valueKey] = *value;
  }
  if (const auto flag = entry.find(doc_keys::Flag); flag != entry.end() && flag->is_string()) {
    out[view.flagKey] = *flag;
  }
  return out;
}

// Reads the board twice, once for its first rows and once for the caller, so he gets his own row
// even when he ranks below the last one listed. A failed page read refuses the request.
ScriptResult PointsList(ScriptContext& context, const PointsView& view) {
  BackendJson actives = BackendJson::array();
  const ApiResult<LeaderboardPageResult> page = context.server().LeaderboardPage(view.shortCode, kPointsRows);
  if (!page) return ScriptResult::Error(page.error());
  for (const BackendJson& entry : page->entries) actives.push_back(PointsEntry(entry, view));
  BackendJson me = BackendJson::array();
  // A caller without an entry leaves "ActivesMe" an empty array. Only his own row carries "Pos",
  // since PointsEntry drops the rank and the listed rows show theirs by their order.
  if (const std::optional<BackendJson> own = context.server().LeaderboardEntry(view.shortCode, context.playerId())) {
    BackendJson entry = PointsEntry(*own, view);
    if (const auto rank = own->find("rank"); rank != own->end()) entry["Pos"] = *rank;
    me.push_back(std::move(entry));
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Actives, std::move(actives)}, {doc_keys::ActivesMe, std::move(me)}});
}

// A whole number in a text attribute within `low` and `high`; otherwise the request is refused.
std::optional<std::int64_t> Bounded(ScriptContext& context, std::string_view name, std::int64_t low, std::int64_t high,
                                    std::optional<ScriptResult>& refusal) {
  const std::optional<std::string> text = context.Text(name);
  if (!text) {
    // `refusal` is filled on each path that returns nothing, so a caller may dereference it as
    // soon as the result is empty. A missing attribute gives the attribute error, an unusable
    // number a field error that names it.
    refusal = context.AttributeError();
    return std::nullopt;
  }
  const std::optional<std::int64_t> number = TryParseLong(*text);
  // Both ends are allowed: from 0 to kMaxId, "0" and "2147483647" pass while "-1" and "2147483648"
  // are refused.
  if (!number || *number < low || *number > high) {
    refusal = ScriptResult::Error(ApiError::Field(name, "INVALID"));
    return std::nullopt;
  }
  return number;
}

// The upper bound for seasons and event ids, which lets getWinEvent narrow its checked event to an
// int without losing anything.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();

// The age classes as "GetSubRank" and "getCatRankAge" name them.
bool IsClassCode(const std::string& code) { return code == "18" || code == "20" || code == "23" || code == "999"; }

// "GetEPoint" numbers the same classes otherwise: "1" under 18, "18" under 20, "20" under 23,
// "35" over 35, "0" all.
std::optional<std::string> EventClass(const std::string& sub) {
  // The two numberings overlap, so a code must be translated before it reaches a board: "18" here
  // reads the board of class "20", while "18" sent to GetSubRank reads class "18". Text outside
  // the five codes gives nothing and is refused by EventPoints.
  if (sub == "0") return std::string(kAllClasses);
  if (sub == "1") return "18";
  if (sub == "18") return "20";
  if (sub == "20") return "23";
  if (sub == "35") return "999";
  return std::nullopt;
}

// The class is checked before the season, so a request with both wrong is told about the class.
ScriptResult SubRank(ScriptContext& context) {
  const auto& names = events::kGetSubRankAttributes;
  std::optional<ScriptResult> refusal;
  const std::optional<std::string> code = context.Text(names[0].name);
  if (!code) return context.AttributeError();
  // "0" is refused too: points are added to this board only under a player's own class, never
  // under a total of all classes.
  if (!IsClassCode(*code)) return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));
  const std::optional<std::int64_t> season = Bounded(context, names[1].name, 0, kMaxId, refusal);
  if (!season) return *refusal;
  return PointsList(context, {ClassPointsCode(*season, *code), kPointsValue, kPointsValue, doc_keys::Flag});
}

// The sent attributes are class, season and event in that order, while the board code takes event,
// season and class. Class "20", season "3" and event 7 thus read EventPointsCode(7, 3, "23").
ScriptResult EventPoints(ScriptContext& context) {
  const auto& names = events::kGetEPointAttributes;
  std::optional<ScriptResult> refusal;
  const std::optional<std::string> sub = context.Text(names[0].name);
  const std::optional<std::int32_t> event = context.Int(names[2].name);
  if (!sub || !event) return context.AttributeError();
  const std::optional<std::string> age_class = EventClass(*sub);
  if (!age_class) return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));
  // The event is already a 32-bit number, so only its lower end needs a check.
  if (*event < 0) return ScriptResult::Error(ApiError::Field(names[2].name, "INVALID"));
  const std::optional<std::int64_t> season = Bounded(context, names[1].name, 0, kMaxId, refusal);
  if (!season) return *refusal;
  return PointsList(context,
                    {EventPointsCode(*event, *season, *age_class), kPointsValue, kPointsValue, doc_keys::Flag});
}

// A category's points of a season or of all ("-1"), over all classes or of one.
ScriptResult CategoryPoints(ScriptContext& context, std::string_view age_class) {
  // Both category requests read the category and season under the names of GetCatRank, so
  // getCatRankAge has to send them under the same names. `age_class` goes into the board code as
  // given and must have been checked by the caller.
  const std::string_view type_name = events::kGetCatRankAttributes[0].name;
  const std::string_view season_name = events::kGetCatRankAttributes[1].name;
  std::optional<ScriptResult> refusal;
  const std::optional<std::int32_t> category = context.Int(type_name);
  if (!category) return context.AttributeError();
  if (*category < kFirstCategory || *category > kLastCategory) {
    return ScriptResult::Error(ApiError::Field(type_name, "INVALID"));
  }
  const std::optional<std::int64_t> season = Bounded(context, season_name, -1, kMaxId, refusal);
  if (!season) return *refusal;
  // Bounded lets no negative number but -1 through, so this branch means all seasons; season 4
  // becomes "4".
  const std::string seasons = *season < 0 ? std::string(kAllSeasons) : ToText(*season);
  return PointsList(context,
                    {CategoryPointsCode(*category, seasons, age_class), kPointsValue, kPointsValue, doc_keys::Flag});
}

}  // namespace

void RegisterPointsScripts(ScriptTable& scripts, const BackendConfig& /*config*/) {
  DefinePointsAndCountBoards(scripts);

  scripts.Register(events::GetSubRank, SubRank);
  scripts.Register(events::GetEPoint, EventPoints);
  // Fixing the class to kAllClasses lets both category requests share one handler.
  scripts.Register(events::GetCatRank, [](ScriptContext& context) { return CategoryPoints(context, kAllClasses); });
  scripts.Register(events::getCatRankAge, [](ScriptContext& context) {
    const std::string_view age_name = events::kGetCatRankAgeAttributes[2].name;
    const std::optional<std::string> age = context.Text(age_name);
    if (!age) return context.AttributeError();
    // The age is checked before CategoryPoints looks at the category or season. "0" is no class
    // code and is refused here; the list over all classes is GetCatRank's.
    if (!IsClassCode(*age)) return ScriptResult::Error(ApiError::Field(age_name, "INVALID"));
    return CategoryPoints(context, *age);
  });
  // Trainings ("1") or trials ("2") of all seasons; the flag is the player document's name for it.
  scripts.Register(events::GetAllTT, [](ScriptContext& context) {
    const std::string_view type_name = events::kGetAllTTAttributes[0].name;
    const std::optional<std::string> type = context.Text(type_name);
    if (!type) return context.AttributeError();
    if (*type != "1" && *type != "2") return ScriptResult::Error(ApiError::Field(type_name, "INVALID"));
    // These boards have no partitions, so one name serves as the code, the ranked field and the
    // reply's value key: type "1" reads "TrainC" from board "TrainC" and sends it as "TrainC".
    const std::string_view board = *type == "1" ? kTrainingsBoard : kTrialsBoard;
    return PointsList(context, {std::string(board), board, board, kPlayerFlagKey});
  });
  // The season's trainings ("Entrenos") or trials ("Pruebas").
  scripts.Register(events::GetTTRank, [](ScriptContext& context) {
    const auto& names = events::kGetTTRankAttributes;
    std::optional<ScriptResult> refusal;
    const std::optional<std::string> type = context.Text(names[0].name);
    if (!type) return context.AttributeError();
    if (*type != "1" && *type != "2") return ScriptResult::Error(ApiError::Field(names[0].name, "INVALID"));
    const std::optional<std::int64_t> season = Bounded(context, names[1].name, 0, kMaxId, refusal);
    if (!season) return *refusal;
    const std::string_view board = *type == "1" ? kSeasonTrainingsBoard : kSeasonTrialsBoard;
    // Here the code, the field and the reply key differ: type "2" with season 5 reads the "TrialT"
    // board whose "Temp" is 5, takes the field "TrialT" and sends it as "Pruebas".
    const std::string code = SeasonCountCode(board, *season);
    return PointsList(context, {code, board, *type == "1" ? "Entrenos" : "Pruebas", doc_keys::Flag});
  });
  // Each season's winner of the event, newest first, as the day end placed them.
  scripts.Register(events::getWinEvent, [](ScriptContext& context) {
    std::optional<ScriptResult> refusal;
    const std::optional<std::int64_t> event =
        Bounded(context, events::kGetWinEventAttributes[0].name, 0, kMaxId, refusal);
    if (!event) return *refusal;
    const ApiResult<std::vector<EventRaceEntry>> winners =
        EventWinners(context.db(), static_cast<int>(*event), kPointsRows);
    if (!winners) return ScriptResult::Error(winners.error());
    BackendJson actives = BackendJson::array();
    for (const EventRaceEntry& winner : winners.value()) {
      // The winner rows hold the player's id but no name, so the name is the one the account has
      // now. An account that is not found keeps its row with an empty name, and the season's win
      // stays in the list.
      const std::optional<PlayerAccount> account = context.server().FindPlayer(winner.playerId);
      actives.push_back(BackendJson{{doc_keys::displayName, account ? account->displayName : std::string()},
                                    {doc_keys::Time, winner.hundredths},
                                    {doc_keys::Flag, winner.flag},
                                    {"Temp", ToText(winner.season)}});
    }
    return ScriptResult::Data(BackendJson{{doc_keys::Actives, std::move(actives)}});
  });
}

}  // namespace tri
