/*
 * Takes a player's booking for the club event of the current game day and, once that day has
 * ended, ranks the bookings and pays them. BookPlace checks the request against the calendar and
 * the configured event, updates the player document and then stores the entry, all in the
 * request's transaction. The day-end job passes each ended day to ResolveClubEventDay, which ranks
 * units through RankClubEventUnits, credits club points and mails prize and salary. Both sides
 * must agree on the team code and the need, as these decide which entries form a unit.
 */
#include "localbackend/scripts/competitions/club_event_scripts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/competitions/competition_days.h"
#include "localbackend/scripts/shared/day_end_resets.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/server_calendar.h"
#include "platform/text/numbers.h"
#include "protocol/event_prizes.h"
#include "protocol/events/competitions.h"

namespace tri {
namespace {

// Trial types whose every place runs the whole trial; any other type is a relay, place p
// running leg p of a three-leg trial.
bool WholeTrialType(int type) { return type == 1 || type == 2 || type == 4; }
// WholeTrialType spells this type as a bare 4, so the two have to change together.
constexpr int kSingleEntryType = 4;
constexpr int kRelayLegs = 3;

// A refusal of a booking carries the club's entrants of today, so the game redraws the places
// as they are, with the attribute and why.
ScriptResult RefuseBooking(SqlDatabase& db, const std::string& team_id, std::int64_t today, std::string_view field,
                           std::string_view code) {
  return ScriptResult::Error(BackendJson{{"KO", ClubEntrantsDocument(db, team_id, today)}, {field, code}});
}

// The team a booking counts for: every entrant alone in an individual club event, else team B
// when the game says so and team A otherwise.
std::string TeamCode(int type, const std::string& sent) {
  // One code for all puts every entrant of a club into a single group, whose size is then measured
  // against the event's need.
  if (type == kSingleEntryType) return "2";
  return sent == "1" ? "1" : "0";
}

// Attribute faults are answered first, then the club's refusal, then the checks on the event.
// Nothing is written until all of those have passed.
ScriptResult BookPlace(ScriptContext& context, const BackendConfig& config) {
  const auto& names = events::kClubEventAttributes;
  std::optional<ScriptResult> refusal;
  // `refusal` is dereferenced below whenever no club comes back, so NamedOwnClub must fill it in
  // that case.
  const std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  const std::optional<std::int64_t> time = context.Long(names[1].name);
  std::array<std::optional<std::string>, 10> texts;
  // Index 1 of the catalogue's list is the time and indexes 2 to 11 are these ten texts.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = context.Text(names[i + 2].name);
  for (const auto& text : texts) {
    if (!text) return context.AttributeError();
  }
  if (!time) return context.AttributeError();
  if (!own) return *refusal;
  // Bound purely by position, so the names must follow the order of kClubEventAttributes from
  // index 2 on.
  const auto& [day, plaza, team, trial, athletes, type, temp, event_id, need, full] = texts;

  SqlDatabase& db = context.db();
  const std::string& club = own->club.teamId;
  const std::int64_t now = context.NowMillis();
  const std::int64_t today = GameDayAt(now);
  const ServerCalendar calendar = CalendarAt(now, config.season.firstSeasonYear, config.season.firstSeasonMonth);
  auto refuse = [&](std::string_view field, std::string_view code) {
    return RefuseBooking(db, club, today, field, code);
  };
  // An empty optional is a storage fault and false means free to book; testing only for true would
  // let a failed query pass as "not booked".
  const std::optional<bool> booked = HasClubBooking(db, context.playerId(), today);
  if (!booked) return ScriptResult::Error(StorageError(db));
  if (*booked) return refuse("ClubID", "BOOKED_TODAY");
  // Text that is no number parses to an empty optional, which differs from the calendar's day and
  // is refused by the same comparison.
  if (calendar.gameDay > kLastCompetitionDay || TryParseInt(*day) != calendar.gameDay) return refuse("Day", "INVALID");
  const std::optional<int> id = TryParseInt(*event_id);
  const ShippedClubEvent* event = id ? FindClubEvent(config, *id) : nullptr;
  if (event == nullptr || event->day != calendar.gameDay) return refuse("IdClubEvent", "INVALID");
  // The client repeats the event's figures, and each must equal the configured one. The order here
  // must match kFields, which names the offending attribute.
  const std::pair<const std::string*, int> shipped[] = {
      {&*trial, event->trial}, {&*athletes, event->athletes}, {&*type, event->type}, {&*need, event->need}};
  for (std::size_t i = 0; i < std::size(shipped); ++i) {
    if (TryParseInt(*shipped[i].first) != shipped[i].second) {
      static constexpr std::array<std::string_view, 4> kFields{"IdTrial", "Atheletes", "Type", "Need"};
      return refuse(kFields[i], "INVALID");
    }
  }
  // With 5 athletes a whole-trial type offers places 1 to 5 and a relay 1 to 3; a relay with 2
  // athletes offers only 1 and 2.
  const int places = WholeTrialType(event->type) ? event->athletes : std::min(event->athletes, kRelayLegs);
  const std::optional<int> place = TryParseInt(*plaza);
  if (!place || *place < 1 || *place > places) return refuse("Plaza", "INVALID");
  // Compared as text, unlike Day and Plaza, so it must be spelled exactly as ToText writes the
  // season.
  if (*temp != ToText(calendar.season)) return refuse("Temp", "INVALID");
  // The lowest score ranks first, so a zero or negative time would beat every real one.
  if (*time <= 0) return refuse("Time", "INVALID");
  if (*full != "1" && *full != "0") return refuse("Full", "INVALID");

  ClubEventEntry entry;
  entry.playerId = context.playerId();
  entry.gameDay = today;
  entry.teamId = club;
  entry.season = calendar.season;
  entry.clubEventId = event->id;
  entry.plaza = *place;
  entry.teamCode = TeamCode(event->type, *team);
  entry.hundredths = *time;
  // Set only by the counter checks inside the update, which lets the code after it tell those
  // refusals from a failure of the update itself.
  std::string why;
  const ApiResult<BackendJson> updated =
      UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& values) -> ApiStatus {
        // Has to run before the counters are read, or a player's first booking of a day would use
        // up yesterday's tries. It also has to precede setting the event's flag to 1, which the
        // reset puts back to 0.
        RunDayEndResets(context, values);
        const std::optional<std::int64_t> tries = StoredCounter(values, doc_keys::TryEventC, config.eventTriesPerDay);
        const std::optional<std::int64_t> entered = StoredCounter(values, "FinPClub", 0);
        if (!tries || !entered) {
          why = "NOT_A_NUMBER";
          return ApiError::Message("a stored club event counter is not a number");
        }
        // Only a full-effort entry costs a try: 3 left become 2, and 0 left is refused as NO_TRY.
        // With "0" the counter is not touched.
        if (*full == "1") {
          if (*tries < 1) {
            why = "NO_TRY";
            return ApiError::Message("no full-effort club try is left today");
          }
          values[doc_keys::TryEventC] = *tries - 1;
        }
        values[events::ClubEvent.key] = 1;
        values["FinPClub"] = *entered + 1;
        return Done{};
      });
  if (!updated) {
    if (why.empty()) return ScriptResult::Error(updated.error());
    return refuse("Full", why);
  }
  // A refusal from here on takes the values above back with it: the request's transaction is
  // not committed.
  const std::optional<bool> added = AddClubEventEntry(db, entry);
  if (!added) return ScriptResult::Error(StorageError(db));
  if (!*added) return refuse("Plaza", "TAKEN");
  if (ClubStoreFailed(db)) return ScriptResult::Error(StorageError(db));
  return ScriptResult::Data(BackendJson{{"OK", ClubEntrantsDocument(db, club, today)}});
}

// --- The day end --------------------------------------------------------------------------------

// The mail of a booking: his prize in "FromID", the salary in "Info" and both to claim.
Mail PrizeMail(const ClubEventEntry& entry) {
  Mail mail;
  mail.playerId = entry.playerId;
  mail.templateId = "28";
  mail.kind = "2";
  mail.fromId = ToText(entry.prize);
  mail.info = ToText(entry.salary);
  mail.temp = ToText(entry.season);
  // Both amounts are claimed as one: a prize of 500 and a salary of 120 give "620", while fromId
  // and info carry them separately.
  mail.prizes[0] = MailPrize{"35", ToText(entry.prize + entry.salary)};
  return mail;
}

}  // namespace

// Null for an unknown id. The pointer leads into the configuration and is good only as long as
// that object lives.
const ShippedClubEvent* FindClubEvent(const BackendConfig& config, int id) {
  for (const ShippedClubEvent& event : config.clubEvents) {
    if (event.id == id) return &event;
  }
  return nullptr;
}

// Expects the bookings of one event with those of the same club and team code next to each other;
// a split group would be counted as two. The units point at the caller's entries, so the caller
// can write places and prizes through them.
std::vector<ClubEventUnit> RankClubEventUnits(const std::vector<ClubEventEntry*>& bookings,
                                              const ShippedClubEvent& event) {
  std::vector<ClubEventUnit> units;
  // At least 1, since a negative need would turn into a huge unsigned number and no group could
  // reach it.
  const auto need = static_cast<std::size_t>(std::max(event.need, 1));
  for (std::size_t first = 0; first < bookings.size();) {
    std::size_t last = first;
    while (last < bookings.size() && bookings[last]->teamId == bookings[first]->teamId &&
           bookings[last]->teamCode == bookings[first]->teamCode) {
      ++last;
    }
    const std::size_t count = last - first;
    // A group smaller than the need yields no unit, so its entrants get no place.
    if (count >= need) {
      if (event.type == kSingleEntryType) {
        // From a need of 4 on, each entrant beyond it takes one percent off every time of the
        // club. With need 4 and 6 entrants the bonus is 2, so a time of 5000 counts as 5000 * 98
        // before scaling.
        const std::int64_t bonus = event.need >= 4 ? static_cast<std::int64_t>(count - need) : 0;
        for (std::size_t i = first; i < last; ++i) {
          // Dividing the scale by 100 first keeps the score whole. Without a bonus it equals the
          // relay's scaling as long as the constant is a multiple of 100.
          units.push_back(ClubEventUnit{
              {bookings[i]}, bookings[i]->hundredths * (100 - bonus) * (kClubEventScoreScale / 100), bookings[i]->seq});
        }
      } else {
        ClubEventUnit unit;
        for (std::size_t i = first; i < last; ++i) {
          unit.entrants.push_back(bookings[i]);
          // Only the first `need` bookings of the group add their time, in the order given.
          // Entrants beyond them still belong to the unit, share its place and count for lastSeq.
          if (i - first < need) unit.score += bookings[i]->hundredths * kClubEventScoreScale;
          unit.lastSeq = std::max(unit.lastSeq, bookings[i]->seq);
        }
        units.push_back(std::move(unit));
      }
    }
    first = last;
  }
  // Lowest score first; on equal scores the unit whose last booking came earlier wins.
  std::stable_sort(units.begin(), units.end(), [](const ClubEventUnit& a, const ClubEventUnit& b) {
    return a.score != b.score ? a.score < b.score : a.lastSeq < b.lastSeq;
  });
  return units;
}

BackendJson ClubEntrantsDocument(SqlDatabase& db, std::string_view team_id, std::int64_t game_day) {
  // Starts as an array, so a day without entrants is sent as an empty list and not as null.
  BackendJson list = BackendJson::array();
  for (const ClubEventEntry& entry : ClubEntriesOfDay(db, team_id, game_day)) {
    list.push_back(BackendJson{{"Plaza", ToText(static_cast<std::int64_t>(entry.plaza))},
                               {"IdClubEvent", ToText(static_cast<std::int64_t>(entry.clubEventId))},
                               {"displayName", entry.displayName}});
  }
  return list;
}

// Ranks, credits the clubs, then stores and mails each entry. An error may come after some of
// these writes, so the caller's transaction must be dropped on failure.
ApiStatus ResolveClubEventDay(ServerApi& server, const BackendConfig& config, std::int64_t game_day) {
  SqlDatabase& db = server.db();
  std::vector<ClubEventEntry> bookings = OpenClubEntriesOfDay(db, game_day);
  if (ClubStoreFailed(db)) return StorageError(db);
  std::map<std::string, std::int64_t> points;
  for (std::size_t first = 0; first < bookings.size();) {
    std::size_t last = first;
    std::vector<ClubEventEntry*> of_event;
    // Gathers one event's run, which needs the bookings ordered by event. The pointers stay valid
    // because the vector is not resized afterwards.
    while (last < bookings.size() && bookings[last].clubEventId == bookings[first].clubEventId) {
      of_event.push_back(&bookings[last++]);
    }
    // An event the catalogue no longer ships places nobody; its entrants still get the salary.
    if (const ShippedClubEvent* event = FindClubEvent(config, bookings[first].clubEventId)) {
      int place = 0;
      for (ClubEventUnit& unit : RankClubEventUnits(of_event, *event)) {
        // Places count units, not entrants, and ties share none: the next unit always gets the
        // next number.
        const ClubEventPrizes prizes = ClubEventPlacePrizes(event->prestige, ++place);
        for (ClubEventEntry* entry : unit.entrants) {
          entry->place = place;
          entry->prize = prizes.coins;
        }
        // A unit belongs to one club, so its first entrant names it. Coins go to each entrant but
        // points once per unit: 300 coins and 10 points for a relay of three pay 300 to each and
        // 10 to the club.
        points[unit.entrants.front()->teamId] += prizes.points;
      }
    }
    first = last;
  }
  // All bookings here are of one game day, so the first one's season serves for all. Without
  // bookings `points` is empty and the 0 is not used.
  const int season = bookings.empty() ? 0 : bookings.front().season;
  for (const auto& [team, won] : points) {
    if (!AddClubDayPoints(db, team, game_day, season, won)) return StorageError(db);
  }
  // The salary follows the reward line of the club at the day end; a club gone since pays none.
  std::map<std::string, std::int64_t> salaries;
  // Each club is looked up once and its salary reused. With 50 per level and level2 at 3, every
  // entrant of the club gets 150, placed or not.
  for (ClubEventEntry& entry : bookings) {
    auto salary = salaries.find(entry.teamId);
    if (salary == salaries.end()) {
      const std::optional<ClubRecord> club = FindClub(db, entry.teamId);
      // The cast makes the multiplication run in 64 bits.
      salary =
          salaries.emplace(entry.teamId, club ? std::int64_t{config.clubs.salaryPerLevel} * club->level2 : 0).first;
    }
    entry.salary = salary->second;
    if (!ResolveClubEntry(db, entry)) return StorageError(db);
    // An empty result from SendMail is treated as a failed write and ends the day's resolution.
    if (SendMail(server, PrizeMail(entry)).empty()) return StorageError(db);
  }
  return Done{};
}

void RegisterClubEventScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The callbacks outlive this call, so they capture a pointer to the table's kept configuration
  // and not to the parameter.
  const BackendConfig* shared = &scripts.KeepConfig(config);
  scripts.Register(events::ClubEvent, [shared](ScriptContext& context) { return BookPlace(context, *shared); });
  // Every ended day in order, also those the backend was not running for.
  scripts.AddDayEndJob("club-events", [shared](ServerApi& server, const DayEnd& days) -> ApiStatus {
    // Both ends are included: firstDay 100 and lastDay 102 resolve three days. The first failure
    // stops the loop, so a later day is not settled before an earlier one.
    for (std::int64_t day = days.firstDay; day <= days.lastDay; ++day) {
      if (const ApiStatus resolved = ResolveClubEventDay(server, *shared, day); !resolved) return resolved;
    }
    return Done{};
  });
  // Clears the flag that BookPlace sets to 1. The limit of one booking a day does not rest on it
  // but on the stored entries that HasClubBooking looks up.
  scripts.AddDayEndReset("club event today", [](BackendJson& values) { values[events::ClubEvent.key] = 0; });
}

}  // namespace tri
