/*
 * Runs the individual events from the entry to the prize. An accepted entry uses up a try, is
 * stored as open, and goes to the event's board and the player's counts; the day-end job later
 * ranks the entrants of each open event and gives them prizes, fans, points, a mail, a history
 * entry and a push. A player with an open entry cannot enter again, so the job is also what frees
 * him for the next event. The lists the game loads show the same entries split into resolved and
 * open, and the podium reads the standings directly.
 */
#include "localbackend/scripts/competitions/event_scripts.h"

#include <algorithm>
#include <optional>
#include <string>

#include "localbackend/scripts/competitions/competition_days.h"
#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/home/profile_store.h"
#include "localbackend/scripts/rankings/points_store.h"
#include "localbackend/scripts/shared/completion_counts.h"
#include "localbackend/scripts/shared/day_end_resets.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/server_calendar.h"
#include "localbackend/short_code.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/event_prizes.h"
#include "protocol/events/competitions.h"
#include "protocol/events/home.h"

namespace tri {
namespace {

// The season at the given moment. The lists and entrant counts use it for now, while settling a
// day takes the season stored with the entries.
int SeasonAt(std::int64_t now_ms, const BackendConfig& config) {
  return CalendarAt(now_ms, config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
}

// Gives a pointer into the config, or null for an id the catalogue does not have. An entry is
// refused on null, but settling a day goes on without the event's trial and categories.
const ShippedEvent* FindShippedEvent(const BackendConfig& config, int id) {
  for (const ShippedEvent& event : config.events) {
    if (event.id == id) return &event;
  }
  return nullptr;
}

// The prestige of a shipped trial; none for a trial the catalogue does not have.
std::optional<float> TrialPrestige(const BackendConfig& config, int trial) {
  // Ids and prestige values are two lists matched by position. The loop ends with the shorter one,
  // so a trial without a prestige value counts as unknown.
  for (std::size_t i = 0; i < config.trialIds.size() && i < config.trialPrestige.size(); ++i) {
    if (config.trialIds[i] == trial) return config.trialPrestige[i];
  }
  return std::nullopt;
}

// What the game gets of a settled entry. The place and the prizes are filled in by the day-end
// job, so an open entry must not be sent in this form.
BackendJson ResolvedEntryDocument(const EventRaceEntry& entry) {
  return BackendJson{{doc_keys::EventID, entry.eventId},    {doc_keys::Pos, entry.pos},
                     {doc_keys::EventPoints, entry.points}, {doc_keys::Oro, entry.oro},
                     {doc_keys::EventExp, entry.exp},       {doc_keys::EventFans, entry.fans},
                     {doc_keys::Full, entry.full}};
}

ScriptResult Refuse(std::string_view attribute) { return ScriptResult::Error(ApiError::Field(attribute, "INVALID")); }

// The entry: checked against the shipped event of today, the player's open entries and his
// tries, stored, posted to the event's board and counted in his values.
ScriptResult EnterEvent(ScriptContext& context, const BackendConfig& config) {
  const auto& names = events::kEventTAttributes;
  const std::optional<std::int64_t> time = context.Long(names[0].name);
  std::array<std::optional<std::string>, 11> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The time is attribute 0, so texts[i] belongs to names[i + 1]. The refusals below follow this
    // shift: texts[3] is refused as names[4], texts[9] as names[10].
    texts[i] = context.Text(names[i + 1].name);
    if (!texts[i]) return context.AttributeError();
  }
  if (!time) return context.AttributeError();
  const std::string& full = *texts[3];
  if (*time <= 0) return Refuse(names[0].name);
  // The effort picks the counter the entry uses: "1" takes one of the day's full-effort tries,
  // "-1" one of the season's relaxed entries, and "0" takes from neither.
  if (full != "1" && full != "0" && full != "-1") return Refuse(names[4].name);
  const std::optional<int> event_id = TryParseInt(*texts[2]);
  const ShippedEvent* event = event_id ? FindShippedEvent(config, *event_id) : nullptr;
  if (event == nullptr) return Refuse(names[3].name);
  // An event runs on its own day only; the day ends when the clock passes 22:00 UTC, so a game
  // left open past that sends its entry into a day that is over and is refused.
  const std::int64_t now = context.NowMillis();
  const ServerCalendar calendar = CalendarAt(now, config.season.firstSeasonYear, config.season.firstSeasonMonth);
  if (calendar.gameDay > kLastCompetitionDay || event->day != calendar.gameDay) return Refuse(names[3].name);
  // Text that is no number gives an empty value, which is unequal to any trial and so is refused
  // as well.
  if (TryParseInt(*texts[9]) != event->trial) return Refuse(names[10].name);
  // Looked up before anything is stored, since the prizes are worked out from it later and an
  // entry without it could not be settled.
  const std::optional<float> prestige = TrialPrestige(config, event->trial);
  if (!prestige) return Refuse(names[10].name);

  SqlDatabase& db = context.db();
  const std::string& player = context.playerId();
  // Tested before the counters change, so that a player still waiting for a result does not lose a
  // try.
  const ApiResult<bool> open = HasOpenEntry(db, player);
  if (!open) return ScriptResult::Error(open.error());
  if (open.value()) return ScriptResult::Message("an entered event is not resolved yet");

  const ApiResult<BackendJson> updated =
      UpdatePlayerDocument(context.server(), player, [&](BackendJson& values) -> ApiStatus {
        if (values.empty()) return ApiError::Message("the player has no saved state");
        // Due resets go first. A player who ended yesterday with 0 tries gets today's back here,
        // before the count below is read; a reset run afterwards would wipe out what this entry
        // used.
        RunDayEndResets(context, values);
        // A counter that was never saved starts at its default: the full number of tries for the
        // day, and 0 for relaxed entries and age.
        const std::optional<std::int64_t> tries = StoredCounter(values, doc_keys::TryEvent, config.eventTriesPerDay);
        const std::optional<std::int64_t> relaxed = StoredCounter(values, doc_keys::RelaxCounter, 0);
        const std::optional<std::int64_t> age = StoredCounter(values, "Age", 0);
        if (!tries || !relaxed || !age) return ApiError::Message("a stored entry counter is not a number");
        if (full == "1") {
          // The tries count down: with 1 left the entry is taken and 0 is stored, and the next
          // full-effort entry is refused.
          if (*tries < 1) return ApiError::Message("no full-effort try is left today");
          values[doc_keys::TryEvent] = *tries - 1;
        } else if (full == "-1") {
          // The relaxed entries count up to an allowance that depends on the age: with an
          // allowance of 2, stored counts of 0 and 1 pass and 2 is refused. The age is limited to
          // 0 to 200 before it is narrowed to int, so an age of 250 is treated as 200.
          if (*relaxed >= RelaxAllowance(static_cast<int>(std::clamp<std::int64_t>(*age, 0, 200)))) {
            return ApiError::Message("the season's relaxed entries are used up");
          }
          values[doc_keys::RelaxCounter] = *relaxed + 1;
        }
        // Set whichever effort was chosen.
        values[doc_keys::JEvent] = 1;
        return Done{};
      });
  if (!updated) return ScriptResult::Error(updated.error());
  // The flag comes from the saved values, not from the request. It goes into the entry, onto the
  // boards and into the run count, so all of them show the same one.
  const auto flag = updated->find(kPlayerFlagKey);

  EventRaceEntry entry;
  entry.playerId = player;
  entry.season = calendar.season;
  entry.eventId = event->id;
  // The day number under which the day-end job finds the entry again, unlike the day of the month
  // used in the checks above.
  entry.gameDay = GameDayAt(now);
  entry.hundredths = *time;
  entry.full = full;
  entry.flag = flag != updated->end() && flag->is_string() ? flag->get<std::string>() : std::string();
  // Prestige and level are copied into the entry, so its prizes rest on the catalogue as it was at
  // entry time. The prestige is kept as a whole number: 3.7 becomes 3.
  entry.prestige = static_cast<int>(*prestige);
  entry.reputation = event->level;
  const ApiResult<bool> added = AddEventEntry(db, entry, now);
  if (!added) return ScriptResult::Error(added.error());
  // False is no storage error: it means that the event has an entry of this player already, so
  // nothing is posted or counted for this one.
  if (!added.value()) return ScriptResult::Message("the event was entered already");
  const ApiResult<ScorePost> posted =
      context.server().PostScore(player, EventBoardCode(event->id, calendar.season),
                                 BackendJson{{kEventTimeField, *time}, {kEventFlagField, entry.flag}});
  if (!posted) return ScriptResult::Error(posted.error());
  if (const ApiStatus counted = CountEventRun(context.server(), player, entry.flag); !counted) {
    return ScriptResult::Error(counted.error());
  }
  // The entries count for the statistics' achievement.
  if (const ApiStatus counted = RaiseCompletionCount(context, doc_keys::EventC); !counted) {
    return ScriptResult::Error(counted.error());
  }

  // Built after the entry was stored, so the answer already shows the event among the open ones.
  const ApiResult<BackendJson> lists = PlayerEventLists(context.server(), player, config);
  if (!lists) return ScriptResult::Error(lists.error());
  return ScriptResult::Data(lists.value());
}

// Answers with the same two lists as an accepted entry, so the game reads both replies alike.
ScriptResult LoadEventLists(ScriptContext& context, const BackendConfig& config) {
  const ApiResult<BackendJson> lists = PlayerEventLists(context.server(), context.playerId(), config);
  if (!lists) return ScriptResult::Error(lists.error());
  return ScriptResult::Data(lists.value());
}

// Nothing of it is kept: the game's screens never send it, and an entry is made only by "EventT".
ScriptResult SaveEventUnlock(ScriptContext& context) {
  // The attributes are still required: a request that lacks one gets an error instead of the empty
  // answer.
  for (const auto& attribute : events::kSaveTrialevAttributes) {
    if (!context.Text(attribute.name)) return context.AttributeError();
  }
  return ScriptResult::Data();
}

// The five avatar layers the podium shows, from a player's values.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPodiumLayers{{{"Avatar", "Avatar"},
                                                                                      {"CAvatar", "CAvatar"},
                                                                                      {"PAvatar", "PAvatar"},
                                                                                      {"AccAvatar", "AccAvatar"},
                                                                                      {"FacAvatar", "FacAvatar"}}};

ScriptResult EventPodium(ScriptContext& context) {
  const std::string_view code_name = events::kEventRewardAttributes[0].name;
  const std::optional<std::string> code = context.Text(code_name);
  if (!code) return context.AttributeError();
  // The code names the board, the event and the season in the form used when times are posted,
  // such as the board name followed by ".Event.3.Temp.12".
  const std::optional<PartitionedShortCode> parsed = PartitionedShortCode::Parse(*code);
  const std::string* event_text = parsed ? parsed->Find("Event") : nullptr;
  const std::string* season_text = parsed ? parsed->Find("Temp") : nullptr;
  const std::optional<int> event_id = event_text ? TryParseInt(*event_text) : std::nullopt;
  const std::optional<int> season = season_text ? TryParseInt(*season_text) : std::nullopt;
  // The code must have exactly these two partitions: a further one is refused rather than ignored,
  // and so is an event or a season that is not a number.
  if (!parsed || parsed->base != kEventBoard || parsed->partitions.size() != 2 || !event_id || !season) {
    return Refuse(code_name);
  }
  SqlDatabase& db = context.db();
  // The long list is needed although three places are shown, because the caller's own time may
  // stand far below them.
  const ApiResult<std::vector<EventRaceEntry>> all = EventStandings(db, *event_id, *season, 1'000'000);
  if (!all) return ScriptResult::Error(all.error());
  // Zeros stand for "no time": they stay when the caller did not enter, or when nobody did.
  BackendJson re{{doc_keys::TimeMe, 0}, {"Time1", 0}};
  for (const EventRaceEntry& entry : all.value()) {
    if (entry.playerId == context.playerId()) re[doc_keys::TimeMe] = entry.hundredths;
  }
  // With two entrants the keys ending in 3 are left out altogether.
  for (std::size_t place = 0; place < all->size() && place < 3; ++place) {
    const EventRaceEntry& entry = all.value()[place];
    const std::string n = ToText(static_cast<std::int64_t>(place + 1));
    const std::optional<PlayerAccount> account = context.server().FindPlayer(entry.playerId);
    const ApiResult<BackendJson> values = ReadPlayerDocument(context.server(), entry.playerId);
    if (!values) return ScriptResult::Error(values.error());
    re["Time" + n] = entry.hundredths;
    // The name is looked up now, while time and flag are those of the entry. A player who is no
    // longer found gets an empty name and keeps his place.
    re["Name" + n] = account ? account->displayName : std::string();
    re["Flag" + n] = entry.flag;
    for (const auto& [key, layer] : kPodiumLayers) {
      const auto it = values->find(layer);
      // A layer that is missing or not saved as text becomes an empty string, so a shown place has
      // all five keys.
      re[std::string(key) + n] = it != values->end() && it->is_string() ? it->get<std::string>() : std::string();
    }
  }
  return ScriptResult::Data(BackendJson{{doc_keys::RE, std::move(re)}});
}

// The season's points of a player, added to his entry on the season's points board.
ApiStatus AddSeasonPoints(ServerApi& server, const std::string& player, int season, std::int64_t points,
                          const std::string& flag) {
  // The caller passes the season of the entry, so points of a day settled after the season's end
  // still go to the board of the old season.
  return AddToBoardValue(server, player, std::string(kSeasonPointsBoard) + ".Temp." + ToText(season),
                         kSeasonPointsField, points, flag);
}

// The fans won, on the player's own record and the fans board.
ApiStatus AddFans(ServerApi& server, const std::string& player, std::int64_t fans, const std::string& flag) {
  // Kept outside the update, so that the board gets the very total that was saved.
  std::int64_t total = 0;
  const ApiResult<BackendJson> updated = UpdatePlayerDocument(server, player, [&](BackendJson& values) -> ApiStatus {
    const auto recorded = values.find(doc_keys::playerFans);
    const std::string text =
        recorded != values.end() && recorded->is_string() ? recorded->get<std::string>() : std::string("0");
    // The fans are saved as text: "120" and 30 won give "150". A missing value, or text that is no
    // number, counts as 0.
    total = TryParseLong(text).value_or(0) + fans;
    values[doc_keys::playerFans] = ToText(total);
    return Done{};
  });
  if (!updated) return updated.error();
  // The board gets the new total, not the gain.
  const ApiResult<ScorePost> posted =
      server.PostScore(player, events::Fans.key,
                       BackendJson{{events::kFansAttributes[0].name, total}, {events::kFansAttributes[1].name, flag}});
  if (!posted) return posted.error();
  return Done{};
}

// The result mail of an entry: the place, the event and the season, experience and coins to
// claim, and the line the mailbox words.
Mail ResultMail(const EventRaceEntry& entry) {
  Mail mail;
  mail.playerId = entry.playerId;
  mail.templateId = "5";
  mail.kind = "2";
  // The mail's general fields carry the result: the sender field holds the place, `info` the event
  // and `temp` the season.
  mail.fromId = ToText(entry.pos);
  mail.info = ToText(entry.eventId);
  mail.temp = ToText(entry.season);
  mail.prizes[0] = MailPrize{"3", ToText(entry.exp)};
  mail.prizes[1] = MailPrize{"2", ToText(entry.oro)};
  // Place 2 with 40 points and 300 fans gives "2[Pos][With] 40 [Points] [And] 300 [Fans]". The
  // words in brackets are marks for the mailbox, so they must stay as they are.
  mail.msg =
      ToText(entry.pos) + "[Pos][With] " + ToText(entry.points) + " [Points] [And] " + ToText(entry.fans) + " [Fans]";
  return mail;
}

// The place of a resolved entry in its player's history, naming the event's trial. An event the
// catalogue no longer ships has no trial to name, so its place is not noted.
ApiStatus NotePlace(ServerApi& server, const EventRaceEntry& entry, const ShippedEvent* shipped) {
  constexpr std::string_view kPlaceEntry = "6";
  // Reported as done, not as an error, because an error here would stop the settling of the whole
  // day.
  if (shipped == nullptr) return Done{};
  if (!AddHistoryEntry(server.db(), entry.playerId, kPlaceEntry, ToText(entry.pos),
                       std::string(doc_keys::Trial) + ToText(shipped->trial), "", server.NowMillis(),
                       server.limits().historyEntries)) {
    return StorageError(server.db());
  }
  return Done{};
}

// Resolves the events of one ended game day: each event's entrants by time, ties by entry
// order, with the prizes of their places, a result mail, a history entry and a push each.
ApiStatus ResolveEventDay(ServerApi& server, std::int64_t day, const BackendConfig& config) {
  SqlDatabase& db = server.db();
  // Only events that still have open entries are looked at, so a day that was settled completely
  // gives nothing to do.
  const ApiResult<std::vector<OpenEvent>> open = OpenEventsOfDay(db, day);
  if (!open) return open.error();
  // The points boards are written once for the whole day: nothing below reads them back.
  ScoreRaises raises;
  for (const OpenEvent& event : open.value()) {
    // The categories the event's points count in; an event the catalogue no longer ships has none.
    const ShippedEvent* shipped = FindShippedEvent(config, event.eventId);
    const std::array<int, 2> categories =
        shipped != nullptr ? std::array<int, 2>{shipped->type1, shipped->type2} : std::array<int, 2>{0, 0};
    ApiResult<std::vector<EventRaceEntry>> standings = EventStandings(db, event.eventId, event.season, 1'000'000);
    if (!standings) return standings.error();
    int place = 0;
    for (EventRaceEntry& entry : standings.value()) {
      // Counted before the test for resolved entries, which keep their place: if the second of
      // three is resolved already, the third is still given place 3.
      ++place;
      // Keeps an entrant from getting his prizes twice when the day is worked through again.
      if (entry.resolved) continue;
      const EventPrizes prizes =
          IndividualEventPrizes(static_cast<float>(entry.prestige), static_cast<float>(entry.reputation), place);
      // The results go into the entry itself, because storing it, the mail and the history below
      // all read them from there.
      entry.pos = place;
      entry.oro = prizes.gold;
      entry.exp = prizes.exp;
      entry.fans = prizes.fans;
      entry.points = prizes.points;
      // Closes the entry with its results. From then on it is listed as resolved and no longer
      // keeps the player from entering another event.
      if (const ApiStatus resolved = ResolveEntry(db, entry); !resolved) return resolved;
      if (const ApiStatus fans = AddFans(server, entry.playerId, entry.fans, entry.flag); !fans) return fans;
      if (const ApiStatus points = AddSeasonPoints(server, entry.playerId, entry.season, entry.points, entry.flag);
          !points) {
        return points;
      }
      // Only queued in `raises` at this point; the boards change when the raises are applied after
      // the last event.
      if (const ApiStatus ranked =
              QueueEventPoints(server, raises, entry.playerId, entry.eventId, entry.season, entry.points, categories);
          !ranked) {
        return ranked;
      }
      // An empty result means that the mail was not stored.
      if (SendMail(server, ResultMail(entry)).empty()) return StorageError(db);
      if (const ApiStatus noted = NotePlace(server, entry, shipped); !noted) return noted;
      // Sent last for each entrant, when his result, mail and history entry have been written.
      server.PushScriptMessage(entry.playerId, "FinishEvent", BackendJson{{doc_keys::EventID, entry.eventId}});
    }
  }
  // An error above returns before this line, and the points queued until then are not applied.
  return server.ApplyRaises(raises);
}

}  // namespace

// Covers the running season only, so entries of earlier seasons drop out of both lists when a new
// one starts. Open entries show just their event id, since place and prizes do not exist yet.
ApiResult<BackendJson> PlayerEventLists(ServerApi& server, std::string_view player_id, const BackendConfig& config) {
  const int season = SeasonAt(server.NowMillis(), config);
  const ApiResult<std::vector<EventRaceEntry>> resolved = PlayerEventEntries(server.db(), player_id, season, true);
  const ApiResult<std::vector<EventRaceEntry>> open = PlayerEventEntries(server.db(), player_id, season, false);
  if (!resolved) return resolved.error();
  if (!open) return open.error();
  BackendJson done = BackendJson::array();
  for (const EventRaceEntry& entry : resolved.value()) done.push_back(ResolvedEntryDocument(entry));
  BackendJson pending = BackendJson::array();
  for (const EventRaceEntry& entry : open.value()) pending.push_back(BackendJson{{doc_keys::EventID, entry.eventId}});
  return BackendJson{{doc_keys::EventsData, std::move(done)}, {doc_keys::PEventsData, std::move(pending)}};
}

// The entrants of each counted event in the running season, for all players together and not for
// one of them.
ApiResult<BackendJson> EventEntrantCounts(ServerApi& server, const BackendConfig& config) {
  const ApiResult<std::vector<std::pair<int, std::int64_t>>> counts =
      CountEventEntrants(server.db(), SeasonAt(server.NowMillis(), config));
  if (!counts) return counts.error();
  BackendJson list = BackendJson::array();
  for (const auto& [event, count] : counts.value())
    list.push_back(BackendJson{{doc_keys::EventID, event}, {"count", count}});
  return list;
}

void RegisterEventScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handlers and the job hold this reference after the function has returned, so it must be
  // the config the table keeps and not the parameter.
  const BackendConfig& kept = scripts.KeepConfig(config);
  // Ascending, because the shortest time wins; the season's points board below is descending.
  scripts.DefineLeaderboard(std::string(kEventBoard), std::string(kEventTimeField), LeaderboardOrder::Ascending);
  DefinePointsAndCountBoards(scripts);
  scripts.Register(events::EventT, [&kept](ScriptContext& context) { return EnterEvent(context, kept); });
  scripts.Register(events::LoadTrialev, [&kept](ScriptContext& context) { return LoadEventLists(context, kept); });
  scripts.Register(events::SaveTrialev, SaveEventUnlock);
  scripts.Register(events::EventReward, EventPodium);
  scripts.DefineLeaderboard(std::string(kSeasonPointsBoard), std::string(kSeasonPointsField),
                            LeaderboardOrder::Descending);
  // Every ended day in order, also those the backend was not running for.
  scripts.AddDayEndJob("regular events", [&kept](ServerApi& server, const DayEnd& days) -> ApiStatus {
    // Both ends are included, and a day that fails ends the job, so no later day is settled ahead
    // of an earlier one.
    for (std::int64_t day = days.firstDay; day <= days.lastDay; ++day) {
      if (const ApiStatus resolved = ResolveEventDay(server, day, kept); !resolved) return resolved;
    }
    return Done{};
  });
  // The full-effort tries come back each game day; the relaxed entries each season.
  const int tries = config.eventTriesPerDay;
  // The number is captured by value, so the reset does not depend on the parameter's lifetime. It
  // is the same number an entry assumes when no counter was saved.
  scripts.AddDayEndReset("event tries", [tries](BackendJson& values) {
    values[doc_keys::TryEvent] = tries;
    values[doc_keys::TryEventC] = tries;
  });
  // Back to 0 and not to an allowance, because this counter counts the entries used, while the
  // tries count those left.
  scripts.AddSeasonEndReset("relaxed event entries", [](BackendJson& values) { values[doc_keys::RelaxCounter] = 0; });
}

}  // namespace tri
