#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/home_state.h"
#include "core/server_clock.h"
#include "core/static_data/catalogue_records.h"
#include "protocol/event_prizes.h"

namespace tri {

// The rules of the competitive month, the event lists and the reward calculator, apart from any
// screen, so that the calendar, the event list, the popups and the backend read them alike.

// The competition days of a month; later days are the pre-season.
inline constexpr int kLastCompetitionDay = 28;

// The four-month cycle of a month 1..12: 1 for January, May, September, ... 4 for December.
int MonthCycle(int month);
// The month cycle of a clock: by its month, not the game day's.
int MonthCycleOf(UtcTime clock);

// Icon names of the calendar: by discipline code 1..4 and by trial id; "" for none.
std::string_view DisciplineIcon(int trialtype);
std::string_view TrialIcon(int idTrial);

// One row of the calendar: a competition day with up to five columns.
struct CalManager {
  std::string date;
  std::array<int, 5> image{};        // per column: discipline code (events) or trial id (club events)
  std::array<std::string, 5> Msg{};  // per column: the title
  int id = 0;                        // catalogue position of the row's first event
  int type = 0;                      // 1 regular events, 2 club events
  int type2 = 0;                     // regular events: the day's event count plus 1
};

using TextLookup = std::function<std::string(std::string_view key)>;
using TrialLookup = std::function<std::shared_ptr<TrialManager>(int idTrial)>;

// The 28 rows of the regular events' calendar; a day's sixth and later events are counted in the
// positions but not shown.
std::vector<CalManager> RegularCalendarRows(const RecordList<EventsManager>& events, const TrialLookup& trial,
                                            const TextLookup& text);
// The 28 rows of the club events' calendar, three events a day at positions 3(d - 1) + 0..2; a
// position past the catalogue leaves its column empty.
std::vector<CalManager> ClubCalendarRows(const RecordList<EventClubsManager>& events, int cycle,
                                         const TextLookup& text);

// The title of a club event: its "EventC" text of the cycle, or the trial's title when that is empty.
std::string ClubEventTitle(const EventClubsManager& event, int cycle, const TextLookup& text);

// The reward estimate of the information popups. Individual events fill gold, xp, fans and
// points; club events the club coins and the points (the other texts empty).
struct RewardEstimate {
  std::string rgold, gold, xp, fans, points;
};
// Typed position text read as an integer: trimmed, empty or not a whole number gives 0.
int TypedPosition(std::string_view text);
// `format` shows a whole number with the player's thousands separators.
RewardEstimate EstimateRewards(int ecType, int position, float prestige, float reputation,
                               const std::function<std::string(double)>& format);

// The countdown to the end of the event day: the game day (server clock + 2 h) ends at its
// midnight. An events countdown shows "-" outside the competition days.
std::string EventCountdown(UtcTime server_clock, bool isEvent);

// Whether the events badge shows: game day within the competition days, no unresolved entry and
// level 10 or more.
bool EventsBadgeShown(int gameDay, bool pendingEmpty, double level);

// The special title line of an event row: the text key and whether it is shown in upper case.
struct SpecialTitle {
  std::string key;
  bool upper = false;
  bool wc = false;
};
SpecialTitle EventSpecialTitle(const EventsManager& event);
// A title in upper case (Latin letters; other scripts stay as written).
std::string UpperTitle(std::string text);
// The poster of an event: by type2, else type1, else the trial's discipline.
std::string EventPoster(const EventsManager& event, int trialtype);

// The rows an event list of kind 0 (today), 1 (past results) or 2 (whole month) shows, as
// catalogue positions in list order; `before_today` the events of the month before `day`.
struct EventListBuild {
  std::vector<int> positions;
  int before_today = 0;
  bool below_level = false;
};
EventListBuild EventListRows(int kind, int day, double level, const RecordList<EventsManager>& events,
                             const std::optional<DocumentList>& resolved, bool allPast);

// The resolved entry of the player for an event, if any.
const ScriptData* EntryFor(const std::optional<DocumentList>& list, int idEvent);

}  // namespace tri
