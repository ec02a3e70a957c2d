/*
 * Names the points and count boards and raises the players' totals on them. Event points are
 * gathered by QueueEventPoints as one set of board codes and written by ApplyRaises, while
 * trainings, trials and event runs mostly go through AddToBoardTotal, which reads the old value
 * and posts the new one. The code functions are shared with the ranking lists, so a list reads the
 * same board that a raise wrote. The writes span several boards and rely on the caller's
 * transaction to stand or fall together.
 */
#include "localbackend/scripts/rankings/points_store.h"

#include <vector>

#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/short_code.h"
#include "platform/text/numbers.h"

namespace tri {
namespace {

std::string Code(std::string_view base, std::vector<std::pair<std::string, std::string>> partitions) {
  return PartitionedShortCode{std::string(base), std::move(partitions)}.ToString();
}

}  // namespace

// The points boards share one ranked field, kPointsValue, while each count board ranks by a field
// with the board's own name. Posts must use the same field, which is why the count functions below
// pass the board constant twice.
void DefinePointsAndCountBoards(ScriptTable& scripts) {
  for (std::string_view board : {kClassPointsBoard, kEventPointsBoard, kCategoryPointsBoard}) {
    scripts.DefineLeaderboard(std::string(board), std::string(kPointsValue), LeaderboardOrder::Descending);
  }
  for (std::string_view board :
       {kTrainingsBoard, kTrialsBoard, kSeasonTrainingsBoard, kSeasonTrialsBoard, kEventsRunBoard}) {
    scripts.DefineLeaderboard(std::string(board), std::string(board), LeaderboardOrder::Descending);
  }
}

// The read and the post are separate steps, so the sum is right only if nothing else changes the
// entry between them. With 12 stored and an amount of 1 it posts 13; with no entry it posts 1.
ApiStatus AddToBoardTotal(ServerApi& server, std::string_view player_id, const std::string& code,
                          std::string_view field, std::int64_t amount, const std::string& flag) {
  // The own value alone: the rank the board would count with it is not needed here.
  const ApiResult<std::optional<std::int64_t>> before = ReadBoardValue(server.db(), code, player_id, field);
  // A failed read must not pass for a missing entry, or the total would start again from `amount`.
  if (!before) return before.error();
  const std::int64_t total = before.value().value_or(0) + amount;
  const ApiResult<ScorePost> post =
      server.PostScore(player_id, code, BackendJson{{std::string(field), total}, {"Flag", flag}});
  if (!post) return post.error();
  return Done{};
}

// The first match wins, so the limits must stay in rising order. Age 17 gives "18", 18 gives "20",
// 20 gives "23", 23 to 35 give nothing and 36 gives "999".
std::optional<std::string> AgeClass(std::int64_t age) {
  if (age < 18) return "18";
  if (age < 20) return "20";
  if (age < 23) return "23";
  if (age > 35) return "999";
  return std::nullopt;
}

std::string ClassPointsCode(std::int64_t season, std::string_view age_class) {
  return Code(kClassPointsBoard, {{"Temp", ToText(season)}, {"Class", std::string(age_class)}});
}
std::string EventPointsCode(std::int64_t event, std::int64_t season, std::string_view age_class) {
  return Code(kEventPointsBoard,
              {{"Event", ToText(event)}, {"Temp", ToText(season)}, {"Class", std::string(age_class)}});
}
// The season is text here, unlike in the other code functions, because it may also be kAllSeasons.
std::string CategoryPointsCode(std::int64_t category, std::string_view season, std::string_view age_class) {
  return Code(kCategoryPointsBoard,
              {{"Cat", ToText(category)}, {"Temp", std::string(season)}, {"Class", std::string(age_class)}});
}

// The form for a single player: it queues the raises and applies them at once. When queueing
// fails, nothing is applied.
ApiStatus AddEventPoints(ServerApi& server, std::string_view player_id, std::int64_t event, std::int64_t season,
                         std::int64_t points, const std::array<int, 2>& categories) {
  ScoreRaises raises;
  if (ApiStatus queued = QueueEventPoints(server, raises, player_id, event, season, points, categories); !queued) {
    return queued;
  }
  return server.ApplyRaises(raises);
}

// Collects the codes of all boards the points count on, then queues the same raise for them. A
// player aged 19 with categories {3, 5} gets 11 codes: three for the event and class boards and
// four for each category. At age 30, with no class, there are 5.
ApiStatus QueueEventPoints(ServerApi& server, ScoreRaises& raises, std::string_view player_id, std::int64_t event,
                           std::int64_t season, std::int64_t points, const std::array<int, 2>& categories) {
  const ApiResult<BackendJson> document = ReadPlayerDocument(server, player_id);
  if (!document) return document.error();
  std::optional<std::string> age_class;
  // The age may be stored as a whole number or as text. Any other form, or text that is no number,
  // leaves the class empty, and the points then count only on the boards over all classes.
  if (const auto age = document->find("Age"); age != document->end()) {
    if (age->is_number_integer()) age_class = AgeClass(age->get<std::int64_t>());
    if (age->is_string()) {
      if (const std::optional<std::int64_t> years = TryParseLong(age->get<std::string>())) age_class = AgeClass(*years);
    }
  }
  // Stays empty when the document has no flag in text form; the points are queued all the same.
  std::string flag;
  if (const auto it = document->find(kPlayerFlagKey); it != document->end() && it->is_string()) flag = *it;

  std::vector<std::string> codes{EventPointsCode(event, season, kAllClasses)};
  if (age_class) {
    codes.push_back(ClassPointsCode(season, *age_class));
    codes.push_back(EventPointsCode(event, season, *age_class));
  }
  // Kept in a named string because the loop below holds only a view of it.
  const std::string of_season = ToText(season);
  for (std::size_t at = 0; at < categories.size(); ++at) {
    const int category = categories[at];
    // An event whose two categories are one counts in it once.
    if (category < kFirstCategory || category > kLastCategory || (at > 0 && category == categories[0])) continue;
    for (const std::string_view seasons : {std::string_view(of_season), kAllSeasons}) {
      codes.push_back(CategoryPointsCode(category, seasons, kAllClasses));
      if (age_class) codes.push_back(CategoryPointsCode(category, seasons, *age_class));
    }
  }
  return server.QueueRaises(raises, player_id, codes, kPointsValue, points, flag);
}

std::string SeasonCountCode(std::string_view board, std::int64_t season) {
  return Code(board, {{"Temp", ToText(season)}});
}

// `total` replaces the value over all seasons, while `rise` is added to the season's. A total of
// 40 and a rise of 2 with 7 stored for the season leave 40 on "TrainC" and 9 on "TrainT".
ApiStatus CountTrainings(ServerApi& server, std::string_view player_id, std::int64_t season,
                         std::optional<std::int64_t> total, std::int64_t rise, const std::string& flag) {
  if (total) {
    const ApiResult<ScorePost> post = server.PostScore(
        player_id, kTrainingsBoard, BackendJson{{std::string(kTrainingsBoard), *total}, {"Flag", flag}});
    if (!post) return post.error();
  }
  // A save that finished no training leaves the season board untouched, so it makes no entry of
  // zero there.
  if (rise <= 0) return Done{};
  return AddToBoardTotal(server, player_id, SeasonCountCode(kSeasonTrainingsBoard, season), kSeasonTrainingsBoard, rise,
                         flag);
}

// The total over all seasons is raised first; if that fails, the season's is not tried and the
// error goes to the caller.
ApiStatus CountTrial(ServerApi& server, std::string_view player_id, std::int64_t season, const std::string& flag) {
  if (ApiStatus all = AddToBoardTotal(server, player_id, std::string(kTrialsBoard), kTrialsBoard, 1, flag); !all) {
    return all;
  }
  return AddToBoardTotal(server, player_id, SeasonCountCode(kSeasonTrialsBoard, season), kSeasonTrialsBoard, 1, flag);
}

ApiStatus CountEventRun(ServerApi& server, std::string_view player_id, const std::string& flag) {
  return AddToBoardTotal(server, player_id, std::string(kEventsRunBoard), kEventsRunBoard, 1, flag);
}

}  // namespace tri
