/*
 * Carries a club from its founding through joining, ranks, messages and options to the exit of its
 * last member, and builds the club part of the documents sent to the game. A typical handler reads
 * its attributes, finds the caller's club with CallerClub or NamedOwnClub, asks ClubRightAllows
 * about his seat, changes the store and answers through Stored, which turns a store failure into
 * an error. ClubPast keeps what belongs to the player and not to a membership: his previous club,
 * the end of his block and his stats switch. AddClubDocument is shared by the load, the direct
 * join and the club list's answer to a player who already has a club.
 */
#include "localbackend/scripts/competitions/club_scripts.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "localbackend/scripts/competitions/club_event_scripts.h"
#include "localbackend/scripts/competitions/club_office_scripts.h"
#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/competitions/competition_days.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shared/player_level.h"
#include "localbackend/server_calendar.h"
#include "localbackend/text_rules.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

constexpr std::string_view kClubTeamType = "Club";
constexpr std::string_view kFirstLogo = "Club0";
// Club names shorter than this (blanks counted as typed) are refused.
constexpr std::size_t kShortestClubName = 5;
// Both message limits count code points, not bytes, as ChangeMessage measures them.
constexpr std::size_t kMaxClubMessage = 1000;
constexpr std::size_t kMaxClubMessageExt = 100;

// Ranks are stored as texts. Leading is no rank: it follows from the club's leaderId, so a leader
// can carry the sub-leader's text as well.
constexpr std::string_view kSubLeader = "1";
constexpr std::string_view kMember = "2";
// The rank given on joining. A first promotion leads to kMember, a second to kSubLeader.
constexpr std::string_view kNewMember = "";

std::int64_t Today(const ScriptContext& context) { return GameDayAt(context.NowMillis()); }

// Turns the days since 1970 into a calendar date and looks at the day of the month: game day 0 is
// 1 January 1970 and game day 31 is 1 February, both day 1.
bool CompetitionDay(std::int64_t game_day) {
  using namespace std::chrono;
  const year_month_day date{sys_days{days{game_day}}};
  return static_cast<int>(static_cast<unsigned>(date.day())) <= kLastCompetitionDay;
}

// With a block end of 105, day 100 gives 5 and day 104 gives 1. From day 105 on the result is 0,
// so the end day itself is already free.
std::int64_t BlockDaysLeft(const ClubPast& past, std::int64_t today) {
  return std::max<std::int64_t>(0, past.blockEndDay - today);
}

// A value of a player document as the game reads it: a text as it is, a number as its decimal
// text, anything else as `fallback`.
std::string DocText(const BackendJson& doc, std::string_view key, std::string fallback = "0") {
  const auto it = doc.find(key);
  if (it == doc.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return fallback;
}

// An unreadable document becomes an empty object, so one such player shows default values and does
// not fail the whole list.
BackendJson ReadDocumentOrEmpty(ScriptContext& context, std::string_view player_id) {
  ApiResult<BackendJson> doc = ReadPlayerDocument(context.server(), player_id);
  return doc ? doc.value() : BackendJson::object();
}

// Leadership is read from the club record and never from the rank text.
ClubSeat SeatOf(const ClubRecord& club, std::string_view player_id, std::string rank) {
  return ClubSeat{club.leaderId == player_id, std::move(rank)};
}

ScriptResult Refused(std::string_view field, std::string_view code) {
  return ScriptResult::Error(ApiError::Field(field, code));
}

// Common end of the handlers that write: results they leave untested surface here through the
// database's failure state, and `data` is given only if there is none.
ScriptResult Stored(ScriptContext& context, BackendJson data = BackendJson::object()) {
  if (ClubStoreFailed(context.db())) return ScriptResult::Error(StorageError(context.db()));
  return ScriptResult::Data(std::move(data));
}

// Starts from the player's membership, so nothing in the request can choose the club. Empty both
// for a player without a club and for a membership whose club record is not found; a member
// without a stored rank counts as a new one.
std::optional<OwnClub> CallerClub(ScriptContext& context) {
  const std::optional<std::string> team = ClubOfPlayer(context.db(), context.playerId());
  if (!team) return std::nullopt;
  std::optional<ClubRecord> club = FindClub(context.db(), *team);
  if (!club) return std::nullopt;
  ClubSeat seat = SeatOf(*club, context.playerId(), MemberRank(context.db(), *team, context.playerId()).value_or(""));
  return OwnClub{std::move(*club), std::move(seat)};
}

// A layer the document lacks gets the layer's own name followed by "0", so each layer key is
// present in the record.
BackendJson AvatarLayers(const BackendJson& doc, BackendJson record) {
  for (std::string_view layer : doc_keys::kAvatarLayers) record[layer] = DocText(doc, layer, std::string(layer) + "0");
  return record;
}

// One member of the own club as the member list shows him.
BackendJson MemberRecord(ScriptContext& context, const ClubRules& rules, const ClubMemberRecord& member) {
  const BackendJson doc = ReadDocumentOrEmpty(context, member.playerId);
  BackendJson record{{"friendId", member.playerId},
                     {"displayName", member.displayName},
                     {doc_keys::Lvl, std::to_string(PlayerLevelOf(doc))},
                     {"Status", member.rank}};
  // The keys sent count from 1 while the array counts from 0: index 0 becomes "Attr1".
  for (std::size_t i = 0; i < doc_keys::kPlayerAttrs.size(); ++i) {
    record["Attr" + std::to_string(i + 1)] = DocText(doc, doc_keys::kPlayerAttrs[i]);
  }
  record[doc_keys::Special1] = DocText(doc, doc_keys::Special1);
  record[doc_keys::Special2] = DocText(doc, doc_keys::Special2);
  // A text that is no number counts as no tries used.
  const std::int64_t used = TryParseLong(DocText(doc, doc_keys::TryEventC)).value_or(0);
  // The tries left at full effort: with fullEffortTries at 10, 3 used give 7 and 12 used give 0.
  // The rule must not be negative, since std::clamp needs its lower bound to be no greater than
  // its upper one.
  record["Tope"] = std::clamp<std::int64_t>(rules.fullEffortTries - used, 0, rules.fullEffortTries);
  record[events::ShowStats.key] = ReadClubPast(context.db(), member.playerId).showStats;
  record["ClubEventO"] = DocText(doc, events::ClubEvent.key);
  return AvatarLayers(doc, std::move(record));
}

// A member of another club, as his club's card shows him: no attribute levels.
BackendJson CardMemberRecord(ScriptContext& context, const ClubMemberRecord& member) {
  const BackendJson doc = ReadDocumentOrEmpty(context, member.playerId);
  return AvatarLayers(doc, BackendJson{{"friendId", member.playerId},
                                       {"displayName", member.displayName},
                                       {doc_keys::Lvl, std::to_string(PlayerLevelOf(doc))},
                                       {"Status", member.rank}});
}

BackendJson OfficeValues(const ClubRecord& club) {
  return BackendJson{
      {"teamPay1", club.pay1}, {"teamPay2", club.pay2}, {"teamLv1", club.level1}, {"teamLv2", club.level2}};
}

// --- Founding -----------------------------------------------------------------------------------

ApiStatus CheckFounding(const ClubRules& rules, ServerApi& server, std::string_view founder_id,
                        std::string_view team_name) {
  SqlDatabase& db = server.db();
  // The checks run in a fixed order and the first failure is the answer. A founder who already has
  // a club is told so before his chosen name is looked at.
  if (ClubOfPlayer(db, founder_id)) return ApiError::Field("teamType", "MAX_TEAMS_REACHED");
  // Names are compared by this key, not by the text typed. StoreFoundedClub derives it again with
  // the same function, so the check and the insert agree on what counts as taken.
  const std::string key = ClubNameKey(team_name);
  if (key.empty() || CodePointCount(team_name) < kShortestClubName) return ApiError::Field("teamName", "INVALID");
  // A taken name is answered with a body of its own, {"Exist": true}, not with a field error like
  // the other refusals.
  if (ClubNameTaken(db, key)) return ApiError{BackendJson{{"Exist", true}}};
  const ApiResult<int> level = PlayerLevel(server, founder_id);
  if (!level) return level.error();
  if (level.value() < rules.foundLevel) return ApiError::Field("teamType", "LEVEL");
  return Done{};
}

// Runs after CheckFounding and tests neither the level nor the name's length itself.
ApiStatus StoreFoundedClub(ServerApi& server, const TeamInfo& team) {
  if (!InsertClub(server.db(), team.teamId, ClubNameKey(team.teamName), team.ownerId, kFirstLogo, server.NowMillis())) {
    // The check ran in this transaction, so only a store failure lands here.
    return ClubStoreFailed(server.db()) ? ApiStatus(StorageError(server.db())) : ApiStatus(ApiError{{{"Exist", true}}});
  }
  return Done{};
}

// --- Lists and cards ----------------------------------------------------------------------------

ScriptResult GetPlayerClub(ScriptContext& context, const ClubRules& rules) {
  std::optional<ScriptResult> refusal;
  const std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  if (!own) return *refusal;
  BackendJson list = BackendJson::array();
  for (const ClubMemberRecord& member : ClubMembers(context.db(), own->club.teamId)) {
    list.push_back(MemberRecord(context, rules, member));
  }
  // Asked with the caller's id after the list is built. ClubisDone is 0 for a caller who is given
  // the roster fetch and 1 for one who is not.
  const bool roster = TakeClubRosterFetch(context.db(), own->club.teamId, Today(context), context.playerId());
  return Stored(context, BackendJson{{"TeamMax", ClubCapacity(rules, own->club.level1)},
                                     {"playerList", std::move(list)},
                                     {"ClubisDone", roster ? 0 : 1}});
}

ScriptResult ListClubToJoin(ScriptContext& context, const ClubRules& rules) {
  // A caller who has a club never reaches the list. His club document travels as an error body, so
  // the caller of this event must read the error as content.
  if (ClubOfPlayer(context.db(), context.playerId())) {
    // A member is handed back his own club instead, which the game takes in as its mirror.
    BackendJson document = BackendJson::object();
    if (const ApiStatus added = AddClubDocument(context, rules, document, false); !added) {
      return ScriptResult::Error(added.error());
    }
    return ScriptResult::Error(std::move(document));
  }
  // A random pick of the clubs with room, drawn from the backend's clock: every request sees
  // another order, and a run on a fixed clock sees the same one.
  std::vector<std::string> ids = JoinableClubIds(context.db(), rules.baseCapacity, rules.capacityPerLevel);
  std::mt19937_64 draw(static_cast<std::uint64_t>(context.NowMillis()));
  // A negative list size counts as 0, and the pick never exceeds the clubs there are. With no
  // clubs the loop below does not run, so `ids.size() - 1` is never taken of an empty list.
  const std::size_t picked = std::min(ids.size(), static_cast<std::size_t>(std::max(rules.listSize, 0)));
  // A partial shuffle: place i is swapped with a random place from i to the end, so no club is
  // drawn twice. With 5 clubs and 2 wanted, the first draw covers places 0 to 4 and the second 1
  // to 4.
  for (std::size_t i = 0; i < picked; ++i) {
    std::uniform_int_distribution<std::size_t> pick(i, ids.size() - 1);
    std::swap(ids[i], ids[pick(draw)]);
  }
  ids.resize(picked);
  BackendJson list = BackendJson::array();
  for (const std::string& id : ids) {
    const std::optional<ClubRecord> found = FindClub(context.db(), id);
    // A club that cannot be read is passed over, so the list may be shorter than `picked`.
    if (!found) continue;
    const ClubRecord& club = *found;
    BackendJson members = BackendJson::array();
    for (const ClubMemberRecord& member : ClubMembers(context.db(), club.teamId)) members.push_back(member.playerId);
    list.push_back(BackendJson{{"teamName", club.name},
                               {"teamMsgExt", club.messageExt},
                               {"teamMembers", std::move(members)},
                               {"teamMax", ClubCapacity(rules, club.level1)},
                               {"teamLogo", club.logo},
                               {"teamID", club.teamId},
                               {"teamLeaderName", club.leaderName},
                               {"teamType", std::to_string(club.type)}});
  }
  return Stored(context, BackendJson{{"ClubList", std::move(list)}});
}

ScriptResult GetClubData(ScriptContext& context, const ClubRules& rules) {
  const std::optional<std::string> club_id = context.Text("ClubID");
  if (!club_id) return context.AttributeError();
  const std::optional<ClubRecord> club = FindClub(context.db(), *club_id);
  // An unknown club is answered with empty data and not with a refusal. The caller need not belong
  // to the club he asks about.
  if (!club) return ScriptResult::Data();
  BackendJson members = BackendJson::array();
  for (const ClubMemberRecord& member : ClubMembers(context.db(), club->teamId)) {
    members.push_back(CardMemberRecord(context, member));
  }
  return Stored(context, BackendJson{{"ClubData",
                                      {{"teamName", club->name},
                                       {"teamMsgExt", club->messageExt},
                                       {"teamMax", ClubCapacity(rules, club->level1)},
                                       {"teamLogo", club->logo},
                                       {"teamOwnerName", club->leaderName},
                                       {"teamLv1", club->level1},
                                       {"teamLv2", club->level2}}},
                                     {"teamMembers", club->members},
                                     {"PRequest", HasClubRequest(context.db(), club->teamId, context.playerId())},
                                     {"playerList", std::move(members)}});
}

ScriptResult GetPlayerRequestClub(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  if (!own) return *refusal;
  // The same right that accepting and declining need, so whoever sees the applicants may also
  // decide on them.
  if (!ClubRightAllows(ClubAction::Requests, own->seat)) return Refused("ClubID", "NOT_ALLOWED");
  const std::int64_t today = Today(context);
  BackendJson list = BackendJson::array();
  for (const std::string& applicant : ClubRequests(context.db(), own->club.teamId)) {
    const BackendJson doc = ReadDocumentOrEmpty(context, applicant);
    // An applicant whose account is not found stays in the list with an empty name.
    const std::optional<PlayerAccount> account = context.server().FindPlayer(applicant);
    // The block and the previous club are, with the level, what AcceptApplicant looks at when it
    // decides on a fee.
    const ClubPast past = ReadClubPast(context.db(), applicant);
    list.push_back(AvatarLayers(doc, BackendJson{{"displayName", account ? account->displayName : ""},
                                                 {"friendId", applicant},
                                                 {doc_keys::Lvl, std::to_string(PlayerLevelOf(doc))},
                                                 {"ClubBlock", BlockDaysLeft(past, today)},
                                                 {"PrevClub", past.previousClub}}));
  }
  return Stored(context, BackendJson{{"playerList", std::move(list)}});
}

// --- Joining --------------------------------------------------------------------------------------

ScriptResult RequestClubToJoin(ScriptContext& context, const ClubRules& rules) {
  const std::optional<std::string> club_id = context.Text("ClubID");
  if (!club_id) return context.AttributeError();
  // Neither the club's type, its free places nor a block is tested here. Room is decided when the
  // member is added, and a block matters in DirectJoin and in the fee of AcceptApplicant.
  if (ClubOfPlayer(context.db(), context.playerId())) return Refused("ClubID", "HAS_CLUB");
  if (!FindClub(context.db(), *club_id)) return Refused("ClubID", "INVALID");
  const ApiResult<int> level = PlayerLevel(context.server(), context.playerId());
  if (!level) return ScriptResult::Error(level.error());
  if (level.value() < rules.joinLevel) return Refused("ClubID", "LEVEL");
  // No value means the store failed. Otherwise the reply is "0" when the request was recorded and
  // "1" when the store reports that it was not.
  const std::optional<bool> recorded = AddClubRequest(context.db(), *club_id, context.playerId(), context.NowMillis());
  if (!recorded) return ScriptResult::Error(StorageError(context.db()));
  return Stored(context, BackendJson{{"OK", *recorded ? "0" : "1"}});
}

// The caller's own join of a public club.
ScriptResult DirectJoin(ScriptContext& context, const ClubRules& rules, const std::string& club_id,
                        const std::string& player_id) {
  // The player id comes from the request, so without this test a caller could put somebody else
  // into a club.
  if (player_id != context.playerId()) return Refused("playerID", "INVALID");
  const std::optional<ClubRecord> club = FindClub(context.db(), club_id);
  if (!club) return Refused("ClubID", "INVALID");
  // Type 0 takes members by request only; ChangeClubType switches between 0 and 1.
  if (club->type == 0) return Refused("ClubID", "PRIVATE");
  // A block stops a direct join altogether, while a club that accepts a blocked applicant may have
  // to pay for him.
  if (BlockDaysLeft(ReadClubPast(context.db(), player_id), Today(context)) > 0) return Refused("ClubBlock", "BLOCKED");
  const ApiResult<int> level = PlayerLevel(context.server(), player_id);
  if (!level) return ScriptResult::Error(level.error());
  if (level.value() < rules.joinLevel) return Refused("ClubID", "LEVEL");
  // The capacity rules go along, so AddClubMember decides on room and on an existing membership
  // itself and names the reason when it does not add the player.
  switch (AddClubMember(context.db(), club_id, player_id, kNewMember, rules.baseCapacity, rules.capacityPerLevel,
                        context.NowMillis())) {
    case JoinOutcome::Joined:
      break;
    case JoinOutcome::Full:
      return Refused("ClubID", "FULL");
    case JoinOutcome::HasClub:
      return Refused("ClubID", "HAS_CLUB");
    case JoinOutcome::Failed:
      return ScriptResult::Error(StorageError(context.db()));
  }
  // His requests to other clubs go too, or he would stay in their lists as an applicant.
  DeletePlayerClubRequests(context.db(), player_id);
  BackendJson document = BackendJson::object();
  // Passing false leaves out the part made for a load, with its claim on the day's roster.
  if (const ApiStatus added = AddClubDocument(context, rules, document, false); !added) {
    return ScriptResult::Error(added.error());
  }
  return Stored(context, std::move(document));
}

ScriptResult KO(std::string_view code) { return ScriptResult::Error(BackendJson{{"KO", code}}); }

// Outcomes that are no refusal come back as data under "OK": "0" for joined, "1" for a full club,
// "2" for an applicant who has a club by now.
ScriptResult AcceptApplicant(ScriptContext& context, const ClubRules& rules, const OwnClub& own,
                             const std::string& applicant) {
  if (!ClubRightAllows(ClubAction::Requests, own.seat)) return KO("2");
  const std::string& club_id = own.club.teamId;
  // Without a request of the applicant's own, a club could take in players who never asked.
  if (!HasClubRequest(context.db(), club_id, applicant)) return KO("1");
  if (ClubOfPlayer(context.db(), applicant)) return Stored(context, BackendJson{{"OK", "2"}});
  const ApiResult<int> level = PlayerLevel(context.server(), applicant);
  if (!level) return ScriptResult::Error(level.error());
  switch (AddClubMember(context.db(), club_id, applicant, kNewMember, rules.baseCapacity, rules.capacityPerLevel,
                        context.NowMillis())) {
    case JoinOutcome::Joined:
      break;
    case JoinOutcome::Full:
      return Stored(context, BackendJson{{"OK", "1"}});
    case JoinOutcome::HasClub:
      return Stored(context, BackendJson{{"OK", "2"}});
    case JoinOutcome::Failed:
      return ScriptResult::Error(StorageError(context.db()));
  }
  // A blocked applicant of a high level who comes from another club costs the club a fee; a
  // refusal keeps nothing of the join above.
  const ClubPast past = ReadClubPast(context.db(), applicant);
  // A fee needs all three: a running block, a level above the limit and a former club other than
  // this one. At level 30, with the limit at 20 and 100 per level, the club pays 3000; the same
  // player returning to his former club costs nothing.
  if (BlockDaysLeft(past, Today(context)) > 0 && level.value() > rules.feeAboveLevel && past.previousClub != club_id) {
    // The level is widened first, so the product is computed in 64 bits.
    const std::int64_t fee = std::int64_t{level.value()} * rules.feePerLevel;
    if (!ChargeClubLine1(context.db(), club_id, fee)) return KO("3");
  }
  DeletePlayerClubRequests(context.db(), applicant);
  const std::optional<ClubRecord> after = FindClub(context.db(), club_id);
  return Stored(context, BackendJson{{"OK", "0"}, {"ClubData", after ? OfficeValues(*after) : BackendJson::object()}});
}

ScriptResult AcceptDeclineClub(ScriptContext& context, const ClubRules& rules) {
  const std::optional<std::string> type = context.Text("type");
  const std::optional<std::string> player_id = context.Text("playerID");
  const std::optional<std::string> club_id = context.Text("ClubID");
  if (!type || !player_id || !club_id) return context.AttributeError();
  // Handled before the caller's club is looked up: a player who joins directly has no club yet and
  // NamedOwnClub would refuse him.
  if (*type == "3") return DirectJoin(context, rules, *club_id, *player_id);
  if (*type != "1" && *type != "2") return Refused("type", "INVALID");
  std::optional<ScriptResult> refusal;
  const std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  // An accept reports an unusable club as KO "2", like a missing right; a decline passes on the
  // refusal itself.
  if (!own) return *type == "1" ? KO("2") : *refusal;
  if (*type == "1") return AcceptApplicant(context, rules, *own, *player_id);
  if (!ClubRightAllows(ClubAction::Requests, own->seat)) return KO("2");
  // Nothing looks whether the request exists, so declining one that is already gone is answered
  // like any other decline.
  DeleteClubRequest(context.db(), own->club.teamId, *player_id);
  return Stored(context);
}

// --- Leaving and the members' ranks -----------------------------------------------------------

// Who leads after the leader: the sub-leader who joined first, else the member who did.
std::optional<ClubMemberRecord> Successor(const std::vector<ClubMemberRecord>& members, std::string_view leaving) {
  std::optional<ClubMemberRecord> first;
  // Depends on the list being in joining order. With a plain member first and a sub-leader second
  // the sub-leader is chosen; with no sub-leader the first remaining member is. Empty when nobody
  // else is left.
  for (const ClubMemberRecord& member : members) {
    if (member.playerId == leaving) continue;
    if (member.rank == kSubLeader) return member;
    if (!first) first = member;
  }
  return first;
}

ScriptResult ExitClub(ScriptContext& context, const ClubRules& rules) {
  const std::optional<OwnClub> own = CallerClub(context);
  if (!own) return Refused("ClubID", "NONE");
  const std::string& club_id = own->club.teamId;
  // Read before the removal, so the caller is still in it: a size of 1 means that he was the last
  // member, and Successor has to skip him.
  const std::vector<ClubMemberRecord> members = ClubMembers(context.db(), club_id);
  if (!RemoveClubMember(context.db(), club_id, context.playerId()))
    return ScriptResult::Error(StorageError(context.db()));
  if (members.size() <= 1) {
    DissolveClub(context.db(), club_id);
  } else if (own->seat.leader) {
    if (const std::optional<ClubMemberRecord> next = Successor(members, context.playerId())) {
      SetClubLeader(context.db(), club_id, next->playerId);
      // The new leader holds at least the sub-leader's rank, as he does after a hand-over, where
      // the rank is a condition.
      if (next->rank != kSubLeader) SetMemberRank(context.db(), club_id, next->playerId, kSubLeader);
    }
  }
  // Read, changed and written as a whole, so the stats switch and an earlier block survive the
  // exit.
  ClubPast past = ReadClubPast(context.db(), context.playerId());
  past.previousClub = club_id;
  const ApiResult<int> level = PlayerLevel(context.server(), context.playerId());
  if (!level) return ScriptResult::Error(level.error());
  // Leaving on day 100 with 5 block days sets the end to 105, and the reply says 5. A player at or
  // below the level limit gets no new block but keeps what is left of an old one.
  if (level.value() > rules.blockAboveLevel) past.blockEndDay = Today(context) + rules.blockDays;
  WriteClubPast(context.db(), context.playerId(), past);
  return Stored(context, BackendJson{{"ClubBlock", BlockDaysLeft(past, Today(context))}});
}

// The target of a rank action: a member of the caller's club other than the caller.
std::optional<ClubSeat> TargetSeat(ScriptContext& context, const OwnClub& own, const std::string& target) {
  if (target == context.playerId()) return std::nullopt;
  const std::optional<std::string> rank = MemberRank(context.db(), own.club.teamId, target);
  if (!rank) return std::nullopt;
  return SeatOf(own.club, target, *rank);
}

// A member the caller acts on, named by `attribute`, in the caller's club named by "ClubID".
struct ClubTarget {
  std::string id;
  // Holds the caller's own seat; `seat` below is the target's.
  OwnClub own;
  ClubSeat seat;
};

// The member `action` names, once the caller's rank allows it on him; a refusal (in `refusal`)
// otherwise: the attribute error, the club's refusal, INVALID for one who is no member (or the
// caller), NOT_ALLOWED for a rank that may not.
std::optional<ClubTarget> AllowedTarget(ScriptContext& context, std::string_view attribute, ClubAction action,
                                        std::optional<ScriptResult>& refusal) {
  const std::optional<std::string> target = context.Text(attribute);
  std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  // Checked after NamedOwnClub so that a missing target replaces whatever refusal that call has
  // filled in.
  if (!target) {
    refusal = context.AttributeError();
    return std::nullopt;
  }
  if (!own) return std::nullopt;
  const std::optional<ClubSeat> seat = TargetSeat(context, *own, *target);
  if (!seat) {
    refusal = Refused(attribute, "INVALID");
    return std::nullopt;
  }
  // The only rank action check that sees both seats. ExpelClub, ChangeStatus and ChangeLeader rely
  // on it and test no rights of their own.
  if (!ClubRightAllows(action, own->seat, *seat)) {
    refusal = Refused(attribute, "NOT_ALLOWED");
    return std::nullopt;
  }
  return ClubTarget{*target, std::move(*own), *seat};
}

ScriptResult ExpelClub(ScriptContext& context) {
  std::optional<ScriptResult> refusal;
  const std::optional<ClubTarget> target = AllowedTarget(context, "playerID", ClubAction::Expel, refusal);
  if (!target) return *refusal;
  // The leader cannot be a target and the caller stays behind, so expelling needs neither a
  // successor nor the dissolving that ExitClub takes care of.
  RemoveClubMember(context.db(), target->own.club.teamId, target->id);
  ClubPast past = ReadClubPast(context.db(), target->id);
  // Unlike an exit, this sets no new block end; a block that is already running stays as it is.
  past.previousClub = target->own.club.teamId;
  WriteClubPast(context.db(), target->id, past);
  return Stored(context);
}

ScriptResult ChangeStatus(ScriptContext& context, ClubAction action) {
  std::optional<ScriptResult> refusal;
  const std::optional<ClubTarget> target = AllowedTarget(context, "Who", action, refusal);
  if (!target) return *refusal;
  // Promotion goes one step at a time, from new member to member and from member to sub-leader.
  // The last step is reached by a leader only, since ClubRightAllows lets a sub-leader promote new
  // members alone. A demotion always ends at member.
  const std::string_view rank = action == ClubAction::Demote ? kMember
                                : target->seat.rank.empty()  ? kMember
                                                             : kSubLeader;
  SetMemberRank(context.db(), target->own.club.teamId, target->id, rank);
  return Stored(context);
}

ScriptResult ChangeLeader(ScriptContext& context) {
  // Only the new leader's id is read: the names and the old leader come from the records.
  std::optional<ScriptResult> refusal;
  const std::optional<ClubTarget> target = AllowedTarget(context, "playerID", ClubAction::HandOver, refusal);
  if (!target) return *refusal;
  SetClubLeader(context.db(), target->own.club.teamId, target->id);
  // The former leader stays on as a sub-leader. The new one needs no rank change, as HandOver is
  // allowed on a sub-leader only.
  SetMemberRank(context.db(), target->own.club.teamId, context.playerId(), kSubLeader);
  return Stored(context);
}

// --- Messages and options -------------------------------------------------------------------------

ScriptResult ChangeMessage(ScriptContext& context, bool external) {
  const std::optional<std::string> message = context.Text("Msg");
  std::optional<ScriptResult> refusal;
  const std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  if (!message) return context.AttributeError();
  if (!own) return *refusal;
  if (!ClubRightAllows(ClubAction::Messages, own->seat)) return Refused("ClubID", "NOT_ALLOWED");
  // The inner message may be 1000 code points long and the external one 100; exactly that length
  // still passes, and so does an empty message.
  if (CodePointCount(*message) > (external ? kMaxClubMessageExt : kMaxClubMessage)) return Refused("Msg", "TOO_LONG");
  if (external) {
    SetClubMessageExt(context.db(), own->club.teamId, *message);
  } else {
    SetClubMessage(context.db(), own->club.teamId, *message);
  }
  return Stored(context);
}

ScriptResult ChangeClubType(ScriptContext& context) {
  const std::optional<OwnClub> own = CallerClub(context);
  if (!own) return Refused("ClubID", "NONE");
  if (!ClubRightAllows(ClubAction::Type, own->seat)) return Refused("ClubID", "NOT_ALLOWED");
  // A switch and not a setter: the request names no type, so sending it twice restores the first
  // state. The reply carries the new value.
  const int type = own->club.type == 0 ? 1 : 0;
  SetClubType(context.db(), own->club.teamId, type);
  return Stored(context, BackendJson{{"OK", type}});
}

ScriptResult ChangeClubAp(ScriptContext& context) {
  const std::optional<std::string> sort = context.Text("Sort");
  const std::optional<std::string> on = context.Text("On");
  if (!sort || !on) return context.AttributeError();
  const std::optional<OwnClub> own = CallerClub(context);
  if (!own) return Refused("ClubID", "NONE");
  if (!ClubRightAllows(ClubAction::Options, own->seat)) return Refused("ClubID", "NOT_ALLOWED");
  // Exactly one digit from 0 to 7. The length is tested first, which makes reading the first
  // character valid for an empty text too.
  if (sort->size() != 1 || (*sort)[0] < '0' || (*sort)[0] > '7') return Refused("Sort", "INVALID");
  if (*on != "0" && *on != "1") return Refused("On", "INVALID");
  const int switched = *on == "1" ? 1 : 0;
  // Subtracting '0' turns the digit into its number, '5' into 5. Switch and sort order are stored
  // together, so switching off also replaces the sort order.
  SetClubAutoRoster(context.db(), own->club.teamId, switched, (*sort)[0] - '0');
  return Stored(context, BackendJson{{"OK", switched}});
}

ScriptResult ToggleShowStats(ScriptContext& context) {
  ClubPast past = ReadClubPast(context.db(), context.playerId());
  // A stored value other than "1" counts as off and is switched on.
  past.showStats = past.showStats == "1" ? "0" : "1";
  WriteClubPast(context.db(), context.playerId(), past);
  return Stored(context, BackendJson{{events::ShowStats.key, past.showStats}});
}

}  // namespace

// The id in the request is only compared with the caller's own club and never used to look one up.
// On return either the club is given or `refusal` is filled, and callers dereference `refusal` on
// that promise. No club and another club's id get the same answer.
std::optional<OwnClub> NamedOwnClub(ScriptContext& context, std::optional<ScriptResult>& refusal) {
  const std::optional<std::string> club_id = context.Text("ClubID");
  if (!club_id) {
    refusal = context.AttributeError();
    return std::nullopt;
  }
  std::optional<OwnClub> own = CallerClub(context);
  if (!own || own->club.teamId != *club_id) {
    refusal = Refused("ClubID", "INVALID");
    return std::nullopt;
  }
  return own;
}

// The one table of who may do what. It compares seats only: that both belong to the same club is
// up to the caller, and TargetSeat sees to it.
bool ClubRightAllows(ClubAction action, const ClubSeat& actor, const ClubSeat& target) {
  // The leader's flag wins over his rank text, so a leader who also carries the sub-leader's rank
  // is not held to its limits.
  const bool sub_leader = !actor.leader && actor.rank == kSubLeader;
  switch (action) {
    case ClubAction::Requests:
    case ClubAction::Bonus:
    case ClubAction::Options:
    case ClubAction::Messages:
      return actor.leader || sub_leader;
    case ClubAction::Type:
      return actor.leader;
    case ClubAction::HandOver:
      return actor.leader && !target.leader && target.rank == kSubLeader;
    case ClubAction::Expel:
      if (target.leader) return false;
      // A sub-leader may expel the two lower ranks, which are listed one by one, so a rank text
      // unknown here is out of his reach.
      return actor.leader || (sub_leader && (target.rank == kMember || target.rank == kNewMember));
    case ClubAction::Promote:
      if (target.leader) return false;
      // A sub-leader has no rank left to rise to; leading is passed on through HandOver.
      if (actor.leader) return target.rank == kNewMember || target.rank == kMember;
      return sub_leader && target.rank == kNewMember;
    case ClubAction::Demote:
      return actor.leader && !target.leader && target.rank == kSubLeader;
  }
  return false;
}

// Level 1 gives the base alone, and lower levels count as 1. With a base of 20 and 5 per level,
// level 3 gives 20 + 5 * 2 = 30. AddClubMember and JoinableClubIds get the same two rules, so
// their idea of a full club must match this one.
int ClubCapacity(const ClubRules& rules, int level1) {
  return rules.baseCapacity + rules.capacityPerLevel * (std::max(level1, 1) - 1);
}

ApiStatus AddClubDocument(ScriptContext& context, const ClubRules& /*rules*/, BackendJson& reply, bool for_load) {
  SqlDatabase& db = context.db();
  const std::int64_t today = Today(context);
  const ClubPast past = ReadClubPast(db, context.playerId());
  // A missing key is created as null here and made an object on the next line. An object that is
  // already there is kept, so the caller's other player values survive.
  BackendJson& player = reply["player_Data"];
  if (!player.is_object()) player = BackendJson::object();
  player["ClubBlock"] = BlockDaysLeft(past, today);
  player[events::ShowStats.key] = past.showStats;
  const std::optional<OwnClub> own = CallerClub(context);
  if (!own) {
    // The keys are sent empty and not left out, so the document states outright that there is no
    // club. The block and the stats switch above are given to a player without a club as well.
    for (std::string_view key : {"Club", "ClubID", "ClubLider", "ClubLiderID"}) player[key] = "";
    return Done{};
  }
  const ClubRecord& club = own->club;
  player[doc_keys::Club] = club.name;
  player["ClubID"] = club.teamId;
  player["ClubLider"] = club.leaderName;
  player["ClubLiderID"] = club.leaderId;
  reply["ClubImg"] = club.logo;
  reply["ClubStatus"] = own->seat.rank;
  const bool sees_requests = ClubRightAllows(ClubAction::Requests, own->seat);
  // Members who may not handle requests get 0, whatever number is waiting.
  reply["ClubRequest"] = sees_requests ? static_cast<std::int64_t>(ClubRequests(db, club.teamId).size()) : 0;
  reply["ClubDataEvent"] = ClubEntrantsDocument(db, club.teamId, today);
  BackendJson data = OfficeValues(club);
  const auto [prize, salary] = LastClubPrize(db, context.playerId());
  data["LastSalary"] = salary;
  data["LastPrize"] = prize;
  data["teamMsg"] = club.message;
  data["teamMsgExt"] = club.messageExt;
  data["last"] = LastClubMessageMs(db, club.teamId);
  // Kept to the load because the roster claim below changes the store; the callers in the club
  // handlers pass false.
  if (for_load) {
    data["teamType"] = club.type;
    data["ClubBonus"] = ClubBonusCount(club, today);
    data["CBonus"] = ClubBonusOn(club, today) ? "1" : "0";
    data["ClubAP"] = club.autoRoster;
    data["ClubSort"] = club.rosterSort;
    // The day's roster goes to the first member who reloads on a competition day.
    const bool roster = CompetitionDay(today) && ClaimClubRoster(db, club.teamId, today, context.playerId());
    data["ClubisDone"] = roster ? 0 : 1;
  }
  reply["ClubData"] = std::move(data);
  if (ClubStoreFailed(db)) return StorageError(db);
  return Done{};
}

void AddClubCardKeys(ScriptContext& context, std::string_view shown_player, BackendJson& card) {
  // Blank values go in first, so both early returns below leave a card with the complete set of
  // keys.
  card[doc_keys::Club] = "";
  card["ClubID"] = "";
  card["ClubImg"] = "";
  card["PRequest"] = false;
  const std::optional<std::string> team = ClubOfPlayer(context.db(), shown_player);
  if (!team) return;
  const std::optional<ClubRecord> club = FindClub(context.db(), *team);
  if (!club) return;
  card[doc_keys::Club] = club->name;
  card["ClubID"] = club->teamId;
  card["ClubImg"] = club->logo;
  // Concerns the viewer, not the player shown: whether the caller himself has a request open at
  // that club.
  card["PRequest"] = HasClubRequest(context.db(), club->teamId, context.playerId());
}

void RegisterClubScripts(ScriptTable& scripts, const ClubRules& rules) {
  // The founding check and the storing are handed over as callbacks for this team type. The lambda
  // holds its own copy of the rules, so it does not depend on the `rules` argument staying alive.
  scripts.ManageTeamType(std::string(kClubTeamType),
                         TeamTypeRules{[rules](ServerApi& server, std::string_view founder, std::string_view name) {
                                         return CheckFounding(rules, server, founder, name);
                                       },
                                       StoreFoundedClub});
  // Fits a handler that needs the rules to the one-argument form the table takes, again with a
  // copy of the rules in each registered handler.
  auto with_rules = [rules](ScriptResult (*handler)(ScriptContext&, const ClubRules&)) {
    return [rules, handler](ScriptContext& context) { return handler(context, rules); };
  };
  scripts.Register(events::GetPlayerClub, with_rules(GetPlayerClub));
  scripts.Register(events::ListClubToJoin, with_rules(ListClubToJoin));
  scripts.Register(events::RequestClubToJoin, with_rules(RequestClubToJoin));
  scripts.Register(events::AcceptDeclineClub, with_rules(AcceptDeclineClub));
  scripts.Register(events::GetClubData, with_rules(GetClubData));
  scripts.Register(events::ExitClub, with_rules(ExitClub));
  scripts.Register(events::GetPlayerRequestClub, GetPlayerRequestClub);
  scripts.Register(events::ExpelClub, ExpelClub);
  scripts.Register(events::UpStatus, [](ScriptContext& context) { return ChangeStatus(context, ClubAction::Promote); });
  scripts.Register(events::DownStatus,
                   [](ScriptContext& context) { return ChangeStatus(context, ClubAction::Demote); });
  scripts.Register(events::ChangeLeader, ChangeLeader);
  scripts.Register(events::ChangeClubMsg, [](ScriptContext& context) { return ChangeMessage(context, false); });
  scripts.Register(events::ChangeClubMsgExt, [](ScriptContext& context) { return ChangeMessage(context, true); });
  scripts.Register(events::ChangeClubType, ChangeClubType);
  scripts.Register(events::ChangeClubAp, ChangeClubAp);
  scripts.Register(events::ShowStats, ToggleShowStats);
}

}  // namespace tri
