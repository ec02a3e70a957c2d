/*
 * Turns the ranking kind chosen in the shared rankings state into backend requests and fills the
 * list from the replies. FetchItemModelsFromServer builds a shared request record, applies the
 * kind table's title, panels and season, then picks a sender by reply type. Standings arrive
 * through events and go to LoadLigaRank, while a leaderboard is read as a page plus the player's
 * own entry. The records route asks for the trial's record first and the board after it. Callbacks
 * check a token of the view before they touch the object, and a standings or board request ends in
 * Complete, GiveUp or the error form.
 */
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/home_ui.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/rankings.h"
#include "rankings/ranking_kinds.h"
#include "rankings/ranking_lists.h"
#include "rankings/reply_fields.h"

namespace tri {
namespace {

constexpr std::string_view kBoardError = "Error Retrieving Leaderboard Data...";
// The season points board; the race times are the board of the event entries ("EventT"),
// partitioned by event and season.
constexpr std::string_view kSeasonPoints = "PointsS";
// Seasons after this one keep their points in the standings, earlier ones on a leaderboard.
constexpr int kLastBoardSeason = 17;
// The league's final day, whose results use the pre-league's group.
constexpr int kPreLeagueDay = 7;

// The value comes from the Time field for time rankings and from Total otherwise, so is_time has
// to match the event that was sent. A missing name becomes empty text, while rank, flag and value
// keep what the reader returned, so absent stays distinct from zero.
StandingsEntry ReadStandingsEntry(const ScriptData& data, bool is_time) {
  StandingsEntry e;
  e.Rank = WholeNumber(data, doc_keys::Rank);
  e.displayName = data.GetString(doc_keys::displayName).value_or("");
  e.Flag = data.GetString(doc_keys::Flag);
  e.value = WholeNumber(data, is_time ? doc_keys::Time : doc_keys::Total);
  return e;
}

std::vector<StandingsEntry> ReadStandingsList(const ScriptData& data, std::string_view key, bool is_time) {
  std::vector<StandingsEntry> entries;
  for (const ScriptData& item : data.GetObjectList(key)) entries.push_back(ReadStandingsEntry(item, is_time));
  return entries;
}

// Tells a missing list from an empty one, which the vector from ReadStandingsList cannot show. A
// document that is not an object, an absent key and a key holding anything but an array all give
// false.
bool HasList(const ScriptData& data, std::string_view key) {
  const auto& doc = data.json();
  if (!doc.is_object()) return false;
  const auto it = doc.find(key);
  return it != doc.end() && it->is_array();
}

// A record given in seconds with a point, as centiseconds rounded to the nearest: "72.57" is
// 7256.999... hundredths in binary, which must still equal a time of 7257.
std::int64_t RecordCentiseconds(const std::string& seconds) {
  // Empty text, text that does not parse, zero and negative numbers all come out as 0, which
  // OnBoardPage takes as "no record" and then marks no row.
  if (seconds.empty()) return 0;
  const std::optional<double> value = TryParseDouble(seconds);
  if (!value || *value <= 0) return 0;
  return std::llround(*value * 100.0);
}

std::string Decimal(std::int32_t value) { return ToText(value); }

}  // namespace

void RankScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  RankingsState& ctx = home_.rankings;
  auto request = std::make_shared<RankRequest>();
  request->onDone = std::move(onDone);
  // Counted and blocked before the kind is looked up, so a request for an unknown kind has also
  // passed through here when it reaches GiveUp.
  ++inFlight_;
  Show(home_.progression.RankBlockPanel, true);
  // These two names are the ones BuildRankingScreens gives the own-row panels of the tab list and
  // the popup list, so they have to change together. Both are opened, whichever list is asking.
  home_.OpenPanel("OneMeTimePanel");
  home_.OpenPanel("OneMeETimePanel");
  // Looking at any ranking counts for the tutorial and the daily task.
  home_.CheckTuto("4");
  home_.CompleteDTask(5);
  home_.CheckNotiTask();

  request->Type = ctx.RankType;
  // Only a first limit: a page size in the kind table replaces it below, and time boards use
  // kStandardPage whatever it says.
  request->max = home_.IsPrivileged() ? kPrivilegedPage : kStandardPage;
  const int type = request->Type;
  // A reference into the shared handover state, so the table's season setting below writes through
  // it and the value outlives this call. Kind 19 builds its board name from it before that write;
  // moving the table step above the switch could change the season asked for.
  std::string& help_temp = home_.handover.HelpTemp;
  const std::string season = home_.config.TDTemp.value_or("");
  // Sets the board to ask for and the field its values are read from: kind 8 reads field "1" of
  // the board "TrainC". Kinds 7 and 20, and those on the records route, get theirs later from the
  // event and season.
  switch (type) {
    case 0:
      request->seek = doc_keys::Lv;
      request->rank = "Level";
      break;
    case 1:
      request->seek = "Fans";
      request->rank = "Fans";
      break;
    case 8:
      request->seek = "1";
      request->rank = "TrainC";
      break;
    case 9:
      request->seek = "2";
      request->rank = "TrialC";
      break;
    case 19:
      request->seek = doc_keys::Points;
      request->rank = std::string(kSeasonPoints) + ".Temp." + help_temp;
      break;
    case 27:
      request->seek = "1";
      break;
    case 28:
      request->seek = "2";
      break;
    default:
      break;
  }

  // Looked up before any title, season or panel of the kind is applied, so an unknown kind leaves
  // those as they were.
  const RankingKind& kind = RankingKindTable(type);
  if (kind.reply == RankReply::None) {
    // No such ranking: nothing is asked, and the list does not stay blocked.
    GiveUp(request);
    return;
  }
  RankingWidgets& w = ctx.widgets;
  if (!kind.title.empty()) SetText(w.TitleRankText, home_.Traductor(kind.title));
  if (kind.helpTemp == HelpTempSet::CurrentSeason) help_temp = season;
  if (kind.helpTemp == HelpTempSet::AllSeasons) help_temp = "-1";
  if (!kind.closes.empty()) home_.ClosePanel(kind.closes);
  if (kind.showsWTT) Show(home_.progression.WTTButton, true);
  if (kind.showsNamePanel) Show(w.NamePanel, true);
  if (kind.hidesNoTimePanel) Show(home_.progression.profile.EventNoTimePanel, false);
  if (kind.page > 0) request->max = kind.page;
  // Copied so that a late reply still works with the event and trial that were selected when the
  // list was asked for.
  request->idEvent = ctx.idEvent;
  request->idTrial = ctx.idTrial;

  const ServerConfig& league = home_.config;
  const bool time_kind = IsTimeKind(type);
  switch (kind.reply) {
    case RankReply::Leaderboard:
      // Both kinds read the board of race times for the event and differ in the season: 7 takes
      // the current one, 20 the one left in HelpTemp. The other kinds on this route keep the board
      // named in the first switch.
      if (type == 7 || type == 20) {
        request->seek = doc_keys::Time;
        request->rank = PartitionedShortCode(
            events::EventT.key, {{"Event", ToText(request->idEvent)}, {"Temp", type == 7 ? season : help_temp}});
      }
      SendLeaderboard(request, time_kind);
      return;
    case RankReply::Records:
      SendRecordsThenBoard(request);
      return;
    case RankReply::PlayerSearch:
      SendSeekMem(request);
      return;
    case RankReply::Lists:
      SendListKind(request);
      return;
    case RankReply::None:
    case RankReply::Standings:
      break;
  }

  // The kinds left here are answered by an event. The last argument of SendStandings says whether
  // the rows hold times or totals, and it decides which field is read from the reply.
  switch (type) {
    case 1:
      SendStandings(request, BackendEvent(events::getFans), false);
      return;
    case 2:
      SendStandings(request, BackendEvent(events::getAllPoints), false);
      return;
    case 3:
      SendStandings(request, BackendEvent(events::getPoints).SetString("Temp", season), false);
      return;
    case 4:
      SendStandings(request, BackendEvent(events::getWTT), false);
      return;
    case 6: {
      // The view decides the class, the type, the country and the title, in that order.
      std::string title;
      BackendEvent event(events::getTimeMark);
      std::string type_code;
      std::string flag;
      if (!ctx.isTemp) {
        type_code = ctx.isNational ? "4" : "2";
        flag = ctx.isNational ? home_.player.lvFlag.value_or("") : "";
        title = ctx.isNational ? "HNac" : "HGlob";
      } else {
        type_code = ctx.isNational ? "3" : "1";
        flag = ctx.isNational ? home_.player.lvFlag.value_or("") : "";
        title = ctx.isNational ? "TNac" : "TGlob";
      }
      // A chosen country overrides the type and flag but not the title. With isTemp and isOFlag
      // set and isNational clear, the type goes from "1" to "3", the flag becomes OFlag and the
      // title stays "TGlob".
      if (ctx.isOFlag) {
        type_code = ctx.isTemp ? "3" : "4";
        flag = ctx.OFlag;
      }
      // Written after the table's title, so the title that depends on the view is the one left
      // showing.
      SetText(w.TitleRankText, home_.Traductor(title));
      event.SetString("Class", ctx.isTemp ? "MMT" : "MMP")
          .SetString("Type", type_code)
          .SetString("Temporada", ctx.isTemp ? season : "0")
          .SetString("Flag", flag)
          .SetString("Trial", ToText(request->idTrial));
      SendStandings(request, event, true);
      return;
    }
    case 10:
      SendStandings(request,
                    BackendEvent(events::getLigaDay)
                        .SetString("Day", Decimal(league.LigaDay))
                        .SetString("Group", Decimal(league.LigaGroup))
                        .SetString("Level", Decimal(league.LigaLevel))
                        .SetString("Liga", Decimal(league.LigaCicle))
                        .SetString("Temp", Decimal(league.LigaTemp)),
                    true);
      return;
    case 11:
      SendStandings(request,
                    BackendEvent(events::getLigaRank)
                        .SetString("Group", Decimal(league.LigaGroup))
                        .SetString("Level", Decimal(league.LigaLevel))
                        .SetString("Liga", Decimal(league.LigaCicle))
                        .SetString("Temp", Decimal(league.LigaTemp)),
                    false);
      return;
    case 14: {
      // On day 7 the group, level, league and season all come from the PreLiga fields; on any
      // other day, say 3, they come from the current league. The day sent is PreLigaDay in both
      // cases. The four must switch together, or the request would mix two leagues.
      const bool pre = league.PreLigaDay == kPreLeagueDay;
      SendStandings(request,
                    BackendEvent(events::getLigaDay)
                        .SetString("Day", Decimal(league.PreLigaDay))
                        .SetString("Group", Decimal(pre ? league.PreLigaGroup : league.LigaGroup))
                        .SetString("Level", Decimal(pre ? league.PreLigaLevel : league.LigaLevel))
                        .SetString("Liga", Decimal(pre ? league.PreLigaCicle : league.LigaCicle))
                        .SetString("Temp", Decimal(pre ? league.PreLigaTemp : league.LigaTemp)),
                    true);
      return;
    }
    // Unlike kind 14, the overall ranking takes the PreLiga fields whatever the day is.
    case 15:
      SendStandings(request,
                    BackendEvent(events::getLigaRank)
                        .SetString("Group", Decimal(league.PreLigaGroup))
                        .SetString("Level", Decimal(league.PreLigaLevel))
                        .SetString("Liga", Decimal(league.PreLigaCicle))
                        .SetString("Temp", Decimal(league.PreLigaTemp)),
                    false);
      return;
    case 19: {
      // Season 17 goes to the leaderboard "PointsS.Temp.17" prepared in the first switch, and
      // season 18 is asked for with getPoints. Text that is not a number also takes the getPoints
      // route.
      const std::optional<std::int32_t> viewed = TryParseInt(help_temp);
      if (viewed && *viewed <= kLastBoardSeason) {
        SendLeaderboard(request, false);
        return;
      }
      SendStandings(request, BackendEvent(events::getPoints).SetString("Temp", help_temp), false);
      return;
    }
    case 45: {
      // Same choice of league as kind 14, but for the league and season alone, since this event is
      // sent no group or level.
      const bool pre = league.PreLigaDay == kPreLeagueDay;
      SendStandings(request,
                    BackendEvent(events::getLigaAGroup)
                        .SetString("Day", Decimal(league.PreLigaDay))
                        .SetString("Liga", Decimal(pre ? league.PreLigaCicle : league.LigaCicle))
                        .SetString("Temp", Decimal(pre ? league.PreLigaTemp : league.LigaTemp)),
                    true);
      return;
    }
    case 58:
      SendStandings(request,
                    BackendEvent(events::GetEPoint21)
                        .SetString("Temp", help_temp)
                        .SetString("EventID", "0")
                        .SetString("Sub", "0"),
                    false);
      return;
    case 59:
      SendStandings(request,
                    BackendEvent(events::getTrialTime21)
                        .SetString("Day", "0")
                        .SetString("IdEvent", ToText(request->idEvent))
                        .SetString("Temp", season),
                    true);
      return;
    // A kind that the table lists as standings but that has no event above ends here without
    // asking the backend.
    default:
      GiveUp(request);
      return;
  }
}

// --- Standings ----------------------------------------------------------------------------------

void RankScroll::SendStandings(const Request& request, const BackendEvent& event, bool is_time) {
  home_.SendEvent(event, [this, request, is_time, alive = view_.gameObject().aliveToken()](const BackendReply& reply) {
    // The callback holds a plain this pointer, so the token has to be tested before any member is
    // used: the view may be gone by the time the reply arrives.
    if (alive.expired()) return;
    if (reply.hasErrors) {
      ShowErrorForm(request);
      return;
    }
    const ScriptData& data = reply.scriptData;
    const int kind = request->Type;
    std::optional<StandingsEntry> me;
    // Stays unset when the reply has no entry for the player, so LoadLigaRank can tell that from
    // an entry with empty fields.
    if (std::optional<ScriptData> own = data.GetObject(doc_keys::ActivesMe)) me = ReadStandingsEntry(*own, is_time);
    // Without earlier standings there is nothing to compare with: no marks rather than every
    // row marked as a climb.
    std::optional<std::vector<StandingsEntry>> prev;
    // The key is tested by itself because an empty earlier list and a missing one mean different
    // things: the first sets prev to an empty vector, the second leaves it unset.
    if (ReadsPreviousStandings(kind) && HasList(data, doc_keys::ActivesPrev)) {
      prev = ReadStandingsList(data, doc_keys::ActivesPrev, is_time);
    }
    // Only kind 6 passes on a record from the reply; for the others, and when Best is missing, it
    // is 0.
    const std::int64_t record = kind == 6 ? WholeNumber(data, doc_keys::Best).value_or(0) : 0;
    // The rows are loaded before Complete ends the request, the same order OnBoardPage keeps.
    LoadLigaRank(ReadStandingsList(data, doc_keys::Actives, is_time), me, kind, is_time, record, prev);
    Complete(request);
  });
}

// --- Leaderboards ----------------------------------------------------------------------------------

void RankScroll::SendLeaderboard(const Request& request, bool time_kind) {
  // OnBoardPage works out its row limit with this same choice; change both together, or rows are
  // cut off or asked for in vain.
  const int count = time_kind ? kStandardPage : request->max;
  auto alive = view_.gameObject().aliveToken();
  home_.backend().LeaderboardPage(request->rank, count,
                                  home_.Guarded<LeaderboardPageReply>([this, request, time_kind, alive](const auto& r) {
                                    if (!alive.expired()) OnBoardPage(request, r, time_kind);
                                  }));
  // The own entry is a second, independent read that may arrive before or after the page. Its
  // handler fills the own row and nothing else; ending the request is left to the page's handler.
  home_.backend().LeaderboardEntries(
      {request->rank}, home_.player.lvUI.value_or(""),
      home_.Guarded<LeaderboardEntriesReply>([this, request, time_kind, alive](const auto& r) {
        if (!alive.expired()) OnOwnBoardEntry(request, r, time_kind);
      }));
}

void RankScroll::OnBoardPage(const Request& request, const LeaderboardPageReply& reply, bool time_kind) {
  const int kind = request->Type;
  // Kind 7 is shown in the event popup, which has its own panel for "no rows"; the other kinds use
  // the one on the rankings panel.
  GameObject* no_rows = kind == 7 ? home_.progression.profile.EventNoTimePanel : home_.rankings.widgets.NoTimePanel;
  // Kinds 5 and 20 show the race's title and name panel however the read went.
  auto end_step = [this, kind] {
    if (kind != 5 && kind != 20) return;
    Show(home_.rankings.widgets.NamePanel, true);
    SetText(home_.rankings.widgets.TitleRankText, home_.Traductor("Eventos"));
  };
  if (reply.hasErrors) {
    Show(no_rows, true);
    if (kind != 5 && kind != 20) Log(std::string(kBoardError));
    end_step();
    GiveUp(request);
    return;
  }
  const int places = time_kind ? kStandardPage : request->max;
  Results rows;
  for (const ScriptData& entry : reply.entries) {
    // A page longer than asked for keeps only the places asked for.
    if (static_cast<int>(rows.size()) >= places) break;
    auto r = std::make_shared<RankTimeManager>();
    // An entry without a rank keeps an empty rank text and is still listed.
    const std::optional<std::int64_t> rank = entry.GetLong(doc_keys::rank);
    r->Rank = rank ? ToText(*rank) : std::string();
    r->Username = entry.GetString(doc_keys::userName).value_or("");
    r->Type = kind;
    r->Flag = entry.GetString(doc_keys::Flag).value_or("");
    if (time_kind) {
      const std::optional<double> time = entry.GetNumber(doc_keys::Time);
      r->idTrial = request->idTrial;
      r->Time = time ? RaceTime(*time) : std::string("-");
      // Kind 5's rows at or under the trial's record carry the record icon.
      r->records = kind == 5;
      // Needs a known record, as 0 would mean none. With a record of 7257 a time of 7257 or 7200
      // gets the icon and 7258 does not. Both sides are in hundredths, which is why the record is
      // converted first.
      r->Best = kind == 5 && time && request->record > 0 && static_cast<double>(request->record) >= *time;
    } else {
      // The field name is the one the first switch put in seek, such as Lv for kind 0. A missing
      // value shows as a dash, not as zero.
      const std::optional<std::int64_t> value = WholeNumber(entry, request->seek);
      r->Time = value ? home_.FormatN(static_cast<double>(*value), 0) : std::string("-");
    }
    rows.push_back(std::move(r));
  }
  // A page without rows ends like a failed one, through GiveUp, but nothing is logged. The member
  // results are left untouched on both paths.
  if (rows.empty()) {
    Show(no_rows, true);
    end_step();
    GiveUp(request);
    return;
  }
  // The count is taken before the move empties rows, and the two members are set together so that
  // they agree when Complete runs.
  totalitems = static_cast<int>(rows.size());
  results = std::move(rows);
  end_step();
  Complete(request);
}

// The reply is keyed by board name, so request->rank serves for asking and for finding the entry.
// An error or a missing entry leaves the own row as it is and does not end the request.
void RankScroll::OnOwnBoardEntry(const Request& request, const LeaderboardEntriesReply& reply, bool time_kind) {
  if (reply.hasErrors) return;
  const std::optional<ScriptData> entry = reply.entries.GetObject(request->rank);
  if (!entry) return;
  // Hidden up front because the rest of this handler never sets it, so an icon from another
  // ranking would stay visible.
  Show(own_.RankRecordImage, false);
  const std::optional<std::int64_t> rank = entry->GetLong(doc_keys::rank);
  // An entry without a rank means there is no place to show, so the row gets dashes in place of
  // rank and time.
  if (!rank) {
    OwnRowAsPlayer("-", "-");
    return;
  }
  SetText(own_.RankText, ToText(*rank));
  SetText(own_.RankNameText, entry->GetString(doc_keys::userName).value_or(""));
  if (time_kind) {
    const std::optional<double> time = entry->GetNumber(doc_keys::Time);
    SetText(own_.RankTimeText, time ? RaceTime(*time) : std::string("-"));
  } else {
    const std::optional<std::int64_t> value = WholeNumber(*entry, request->seek);
    SetText(own_.RankTimeText, value ? home_.FormatN(static_cast<double>(*value), 0) : std::string("-"));
  }
  const std::string flag = entry->GetString(doc_keys::Flag).value_or("");
  // Without a flag the sprite name is cleared, since the bare folder path would name no picture.
  SetSprite(own_.RankFlagImage, flag.empty() ? std::string() : "Kesu/Flags/" + flag);
}

void RankScroll::SendRecordsThenBoard(const Request& request) {
  const RankingsState& ctx = home_.rankings;
  // A chosen country and the player's own country both ask for the national record, and the chosen
  // one wins when both are set. Otherwise the country is sent empty with type "RM".
  const bool national = ctx.isNational || ctx.isOFlag;
  const std::string country = ctx.isOFlag ? ctx.OFlag : (ctx.isNational ? home_.player.lvFlag.value_or("") : "");
  BackendEvent event(events::getRecords);
  event.SetString("Type", national ? "RN" : "RM")
      .SetString("Country", country)
      .SetString("Trial", ToText(request->idTrial));
  home_.SendEvent(event, [this, request, alive = view_.gameObject().aliveToken()](const BackendReply& reply) {
    if (alive.expired()) return;
    if (reply.hasErrors) {
      Show(home_.rankings.widgets.NoTimePanel, true);
      Log(std::string(kBoardError));
      GiveUp(request);
      return;
    }
    // The record has to be in the request before the board is asked for, because OnBoardPage
    // compares each row with it. That is why the two reads run one after the other. A reply
    // without a record gives 0 and the board is still shown.
    request->record = RecordCentiseconds(reply.scriptData.GetString(doc_keys::MMP).value_or(""));
    request->seek = doc_keys::Time;
    request->rank = PartitionedShortCode(
        events::EventT.key, {{"Event", ToText(request->idEvent)}, {"Temp", home_.config.TDTemp.value_or("")}});
    SendLeaderboard(request, true);
  });
}

// --- The player search ------------------------------------------------------------------------------

void RankScroll::SendSeekMem(const Request& request) {
  const std::string key = home_.progression.profile.SearchKey;
  home_.SendEvent(BackendEvent(events::SeekMem).SetString(events::kSeekMemAttributes[0].name, key),
                  [this, request, alive = view_.gameObject().aliveToken()](const BackendReply& reply) {
                    // The search goes to OnIndexedList even when the reply has errors, so that
                    // method has to deal with them.
                    if (!alive.expired()) OnIndexedList(request, reply);
                  });
}

}  // namespace tri
