/*
 * Accepts the runs of the special events and turns them into a season ranking. A run is checked
 * against the server's own calendar and the shipped event, counted in the player's document, then
 * stored twice: as a run of the game day and as a time on the season's board of that event. The
 * day-end job reads the stored runs back and adds the points of their places to the season's
 * points board. Writers and readers meet through the board codes built here, so both sides must
 * use the same helpers.
 */
#include "localbackend/scripts/competitions/event21_scripts.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "localbackend/scripts/competitions/competition_days.h"
#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/competitions/league_store.h"
#include "localbackend/scripts/rankings/standings_scripts.h"
#include "localbackend/scripts/shared/day_end_resets.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shared/player_level.h"
#include "localbackend/server_calendar.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/event_prizes.h"
#include "protocol/events/competitions.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

// The key of the run counter in the player's document. Counting starts at -3, so it holds -2 after
// the day's first run and 1 after the fourth.
constexpr std::string_view kE21Cost = "E21Cost";
// The counter of a day before its first run: the first four runs are free.
constexpr std::int64_t kFirstRunCount = -3;
// The refusal text in the run's handler spells this number out too, so the two change together.
constexpr int kSpecialLevel = 25;
constexpr int kSpecialRows = 100;
constexpr std::string_view kSpecialBoard = events::EventT21.key;
constexpr std::string_view kSpecialPointsBoard = "EPoint21";
constexpr std::string_view kPointsField = "Points";

// One board for each event and season: event 3 in season 12 gives the board name followed by
// ".Event.3.Temp.12". A change of this form would cut the readers off from the times posted
// before.
std::string SpecialBoardCode(int event_id, int season) {
  return std::string(kSpecialBoard) + ".Event." + ToText(event_id) + ".Temp." + ToText(season);
}
// A single board for all special events of a season, "EPoint21.Temp.12" for season 12.
std::string SpecialPointsCode(int season) { return std::string(kSpecialPointsBoard) + ".Temp." + ToText(season); }

ScriptResult RefuseSpecial(std::string_view attribute) {
  return ScriptResult::Error(ApiError::Field(attribute, "INVALID"));
}

// The day of the month a special event races on this month: its base day of the month's place
// in the four-month cycle (January, May and September the first), seven days on. The month is
// the server clock's own (UTC), as the game reads it.
int RaceDayOf(const ShippedEvent& event, std::int64_t now_ms) {
  using namespace std::chrono;
  // Rounding down to whole days first drops the time of day, since a calendar date can be made
  // from days only.
  const year_month_day date{floor<days>(sys_time<milliseconds>(milliseconds(now_ms)))};
  // January gives 0, April 3, May 0 again and December 3, so the index stays within 0 to 3.
  const auto cycle = static_cast<std::size_t>((static_cast<unsigned>(date.month()) - 1) % 4);
  // A base day of 5 gives the 12th.
  return event.days[cycle] + 7;
}

// Reads a counter that may be saved as an integer or as text. A missing key, another type or text
// that is no number gives nothing, and the callers then start from the first-run count.
std::optional<std::int64_t> CounterValue(const BackendJson& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_string()) return TryParseLong(it->get_ref<const std::string&>());
  return std::nullopt;
}

// The request is checked in full before the player's values are touched; after that the counter,
// the stored run and the board follow in this order, and the first failure ends the call with its
// error.
ScriptResult SpecialRunScript(ScriptContext& context, const BackendConfig& config) {
  const auto& names = events::kEventT21Attributes;
  const std::optional<std::int64_t> time = context.Long(names[0].name);
  std::array<std::optional<std::string>, 7> texts;
  // The time took attribute 0, so texts[i] belongs to names[i + 1]: the event id is texts[2] and
  // its refusal names names[3].
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = context.Text(names[i + 1].name);
  // The values below are dereferenced without a further check, so this has to come first.
  if (context.attributeFailed()) return context.AttributeError();
  if (*time <= 0) return RefuseSpecial(names[0].name);
  const std::optional<int> event_id = TryParseInt(*texts[2]);
  const ShippedEvent* event = nullptr;
  for (const ShippedEvent& shipped : config.specialEvents) {
    // An id that is not a number matches no event. The search runs to the end, so with a repeated
    // id the last one counts.
    if (event_id && shipped.id == *event_id) event = &shipped;
  }
  if (event == nullptr) return RefuseSpecial(names[3].name);
  const std::int64_t now = context.NowMillis();
  const ServerCalendar calendar = CalendarAt(now, config.season.firstSeasonYear, config.season.firstSeasonMonth);
  const int race_day = RaceDayOf(*event, now);
  // Today must be the race day and the game must have sent that same day. Text that is no number
  // compares unequal to a number and is refused here, as in the next two checks.
  if (race_day != calendar.gameDay || TryParseInt(*texts[6]) != race_day) return RefuseSpecial(names[7].name);
  if (TryParseInt(*texts[5]) != event->trial) return RefuseSpecial(names[6].name);
  if (TryParseInt(*texts[1]) != calendar.season) return RefuseSpecial(names[2].name);

  // What the run is worth is the backend's: the flag of the player's values, not the request's.
  std::string flag;
  const ApiResult<BackendJson> updated =
      UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& values) -> ApiStatus {
        if (PostedOrSavedLevel(context.server(), context.playerId(), values) < kSpecialLevel) {
          return ApiError::Message("special events start at level 25");
        }
        // Goes before the counting: a daily reset that is still due would otherwise put the
        // counter back to -3 over the run just added.
        RunDayEndResets(context, values);
        values[std::string(kE21Cost)] = CounterValue(values, kE21Cost).value_or(kFirstRunCount) + 1;
        // Without a flag saved as text the run goes on with an empty one.
        const auto stored = values.find(kPlayerFlagKey);
        if (stored != values.end() && stored->is_string()) flag = stored->get<std::string>();
        return Done{};
      });
  if (!updated) return ScriptResult::Error(updated.error());
  // The run is filed under the day number the day-end job asks for, not under the day of the month
  // compared above.
  SpecialRun run{context.playerId(), calendar.season, event->id, GameDayAt(now), *time, flag};
  if (const ApiStatus added = AddSpecialRun(context.db(), run); !added) return ScriptResult::Error(added.error());
  const ApiResult<ScorePost> posted =
      context.server().PostScore(context.playerId(), SpecialBoardCode(event->id, calendar.season),
                                 BackendJson{{kEventTimeField, *time}, {kEventFlagField, flag}});
  if (!posted) return ScriptResult::Error(posted.error());
  return ScriptResult::Data();
}

// Reads a whole-number attribute, the season or the event id. An empty result comes with `refusal`
// filled, so a caller may return *refusal without testing it.
std::optional<int> SeasonAttribute(ScriptContext& context, std::string_view name,
                                   std::optional<ScriptResult>& refusal) {
  const std::optional<std::string> text = context.Text(name);
  if (!text) {
    refusal = context.AttributeError();
    return std::nullopt;
  }
  const std::optional<int> value = TryParseInt(*text);
  if (!value) refusal = RefuseSpecial(name);
  return value;
}

// Gives the places of one ended day their points, event by event. The points are added to what the
// board holds, so a day must pass through here once only.
ApiStatus GiveDayPoints(ServerApi& server, std::int64_t game_day) {
  const ApiResult<std::vector<int>> ids = SpecialEventsOfDay(server.db(), game_day);
  if (!ids) return ids.error();
  for (int id : ids.value()) {
    const ApiResult<std::vector<SpecialRun>> runs = SpecialDayRuns(server.db(), game_day, id, 50);
    if (!runs) return runs.error();
    for (std::size_t i = 0; i < runs->size(); ++i) {
      const SpecialRun& run = runs.value()[i];
      // The order of the list decides the place: index 0 is place 1.
      const std::int64_t points = SpecialEventPoints(static_cast<int>(i + 1));
      // The season comes from the run, not from the clock, so a day settled after the season
      // changed still counts for its own season.
      if (const ApiStatus added =
              AddToBoardValue(server, run.playerId, SpecialPointsCode(run.season), kPointsField, points, run.flag);
          !added) {
        return added;
      }
    }
  }
  return Done{};
}

}  // namespace

// Only brings the counter into number form, text "-1" becoming -1, and does not count a run.
void AddSpecialEventKeys(BackendJson& player) {
  player[std::string(kE21Cost)] = CounterValue(player, kE21Cost).value_or(kFirstRunCount);
}

void RegisterSpecialEventScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handlers run long after this call has returned, so they hold the config kept by the table
  // and not the parameter.
  const BackendConfig* shared = &scripts.KeepConfig(config);
  // Ascending, because the shortest time leads; on the points board below the highest total does.
  scripts.DefineLeaderboard(std::string(kSpecialBoard), std::string(kEventTimeField), LeaderboardOrder::Ascending);
  scripts.DefineLeaderboard(std::string(kSpecialPointsBoard), std::string(kPointsField), LeaderboardOrder::Descending);
  scripts.Register(events::EventT21, [shared](ScriptContext& context) { return SpecialRunScript(context, *shared); });
  // The season's best times of one special event ("Day" is not read: every day of the season).
  scripts.Register(events::getTrialTime21, [](ScriptContext& context) {
    std::optional<ScriptResult> refusal;
    const std::optional<int> event = SeasonAttribute(context, events::kGetTrialTime21Attributes[1].name, refusal);
    // The season is read only when the event id was good, so the refusal names the first attribute
    // that failed.
    const std::optional<int> season =
        event ? SeasonAttribute(context, events::kGetTrialTime21Attributes[2].name, refusal) : std::nullopt;
    if (!event || !season) return *refusal;
    return LeaderboardStandings(context, SpecialBoardCode(*event, *season), kEventTimeField, doc_keys::Time,
                                kSpecialRows);
  });
  // The season's points of all special events.
  scripts.Register(events::GetEPoint21, [](ScriptContext& context) {
    std::optional<ScriptResult> refusal;
    const std::optional<int> season = SeasonAttribute(context, events::kGetEPoint21Attributes[0].name, refusal);
    if (!season) return *refusal;
    return LeaderboardStandings(context, SpecialPointsCode(*season), kPointsField, doc_keys::Total, kSpecialRows);
  });
  scripts.AddDayEndJob("special-event-points", [](ServerApi& server, const DayEnd& days) -> ApiStatus {
    // Both ends are included. The first day that fails ends the job with its error, before any
    // later day is tried.
    for (std::int64_t day = days.firstDay; day <= days.lastDay; ++day) {
      if (const ApiStatus given = GiveDayPoints(server, day); !given) return given;
    }
    return Done{};
  });
  scripts.AddDayEndReset("special event runs today",
                         [](BackendJson& values) { values[std::string(kE21Cost)] = kFirstRunCount; });
}

}  // namespace tri
