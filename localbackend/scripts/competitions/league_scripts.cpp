/*
 * Runs the players' league: takes runs, answers with standings, closes league days and cycles, and
 * adds the league values to the player's document and card. A run passes CheckLeagueCall, is
 * stored, and counts in the standings at once; the day end ranks the same runs again, gives
 * trophies and mails, and on day 7 moves the members between levels and groups. Members, runs,
 * trophies and closed days live in the database and the counters in the player's document, so the
 * functions share only the configuration. The close of a day has a fixed order: day prizes, then
 * the cycle's end, then the closed mark.
 */
#include "localbackend/scripts/competitions/league_scripts.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/scripts/competitions/competition_days.h"
#include "localbackend/scripts/competitions/league_store.h"
#include "localbackend/scripts/shared/day_end_resets.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shared/player_level.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/server_calendar.h"
#include "localbackend/server_config_document.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/event_prizes.h"
#include "protocol/events/competitions.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

// The highest level number. CloseLeagueCycle stops rises here, and AddLeagueCardKeys uses it to
// turn the scale round for the card.
constexpr int kTopLevel = 4;
constexpr int kStandingRows = 20;
// LeagueRunScript raises LigaCost and FinPLiga by one for each run, but the day end sets only
// LigaCost back to 0. FinALiga is raised by CloseLeagueDay, once for each run it ranks.
constexpr std::string_view kLigaCost = "LigaCost";
constexpr std::string_view kFinPLiga = "FinPLiga";
constexpr std::string_view kFinALiga = "FinALiga";
constexpr std::string_view kLigaPos = "LigaPos";

ScriptResult RefuseLeague(std::string_view attribute) {
  return ScriptResult::Error(ApiError::Field(attribute, "INVALID"));
}

// A whole number in a text attribute; none when it is missing (noted by the context) or no
// number.
std::optional<std::int64_t> Number(ScriptContext& context, std::string_view name) {
  // Both a missing attribute and a text that is no number give an empty value; the caller tells
  // them apart with attributeFailed().
  const std::optional<std::string> text = context.Text(name);
  return text ? TryParseLong(*text) : std::nullopt;
}

// The request's league values, read in the order the catalogue gives them.
template <std::size_t N>
std::optional<std::map<std::string_view, std::int64_t>> Numbers(ScriptContext& context,
                                                                const events::AttributeSpec (&names)[N],
                                                                std::optional<ScriptResult>& refusal) {
  // The keys are views of the names in the catalogue array, so the map must not outlive that
  // array.
  std::map<std::string_view, std::int64_t> values;
  for (const events::AttributeSpec& attribute : names) {
    // The flag is text but no number, and attributes of other kinds do not belong in this map; a
    // script that needs them reads them itself.
    if (attribute.kind != events::AttributeKind::Text || attribute.name == "Flag") continue;
    const std::optional<std::int64_t> value = Number(context, attribute.name);
    // Asked before the test for a value, or a missing attribute would be answered as INVALID.
    if (context.attributeFailed()) {
      refusal = context.AttributeError();
      return std::nullopt;
    }
    if (!value) {
      refusal = RefuseLeague(attribute.name);
      return std::nullopt;
    }
    values[attribute.name] = *value;
  }
  return values;
}

// A stored counter of the player's values as a whole number, 0 when absent or no number.
std::int64_t CounterOf(const BackendJson& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return 0;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  // A counter stored as text turns into a number at its next raise, because the writers store this
  // result plus one: "7" becomes 8.
  if (it->is_string()) return TryParseLong(it->get_ref<const std::string&>()).value_or(0);
  return 0;
}

// Raises each key by one inside a single document update, so the old value is read and the new one
// written in the same step. A missing counter becomes 1.
ApiStatus AddToCounters(ServerApi& server, std::string_view player, std::initializer_list<std::string_view> keys) {
  const ApiResult<BackendJson> updated = UpdatePlayerDocument(server, player, [&](BackendJson& values) -> ApiStatus {
    for (std::string_view key : keys) values[std::string(key)] = CounterOf(values, key) + 1;
    return Done{};
  });
  if (!updated) return updated.error();
  return Done{};
}

// The player's standing in his group on a league day: his place (ties by who ran first) and his
// best time in hundredths; "" and "-" without a run.
ApiResult<BackendJson> StandingOf(SqlDatabase& db, const LeagueDayKey& day, const LeagueMember& member) {
  const ApiResult<std::vector<LeagueRun>> runs = GroupDayRuns(db, day, member.level, member.group, 1'000'000);
  if (!runs) return runs.error();
  // The place is not stored but follows from the order of the runs: the run at index 2 gives "3".
  for (std::size_t i = 0; i < runs->size(); ++i) {
    if (runs.value()[i].playerId != member.playerId) continue;
    return BackendJson{{doc_keys::Pos, ToText(static_cast<std::int64_t>(i + 1))},
                       {doc_keys::Time, ToText(runs.value()[i].hundredths)}};
  }
  return BackendJson{{doc_keys::Pos, ""}, {doc_keys::Time, "-"}};
}

// Filled by CheckLeagueCall only when the request passes. Its values come from the calendar and
// the stored member, so later steps need not go back to the request's numbers.
struct LeagueCall {
  LeagueMember member;
  LeagueDayKey day;
};

// Checks a run or a standing request against today's league day and the caller's group: the
// day, cycle and season the calendar's, the group and level his own.
std::optional<ScriptResult> CheckLeagueCall(ScriptContext& context, const BackendConfig& config,
                                            const std::map<std::string_view, std::int64_t>& values, LeagueCall& call) {
  const ServerCalendar calendar =
      CalendarAt(context.NowMillis(), config.season.firstSeasonYear, config.season.firstSeasonMonth);
  // A game left open past 22:00 UTC sends a day that is over.
  if (calendar.gameDay > kLastCompetitionDay || values.at("Day") != calendar.leagueDay) return RefuseLeague("Day");
  if (values.at("Liga") != calendar.leagueCycle) return RefuseLeague("Liga");
  if (values.at("Temp") != calendar.season) return RefuseLeague("Temp");
  // Trial is compared only when the request's attribute list has it. Day, Liga, Temp, Group and
  // Level are read with at(), which throws if a list lacks them, so each caller's list must hold
  // those five.
  if (const auto trial = values.find("Trial");
      trial != values.end() &&
      trial->second != LeagueTrialOf(config.season, calendar.leagueCycle, calendar.leagueDay)) {
    return RefuseLeague("Trial");
  }
  const ApiResult<std::optional<LeagueMember>> member = FindLeagueMember(context.db(), context.playerId());
  if (!member) return ScriptResult::Error(member.error());
  // A caller in no group gets a message and not a field error, as none of his attributes is the
  // cause.
  if (!member.value()) return ScriptResult::Message("the player is in no league group");
  if (values.at("Group") != member.value()->group) return RefuseLeague("Group");
  if (values.at("Level") != member.value()->level) return RefuseLeague("Level");
  call.member = *member.value();
  call.day = LeagueDayKey{calendar.season, calendar.leagueCycle, calendar.leagueDay};
  return std::nullopt;
}

// Reads and checks the whole request before the first write, so a refused run leaves neither a
// stored run nor a raised counter. The reply is the caller's standing with the new run counted.
ScriptResult LeagueRunScript(ScriptContext& context, const BackendConfig& config) {
  const auto& names = events::kLigaDayAttributes;
  const std::optional<std::int64_t> time = context.Long(names[0].name);
  const std::optional<std::string> flag = context.Text(names[1].name);
  std::optional<ScriptResult> refusal;
  const auto values = Numbers(context, names, refusal);
  // A missing time or flag is answered first, whatever Numbers found.
  if (!time || !flag) return context.AttributeError();
  if (!values) return *refusal;
  // The time is in hundredths, so 1 is the smallest one taken.
  if (*time <= 0) return RefuseLeague(names[0].name);
  LeagueCall call;
  if (auto refused = CheckLeagueCall(context, config, *values, call)) return *refused;
  SqlDatabase& db = context.db();
  // The run is stored with the level and group the player has now, and the day's standings and the
  // day close look runs up by these.
  if (const ApiStatus added =
          AddLeagueRun(db, call.day, LeagueRun{context.playerId(), call.member.level, call.member.group, *time, *flag});
      !added) {
    return ScriptResult::Error(added.error());
  }
  const ApiResult<BackendJson> updated =
      UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& doc) -> ApiStatus {
        // Must come before the raise. When a reset is due, yesterday's 3 in LigaCost becomes 0 and
        // then 1; the other way round, today's run would be wiped out.
        RunDayEndResets(context, doc);
        doc[std::string(kLigaCost)] = CounterOf(doc, kLigaCost) + 1;
        doc[std::string(kFinPLiga)] = CounterOf(doc, kFinPLiga) + 1;
        return Done{};
      });
  if (!updated) return ScriptResult::Error(updated.error());
  // Read after AddLeagueRun, so that the place already takes this run into account.
  const ApiResult<BackendJson> standing = StandingOf(db, call.day, call.member);
  if (!standing) return ScriptResult::Error(standing.error());
  return ScriptResult::Data(BackendJson{{kLigaPos, standing.value()}});
}

// Makes the same checks as a run but writes nothing. A member who has not run today gets the empty
// place and "-" from StandingOf.
ScriptResult LeagueStandingScript(ScriptContext& context, const BackendConfig& config) {
  std::optional<ScriptResult> refusal;
  const auto values = Numbers(context, events::kCheckLigaDayAttributes, refusal);
  if (!values) return *refusal;
  LeagueCall call;
  if (auto refused = CheckLeagueCall(context, config, *values, call)) return *refused;
  const ApiResult<BackendJson> standing = StandingOf(context.db(), call.day, call.member);
  if (!standing) return ScriptResult::Error(standing.error());
  return ScriptResult::Data(BackendJson{{kLigaPos, standing.value()}});
}

// --- Standings -------------------------------------------------------------------------------

std::string DisplayNameOf(ServerApi& server, const std::string& player_id) {
  // An account that is not found gives an empty name, so its row stays in the standing and the
  // ranks below it do not shift.
  const std::optional<PlayerAccount> account = server.FindPlayer(player_id);
  return account ? account->displayName : std::string();
}

// A document that cannot be read or has no text flag gives "", so one player's missing flag does
// not fail a whole standing.
std::string FlagOf(ServerApi& server, const std::string& player_id) {
  const ApiResult<BackendJson> values = ReadPlayerDocument(server, player_id);
  if (!values) return {};
  const auto flag = values->find(kPlayerFlagKey);
  return flag != values->end() && flag->is_string() ? flag->get<std::string>() : std::string();
}

// One row of a standing, in the shape every standings reply has.
BackendJson StandingRow(std::int64_t rank, const std::string& name, const std::string& flag, std::string_view value_key,
                        std::int64_t value) {
  return BackendJson{{doc_keys::Rank, rank}, {doc_keys::displayName, name}, {doc_keys::Flag, flag}, {value_key, value}};
}

// The rows of a standing, first 20, with the caller's own row wherever he stands.
struct Ranked {
  std::string playerId;
  std::string flag;
  // Hundredths when filled by RankedRuns, trophies when filled by RankedTrophies; the value key
  // given to StandingReply tells the game which.
  std::int64_t value = 0;
};
// Takes the list as already sorted, since the rank is just the index plus one. When the caller is
// not in the list, the reply has no ActivesMe.
BackendJson StandingReply(ScriptContext& context, const std::vector<Ranked>& ranked, std::string_view value_key) {
  BackendJson actives = BackendJson::array();
  BackendJson reply = BackendJson::object();
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const auto rank = static_cast<std::int64_t>(i + 1);
    const bool me = ranked[i].playerId == context.playerId();
    // The loop goes on past the first 20 to find the caller: at place 35 he is in ActivesMe only,
    // at place 5 in both lists. The other rows are skipped before their names are looked up.
    if (i >= kStandingRows && !me) continue;
    BackendJson row = StandingRow(rank, DisplayNameOf(context.server(), ranked[i].playerId), ranked[i].flag, value_key,
                                  ranked[i].value);
    if (me) {
      // A copy, because the row itself is moved into Actives below and Pos belongs only to the
      // caller's own row.
      BackendJson own = row;
      own[doc_keys::Pos] = rank;
      reply[doc_keys::ActivesMe] = std::move(own);
    }
    if (i < kStandingRows) actives.push_back(std::move(row));
  }
  reply[doc_keys::Actives] = std::move(actives);
  return reply;
}

// Keeps the order of the runs and takes the flag stored with each run, so no player document has
// to be read.
std::vector<Ranked> RankedRuns(const std::vector<LeagueRun>& runs) {
  std::vector<Ranked> ranked;
  ranked.reserve(runs.size());
  for (const LeagueRun& run : runs) ranked.push_back(Ranked{run.playerId, run.flag, run.hundredths});
  return ranked;
}

// Trophy counts carry no flag, so it is read from the document of each player counted; the order
// stays that of GroupTrophies.
ApiResult<std::vector<Ranked>> RankedTrophies(ServerApi& server, int season, int cycle, int level, int group) {
  const ApiResult<std::vector<TrophyCount>> counts = GroupTrophies(server.db(), season, cycle, level, group, 1'000'000);
  if (!counts) return counts.error();
  std::vector<Ranked> ranked;
  for (const TrophyCount& count : counts.value()) {
    ranked.push_back(Ranked{count.playerId, FlagOf(server, count.playerId), count.trophies});
  }
  return ranked;
}

// Request numbers have 64 bits. A plain cast could wrap 4294967297 to 1 and show a real group;
// held within the bounds it becomes 1000000000.
int ToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, -1'000'000'000, 1'000'000'000));
}

// Takes day, level and group from the request and does not compare them with today or the caller's
// own, so past days and other groups can be shown. Where nobody ran, Actives is empty.
ScriptResult DayStandingScript(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const auto v = Numbers(context, events::kGetLigaDayAttributes, refusal);
  if (!v) return *refusal;
  const ApiResult<std::vector<LeagueRun>> runs =
      GroupDayRuns(context.db(), {ToInt(v->at("Temp")), ToInt(v->at("Liga")), ToInt(v->at("Day"))},
                   ToInt(v->at("Level")), ToInt(v->at("Group")), 1'000'000);
  if (!runs) return ScriptResult::Error(runs.error());
  return ScriptResult::Data(StandingReply(context, RankedRuns(runs.value()), doc_keys::Time));
}

// As the day standing, but without level and group, so the ranks run through the whole league day.
ScriptResult AllGroupsStandingScript(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const auto v = Numbers(context, events::kGetLigaAGroupAttributes, refusal);
  if (!v) return *refusal;
  const ApiResult<std::vector<LeagueRun>> runs =
      AllDayRuns(context.db(), {ToInt(v->at("Temp")), ToInt(v->at("Liga")), ToInt(v->at("Day"))}, 1'000'000);
  if (!runs) return ScriptResult::Error(runs.error());
  return ScriptResult::Data(StandingReply(context, RankedRuns(runs.value()), doc_keys::Time));
}

// The trophies of a group's cycle; "ActivesPrev" is the same standing before the last closed
// day of the cycle, for the marks of who climbed.
ScriptResult CycleStandingScript(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const auto v = Numbers(context, events::kGetLigaRankAttributes, refusal);
  if (!v) return *refusal;
  const int season = ToInt(v->at("Temp"));
  const int cycle = ToInt(v->at("Liga"));
  const int level = ToInt(v->at("Level"));
  const int group = ToInt(v->at("Group"));
  const ApiResult<std::vector<Ranked>> now = RankedTrophies(context.server(), season, cycle, level, group);
  if (!now) return ScriptResult::Error(now.error());
  BackendJson reply = StandingReply(context, now.value(), doc_keys::Total);
  // Before the last closed day: that day's trophies taken off again.
  const ApiResult<std::optional<ClosedLeagueDay>> last = LastClosedLeagueDay(context.db(), false);
  if (!last) return ScriptResult::Error(last.error());
  // The earlier standing is sent only if the last closed day belongs to the cycle asked for and is
  // not its first day, before which there were no trophies. Otherwise the reply has no
  // ActivesPrev.
  if (last.value() && last.value()->key.season == season && last.value()->key.cycle == cycle &&
      last.value()->key.day > 1) {
    const ApiResult<std::vector<LeagueRun>> day_runs =
        GroupDayRuns(context.db(), last.value()->key, level, group, 1'000'000);
    if (!day_runs) return ScriptResult::Error(day_runs.error());
    std::vector<Ranked> before = now.value();
    for (std::size_t i = 0; i < day_runs->size(); ++i) {
      // The day's trophies are worked out again from level and place, as CloseLeagueDay did when
      // it gave them, so both must use the same order and prize rule. A total of 30 with 8 won
      // that day goes back to 22.
      const std::int64_t won = LeagueDailyPrizes(level, static_cast<int>(i + 1)).trophies;
      for (Ranked& row : before) {
        if (row.playerId == day_runs.value()[i].playerId) row.value -= won;
      }
    }
    // Sorted again, since the subtraction can change the order; a stable sort leaves equal totals
    // as they stand in the present standing.
    std::stable_sort(before.begin(), before.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
    BackendJson prev = BackendJson::array();
    for (std::size_t i = 0; i < before.size() && i < kStandingRows; ++i) {
      prev.push_back(StandingRow(static_cast<std::int64_t>(i + 1), DisplayNameOf(context.server(), before[i].playerId),
                                 before[i].flag, doc_keys::Total, before[i].value));
    }
    reply[doc_keys::ActivesPrev] = std::move(prev);
  }
  return ScriptResult::Data(std::move(reply));
}

// The members of the caller's own group, whatever group the request names.
ScriptResult GroupMembersScript(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  // The numbers must be there and readable, though their values are not used.
  if (!Numbers(context, events::kGetGroupAttributes, refusal)) return *refusal;
  const ApiResult<std::optional<LeagueMember>> member = FindLeagueMember(context.db(), context.playerId());
  if (!member) return ScriptResult::Error(member.error());
  // Stays empty for a caller in no group, so the reply has Grupo in either case.
  BackendJson grupo = BackendJson::object();
  if (member.value()) {
    const ApiResult<std::vector<LeagueMember>> members =
        GroupMembers(context.db(), member.value()->level, member.value()->group);
    if (!members) return ScriptResult::Error(members.error());
    for (std::size_t i = 0; i < members->size() && i < kStandingRows; ++i) {
      // The keys are numbered from 0, so the first member is GrupoName0 and GrupoFlag0 and the
      // last possible one has number 19.
      const std::string n = ToText(static_cast<std::int64_t>(i));
      grupo["GrupoName" + n] = DisplayNameOf(context.server(), members.value()[i].playerId);
      grupo["GrupoFlag" + n] = FlagOf(context.server(), members.value()[i].playerId);
    }
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Grupo, std::move(grupo)}});
}

// --- The day close ---------------------------------------------------------------------------

// A moment inside game day `day` (days since 1970 of the game's calendar, two hours ahead of UTC).
std::int64_t MillisInGameDay(std::int64_t day) { return day * 86'400'000LL; }

// Builds the mail for both the daily and the weekly prizes. Place 3 in season 5 gives fromId "3",
// temp "5" and msg "3[Pos]"; gems go in the first prize slot and coins in the second. Trophies are
// not mailed: CloseLeagueDay adds them itself.
Mail LeagueMail(const std::string& player, const char* template_id, int place, int season, const LeaguePrizes& prizes) {
  Mail mail;
  mail.playerId = player;
  mail.templateId = template_id;
  mail.kind = "2";
  mail.fromId = ToText(static_cast<std::int64_t>(place));
  mail.temp = ToText(static_cast<std::int64_t>(season));
  mail.prizes[0] = MailPrize{"5", ToText(prizes.gems)};
  mail.prizes[1] = MailPrize{"2", ToText(prizes.coins)};
  mail.msg = ToText(static_cast<std::int64_t>(place)) + "[Pos]";
  return mail;
}

// Ranks each group that has runs and gives each run its trophies, mail and counter by its place.
// Nothing here asks whether the day was closed before, so a second call would give it all again;
// the caller must pass each day once.
ApiStatus CloseLeagueDay(ServerApi& server, const LeagueDayKey& day) {
  SqlDatabase& db = server.db();
  const ApiResult<std::vector<LeagueGroupKey>> groups = GroupsWithRuns(db, day);
  if (!groups) return groups.error();
  for (const LeagueGroupKey& group : groups.value()) {
    const ApiResult<std::vector<LeagueRun>> runs = GroupDayRuns(db, day, group.level, group.group, 1'000'000);
    if (!runs) return runs.error();
    for (std::size_t i = 0; i < runs->size(); ++i) {
      const LeagueRun& run = runs.value()[i];
      const int place = static_cast<int>(i + 1);
      const LeaguePrizes prizes = LeagueDailyPrizes(group.level, place);
      if (const ApiStatus added =
              AddTrophies(db, run.playerId, day.season, day.cycle, group.level, group.group, prizes.trophies);
          !added) {
        return added;
      }
      // An empty result is how a failed mail shows here, and it ends the close with an error.
      if (SendMail(server, LeagueMail(run.playerId, "20", place, day.season, prizes)).empty()) return StorageError(db);
      if (const ApiStatus counted = AddToCounters(server, run.playerId, {kFinALiga}); !counted) return counted;
    }
  }
  return Done{};
}

// The cycle's end: the weekly prizes by trophies, the moves between levels and the new groups.
ApiStatus CloseLeagueCycle(ServerApi& server, const LeagueRules& rules, int season, int cycle) {
  SqlDatabase& db = server.db();
  // Everyone is read before anyone is stored, so the moves follow from the old groups alone.
  const ApiResult<std::vector<LeagueMember>> all = AllLeagueMembers(db);
  if (!all) return all.error();
  std::map<std::pair<int, int>, std::vector<LeagueMember>> groups;
  for (const LeagueMember& member : all.value()) groups[{member.level, member.group}].push_back(member);
  // A member as he was, with his place in the old group and the level he goes to. His new group
  // can only be told once the moves of the whole league are known.
  struct Moved {
    LeagueMember member;
    int place = 0;
    int newLevel = 0;
  };
  std::vector<Moved> moved;
  for (auto& [key, members] : groups) {
    const auto [level, group] = key;
    const ApiResult<std::vector<TrophyCount>> counts = GroupTrophies(db, season, cycle, level, group, 1'000'000);
    if (!counts) return counts.error();
    // The standing: members with trophies first, by trophies then group order; the rest after
    // them in group order.
    std::vector<LeagueMember> order;
    std::vector<bool> ran;
    for (const TrophyCount& count : counts.value()) {
      // Trophies of a player who is not in this group's member list are passed over, so he takes
      // no place here.
      const auto it = std::find_if(members.begin(), members.end(),
                                   [&](const LeagueMember& m) { return m.playerId == count.playerId; });
      if (it != members.end()) order.push_back(*it);
    }
    for (const LeagueMember& member : members) {
      if (std::none_of(order.begin(), order.end(),
                       [&](const LeagueMember& m) { return m.playerId == member.playerId; }))
        order.push_back(member);
    }
    const int size = static_cast<int>(order.size());
    for (int i = 0; i < size; ++i) {
      const LeagueMember& member = order[static_cast<std::size_t>(i)];
      // Whether he ran at all in the cycle. A member who did not gets no mail and goes down a
      // level, whatever his place.
      const ApiResult<bool> active = RanInCycle(db, member.playerId, season, cycle);
      if (!active) return active.error();
      const int place = i + 1;
      if (active.value()) {
        // The prize follows the level he played in, not the one he moves to.
        if (SendMail(server, LeagueMail(member.playerId, "21", place, season, LeagueWeeklyPrizes(level, place)))
                .empty()) {
          return StorageError(db);
        }
      }
      int next = level;
      // With rise 5, fall 5 and 20 members, places 1 to 5 go up, 16 to 20 go down and the rest
      // stay. In a group of 8, max(5, 3) keeps the first five from falling, so 6 to 8 go down.
      // Level 4 cannot rise and level 1 cannot fall.
      if (active.value() && place <= rules.rise) {
        next = std::min(kTopLevel, level + 1);
      } else if (!active.value() || place > std::max(rules.rise, size - rules.fall)) {
        next = std::max(1, level - 1);
      }
      moved.push_back(Moved{member, place, next});
    }
  }
  // The new groups of each level, filled by 20 in standing order: the higher levels' members
  // first, each old group's in its standing.
  std::stable_sort(moved.begin(), moved.end(), [](const Moved& a, const Moved& b) {
    if (a.newLevel != b.newLevel) return a.newLevel < b.newLevel;
    if (a.member.level != b.member.level) return a.member.level > b.member.level;
    if (a.member.group != b.member.group) return a.member.group < b.member.group;
    return a.place < b.place;
  });
  // Counts the members placed so far in each new level, so the groups of each level start again at
  // 1.
  std::map<int, int> filled;
  std::int64_t seq = 0;
  // A group size of 0 or less in the configuration counts as 1, which keeps the division below
  // from dividing by zero.
  const int size = std::max(1, rules.groupSize);
  for (const Moved& entry : moved) {
    const int index = filled[entry.newLevel]++;
    LeagueMember member = entry.member;
    // The old level and group are kept before they are overwritten; AddLeagueDocument sends them
    // as PreLigaLevel and PreLigaGroup.
    member.preLevel = entry.member.level;
    member.preGroup = entry.member.group;
    member.level = entry.newLevel;
    // With groups of 20, indexes 0 to 19 go to group 1 and index 20 opens group 2. A level's last
    // group may stay smaller.
    member.group = index / size + 1;
    // Numbers the members afresh from 1, running on through the levels in the sorted order.
    member.seq = ++seq;
    if (const ApiStatus stored = StoreLeagueMember(db, member); !stored) return stored;
  }
  return Done{};
}

// Closes each day from firstDay to lastDay, both included, oldest first, so that a cycle's earlier
// days have given their trophies before its end is reached.
ApiStatus CloseLeagueDays(ServerApi& server, const BackendConfig& config, const DayEnd& days) {
  for (std::int64_t day = days.firstDay; day <= days.lastDay; ++day) {
    // The product is midnight UTC, two hours into the game day, so it falls in the day meant. Day
    // 19000 gives 1641600000000.
    const ServerCalendar calendar =
        CalendarAt(MillisInGameDay(day), config.season.firstSeasonYear, config.season.firstSeasonMonth);
    // Days after the last competition day have no league day. They are passed over without a mark,
    // so the last closed day stays the last one that was played.
    if (calendar.gameDay > kLastCompetitionDay) continue;
    const LeagueDayKey key{calendar.season, calendar.leagueCycle, calendar.leagueDay};
    if (const ApiStatus closed = CloseLeagueDay(server, key); !closed) return closed;
    // The cycle ends after day 7 has given its prizes, because the weekly standing counts that
    // day's trophies and the runs must be ranked before the groups change.
    if (calendar.leagueDay == 7) {
      if (const ApiStatus cycle = CloseLeagueCycle(server, config.league, key.season, key.cycle); !cycle) return cycle;
    }
    const ClosedLeagueDay closed{key, LeagueTrialOf(config.season, key.cycle, key.day)};
    // Marked last, so a step that fails returns before the day counts as closed.
    // CycleStandingScript and AddLeagueDocument read this mark.
    if (const ApiStatus marked = MarkLeagueDayClosed(server.db(), closed); !marked) return marked;
  }
  return Done{};
}

}  // namespace

// Writes the league keys into the player's document and today's standing into the data. It also
// changes the league: a player without a group who has reached the join level is put into one
// here, and the keys below already show it.
ApiStatus AddLeagueDocument(ScriptContext& context, const BackendConfig& config, BackendJson& player,
                            BackendJson& data) {
  SqlDatabase& db = context.db();
  ApiResult<std::optional<LeagueMember>> found = FindLeagueMember(db, context.playerId());
  if (!found) return found.error();
  std::optional<LeagueMember> member = found.value();
  if (!member) {
    if (PostedOrSavedLevel(context.server(), context.playerId(), player) >= config.league.joinLevel) {
      const ApiResult<LeagueMember> joined = JoinLeague(db, context.playerId(), std::max(1, config.league.groupSize));
      if (!joined) return joined.error();
      member = joined.value();
    }
  }
  // Without a group these four go out as 0, so the keys are there in either case.
  player["LigaLevel"] = member ? member->level : 0;
  player["LigaGroup"] = member ? member->group : 0;
  player["PreLigaLevel"] = member ? member->preLevel : 0;
  player["PreLigaGroup"] = member ? member->preGroup : 0;
  // Written back through CounterOf, so a missing counter goes out as 0 and one stored as text as a
  // number.
  player[std::string(kLigaCost)] = CounterOf(player, kLigaCost);
  player[std::string(kFinPLiga)] = CounterOf(player, kFinPLiga);
  player[std::string(kFinALiga)] = CounterOf(player, kFinALiga);
  const ApiResult<std::optional<ClosedLeagueDay>> last_day = LastClosedLeagueDay(db, false);
  const ApiResult<std::optional<ClosedLeagueDay>> last_cycle = LastClosedLeagueDay(db, true);
  if (!last_day) return last_day.error();
  if (!last_cycle) return last_cycle.error();
  // Day and trial come from the last closed day, cycle and season from the last closed cycle, so
  // the four need not belong together. Before the first close they are 0.
  player["PreLigaDay"] = last_day.value() ? last_day.value()->key.day : 0;
  player["PreLigaTrial"] = last_day.value() ? last_day.value()->trial : 0;
  player["PreLigaCicle"] = last_cycle.value() ? last_cycle.value()->key.cycle : 0;
  player["PreLigaTemp"] = last_cycle.value() ? last_cycle.value()->key.season : 0;
  // The same shape StandingOf gives without a run. It stays for a player in no group and after the
  // last competition day, when there is no league day to ask for.
  BackendJson standing{{doc_keys::Pos, ""}, {doc_keys::Time, "-"}};
  const ServerCalendar calendar =
      CalendarAt(context.NowMillis(), config.season.firstSeasonYear, config.season.firstSeasonMonth);
  if (member && calendar.gameDay <= kLastCompetitionDay) {
    const ApiResult<BackendJson> today =
        StandingOf(db, {calendar.season, calendar.leagueCycle, calendar.leagueDay}, *member);
    if (!today) return today.error();
    standing = today.value();
  }
  data[std::string(kLigaPos)] = std::move(standing);
  return Done{};
}

ApiStatus AddLeagueCardKeys(ServerApi& server, std::string_view player_id, BackendJson& card) {
  const ApiResult<std::optional<LeagueMember>> member = FindLeagueMember(server.db(), player_id);
  if (!member) return member.error();
  // A player in no group has no league to show.
  if (!member.value()) return Done{};
  // The card counts the other way round: level 4 shows as 1 and level 1 as 4.
  card["Liga"] = kTopLevel + 1 - member.value()->level;
  card["Group"] = member.value()->group;
  return Done{};
}

void RegisterLeagueScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The scripts and the day end job run after this function has returned, so they hold a pointer
  // to the configuration kept by the table and not to the parameter.
  const BackendConfig* shared = &scripts.KeepConfig(config);
  scripts.Register(events::LigaDay, [shared](ScriptContext& context) { return LeagueRunScript(context, *shared); });
  scripts.Register(events::CheckLigaDay,
                   [shared](ScriptContext& context) { return LeagueStandingScript(context, *shared); });
  scripts.Register(events::getLigaDay, DayStandingScript);
  scripts.Register(events::getLigaRank, CycleStandingScript);
  scripts.Register(events::getLigaAGroup, AllGroupsStandingScript);
  scripts.Register(events::GetGroup, GroupMembersScript);
  scripts.AddDayEndJob(
      "league-day", [shared](ServerApi& server, const DayEnd& days) { return CloseLeagueDays(server, *shared, days); });
  // The runs of the day start again at each day's end.
  scripts.AddDayEndReset("league runs today", [](BackendJson& values) { values[std::string(kLigaCost)] = 0; });
}

}  // namespace tri
