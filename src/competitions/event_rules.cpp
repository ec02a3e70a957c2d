/*
 * Turns catalogue records, the game day and the player's level into calendar rows, list positions,
 * titles, icon names, a countdown and reward estimates. The functions keep no state and touch no
 * widget; texts, trials and number formats come in through callbacks. An event list is returned as
 * positions in the catalogue, so it holds only while that catalogue is unchanged.
 */
#include "competitions/event_rules.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/text/numbers.h"
#include "platform/text/recovery_address.h"
#include "protocol/document_keys.h"

namespace tri {

namespace {

// Bytes outside a..z pass through, so multi-byte UTF-8 characters stay intact.
std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

// The remainder of a negative number is negative in C++, hence the second + 4 and % 4: month 0
// gives -1, then 3, then cycle 4. Month 6 gives 5 % 4 + 1 = 2.
int MonthCycle(int month) { return ((month - 1) % 4 + 4) % 4 + 1; }

int MonthCycleOf(UtcTime clock) {
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(clock)};
  return MonthCycle(static_cast<int>(static_cast<unsigned>(day.month())));
}

std::string_view DisciplineIcon(int trialtype) {
  static constexpr std::array<std::string_view, 4> kIcons{"Swim-cuadro2", "Cycling-cuadro2", "Running-cuadro2",
                                                          "Combinadas-cuadro2"};
  // The range test comes before the index is formed. The views point at string literals, so they
  // stay valid after the return.
  return trialtype >= 1 && trialtype <= 4 ? kIcons[static_cast<std::size_t>(trialtype - 1)] : std::string_view();
}

// Integer division finds the discipline: trial 9 gives (9 - 1) / 8 + 1 = 2, trial 36 gives (36 -
// 33) / 3 + 1 = 2. Ids outside 1..44 give an empty view.
std::string_view TrialIcon(int idTrial) {
  // Eight trials a discipline, then three more of each from 33.
  if (idTrial >= 1 && idTrial <= 32) return DisciplineIcon((idTrial - 1) / 8 + 1);
  if (idTrial >= 33 && idTrial <= 44) return DisciplineIcon((idTrial - 33) / 3 + 1);
  return {};
}

std::vector<CalManager> RegularCalendarRows(const RecordList<EventsManager>& events, const TrialLookup& trial,
                                            const TextLookup& text) {
  std::vector<CalManager> rows;
  int n = 0;
  for (int d = 1; d <= kLastCompetitionDay; ++d) {
    CalManager row;
    row.date = std::to_string(d);
    // Taken before the day's events are counted. It equals a catalogue position only while the
    // records are in day order from day 1 and none is null, since n counts matches, not indices.
    row.id = n;
    row.type = 1;
    int a = 1;
    for (const auto& event : events) {
      if (event == nullptr || event->dia != d) continue;
      // `a` is the next column counted from 1. With seven events the last two only raise the
      // counters, and type2 becomes 8.
      if (a <= 5) {
        const auto column = static_cast<std::size_t>(a - 1);
        row.Msg[column] = text("Trial" + std::to_string(event->idTrial));
        const std::shared_ptr<TrialManager> record = trial(event->idTrial);
        // A trial that is not found gives 0, for which DisciplineIcon returns no icon.
        row.image[column] = record != nullptr ? record->trialtype : 0;
      }
      ++a;
      ++n;
    }
    row.type2 = a;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ClubEventTitle(const EventClubsManager& event, int cycle, const TextLookup& text) {
  // Event 12 in cycle 3 reads the key "EventC123"; the last digit is the cycle.
  std::string title = text("EventC" + std::to_string(event.idEvent) + std::to_string(cycle));
  if (title.empty()) title = "Club Individual Event: " + text("Trial" + std::to_string(event.idTrial));
  return title;
}

std::vector<CalManager> ClubCalendarRows(const RecordList<EventClubsManager>& events, int cycle,
                                         const TextLookup& text) {
  std::vector<CalManager> rows;
  for (int d = 1; d <= kLastCompetitionDay; ++d) {
    CalManager row;
    // Day 3 starts at position 6 and takes 6, 7 and 8.
    const int base = 3 * (d - 1);
    row.date = std::to_string(d);
    row.id = base;
    row.type = 2;
    for (int k = 0; k < 3; ++k) {
      const auto position = static_cast<std::size_t>(base + k);
      // A catalogue shorter than three events a day leaves the missing columns empty.
      if (position >= events.size() || events[position] == nullptr) continue;
      const EventClubsManager& event = *events[position];
      // The three events go to columns 0, 2 and 4; columns 1 and 3 stay empty.
      row.Msg[static_cast<std::size_t>(2 * k)] = ClubEventTitle(event, cycle, text);
      row.image[static_cast<std::size_t>(2 * k)] = event.idTrial;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int TypedPosition(std::string_view text) {
  // Anything but a whole number counts as no position, so the estimate shows zeros.
  return TryParseInt(TrimWhiteSpace(text)).value_or(0);
}

RewardEstimate EstimateRewards(int ecType, int position, float prestige, float reputation,
                               const std::function<std::string(double)>& format) {
  RewardEstimate shown;
  if (ecType == 1) {
    const EventPrizes prizes = IndividualEventPrizes(prestige, reputation, position);
    shown.gold = format(static_cast<double>(prizes.gold));
    shown.xp = format(static_cast<double>(prizes.exp));
    shown.fans = format(static_cast<double>(prizes.fans));
    shown.points = format(static_cast<double>(prizes.points));
    return shown;
  }
  // Returning here also keeps the divisors below positive, whatever number was typed.
  if (position <= 0) {
    shown.rgold = "0";
    shown.points = "0";
    return shown;
  }
  const float coins = std::pow(600000.0f, 35.0f * prestige * 0.001f + 1.0f) / static_cast<float>(position + 6);
  // At prestige 1 the first place gets 300 / 6 = 50 points and the tenth 300 / 15 = 20.
  const float points = std::pow(prestige, 0.9f) * 300.0f / static_cast<float>(position + 5);
  shown.rgold = format(static_cast<double>(coins));
  shown.points = format(static_cast<double>(points));
  return shown;
}

std::string EventCountdown(UtcTime server_clock, bool isEvent) {
  const UtcTime game = GameDateOf(server_clock);
  const int day = DayOfMonth(game);
  // The day is the game's, not the server's: 22:30 on the 28th by the server clock is already day
  // 29 and shows "-".
  if (isEvent && (day < 1 || day > kLastCompetitionDay)) return "-";
  const auto midnight = std::chrono::floor<std::chrono::days>(game);
  // At 21:30:15 game time the text is "02h 29m 45s".
  const DurationParts left = SplitDuration(std::chrono::duration_cast<Micros>(midnight + std::chrono::days{1} - game));
  char text[32];
  std::snprintf(text, sizeof text, "%02dh %02dm %02ds", left.hours, left.minutes, left.seconds);
  return text;
}

bool EventsBadgeShown(int gameDay, bool pendingEmpty, double level) {
  return gameDay <= kLastCompetitionDay && pendingEmpty && level >= 10;
}

// The first match wins. A type2 of 13 with reputation 4 skips the trial's own key and ends at
// "EWC", unless type1 is 4.
SpecialTitle EventSpecialTitle(const EventsManager& event) {
  if (event.wc == 1) return {"EWCT", true, true};
  if (event.type1 == 4 || (event.type2 == 13 && event.reputation != 4)) {
    return {"EWC" + std::to_string(event.idTrial), true, false};
  }
  if (event.reputation >= 2) return {"EWC", true, false};
  return {"ETrial" + std::to_string(event.idTrial), false, false};
}

std::string EventPoster(const EventsManager& event, int trialtype) {
  // 0 means unset: type2 0 and type1 3 give Cartel3 whatever the trial's discipline.
  const int n = event.type2 != 0 ? event.type2 : event.type1 != 0 ? event.type1 : trialtype;
  return "Kesu/Eventos/Cartel" + std::to_string(n);
}

// The first match wins. The pointer leads into the caller's list and is valid only as long as that
// list lives unchanged.
const ScriptData* EntryFor(const std::optional<DocumentList>& list, int idEvent) {
  if (!list) return nullptr;
  for (const ScriptData& entry : *list) {
    if (entry.GetInt(doc_keys::EventID) == idEvent) return &entry;
  }
  return nullptr;
}

EventListBuild EventListRows(int kind, int day, double level, const RecordList<EventsManager>& events,
                             const std::optional<DocumentList>& resolved, bool allPast) {
  EventListBuild build;
  // The whole month has no level limit and runs forward. With records in day order, before_today
  // is the index in `positions` of the first event of `day` or later.
  if (kind == 2) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i] == nullptr) continue;
      build.positions.push_back(static_cast<int>(i));
      if (events[i]->dia < day) ++build.before_today;
    }
    return build;
  }
  if (kind != 0 && kind != 1) return build;
  if (level < 10) {
    build.below_level = true;
    return build;
  }
  // Newest first: the catalogue is walked from its end.
  for (std::size_t i = events.size(); i-- > 0;) {
    // The loop tests i before lowering it, so the unsigned index never wraps inside the body and
    // an empty catalogue is skipped.
    const EventsManager* event = events[i].get();
    if (event == nullptr) continue;
    // Past events need a resolved entry unless allPast is set. The day is compared first, which
    // spares the linear search in EntryFor for the other events.
    const bool taken =
        kind == 0 ? event->dia == day : event->dia < day && (allPast || EntryFor(resolved, event->idEvent) != nullptr);
    if (taken) build.positions.push_back(static_cast<int>(i));
  }
  return build;
}

std::string UpperTitle(std::string text) { return UpperAscii(std::move(text)); }

}  // namespace tri
