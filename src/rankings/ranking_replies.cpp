/*
 * Sends the request that belongs to a ranking kind and turns the reply into table rows plus the
 * player's own row. SendListKind picks the event, its parameters and the handler; the handler
 * builds row records, stores them in results, sets totalitems to the number of rows to show and
 * ends with Complete. Handlers are shared by the shape of the reply: some replies are arrays of
 * objects, others one object with numbered keys. The request travels with the callback, so a
 * shared handler can still tell the kinds apart. Failed replies mostly set the count to zero, and
 * the own row is reset where the list has one.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"
#include "rankings/ranking_kinds.h"
#include "rankings/ranking_lists.h"
#include "rankings/reply_fields.h"

// The points, player and club lists of the rankings: each kind's event, and one reply handler per
// shape of reply. Rows are made for every place of the table; the list shows as many places from
// the top as there are named rows.
namespace tri {
namespace {

constexpr std::string_view kListFlags = "Kesu/Flags/";
constexpr std::string_view kClubLogos = "Kesu/Club/";
constexpr std::string_view kAccountsFlag = "Kesu/Mula";
// The own position on the events-run list of a player outside the first hundred.
constexpr std::string_view kBeyondEventsList = "100+";
// The club-team bonus takes off at most all of a time.
constexpr std::int64_t kMaxTeamBonus = 100;
// Below this many members needed, a club team earns no bonus for its extra members.
constexpr std::int64_t kTeamBonusFromNeed = 4;

// The player is recognised by the name in the header, not by an id. Without that text the result
// is empty, which is why callers also check that a row's name is not empty before comparing;
// otherwise blank rows would match.
std::string ListOwnName(const HomeUI& home) {
  const Text* alias = home.progression.header.AliasName;
  return alias != nullptr ? alias->text : std::string();
}

// The own row showing an entry of the reply.
void ShowOwnEntry(const OwnRankRow& own, const std::string& rank, const std::string& value, const std::string& name,
                  const std::string& sprite) {
  // The sprite is used as given, so a caller that has just a flag code or logo name must add the
  // folder itself.
  Show(own.RankRecordImage, false);
  SetText(own.RankText, rank);
  SetText(own.RankTimeText, value);
  SetText(own.RankNameText, name);
  SetSprite(own.RankFlagImage, sprite);
}

// The first object of a list, or the object itself (own entries arrive in both forms).
std::optional<ScriptData> FirstEntry(const ScriptData& data, std::string_view key) {
  // An empty or absent list falls through to the object form; if that is absent as well the result
  // is empty and the caller shows its fallback own row.
  const std::vector<ScriptData> list = data.GetObjectList(key);
  if (!list.empty()) return list.front();
  return data.GetObject(key);
}

// A missing value stays blank instead of becoming "0", so a real zero can still be told from no
// value.
std::string DecimalOrEmpty(const ScriptData& data, std::string_view key) {
  const std::optional<std::int64_t> value = WholeNumber(data, key);
  return value ? ToText(*value) : std::string();
}

// The sub-category codes of the age classes, as each event numbers them.
std::string_view SubRankCode(int kind) {
  // Kinds come in pairs that send the same code: 32 and 34 both give "18", and 54 and 57 reach the
  // default. A new age-class kind needs its own case here, or it silently asks for "20".
  switch (kind) {
    case 32:
    case 34:
      return "18";
    case 33:
    case 35:
      return "23";
    case 46:
    case 48:
      return "999";
    default:
      return "20";  // 54, 57
  }
}
std::string_view CategoryAgeCode(int kind) {
  switch (kind) {
    case 37:
      return "23";
    case 38:
      return "18";
    case 47:
      return "999";
    default:
      return "20";  // 55
  }
}
std::string_view EventPointsCode(int kind) {
  // These codes do not follow the two functions above: kind 56 sends "18" and kind 51 sends "1", a
  // code the others do not use. The three switches therefore cannot be merged.
  switch (kind) {
    case 51:
      return "1";
    case 52:
      return "20";
    case 53:
      return "35";
    case 56:
      return "18";
    default:
      return "0";  // 50
  }
}

}  // namespace

// Picks event, parameters and handler from request->Type; each case sends one event and returns.
// Since the reply is handled in a callback, nothing after the send may count on the rows being
// there.
void RankScroll::SendListKind(const Request& request) {
  const int type = request->Type;
  // There are two season sources. Kinds 27 and 28 and the default case send this configured
  // season, while the other cases with a "Temp" parameter send HelpTemp from the handover state.
  // Swapping them would ask for a different season's list.
  const std::string season = home_.config.TDTemp.value_or("");
  const std::string help_temp = home_.handover.HelpTemp;
  const std::string club_id = ReadKey(home_.prefs(), keys::ClubID);
  const RankingsState& ctx = home_.rankings;
  // Used for handlers that need just the request and the reply; the handler is a pointer to a
  // member function.
  auto send = [this, request](const BackendEvent& event, auto handler) {
    // The reply may arrive after the list object is gone, so the token is tested before the
    // captured pointer is used. The callback holds its own copy of the request.
    home_.SendEvent(event, [this, request, handler, alive = view_.gameObject().aliveToken()](const BackendReply& r) {
      if (!alive.expired()) (this->*handler)(request, r);
    });
  };
  // The two keys are captured as views and read when the reply arrives, long after this function
  // has returned. They must therefore refer to literals or constants; a view of a local string
  // would dangle.
  auto points = [this, request](const BackendEvent& event, PointsForm form, std::string_view value_key,
                                std::string_view flag_key) {
    home_.SendEvent(event, [this, request, form, value_key, flag_key,
                            alive = view_.gameObject().aliveToken()](const BackendReply& r) {
      if (!alive.expired()) OnPointsList(request, r, form, value_key, flag_key);
    });
  };
  switch (type) {
    case 8:
    case 9:
      // The seek text does two jobs: it is the event's type and it selects the value to read,
      // "TrainC" for "1" and "TrialC" for anything else.
      points(BackendEvent(events::GetAllTT).SetString("Type", request->seek), PointsForm::Players,
             request->seek == "1" ? "TrainC" : "TrialC", "playerFlag");
      return;
    case 12:
      send(BackendEvent(events::GetGroup)
               .SetString("Group", ToText(home_.config.LigaGroup))
               .SetString("Level", ToText(home_.config.LigaLevel)),
           &RankScroll::OnGroup);
      return;
    case 13:
      send(BackendEvent(events::ListSponsor), &RankScroll::OnIndexedList);
      return;
    case 16:
      send(BackendEvent(events::getDonation).SetString("ClubID", club_id), &RankScroll::OnDonations);
      return;
    case 17:
      send(BackendEvent(events::getActives), &RankScroll::OnIndexedList);
      return;
    case 18:
      send(BackendEvent(events::getTEvents), &RankScroll::OnEventsRun);
      return;
    case 21:
    case 22:
    case 25:
      points(BackendEvent(events::getClubPoints).SetString("ClubID", club_id).SetString("Temp", help_temp),
             PointsForm::Clubs, doc_keys::Points, "teamLogo");
      return;
    case 23:
      send(BackendEvent(events::getClubTrial)
               .SetString("ClubTrial", ToText(request->idEvent))
               .SetString("Day", ctx.EventCDay)
               .SetString("Temp", help_temp),
           &RankScroll::OnClubTeams);
      return;
    case 24:
      // Club, team and day come from shared state, so whatever opens this list has to set them
      // before the request is sent.
      send(BackendEvent(events::getClubTrialTime)
               .SetString("ClubID", home_.handover.lastClub)
               .SetString("Day", ctx.EventCDay)
               .SetString("Team", home_.handover.lastTeam)
               .SetString("Temp", help_temp)
               .SetString("IdClubEvent", ToText(request->idEvent)),
           &RankScroll::OnTeamTimes);
      return;
    case 26:
    case 36:
      // The type goes out as a number here, while GetTTRank and GetSubRank take theirs as text.
      points(BackendEvent(events::GetCatRank).SetInt("Type", request->idTrial).SetString("Temp", help_temp),
             PointsForm::Players, doc_keys::Points, doc_keys::Flag);
      return;
    case 27:
    case 28:
      // Works like kinds 8 and 9, but for one season, and the reply uses other keys for both the
      // value and the flag.
      points(BackendEvent(events::GetTTRank).SetString("Type", request->seek).SetString("Temp", season),
             PointsForm::Players, request->seek == "1" ? "Entrenos" : "Pruebas", doc_keys::Flag);
      return;
    case 29:
      // For this kind idEvent holds the day; kind 23 takes its day from EventCDay instead.
      points(BackendEvent(events::GetTClubPoints)
                 .SetString("ClubID", club_id)
                 .SetString("Day", ToText(request->idEvent))
                 .SetString("Temp", help_temp),
             PointsForm::Clubs, doc_keys::Points, "teamLogo");
      return;
    case 30:
      send(BackendEvent(events::UserInactives), &RankScroll::OnIndexedList);
      return;
    case 31:
      send(BackendEvent(events::UserNews), &RankScroll::OnIndexedList);
      return;
    case 32:
    case 33:
    case 34:
    case 35:
    case 46:
    case 48:
    case 54:
    case 57:
      points(BackendEvent(events::GetSubRank)
                 .SetString("Type", std::string(SubRankCode(type)))
                 .SetString("Temp", help_temp),
             PointsForm::Players, doc_keys::Points, doc_keys::Flag);
      return;
    case 37:
    case 38:
    case 47:
    case 55:
      points(BackendEvent(events::getCatRankAge)
                 .SetInt("Type", request->idTrial)
                 .SetString("Temp", help_temp)
                 .SetString("Age", std::string(CategoryAgeCode(type))),
             PointsForm::Players, doc_keys::Points, doc_keys::Flag);
      return;
    case 40:
      send(BackendEvent(events::getActivesWC), &RankScroll::OnIndexedList);
      return;
    case 41:
      send(BackendEvent(events::getActivesSC), &RankScroll::OnIndexedList);
      return;
    case 42:
      points(BackendEvent(events::getWinEvent).SetString("Event", ToText(request->idEvent)), PointsForm::Winners,
             doc_keys::Time, doc_keys::Flag);
      return;
    case 43:
      send(BackendEvent(events::getActivesClubs), &RankScroll::OnClubs);
      return;
    case 44:
      send(BackendEvent(events::getMulePlayer), &RankScroll::OnAccounts);
      return;
    default:  // 50 to 53 and 56
      // Any kind without a case above lands here too and is sent with code "0", so a new kind must
      // get its own case.
      points(BackendEvent(events::GetEPoint)
                 .SetString("Sub", std::string(EventPointsCode(type)))
                 .SetString("Temp", season)
                 .SetInt("EventID", request->idEvent),
             PointsForm::Players, doc_keys::Points, doc_keys::Flag);
      return;
  }
}

// The club logo is set last, so that it wins over any image the call before it puts in the same
// slot.
void RankScroll::OwnRowAsClubMember(const std::string& rank, const std::string& value) {
  OwnRowAsPlayer(rank, value);
  SetSprite(own_.RankFlagImage, std::string(kClubLogos) + ReadKey(home_.prefs(), keys::ClubImg));
}

// --- Points lists ----------------------------------------------------------------------------------

void RankScroll::OnPointsList(const Request& request, const BackendReply& reply, PointsForm form,
                              std::string_view value_key, std::string_view flag_key) {
  // Serves three forms of reply. Clubs and players are ranked by their place in the reply, which
  // is taken as already sorted; winners show a season instead of a rank and a race time instead of
  // points. The value and flag keys come from SendListKind, because the events name these fields
  // differently.
  GameObject* no_rows = home_.rankings.widgets.NoTimePanel;
  if (reply.hasErrors) {
    // A failed reply blanks the own row for clubs and players. The winners form leaves it alone,
    // just as it does on success.
    if (form == PointsForm::Clubs) OwnRowAsClubMember("", "");
    if (form == PointsForm::Players) OwnRowAsPlayer("", "");
    totalitems = 0;
    Complete(request);
    Show(no_rows, true);
    return;
  }
  const ScriptData& data = reply.scriptData;
  const std::string own_club = ReadKey(home_.prefs(), keys::Club);
  std::string club_rank;
  Results rows;
  int j = 0;
  for (const ScriptData& entry : data.GetObjectList(doc_keys::Actives)) {
    // Entries past the table have no place.
    if (static_cast<int>(rows.size()) >= request->max) break;
    auto r = std::make_shared<RankTimeManager>();
    r->Type = request->Type;
    // The rank counts the rows made so far, so an entry without a name still uses up a place.
    r->Rank = ToText(static_cast<std::int64_t>(rows.size()) + 1);
    if (form == PointsForm::Clubs) {
      // For clubs Flag holds a complete sprite path and Team the bare logo name; for players Flag
      // is just the value from the reply.
      r->Username = entry.GetString("teamName").value_or("");
      r->Time = DecimalOrEmpty(entry, value_key);
      r->Team = entry.GetString(flag_key).value_or("");
      r->Flag = std::string(kClubLogos) + r->Team;
      r->Club = TextOrNumber(entry, "teamID");
      // The own club is found by name while the rows are built. If it is not among the first max
      // entries, club_rank stays empty and the own row shows no rank.
      if (!r->Username.empty() && r->Username == own_club) club_rank = r->Rank;
    } else {
      r->Username = entry.GetString(doc_keys::displayName).value_or("");
      r->Flag = entry.GetString(flag_key).value_or("");
      if (form == PointsForm::Winners) {
        const std::optional<double> time = entry.GetNumber(value_key);
        // Replaces the place set above: winners are labelled with the entry's "Temp" value.
        r->Rank = TextOrNumber(entry, "Temp");
        r->Time = time ? RaceTime(*time) : std::string("-");
        // True just for the first entry, which relies on the reply putting the best result first.
        r->Best = rows.empty();
      } else {
        r->Time = DecimalOrEmpty(entry, value_key);
      }
    }
    // Blank rows are kept but not counted, so j can be lower than the number of rows.
    if (!r->Username.empty()) ++j;
    rows.push_back(std::move(r));
  }
  while (static_cast<int>(rows.size()) < std::max(request->max, 1)) rows.push_back(std::make_shared<RankTimeManager>());

  // The own entry: the winners list has none and leaves the own row as the request left it.
  if (form != PointsForm::Winners) {
    // The own entry is separate from the table, so a player far below the last row still gets a
    // position, read from "Pos". A club's rank is not read from this entry; it comes from the
    // match made in the loop.
    const std::optional<ScriptData> me = FirstEntry(data, doc_keys::ActivesMe);
    const std::string name_key = form == PointsForm::Clubs ? "teamName" : std::string(doc_keys::displayName);
    const std::string name = me ? me->GetString(name_key).value_or("") : std::string();
    if (!name.empty()) {
      const std::string flag = me->GetString(flag_key).value_or("");
      ShowOwnEntry(own_, form == PointsForm::Clubs ? club_rank : DecimalOrEmpty(*me, "Pos"),
                   DecimalOrEmpty(*me, value_key), name,
                   std::string(form == PointsForm::Clubs ? kClubLogos : kListFlags) + flag);
    } else if (form == PointsForm::Clubs) {
      OwnRowAsClubMember("", "");
    } else {
      OwnRowAsPlayer("", "");
    }
  }
  if (j == 0) Show(no_rows, true);
  results = std::move(rows);
  totalitems = j;
  Complete(request);
}

// --- Indexed player lists ------------------------------------------------------------------------

void RankScroll::OnIndexedList(const Request& request, const BackendReply& reply) {
  // Reads replies that keep the whole list in one object with numbered keys. The loop asks for
  // every number below max, whatever the reply holds, and missing numbers become blank rows that
  // are not counted.
  const int kind = request->Type;
  const bool sponsored = kind == 13;
  if (reply.hasErrors) {
    ShowErrorForm(request);
    // Set after ShowErrorForm, so the dashes are what remains in the own row of the sponsor list.
    if (sponsored) OwnRowAsPlayer("-", "-");
    return;
  }
  // Each member keeps its rows under a list object of its own, with keys of its own.
  const bool search = kind == 39;
  // These two kinds also carry a level, shown where other lists show a rank.
  const bool with_level = kind == 40 || kind == 41;
  const std::string list_key = search ? "Grupo" : sponsored ? "Padrino" : std::string(doc_keys::Actives);
  // Joined with a field name and the row number, counted from 0: the third name of kind 13 is
  // "ApadrinadoName2" inside the "Padrino" object.
  const std::string prefix = search ? "Grupo" : sponsored ? "Apadrinado" : "Actives";
  const ScriptData list = reply.scriptData.GetObject(list_key).value_or(ScriptData());
  const std::string own = ListOwnName(home_);
  // Times in the reply are in milliseconds while Current() counts seconds. With Current() at
  // 1,700,000,100 and a reply time of 1,700,000,000,000, the difference is 100,000 ms, or 100
  // seconds ago.
  const std::int64_t now_ms = home_.Current() * 1000;
  auto since = [&](const ScriptData& data, const std::string& key) {
    return home_.TimeAgo(std::chrono::milliseconds{now_ms - WholeNumber(data, key).value_or(0)});
  };
  bool me = false;
  Results rows;
  int j = 0;
  for (int i = 0; i < request->max; ++i) {
    const std::string at = ToText(i);
    auto r = std::make_shared<RankTimeManager>();
    r->Type = kind;
    r->Username = list.GetString(prefix + "Name" + at).value_or("");
    r->Flag = list.GetString(prefix + "Flag" + at).value_or("");
    if (sponsored) {
      r->Rank = ToText(i + 1);
      // The sponsor list has no separate own entry, so the own row is copied from the table row
      // with the player's name, without rank or value.
      if (!r->Username.empty() && r->Username == own) {
        ShowOwnEntry(own_, "", "", r->Username, std::string(kListFlags) + r->Flag);
        me = true;
      }
    } else {
      if (search || with_level) r->Rank = TextOrNumber(list, prefix + "Lv" + at);
      r->Time = since(list, prefix + "Time" + at);
      if (search) {
        r->Club = TextOrNumber(list, "GrupoClub" + at);
      } else {
        // On these lists Team does not hold a team: it carries the reply's "ActivesNew" value to
        // the row view.
        r->Team = TextOrNumber(list, "ActivesNew" + at);
      }
    }
    if (!r->Username.empty()) ++j;
    rows.push_back(std::move(r));
  }
  // The remaining kinds send the player's own entry in a separate object, whose keys end in "Me"
  // instead of a number.
  if (!search && !sponsored) {
    const ScriptData mine = reply.scriptData.GetObject(doc_keys::ActivesMe).value_or(ScriptData());
    const std::string name = mine.GetString("ActivesNameMe").value_or("");
    if (!name.empty()) {
      ShowOwnEntry(own_, with_level ? TextOrNumber(mine, "ActivesLvMe") : std::string(), since(mine, "ActivesTimeMe"),
                   name, std::string(kListFlags) + mine.GetString("ActivesFlagMe").value_or(""));
      me = true;
    }
  }
  // The search list has no own entry at all, so it ends here each time it succeeds.
  if (!me) OwnRowAsPlayer("", "");
  CompleteWithRows(request, std::move(rows), j);
}

void RankScroll::OnAccounts(const Request& request, const BackendReply& reply) {
  if (reply.hasErrors) {
    totalitems = 0;
    Complete(request);
    Show(home_.progression.profile.EventNoTimePanel, true);
    return;
  }
  Results rows;
  int j = 0;
  int group_at = 0;
  for (const ScriptData& group : reply.scriptData.GetObjectList(doc_keys::Actives)) {
    // Each group lists account ids that belong together. The groups are flattened into one table
    // with one row per id.
    const std::vector<std::string> ids = group.GetStringList("uniqueIds");
    // A count beyond the accounts listed reads the accounts there are.
    const std::int64_t count = WholeNumber(group, "count").value_or(static_cast<std::int64_t>(ids.size()));
    // Raising the count to at least 0 must come before the cast, as a negative number would turn
    // into a huge unsigned one. With three ids, a count of 5 reads three, a count of 2 reads two
    // and a count of -1 reads none.
    const std::size_t reads = std::min(ids.size(), static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    // The limit on j runs across all groups, so a full table cuts off the group being read and the
    // later ones add nothing.
    for (std::size_t k = 0; k < reads && j < request->max; ++k) {
      auto r = std::make_shared<RankTimeManager>();
      r->Type = 44;
      // Shows the group's count as the reply gives it, not a place: a count of 5 with three ids
      // puts "5" on all three rows.
      r->Rank = ToText(count);
      r->Username = ids[k];
      r->Flag = std::string(kAccountsFlag);
      // Alternates between "0" and "1" from group to group, so rows of neighbouring groups can be
      // told apart.
      r->Team = group_at % 2 == 1 ? "1" : "0";
      if (!r->Username.empty()) ++j;
      rows.push_back(std::move(r));
    }
    ++group_at;
  }
  while (static_cast<int>(rows.size()) < std::max(request->max, 1)) rows.push_back(std::make_shared<RankTimeManager>());
  results = std::move(rows);
  totalitems = j;
  Complete(request);
}

void RankScroll::OnEventsRun(const Request& request, const BackendReply& reply) {
  if (reply.hasErrors) {
    ShowErrorForm(request);
    return;
  }
  const ScriptData list = reply.scriptData.GetObject(doc_keys::Actives).value_or(ScriptData());
  const std::string own = ListOwnName(home_);
  // The own entry is not read for a position; that comes from the table row with the same name. If
  // no row matches, this starting text stays.
  std::string own_rank(kBeyondEventsList);
  Results rows;
  int j = 0;
  for (int i = 0; i < request->max; ++i) {
    const std::string at = ToText(i);
    auto r = std::make_shared<RankTimeManager>();
    r->Type = 18;
    r->Rank = ToText(i + 1);
    r->Username = list.GetString("ActivesName" + at).value_or("");
    r->Time = DecimalOrEmpty(list, "ActivesEvents" + at);
    r->Flag = list.GetString("ActivesFlag" + at).value_or("");
    if (!r->Username.empty() && r->Username == own) own_rank = r->Rank;
    if (!r->Username.empty()) ++j;
    rows.push_back(std::move(r));
  }
  const ScriptData mine = reply.scriptData.GetObject(doc_keys::ActivesMe).value_or(ScriptData());
  const std::string name = mine.GetString("ActivesNameMe").value_or("");
  // The rank comes from the table and the number of events from the own entry, so this must follow
  // the loop.
  if (!name.empty()) {
    ShowOwnEntry(own_, own_rank, DecimalOrEmpty(mine, "ActivesEventsMe"), name,
                 std::string(kListFlags) + mine.GetString("ActivesFlagMe").value_or(""));
  } else {
    OwnRowAsPlayer("", "");
  }
  CompleteWithRows(request, std::move(rows), j);
}

void RankScroll::OnGroup(const Request& request, const BackendReply& reply) {
  if (reply.hasErrors) {
    ShowErrorForm(request);
    return;
  }
  const ScriptData list = reply.scriptData.GetObject(doc_keys::Grupo).value_or(ScriptData());
  const std::string own = ListOwnName(home_);
  // The own row is filled from the matching table row, as this reply is not read for a separate
  // own entry. Rank and value stay blank there.
  bool me = false;
  Results rows;
  int j = 0;
  for (int i = 0; i < request->max; ++i) {
    const std::string at = ToText(i);
    auto r = std::make_shared<RankTimeManager>();
    r->Type = 12;
    r->Rank = ToText(i + 1);
    r->Username = list.GetString("GrupoName" + at).value_or("");
    r->Flag = list.GetString("GrupoFlag" + at).value_or("");
    if (!r->Username.empty() && r->Username == own) {
      ShowOwnEntry(own_, "", "", r->Username, std::string(kListFlags) + r->Flag);
      me = true;
    }
    if (!r->Username.empty()) ++j;
    rows.push_back(std::move(r));
  }
  if (!me) OwnRowAsPlayer("", "");
  CompleteWithRows(request, std::move(rows), j);
}

// --- Club events -------------------------------------------------------------------------------------

void RankScroll::OnClubTeams(const Request& request, const BackendReply& reply) {
  // Rows are made for all entries of the reply; unlike in the points lists, request->max sets no
  // limit and no blank places are added.
  GameObject* no_rows = home_.rankings.widgets.NoTimePanel;
  if (reply.hasErrors) {
    totalitems = 0;
    Complete(request);
    Show(no_rows, true);
    return;
  }
  const std::string team_word = home_.Traductor("Team");
  Results rows;
  // The key is the literal "Active", not the doc_keys::Actives used by most other lists.
  for (const ScriptData& entry : reply.scriptData.GetObjectList("Active")) {
    auto r = std::make_shared<RankTimeManager>();
    r->Type = 23;
    r->Rank = ToText(static_cast<std::int64_t>(rows.size()) + 1);
    r->Team = TextOrNumber(entry, "Team");
    const std::string club = entry.GetString("teamName").value_or("");
    // Team "2" is labelled with a player's name, the others with a letter: "0" gives A and any
    // other value, even a missing one, gives B. A club named Delfines with team "0" shows
    // "Delfines" and, on the next line, the translated word for team followed by A.
    if (r->Team == "2") {
      r->Username = club + " \n " + entry.GetString("playerName").value_or("");
    } else {
      r->Username = club + " \n " + team_word + (r->Team == "0" ? " A" : " B");
    }
    const std::optional<double> time = entry.GetNumber(doc_keys::Time);
    r->Time = time ? RaceTime(*time) : std::string("-");
    r->Flag = std::string(kClubLogos) + entry.GetString("teamLogo").value_or("");
    r->Club = TextOrNumber(entry, "teamID");
    rows.push_back(std::move(r));
  }
  // All rows count, without a test for names, because the label built above contains at least its
  // separator and cannot be empty.
  const int j = static_cast<int>(rows.size());
  if (j == 0) Show(no_rows, true);
  CompleteWithRows(request, std::move(rows), j);
}

void RankScroll::OnTeamTimes(const Request& request, const BackendReply& reply) {
  if (reply.hasErrors) {
    FailAsClubList(request);
    return;
  }
  const std::vector<ScriptData> members = reply.scriptData.GetObjectList("Data");
  // Members beyond the team's need take a percent each off every time; a need that is no
  // number counts as none, and the bonus never takes off more than the whole time.
  const std::int64_t need = members.empty() ? 0 : WholeNumber(members.front(), "Need").value_or(0);
  std::int64_t bonus = 0;
  // With a need of 5 and 8 members the bonus is 3 percent; with 3 members it comes to -2, which
  // the test for a positive bonus below ignores. All members of the reply count, even those beyond
  // the table's last place.
  if (need >= kTeamBonusFromNeed) {
    bonus = std::min<std::int64_t>(static_cast<std::int64_t>(members.size()) - need, kMaxTeamBonus);
  }
  const std::string own = ListOwnName(home_);
  // Every row carries the flag stored when the team was chosen, since the entries are not read for
  // one.
  const std::string flag = home_.handover.lastFlag;
  bool me = false;
  Results rows;
  int j = 0;
  for (std::size_t i = 0; i < members.size() && static_cast<int>(i) < request->max; ++i) {
    const ScriptData& entry = members[i];
    auto r = std::make_shared<RankTimeManager>();
    r->Type = 24;
    // The place in the reply is the rank. The bonus takes the same percentage off every time, so
    // it cannot change the order.
    r->Rank = ToText(static_cast<std::int64_t>(i) + 1);
    r->Username = entry.GetString(doc_keys::displayName).value_or("");
    r->Flag = flag;
    if (const std::optional<double> time = entry.GetNumber(doc_keys::Time)) {
      const double t = *time;
      // A time of 200 with a bonus of 3 becomes 200 - 200 * 3 / 100 = 194.
      r->Time = RaceTime(bonus > 0 ? t - t * static_cast<double>(bonus) / 100.0 : t);
    } else {
      r->Time = "-";
    }
    if (!r->Username.empty() && r->Username == own) {
      // Uses the time already reduced by the bonus, so the own row agrees with the table.
      ShowOwnEntry(own_, r->Rank, r->Time, r->Username, flag);
      me = true;
    }
    if (!r->Username.empty()) ++j;
    rows.push_back(std::move(r));
  }
  if (!me) OwnRowAsClubMember("", "");
  while (static_cast<int>(rows.size()) < std::max(request->max, 1)) rows.push_back(std::make_shared<RankTimeManager>());
  results = std::move(rows);
  totalitems = j;
  Complete(request);
}

// --- Club lists ------------------------------------------------------------------------------------

void RankScroll::OnClubs(const Request& request, const BackendReply& reply) {
  // A failed read keeps the rows the list had; only the blocker goes.
  if (reply.hasErrors) {
    GiveUp(request);
    return;
  }
  std::vector<ScriptData> clubs = reply.scriptData.GetObjectList("ClubList");
  std::vector<ScriptData> shuffled = DesordenarLista(clubs);
  // A table of `max` places: the clubs past it go, the one the reply lists last stays last.
  const std::size_t places = static_cast<std::size_t>(std::max(request->max, 1));
  // Removes from the middle, keeping the first places - 1 clubs and the very last. With 10 clubs
  // and 4 places, indexes 3 to 8 go and 0, 1, 2 and 9 stay. As places is at least 1, the start of
  // the range cannot fall before the first club.
  if (shuffled.size() > places)
    shuffled.erase(shuffled.begin() + static_cast<std::ptrdiff_t>(places) - 1, shuffled.end() - 1);
  Results rows;
  int j = 0;
  for (const ScriptData& club : shuffled) {
    auto r = std::make_shared<RankTimeManager>();
    r->Type = 43;
    // Rank is left empty, because the order comes from DesordenarLista and is no standing.
    r->Username = club.GetString("teamName").value_or("");
    const std::size_t members = club.GetStringList("teamMembers").size();
    // Time is reused for the club's size: 12 members of at most 20 show as "12/20". A missing
    // maximum shows as 0.
    r->Time = ToText(static_cast<std::int64_t>(members)) + "/" + ToText(WholeNumber(club, "teamMax").value_or(0));
    r->Team = club.GetString("teamLogo").value_or("");
    r->Flag = std::string(kClubLogos) + r->Team;
    r->Club = TextOrNumber(club, "teamID");
    if (!r->Username.empty()) ++j;
    rows.push_back(std::move(r));
  }
  CompleteWithRows(request, std::move(rows), j);
}

void RankScroll::OnDonations(const Request& request, const BackendReply& reply) {
  if (reply.hasErrors) {
    FailAsClubList(request);
    return;
  }
  struct Donor {
    std::string name;
    std::int64_t total = 0;
  };
  // Totals are collected and sorted before any row is made, because the rank is the sorted
  // position. Donations of 10 and 25 add up to 35 and rank above a single 30; a missing part
  // counts as 0.
  std::vector<Donor> donors;
  for (const ScriptData& member : reply.scriptData.GetObjectList(doc_keys::Grupo)) {
    donors.push_back({member.GetString(doc_keys::displayName).value_or(""),
                      WholeNumber(member, "donation1").value_or(0) + WholeNumber(member, "donation2").value_or(0)});
  }
  // Equal totals come in no particular order.
  std::sort(donors.begin(), donors.end(), [](const Donor& a, const Donor& b) { return a.total > b.total; });
  const std::string own = ListOwnName(home_);
  // All donors are members of the player's own club, so one logo read from the stored settings
  // serves every row and the own row.
  const std::string logo = std::string(kClubLogos) + ReadKey(home_.prefs(), keys::ClubImg);
  bool me = false;
  Results rows;
  int j = 0;
  // Goes through all donors; request->max is not applied here.
  for (std::size_t i = 0; i < donors.size(); ++i) {
    auto r = std::make_shared<RankTimeManager>();
    r->Type = 16;
    r->Rank = ToText(static_cast<std::int64_t>(i) + 1);
    r->Username = donors[i].name;
    r->Time = home_.FormatN(static_cast<double>(donors[i].total), 0);
    r->Flag = logo;
    if (!r->Username.empty() && r->Username == own) {
      ShowOwnEntry(own_, r->Rank, r->Time, r->Username, logo);
      me = true;
    }
    if (!r->Username.empty()) ++j;
    rows.push_back(std::move(r));
  }
  // A player who is not among the donors still gets an own row, with the club logo but no rank or
  // total.
  if (!me) OwnRowAsClubMember("", "");
  CompleteWithRows(request, std::move(rows), j);
}

// Common ending for handlers that do not pad their rows up to request->max. The count is the
// caller's and may be lower than the number of rows. Results and count are both set before
// Complete, so that it finds them in agreement.
void RankScroll::CompleteWithRows(const Request& request, Results rows, int count) {
  // An empty list still shows one blank row, under the no-rows notice.
  if (rows.empty()) rows.push_back(std::make_shared<RankTimeManager>());
  results = std::move(rows);
  totalitems = count;
  Complete(request);
}

// Shared by the team times and the donations. Just the count is reset; the old rows stay in
// results but are no longer counted. The notice belongs to the profile's event panel, not to the
// rankings widgets that OnPointsList and OnClubTeams use.
void RankScroll::FailAsClubList(const Request& request) {
  OwnRowAsClubMember("", "");
  totalitems = 0;
  Complete(request);
  Show(home_.progression.profile.EventNoTimePanel, true);
}

}  // namespace tri
