#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tri {

class SqlDatabase;

// The clubs' own records beside their "Club" teams: the club row, the members' ranks, the join
// requests and each player's club past. Every call runs in the transaction of its request; a
// call that could not store or read reports it through the database, which then refuses to
// commit the request.

struct ClubRecord {
  std::string teamId;
  std::string name;  // the team's name as founded
  int type = 1;      // 0 private, any other value public
  std::string logo;
  std::string leaderId;
  std::string leaderName;
  std::string message;
  std::string messageExt;
  std::int64_t pay1 = 0, pay2 = 0;
  int level1 = 1, level2 = 1;
  int autoRoster = 0;
  int rosterSort = 0;
  int bonus = 0;  // bonus purchases of `bonusSeason`
  int members = 0;
  int bonusSeason = 0;
  std::int64_t bonusDay = 0;  // the game day of the last purchase, 0 when none
};

struct ClubMemberRecord {
  std::string playerId;
  std::string displayName;
  std::string rank;
};

// What a player keeps of the clubs he was in.
struct ClubPast {
  std::string previousClub;
  std::int64_t blockEndDay = 0;  // game day from which he may join a public club directly again
  std::string showStats = "0";
};

// A club's name as compared with the others': trimmed and lower-cased (ASCII letters), so
// " Eagles" and "eagles" are one name.
std::string ClubNameKey(std::string_view name);

std::optional<ClubRecord> FindClub(SqlDatabase& db, std::string_view team_id);
// The club the player is in, as its team id.
std::optional<std::string> ClubOfPlayer(SqlDatabase& db, std::string_view player_id);
// The member's rank text, or nothing when he is not in that club.
std::optional<std::string> MemberRank(SqlDatabase& db, std::string_view team_id, std::string_view player_id);
bool ClubNameTaken(SqlDatabase& db, std::string_view name_key);

// The club row of a new "Club" team with its founder as leader, rank "0". False when the name
// key is taken or the founder is in a club already (nothing is stored then).
bool InsertClub(SqlDatabase& db, std::string_view team_id, std::string_view name_key, std::string_view founder_id,
                std::string_view logo, std::int64_t now_ms);

// The members in joining order, with their display names.
std::vector<ClubMemberRecord> ClubMembers(SqlDatabase& db, std::string_view team_id);

enum class JoinOutcome { Joined, Full, HasClub, Failed };
// Adds the player as a member of `rank`, to the club and to its team (the chat), while the club
// stays within `base + per_level * (level1 - 1)` members. The place is taken by one conditional
// update, so of two joins racing for the last place one gets it.
JoinOutcome AddClubMember(SqlDatabase& db, std::string_view team_id, std::string_view player_id, std::string_view rank,
                          int base, int per_level, std::int64_t now_ms);
// Takes the player out of the club and its team; false when he was no member.
bool RemoveClubMember(SqlDatabase& db, std::string_view team_id, std::string_view player_id);
bool SetMemberRank(SqlDatabase& db, std::string_view team_id, std::string_view player_id, std::string_view rank);
bool SetClubLeader(SqlDatabase& db, std::string_view team_id, std::string_view leader_id);
// Drops the club, its team, its chat and its requests.
bool DissolveClub(SqlDatabase& db, std::string_view team_id);

bool SetClubMessage(SqlDatabase& db, std::string_view team_id, std::string_view message);
bool SetClubMessageExt(SqlDatabase& db, std::string_view team_id, std::string_view message);
bool SetClubType(SqlDatabase& db, std::string_view team_id, int type);
bool SetClubLogo(SqlDatabase& db, std::string_view team_id, std::string_view logo);
bool SetClubAutoRoster(SqlDatabase& db, std::string_view team_id, int on, int sort);
// Takes `amount` off office line 1 when it holds that much; false (and nothing changed) when not.
bool ChargeClubLine1(SqlDatabase& db, std::string_view team_id, std::int64_t amount);

// --- Requests ----------------------------------------------------------------------------------
// Whether this call recorded the request (false when it was pending already).
std::optional<bool> AddClubRequest(SqlDatabase& db, std::string_view team_id, std::string_view player_id,
                                   std::int64_t now_ms);
bool HasClubRequest(SqlDatabase& db, std::string_view team_id, std::string_view player_id);
bool DeleteClubRequest(SqlDatabase& db, std::string_view team_id, std::string_view player_id);
bool DeletePlayerClubRequests(SqlDatabase& db, std::string_view player_id);
// The applicants in the order they asked.
std::vector<std::string> ClubRequests(SqlDatabase& db, std::string_view team_id);

// --- Player's past -----------------------------------------------------------------------------
ClubPast ReadClubPast(SqlDatabase& db, std::string_view player_id);
bool WriteClubPast(SqlDatabase& db, std::string_view player_id, const ClubPast& past);

// --- Lists -------------------------------------------------------------------------------------
// The ids of the clubs with a free place, by name.
std::vector<std::string> JoinableClubIds(SqlDatabase& db, int base, int per_level);

// --- The day's automatic roster ----------------------------------------------------------------
// Hands the game day's roster to the player when nobody of the club had it today: true when
// this call did, for a club whose automatic roster is on.
bool ClaimClubRoster(SqlDatabase& db, std::string_view team_id, std::int64_t game_day, std::string_view player_id);
// True once, for the first member fetch of the player the day's roster went to.
bool TakeClubRosterFetch(SqlDatabase& db, std::string_view team_id, std::int64_t game_day, std::string_view player_id);

// Whether a statement of the request failed, so that its handler answers an error.
bool ClubStoreFailed(const SqlDatabase& db);

// Milliseconds of the club room's last message, 0 when none.
std::int64_t LastClubMessageMs(SqlDatabase& db, std::string_view team_id);

// --- The office -------------------------------------------------------------------------------
// Records the player's donation of the game day; false when he donated that day already.
std::optional<bool> RecordClubDonation(SqlDatabase& db, std::string_view player_id, std::int64_t game_day,
                                       std::string_view team_id, int season, std::int64_t pay1, std::int64_t pay2);
bool SetClubOffice(SqlDatabase& db, std::string_view team_id, std::int64_t pay1, std::int64_t pay2, int level1,
                   int level2);
bool SetClubBonus(SqlDatabase& db, std::string_view team_id, int count, int season, std::int64_t game_day);

struct MemberDonations {
  std::string playerId;
  std::string displayName;
  std::int64_t pay1 = 0, pay2 = 0;
};
// The club's members in joining order with what each gave the club in the season.
std::vector<MemberDonations> SeasonDonations(SqlDatabase& db, std::string_view team_id, int season);

// --- Club events ------------------------------------------------------------------------------
struct ClubEventEntry {
  std::string playerId;
  std::string displayName;
  std::int64_t gameDay = 0;
  std::string teamId;
  int season = 0;
  int clubEventId = 0;
  int plaza = 0;
  std::string teamCode;
  std::int64_t hundredths = 0;
  std::int64_t seq = 0;
  int place = 0;
  std::int64_t prize = 0, salary = 0;
};

std::optional<bool> HasClubBooking(SqlDatabase& db, std::string_view player_id, std::int64_t game_day);
// Stores a booking in booking order; false when the player booked that day or the place of
// that event is his club's already (nothing is stored then).
std::optional<bool> AddClubEventEntry(SqlDatabase& db, const ClubEventEntry& entry);
// The club's bookings of a game day, by event and place.
std::vector<ClubEventEntry> ClubEntriesOfDay(SqlDatabase& db, std::string_view team_id, std::int64_t game_day);
// Every open booking of a game day, by event, club, team and time, ties in booking order.
std::vector<ClubEventEntry> OpenClubEntriesOfDay(SqlDatabase& db, std::int64_t game_day);
// Every booking of one club event on a game day, by club, team, time and booking.
std::vector<ClubEventEntry> ClubEventEntriesOfDay(SqlDatabase& db, std::int64_t game_day, int club_event_id);
// The bookings of one club team (`team_code` as stored) in a club event on a game day, fastest
// first, ties in booking order.
std::vector<ClubEventEntry> ClubTeamEventEntries(SqlDatabase& db, std::string_view team_id, std::string_view team_code,
                                                 std::int64_t game_day, int club_event_id);
bool ResolveClubEntry(SqlDatabase& db, const ClubEventEntry& entry);
bool AddClubDayPoints(SqlDatabase& db, std::string_view team_id, std::int64_t game_day, int season,
                      std::int64_t points);
// The points of a club on a game day and in a season (0 when none).
std::int64_t ClubDayPoints(SqlDatabase& db, std::string_view team_id, std::int64_t game_day);
std::int64_t ClubSeasonPoints(SqlDatabase& db, std::string_view team_id, int season);
// The prize and salary of the player's latest resolved booking, zeros when none.
std::pair<std::int64_t, std::int64_t> LastClubPrize(SqlDatabase& db, std::string_view player_id);

}  // namespace tri
