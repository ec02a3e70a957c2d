/*
 * Keeps clubs, their members, join requests, office balances and event entries in SQL tables, with
 * a short run of statements behind each call. Club and entry reads share a column list and a row
 * reader, so a query adds only its own clauses. Conditional writes put the condition into the
 * statement and take the count of changed rows as the answer, which leaves no gap between test and
 * change. clubs.members repeats the number of club_members rows, so joining and leaving have to
 * change both. No function here opens a transaction: one that fails midway leaves its earlier
 * statements in place, and the caller's transaction has to undo them.
 */
#include "localbackend/scripts/competitions/club_store.h"

#include "localbackend/sql_database.h"

namespace tri {
namespace {

// ReadClubRow takes these columns by position, so a column added or moved here needs the same
// change there. The LEFT JOIN keeps a club whose leader has no players row, with an empty leader
// name, while a club without its teams row isn't found at all.
constexpr std::string_view kClubColumns =
    "SELECT c.team_id, t.team_name, c.club_type, c.logo, c.leader_id, COALESCE(p.display_name, ''), c.message,"
    " c.message_ext, c.pay1, c.pay2, c.level1, c.level2, c.auto_roster, c.roster_sort, c.bonus, c.members,"
    " c.bonus_season, c.bonus_day"
    " FROM clubs c JOIN teams t ON t.team_id = c.team_id LEFT JOIN players p ON p.player_id = c.leader_id";

// Expects a row that Next() has already reached. The indexes follow kClubColumns, from 0 for
// team_id to 17 for bonus_day.
ClubRecord ReadClubRow(SqlStatement& row) {
  ClubRecord club;
  club.teamId = row.Text(0);
  club.name = row.Text(1);
  club.type = static_cast<int>(row.Int(2));
  club.logo = row.Text(3);
  club.leaderId = row.Text(4);
  club.leaderName = row.Text(5);
  club.message = row.Text(6);
  club.messageExt = row.Text(7);
  club.pay1 = row.Int(8);
  club.pay2 = row.Int(9);
  club.level1 = static_cast<int>(row.Int(10));
  club.level2 = static_cast<int>(row.Int(11));
  club.autoRoster = static_cast<int>(row.Int(12));
  club.rosterSort = static_cast<int>(row.Int(13));
  club.bonus = static_cast<int>(row.Int(14));
  club.members = static_cast<int>(row.Int(15));
  club.bonusSeason = static_cast<int>(row.Int(16));
  club.bonusDay = row.Int(17);
  return club;
}

// A query's columns followed by its own clauses.
std::string ColumnsQuery(std::string_view columns, std::string_view clauses) {
  // The column lists end without a blank, so the clauses have to begin with one, as " WHERE ..."
  // does; otherwise the last column name and the keyword run together.
  std::string sql;
  sql.reserve(columns.size() + clauses.size());
  sql.append(columns).append(clauses);
  return sql;
}
std::string ClubQuery(std::string_view clauses) { return ColumnsQuery(kClubColumns, clauses); }

// Compares plain characters, so the answer doesn't depend on the locale, and the bytes of UTF-8
// letters, which may be negative as char, are simply not blank.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Read by position in ReadClubEntries. The LEFT JOIN keeps entries of players without a players
// row, with an empty display name.
constexpr std::string_view kClubEntryColumns =
    "SELECT e.player_id, COALESCE(p.display_name, ''), e.game_day, e.team_id, e.season, e.club_event_id, e.plaza,"
    " e.team_code, e.time_cs, e.entry_seq, e.place, e.prize, e.salary"
    " FROM club_event_entries e LEFT JOIN players p ON p.player_id = e.player_id";

// Takes the statement over and runs it to its end. A failed query ends the loop just as the last
// row does, so an empty list alone doesn't prove that there are no entries.
std::vector<ClubEventEntry> ReadClubEntries(SqlStatement rows) {
  std::vector<ClubEventEntry> entries;
  while (rows.Next()) {
    ClubEventEntry entry;
    entry.playerId = rows.Text(0);
    entry.displayName = rows.Text(1);
    entry.gameDay = rows.Int(2);
    entry.teamId = rows.Text(3);
    entry.season = static_cast<int>(rows.Int(4));
    entry.clubEventId = static_cast<int>(rows.Int(5));
    entry.plaza = static_cast<int>(rows.Int(6));
    entry.teamCode = rows.Text(7);
    entry.hundredths = rows.Int(8);
    entry.seq = rows.Int(9);
    entry.place = static_cast<int>(rows.Int(10));
    entry.prize = rows.Int(11);
    entry.salary = rows.Int(12);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The first column of the first row, or 0 without a row, so callers can't tell a missing row from
// a stored 0.
std::int64_t ClubStoreNumber(SqlStatement row) { return row.Next() ? row.Int(0) : 0; }

}  // namespace

// The form in which club names are compared: outer blanks cut, ASCII capitals lowered, the rest
// kept. " Red Fox " gives "red fox", but two blanks between the words stay two and make a
// different key. A name of blanks alone gives an empty key.
std::string ClubNameKey(std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  std::string key(name);
  for (char& c : key) {
    // Only A to Z change, so the bytes of multi-byte UTF-8 letters stay intact; accented capitals
    // are therefore not folded.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::optional<ClubRecord> FindClub(SqlDatabase& db, std::string_view team_id) {
  SqlStatement row = db.Query(ClubQuery(" WHERE c.team_id = $1"), team_id);
  if (!row.Next()) return std::nullopt;
  return ReadClubRow(row);
}

// One row at most can match, because club_members holds a player once across all clubs; the
// inserts rely on that in their ON CONFLICT (player_id).
std::optional<std::string> ClubOfPlayer(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT team_id FROM club_members WHERE player_id = $1", player_id);
  if (!row.Next()) return std::nullopt;
  return row.Text(0);
}

// An empty string is a real rank, so callers have to test the optional, not the text, to learn
// whether the player is a member. The rank doesn't tell who leads; that is clubs.leader_id.
std::optional<std::string> MemberRank(SqlDatabase& db, std::string_view team_id, std::string_view player_id) {
  SqlStatement row =
      db.Query("SELECT club_rank FROM club_members WHERE team_id = $1 AND player_id = $2", team_id, player_id);
  if (!row.Next()) return std::nullopt;
  return row.Text(0);
}

// Compares with the stored key, so the name has to go through ClubNameKey first. A free name may
// be taken before the insert; the conflict clause in InsertClub has the last word.
bool ClubNameTaken(SqlDatabase& db, std::string_view name_key) {
  SqlStatement row = db.Query("SELECT 1 FROM clubs WHERE name_key = $1", name_key);
  return row.Next();
}

// Writes the club and the founder's membership, but neither the teams row, which FindClub needs,
// nor the chat membership. False means a failed statement, a taken name or a founder who already
// has a club; in the last case the clubs row is already written and has to be rolled back.
bool InsertClub(SqlDatabase& db, std::string_view team_id, std::string_view name_key, std::string_view founder_id,
                std::string_view logo, std::int64_t now_ms) {
  // members starts at 1 to count the founder inserted below, and roster_day at -1 so that the
  // first claim on day 0 or later finds a different day.
  if (!db.Execute("INSERT INTO clubs (team_id, name_key, club_type, logo, leader_id, message, message_ext, pay1, pay2,"
                  " level1, level2, auto_roster, roster_sort, roster_day, roster_player, roster_fetched, bonus,"
                  " members, created_ms) VALUES ($1, $2, 1, $3, $4, '', '', 0, 0, 1, 1, 0, 0, -1, '', 0, 0, 1, $5)"
                  " ON CONFLICT (name_key) DO NOTHING",
                  team_id, name_key, logo, founder_id, now_ms) ||
      db.Changes() != 1) {
    return false;
  }
  // A conflict is not an error under DO NOTHING: Execute succeeds and only the count of 0 changes
  // shows that the founder was a member elsewhere.
  return db.Execute(
             "INSERT INTO club_members (team_id, player_id, club_rank, joined_ms) VALUES ($1, $2, '0', $3)"
             " ON CONFLICT (player_id) DO NOTHING",
             team_id, founder_id, now_ms) &&
         db.Changes() == 1;
}

// Longest-standing members come first, and the player id settles equal joining times, so the order
// is the same on repeated reads.
std::vector<ClubMemberRecord> ClubMembers(SqlDatabase& db, std::string_view team_id) {
  std::vector<ClubMemberRecord> members;
  SqlStatement rows = db.Query(
      "SELECT m.player_id, COALESCE(p.display_name, ''), m.club_rank FROM club_members m"
      " LEFT JOIN players p ON p.player_id = m.player_id WHERE m.team_id = $1 ORDER BY m.joined_ms, m.player_id",
      team_id);
  while (rows.Next()) members.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
  return members;
}

// Takes a place in the count first and writes the membership after it. Capacity is base plus
// per_level for each level above 1: with base 10, per_level 5 and level1 3 it is 20, so a club of
// 19 takes one more and a club of 20 none. After Failed the count may already be raised, so the
// caller has to roll back.
JoinOutcome AddClubMember(SqlDatabase& db, std::string_view team_id, std::string_view player_id, std::string_view rank,
                          int base, int per_level, std::int64_t now_ms) {
  // Asked before the capacity, so a player who has a club gets HasClub even when the club he tries
  // is full.
  if (ClubOfPlayer(db, player_id)) return JoinOutcome::HasClub;
  // Test and increment are one statement, so two joins can't both take the last place.
  if (!db.Execute("UPDATE clubs SET members = members + 1 WHERE team_id = $1 AND members < $2 + $3 * (level1 - 1)",
                  team_id, base, per_level)) {
    return JoinOutcome::Failed;
  }
  // No row changes for an unknown team id either, so that also comes back as Full.
  if (db.Changes() != 1) return JoinOutcome::Full;
  // The membership and the chat membership are written together, in the request's transaction.
  if (!db.Execute("INSERT INTO club_members (team_id, player_id, club_rank, joined_ms) VALUES ($1, $2, $3, $4)"
                  " ON CONFLICT (player_id) DO NOTHING",
                  team_id, player_id, rank, now_ms)) {
    return JoinOutcome::Failed;
  }
  if (db.Changes() != 1) {
    // Another club took him in between the check and the insert: give the place back.
    db.Execute("UPDATE clubs SET members = members - 1 WHERE team_id = $1", team_id);
    return JoinOutcome::HasClub;
  }
  // A chat membership that already exists is as good as a new one, so the number of changes isn't
  // checked here.
  if (!db.Execute("INSERT INTO team_members (team_id, player_id, joined_ms) VALUES ($1, $2, $3)"
                  " ON CONFLICT (team_id, player_id) DO NOTHING",
                  team_id, player_id, now_ms)) {
    return JoinOutcome::Failed;
  }
  return JoinOutcome::Joined;
}

// The membership goes first and its change count guards the rest: a second call for the same
// player returns false and doesn't lower members again. clubs.leader_id isn't touched, so a
// leaving leader has to be replaced separately.
bool RemoveClubMember(SqlDatabase& db, std::string_view team_id, std::string_view player_id) {
  if (!db.Execute("DELETE FROM club_members WHERE team_id = $1 AND player_id = $2", team_id, player_id) ||
      db.Changes() != 1) {
    return false;
  }
  return db.Execute("UPDATE clubs SET members = members - 1 WHERE team_id = $1", team_id) &&
         db.Execute("DELETE FROM team_members WHERE team_id = $1 AND player_id = $2", team_id, player_id);
}

// False also when the player isn't in this club. The rank text is stored as given, and the caller
// checks whether the change is allowed.
bool SetMemberRank(SqlDatabase& db, std::string_view team_id, std::string_view player_id, std::string_view rank) {
  return db.Execute("UPDATE club_members SET club_rank = $3 WHERE team_id = $1 AND player_id = $2", team_id, player_id,
                    rank) &&
         db.Changes() == 1;
}

// The leader is stored twice, as the club's leader and as the team's owner, and both have to stay
// equal. Ranks don't change here, nor is the new leader checked for membership.
bool SetClubLeader(SqlDatabase& db, std::string_view team_id, std::string_view leader_id) {
  return db.Execute("UPDATE clubs SET leader_id = $2 WHERE team_id = $1", team_id, leader_id) &&
         db.Execute("UPDATE teams SET owner_id = $2 WHERE team_id = $1", team_id, leader_id);
}

// Rows that carry the team id go before the teams row itself, and the first failure stops the
// chain. Donations, points, event entries and the players' club_players rows are kept.
bool DissolveClub(SqlDatabase& db, std::string_view team_id) {
  return db.Execute("DELETE FROM club_requests WHERE team_id = $1", team_id) &&
         db.Execute("DELETE FROM club_members WHERE team_id = $1", team_id) &&
         db.Execute("DELETE FROM clubs WHERE team_id = $1", team_id) &&
         db.Execute("DELETE FROM team_chat WHERE team_id = $1", team_id) &&
         db.Execute("DELETE FROM team_members WHERE team_id = $1", team_id) &&
         db.Execute("DELETE FROM teams WHERE team_id = $1", team_id);
}

// True means that the statement ran, not that a club matched; the same holds for the plain setters
// that follow.
bool SetClubMessage(SqlDatabase& db, std::string_view team_id, std::string_view message) {
  return db.Execute("UPDATE clubs SET message = $2 WHERE team_id = $1", team_id, message);
}

bool SetClubMessageExt(SqlDatabase& db, std::string_view team_id, std::string_view message) {
  return db.Execute("UPDATE clubs SET message_ext = $2 WHERE team_id = $1", team_id, message);
}

bool SetClubType(SqlDatabase& db, std::string_view team_id, int type) {
  return db.Execute("UPDATE clubs SET club_type = $2 WHERE team_id = $1", team_id, type);
}

bool SetClubLogo(SqlDatabase& db, std::string_view team_id, std::string_view logo) {
  return db.Execute("UPDATE clubs SET logo = $2 WHERE team_id = $1", team_id, logo);
}

// ClaimClubRoster looks for exactly 1, so another value of `on` counts as off. roster_day stays as
// it is, so switching off and on again doesn't open a second claim on the same day.
bool SetClubAutoRoster(SqlDatabase& db, std::string_view team_id, int on, int sort) {
  return db.Execute("UPDATE clubs SET auto_roster = $2, roster_sort = $3 WHERE team_id = $1", team_id, on, sort);
}

// Pays only from a sufficient balance: with pay1 at 500, a charge of 300 leaves 200 and returns
// true, and a second one returns false and leaves the 200.
bool ChargeClubLine1(SqlDatabase& db, std::string_view team_id, std::int64_t amount) {
  return db.Execute("UPDATE clubs SET pay1 = pay1 - $2 WHERE team_id = $1 AND pay1 >= $2", team_id, amount) &&
         db.Changes() == 1;
}

// Three answers: true for a new request, false when one was already waiting, none when the
// statement failed. A repeated request keeps its first time and so its place in ClubRequests.
std::optional<bool> AddClubRequest(SqlDatabase& db, std::string_view team_id, std::string_view player_id,
                                   std::int64_t now_ms) {
  if (!db.Execute("INSERT INTO club_requests (team_id, player_id, requested_ms) VALUES ($1, $2, $3)"
                  " ON CONFLICT (team_id, player_id) DO NOTHING",
                  team_id, player_id, now_ms)) {
    return std::nullopt;
  }
  return db.Changes() == 1;
}

bool HasClubRequest(SqlDatabase& db, std::string_view team_id, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT 1 FROM club_requests WHERE team_id = $1 AND player_id = $2", team_id, player_id);
  return row.Next();
}

// True also when there was no such request, so a false means a failed statement.
bool DeleteClubRequest(SqlDatabase& db, std::string_view team_id, std::string_view player_id) {
  return db.Execute("DELETE FROM club_requests WHERE team_id = $1 AND player_id = $2", team_id, player_id);
}

// Clears the player's requests to every club, not just to one.
bool DeletePlayerClubRequests(SqlDatabase& db, std::string_view player_id) {
  return db.Execute("DELETE FROM club_requests WHERE player_id = $1", player_id);
}

std::vector<std::string> ClubRequests(SqlDatabase& db, std::string_view team_id) {
  std::vector<std::string> ids;
  SqlStatement rows =
      db.Query("SELECT player_id FROM club_requests WHERE team_id = $1 ORDER BY requested_ms, player_id", team_id);
  while (rows.Next()) ids.push_back(rows.Text(0));
  return ids;
}

// A player without a row gets a default ClubPast, the same as one with nothing recorded; a failed
// query looks alike.
ClubPast ReadClubPast(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row =
      db.Query("SELECT previous_club, block_end_day, show_stats FROM club_players WHERE player_id = $1", player_id);
  if (!row.Next()) return ClubPast{};
  return ClubPast{row.Text(0), row.Int(1), row.Text(2)};
}

// Replaces all three values, so a caller who changes one should start from ReadClubPast to keep
// the others. `excluded` is the row that the insert tried to write.
bool WriteClubPast(SqlDatabase& db, std::string_view player_id, const ClubPast& past) {
  return db.Execute(
      "INSERT INTO club_players (player_id, previous_club, block_end_day, show_stats) VALUES ($1, $2, $3, $4)"
      " ON CONFLICT (player_id) DO UPDATE SET previous_club = excluded.previous_club,"
      " block_end_day = excluded.block_end_day, show_stats = excluded.show_stats",
      player_id, past.previousClub, past.blockEndDay, past.showStats);
}

// Uses the same capacity formula as AddClubMember, and the two have to change together. Private
// clubs are listed too, since club_type isn't tested. A listed club can fill up before the player
// joins.
std::vector<std::string> JoinableClubIds(SqlDatabase& db, int base, int per_level) {
  std::vector<std::string> ids;
  SqlStatement rows =
      db.Query("SELECT team_id FROM clubs WHERE members < $1 + $2 * (level1 - 1) ORDER BY name_key", base, per_level);
  while (rows.Next()) ids.push_back(rows.Text(0));
  return ids;
}

// One claim succeeds per club and game day. With roster_day at 41, the first claim for 42 stores
// the day and the player and returns true; the next one for 42 finds the day equal and returns
// false. Resetting roster_fetched opens the fetch for the new claimant.
bool ClaimClubRoster(SqlDatabase& db, std::string_view team_id, std::int64_t game_day, std::string_view player_id) {
  return db.Execute(
             "UPDATE clubs SET roster_day = $2, roster_player = $3, roster_fetched = 0"
             " WHERE team_id = $1 AND auto_roster = 1 AND roster_day <> $2",
             team_id, game_day, player_id) &&
         db.Changes() == 1;
}

// Succeeds once, and only for the player who holds the claim of that day; the flag set here makes
// a repeat return false.
bool TakeClubRosterFetch(SqlDatabase& db, std::string_view team_id, std::int64_t game_day, std::string_view player_id) {
  return db.Execute(
             "UPDATE clubs SET roster_fetched = 1 WHERE team_id = $1 AND roster_day = $2"
             " AND roster_player = $3 AND roster_fetched = 0",
             team_id, game_day, player_id) &&
         db.Changes() == 1;
}

// Lets callers tell a failed query from an empty result, which the list and number reads above and
// below return alike.
bool ClubStoreFailed(const SqlDatabase& db) { return db.failed(); }

std::int64_t LastClubMessageMs(SqlDatabase& db, std::string_view team_id) {
  // MAX over no rows is NULL, which COALESCE turns into 0, so 0 stands for a club without
  // messages.
  SqlStatement row = db.Query("SELECT COALESCE(MAX(when_ms), 0) FROM team_chat WHERE team_id = $1", team_id);
  return row.Next() ? row.Int(0) : 0;
}

// --- The office -------------------------------------------------------------------------------

std::optional<bool> RecordClubDonation(SqlDatabase& db, std::string_view player_id, std::int64_t game_day,
                                       std::string_view team_id, int season, std::int64_t pay1, std::int64_t pay2) {
  // The key is player and day without the club, so a player who changes clubs can't donate again
  // that day. This only records the gift: the club's balances and levels are written by
  // SetClubOffice.
  if (!db.Execute("INSERT INTO club_donations (player_id, game_day, team_id, season, pay1, pay2)"
                  " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (player_id, game_day) DO NOTHING",
                  player_id, game_day, team_id, season, pay1, pay2)) {
    return std::nullopt;
  }
  return db.Changes() == 1;
}

// Stores finished values rather than differences, so they have to be computed from a club read in
// the same transaction; a charge made in between would be overwritten.
bool SetClubOffice(SqlDatabase& db, std::string_view team_id, std::int64_t pay1, std::int64_t pay2, int level1,
                   int level2) {
  return db.Execute("UPDATE clubs SET pay1 = $2, pay2 = $3, level1 = $4, level2 = $5 WHERE team_id = $1", team_id, pay1,
                    pay2, level1, level2);
}

bool SetClubBonus(SqlDatabase& db, std::string_view team_id, int count, int season, std::int64_t game_day) {
  return db.Execute("UPDATE clubs SET bonus = $2, bonus_season = $3, bonus_day = $4 WHERE team_id = $1", team_id, count,
                    season, game_day);
}

// Sums what the present members gave to this club in the season. Gifts of members who have left,
// and gifts made to other clubs, don't appear.
std::vector<MemberDonations> SeasonDonations(SqlDatabase& db, std::string_view team_id, int season) {
  std::vector<MemberDonations> list;
  // The tests on team and season stand in the join, not in WHERE, so a member without donations
  // keeps his line with sums of 0.
  SqlStatement rows = db.Query(
      "SELECT m.player_id, COALESCE(p.display_name, ''), COALESCE(SUM(d.pay1), 0), COALESCE(SUM(d.pay2), 0)"
      " FROM club_members m LEFT JOIN players p ON p.player_id = m.player_id"
      " LEFT JOIN club_donations d ON d.player_id = m.player_id AND d.team_id = m.team_id AND d.season = $2"
      " WHERE m.team_id = $1 GROUP BY m.player_id, p.display_name, m.joined_ms ORDER BY m.joined_ms, m.player_id",
      team_id, season);
  while (rows.Next()) list.push_back({rows.Text(0), rows.Text(1), rows.Int(2), rows.Int(3)});
  return list;
}

// --- Club events ------------------------------------------------------------------------------

std::optional<bool> HasClubBooking(SqlDatabase& db, std::string_view player_id, std::int64_t game_day) {
  // Looks across all clubs, since a player has one booking per game day whichever club it was for.
  SqlStatement row =
      db.Query("SELECT 1 FROM club_event_entries WHERE player_id = $1 AND game_day = $2", player_id, game_day);
  const bool booked = row.Next();
  // Next() returns false both for no row and for a failure. Only ok(), asked after it, tells them
  // apart, so a failed read isn't taken for a free day.
  if (!row.ok()) return std::nullopt;
  return booked;
}

// Ignores entry.seq, place, prize and salary: the number is drawn here, and the result columns get
// the table's defaults until ResolveClubEntry fills them.
std::optional<bool> AddClubEventEntry(SqlDatabase& db, const ClubEventEntry& entry) {
  // The next number of booking order; the request's transaction keeps it unique.
  const std::int64_t seq = ClubStoreNumber(db.Query("SELECT COALESCE(MAX(entry_seq), 0) + 1 FROM club_event_entries"));
  // Either the player's day or the club's place taken makes the insert do nothing.
  if (!db.Execute("INSERT INTO club_event_entries (player_id, game_day, team_id, season, club_event_id, plaza,"
                  " team_code, time_cs, entry_seq) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT DO NOTHING",
                  entry.playerId, entry.gameDay, entry.teamId, entry.season, entry.clubEventId, entry.plaza,
                  entry.teamCode, entry.hundredths, seq)) {
    // None is a failed statement; the false below is a conflict, where nothing was written.
    return std::nullopt;
  }
  return db.Changes() == 1;
}

std::vector<ClubEventEntry> ClubEntriesOfDay(SqlDatabase& db, std::string_view team_id, std::int64_t game_day) {
  return ReadClubEntries(db.Query(
      ColumnsQuery(kClubEntryColumns, " WHERE e.team_id = $1 AND e.game_day = $2 ORDER BY e.club_event_id, e.plaza"),
      team_id, game_day));
}

// The order puts the entries of one event, club and team code next to each other, lowest time
// first, with the earlier booking ahead on equal times. A caller can thus handle the teams in one
// pass.
std::vector<ClubEventEntry> OpenClubEntriesOfDay(SqlDatabase& db, std::int64_t game_day) {
  return ReadClubEntries(
      db.Query(ColumnsQuery(kClubEntryColumns,
                            " WHERE e.game_day = $1 AND e.resolved = 0"
                            " ORDER BY e.club_event_id, e.team_id, e.team_code, e.time_cs, e.entry_seq"),
               game_day));
}

// Unlike OpenClubEntriesOfDay this also returns entries already resolved, so it gives the whole
// field of the event before and after the results are stored.
std::vector<ClubEventEntry> ClubEventEntriesOfDay(SqlDatabase& db, std::int64_t game_day, int club_event_id) {
  // Both states of `resolved` keep the read one range of the day's index.
  return ReadClubEntries(
      db.Query(ColumnsQuery(kClubEntryColumns,
                            " WHERE e.game_day = $1 AND e.resolved IN (0, 1) AND e.club_event_id = $2"
                            " ORDER BY e.team_id, e.team_code, e.time_cs, e.entry_seq"),
               game_day, club_event_id));
}

// One team of one club in the event, resolved or not, in the same order by time and booking.
std::vector<ClubEventEntry> ClubTeamEventEntries(SqlDatabase& db, std::string_view team_id, std::string_view team_code,
                                                 std::int64_t game_day, int club_event_id) {
  return ReadClubEntries(
      db.Query(ColumnsQuery(kClubEntryColumns,
                            " WHERE e.team_id = $1 AND e.game_day = $2 AND e.club_event_id = $3 AND e.team_code = $4"
                            " ORDER BY e.time_cs, e.entry_seq"),
               team_id, game_day, club_event_id, team_code));
}

// Player and day identify the entry. Setting `resolved` takes it out of OpenClubEntriesOfDay and
// makes it visible to LastClubPrize; a second call overwrites the earlier result.
bool ResolveClubEntry(SqlDatabase& db, const ClubEventEntry& entry) {
  return db.Execute(
      "UPDATE club_event_entries SET resolved = 1, place = $3, prize = $4, salary = $5"
      " WHERE player_id = $1 AND game_day = $2",
      entry.playerId, entry.gameDay, entry.place, entry.prize, entry.salary);
}

// Adds to the day's sum: 30 and then 12 points leave 42, so a repeated call counts twice. An
// existing row keeps the season it was created with.
bool AddClubDayPoints(SqlDatabase& db, std::string_view team_id, std::int64_t game_day, int season,
                      std::int64_t points) {
  return db.Execute(
      "INSERT INTO club_points (team_id, game_day, season, points) VALUES ($1, $2, $3, $4)"
      " ON CONFLICT (team_id, game_day) DO UPDATE SET points = club_points.points + excluded.points",
      team_id, game_day, season, points);
}

// A day without a points row counts as 0.
std::int64_t ClubDayPoints(SqlDatabase& db, std::string_view team_id, std::int64_t game_day) {
  return ClubStoreNumber(
      db.Query("SELECT points FROM club_points WHERE team_id = $1 AND game_day = $2", team_id, game_day));
}

std::int64_t ClubSeasonPoints(SqlDatabase& db, std::string_view team_id, int season) {
  return ClubStoreNumber(
      db.Query("SELECT COALESCE(SUM(points), 0) FROM club_points WHERE team_id = $1 AND season = $2", team_id, season));
}

// Prize and salary of the latest resolved entry; one entry per day makes the day enough to order
// by. A pair of zeros means no resolved entry or one that earned nothing.
std::pair<std::int64_t, std::int64_t> LastClubPrize(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query(
      "SELECT prize, salary FROM club_event_entries WHERE player_id = $1 AND resolved = 1"
      " ORDER BY game_day DESC LIMIT 1",
      player_id);
  if (!row.Next()) return {0, 0};
  return {row.Int(0), row.Int(1)};
}

}  // namespace tri
