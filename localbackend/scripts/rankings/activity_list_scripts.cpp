#include "localbackend/scripts/rankings/activity_list_scripts.h"

#include <map>
#include <optional>
#include <string>

#include "localbackend/scripts/competitions/club_event_scripts.h"
#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/rankings/activity_store.h"
#include "localbackend/scripts/rankings/points_store.h"
#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/server_calendar.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

// The lists of the latest active players and those of the events run show a hundred players;
// the administrators' lists of new and idle accounts two hundred.
constexpr int kActiveRows = 100;
constexpr int kAdministratorRows = 200;
constexpr int kClubRows = 100;
constexpr int kClubTeamRows = 200;
constexpr std::int64_t kDayMs = 24 * 3600 * 1000LL;

// The players' rows of an indexed list, "Actives<field><row>", and the caller's own entry,
// "Actives<field>Me": name, last seen, flag, whether the account is new and, for the club
// lists, the level.
struct IndexedListForm {
  bool withLevel = false;
  std::int64_t newSinceMs = 0;
};

void PutPlayer(BackendJson& object, const PlayerSummary& player, const std::string& suffix, const IndexedListForm& form,
               bool with_new) {
  object["ActivesName" + suffix] = player.displayName;
  object["ActivesTime" + suffix] = player.lastSeenMs;
  object["ActivesFlag" + suffix] = player.flag;
  if (with_new) object["ActivesNew" + suffix] = player.createdMs >= form.newSinceMs ? "1" : "0";
  if (form.withLevel) object["ActivesLv" + suffix] = player.level;
}

ScriptResult IndexedPlayerList(ScriptContext& context, const ApiResult<std::vector<std::string>>& ids,
                               const IndexedListForm& form) {
  if (!ids) return ScriptResult::Error(ids.error());
  BackendJson actives = BackendJson::object();
  int row = 0;
  for (const std::string& id : ids.value()) {
    const ApiResult<std::optional<PlayerSummary>> player = ReadPlayerSummary(context.server(), id);
    if (!player) return ScriptResult::Error(player.error());
    if (!player.value()) continue;
    PutPlayer(actives, *player.value(), ToText(row++), form, true);
  }
  BackendJson me = BackendJson::object();
  const ApiResult<std::optional<PlayerSummary>> own = ReadPlayerSummary(context.server(), context.playerId());
  if (!own) return ScriptResult::Error(own.error());
  if (own.value()) PutPlayer(me, *own.value(), "Me", form, false);
  return ScriptResult::Data(BackendJson{{doc_keys::Actives, std::move(actives)}, {doc_keys::ActivesMe, std::move(me)}});
}

// The players by events entered, with the caller's own count.
ScriptResult EventsRunList(ScriptContext& context) {
  const ApiResult<LeaderboardPageResult> page =
      context.server().LeaderboardPage(std::string(kEventsRunBoard), kActiveRows);
  if (!page) return ScriptResult::Error(page.error());
  auto put = [](BackendJson& object, const BackendJson& entry, const std::string& suffix) {
    object["ActivesName" + suffix] = entry.value("userName", std::string());
    if (const auto count = entry.find(kEventsRunBoard); count != entry.end()) object["ActivesEvents" + suffix] = *count;
    object["ActivesFlag" + suffix] = entry.value(std::string(doc_keys::Flag), std::string());
  };
  BackendJson actives = BackendJson::object();
  int row = 0;
  for (const BackendJson& entry : page->entries) put(actives, entry, ToText(row++));
  BackendJson me = BackendJson::object();
  if (const std::optional<BackendJson> own = context.server().LeaderboardEntry(kEventsRunBoard, context.playerId())) {
    put(me, *own, "Me");
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Actives, std::move(actives)}, {doc_keys::ActivesMe, std::move(me)}});
}

// The devices two accounts or more last reloaded on, most accounts first, with a hundred names.
ScriptResult SharedDeviceList(ScriptContext& context) {
  const ApiResult<std::vector<SharedDevice>> devices = SharedDevices(context.db(), kActiveRows);
  if (!devices) return ScriptResult::Error(devices.error());
  BackendJson groups = BackendJson::array();
  for (const SharedDevice& device : devices.value()) {
    groups.push_back(BackendJson{{"uniqueIds", device.names}, {"count", device.accounts}});
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Actives, std::move(groups)}});
}

// The clubs whose members played last, with their members and room.
ScriptResult ActiveClubList(ScriptContext& context, const ClubRules& rules) {
  const ApiResult<std::vector<std::string>> ids = ClubsByActivity(context.db(), kClubRows);
  if (!ids) return ScriptResult::Error(ids.error());
  BackendJson list = BackendJson::array();
  for (const std::string& id : ids.value()) {
    const std::optional<ClubRecord> club = FindClub(context.db(), id);
    if (!club) continue;
    BackendJson members = BackendJson::array();
    for (const ClubMemberRecord& member : ClubMembers(context.db(), id)) members.push_back(member.displayName);
    list.push_back(BackendJson{{"teamName", club->name},
                               {"teamMembers", std::move(members)},
                               {"teamMax", ClubCapacity(rules, club->level1)},
                               {"teamLogo", club->logo},
                               {"teamID", club->teamId}});
  }
  if (ClubStoreFailed(context.db())) return ScriptResult::Error(StorageError(context.db()));
  return ScriptResult::Data(BackendJson{{"ClubList", std::move(list)}});
}

// A club points ranking: the first 100 clubs as "Actives" and the caller's own club, with its
// points (0 without any), as the one entry of "ActivesMe"; none when he is in no club.
ScriptResult ClubPointsList(ScriptContext& context, const ApiResult<std::vector<ClubPoints>>& ranked) {
  if (!ranked) return ScriptResult::Error(ranked.error());
  auto entry = [&](const std::string& team_id, std::int64_t points) -> std::optional<BackendJson> {
    const std::optional<ClubRecord> club = FindClub(context.db(), team_id);
    if (!club) return std::nullopt;
    return BackendJson{
        {"teamName", club->name}, {"Points", points}, {"teamLogo", club->logo}, {"teamID", club->teamId}};
  };
  BackendJson list = BackendJson::array();
  for (const ClubPoints& row : ranked.value()) {
    if (list.size() == static_cast<std::size_t>(kClubRows)) break;
    if (std::optional<BackendJson> club = entry(row.teamId, row.points)) list.push_back(std::move(*club));
  }
  BackendJson me = BackendJson::array();
  if (const std::optional<std::string> own = ClubOfPlayer(context.db(), context.playerId())) {
    std::int64_t points = 0;
    for (const ClubPoints& row : ranked.value()) {
      if (row.teamId == *own) points = row.points;
    }
    if (std::optional<BackendJson> club = entry(*own, points)) me.push_back(std::move(*club));
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Actives, std::move(list)}, {doc_keys::ActivesMe, std::move(me)}});
}

int WholeNumber(ScriptContext& context, std::string_view name) {
  return TryParseInt(context.Text(name).value_or("")).value_or(0);
}

// The game day a club event list names by its season ("Temp") and day of the month ("Day").
std::optional<std::int64_t> NamedClubEventDay(ScriptContext& context, const BackendConfig& config) {
  return GameDayOfSeason(WholeNumber(context, "Temp"), WholeNumber(context, "Day"), config.season.firstSeasonYear,
                         config.season.firstSeasonMonth);
}

// A standing's time in hundredths: whole for a team, and for an individual entrant whatever
// his bonus left of it.
BackendJson StandingTime(std::int64_t score) {
  if (score % kClubEventScoreScale == 0) return score / kClubEventScoreScale;
  return static_cast<double>(score) / static_cast<double>(kClubEventScoreScale);
}

// The club teams (or, in an individual event, the entrants) of one club event on one day, in the
// order the day end places them or will place them, the first 100. An event the catalogue does
// not ship, a day the month does not have and a club gone since list nothing.
ScriptResult ClubEventStandings(ScriptContext& context, const BackendConfig& config) {
  const ShippedClubEvent* event = FindClubEvent(config, WholeNumber(context, "ClubTrial"));
  const std::optional<std::int64_t> day = NamedClubEventDay(context, config);
  BackendJson list = BackendJson::array();
  if (event == nullptr || !day) return ScriptResult::Data(BackendJson{{"Active", std::move(list)}});
  SqlDatabase& db = context.db();
  std::vector<ClubEventEntry> bookings = ClubEventEntriesOfDay(db, *day, event->id);
  std::vector<ClubEventEntry*> sorted;
  for (ClubEventEntry& booking : bookings) sorted.push_back(&booking);
  std::map<std::string, std::optional<ClubRecord>> clubs;
  for (const ClubEventUnit& unit : RankClubEventUnits(sorted, *event)) {
    if (list.size() == static_cast<std::size_t>(kClubRows)) break;
    const ClubEventEntry& first = *unit.entrants.front();
    auto club = clubs.find(first.teamId);
    if (club == clubs.end()) club = clubs.emplace(first.teamId, FindClub(db, first.teamId)).first;
    if (!club->second) continue;
    list.push_back(BackendJson{{"Team", first.teamCode},
                               {"teamName", club->second->name},
                               {"playerName", first.teamCode == "2" ? first.displayName : std::string()},
                               {"Time", StandingTime(unit.score)},
                               {"teamLogo", club->second->logo},
                               {"teamID", club->second->teamId}});
  }
  if (ClubStoreFailed(db)) return ScriptResult::Error(StorageError(db));
  return ScriptResult::Data(BackendJson{{"Active", std::move(list)}});
}

// One club team's entrants of a club event on one day with their own times, fastest first, and
// the event's need, which the game takes for the bonus of an individual event. Results are
// public: any club's team may be asked for.
ScriptResult ClubTeamTimes(ScriptContext& context, const BackendConfig& config) {
  const int event_id = WholeNumber(context, "IdClubEvent");
  const ShippedClubEvent* event = FindClubEvent(config, event_id);
  const std::optional<std::int64_t> day = NamedClubEventDay(context, config);
  BackendJson list = BackendJson::array();
  if (!day) return ScriptResult::Data(BackendJson{{"Data", std::move(list)}});
  SqlDatabase& db = context.db();
  const std::string need = ToText(static_cast<std::int64_t>(event != nullptr ? event->need : 0));
  const std::string team_code = ToText(static_cast<std::int64_t>(WholeNumber(context, "Team")));
  for (const ClubEventEntry& entry :
       ClubTeamEventEntries(db, context.Text("ClubID").value_or(""), team_code, *day, event_id)) {
    if (list.size() == static_cast<std::size_t>(kClubTeamRows)) break;
    list.push_back(BackendJson{{"displayName", entry.displayName}, {"Time", entry.hundredths}, {"Need", need}});
  }
  if (ClubStoreFailed(db)) return ScriptResult::Error(StorageError(db));
  return ScriptResult::Data(BackendJson{{"Data", std::move(list)}});
}

// Refuses a request whose named attributes are not all whole numbers ("-1" included).
template <std::size_t N>
std::optional<ScriptResult> RefuseNonIntegers(ScriptContext& context, const events::AttributeSpec (&names)[N],
                                              std::initializer_list<std::string_view> numeric) {
  for (const events::AttributeSpec& attribute : names) {
    const std::optional<std::string> text = context.Text(attribute.name);
    if (!text) return context.AttributeError();
    bool must_be_number = false;
    for (std::string_view name : numeric) must_be_number = must_be_number || name == attribute.name;
    if (must_be_number && !TryParseLong(*text)) return ScriptResult::Error(ApiError::Field(attribute.name, "INVALID"));
  }
  return std::nullopt;
}

}  // namespace

void RegisterActivityListScripts(ScriptTable& scripts, const BackendConfig& config) {
  const std::string privileged = config.privilegedRole;
  auto allowed = [privileged](ScriptContext& context) {
    return !privileged.empty() && context.server().PlayerRole(context.playerId()) == privileged;
  };
  auto refused = [] { return ScriptResult::Error(ApiError::Message("not allowed")); };
  const std::int64_t new_span = config.newPlayerDays * kDayMs;
  const std::int64_t idle_span = config.idleDays * kDayMs;
  auto latest = [new_span](ClubMembership membership, bool with_level) {
    return [=](ScriptContext& context) {
      return IndexedPlayerList(context, LatestActivePlayers(context.db(), membership, kActiveRows),
                               {with_level, context.NowMillis() - new_span});
    };
  };
  scripts.Register(events::getActives, latest(ClubMembership::Any, false));
  scripts.Register(events::getActivesWC, latest(ClubMembership::InAClub, true));
  scripts.Register(events::getActivesSC, latest(ClubMembership::WithoutAClub, true));
  scripts.Register(events::getTEvents, EventsRunList);
  scripts.Register(events::UserNews, [=](ScriptContext& context) {
    if (!allowed(context)) return refused();
    return IndexedPlayerList(context, NewestAccounts(context.db(), kAdministratorRows),
                             {false, context.NowMillis() - new_span});
  });
  scripts.Register(events::UserInactives, [=](ScriptContext& context) {
    if (!allowed(context)) return refused();
    return IndexedPlayerList(context, IdlePlayers(context.db(), context.NowMillis() - idle_span, kAdministratorRows),
                             {false, context.NowMillis() - new_span});
  });
  scripts.Register(events::getMulePlayer, [=](ScriptContext& context) {
    if (!allowed(context)) return refused();
    return SharedDeviceList(context);
  });
  const ClubRules rules = config.clubs;
  scripts.Register(events::getActivesClubs, [rules](ScriptContext& context) { return ActiveClubList(context, rules); });
  // "getDonation" is the club office's (competitions/club_office_scripts.cpp).
  // The clubs' points of a season, "-1" of every season.
  scripts.Register(events::getClubPoints, [](ScriptContext& context) {
    if (auto refusal = RefuseNonIntegers(context, events::kGetClubPointsAttributes, {"Temp"})) return *refusal;
    const int season = WholeNumber(context, "Temp");
    return ClubPointsList(context,
                          ClubPointsOfSeason(context.db(), season == -1 ? std::nullopt : std::optional<int>(season)));
  });
  // The clubs' points of one day of the club competitions.
  scripts.Register(events::GetTClubPoints, [](ScriptContext& context) {
    if (auto refusal = RefuseNonIntegers(context, events::kGetTClubPointsAttributes, {"Day", "Temp"})) {
      return *refusal;
    }
    return ClubPointsList(context,
                          ClubPointsOfDay(context.db(), WholeNumber(context, "Temp"), WholeNumber(context, "Day")));
  });
  const BackendConfig* shared = &scripts.KeepConfig(config);
  // A club event's standings of one day, and one club team's times in it.
  scripts.Register(events::getClubTrial, [shared](ScriptContext& context) {
    if (auto refusal = RefuseNonIntegers(context, events::kGetClubTrialAttributes, {"ClubTrial", "Day", "Temp"})) {
      return *refusal;
    }
    return ClubEventStandings(context, *shared);
  });
  scripts.Register(events::getClubTrialTime, [shared](ScriptContext& context) {
    if (auto refusal =
            RefuseNonIntegers(context, events::kGetClubTrialTimeAttributes, {"Day", "Team", "Temp", "IdClubEvent"})) {
      return *refusal;
    }
    return ClubTeamTimes(context, *shared);
  });
}

}  // namespace tri
