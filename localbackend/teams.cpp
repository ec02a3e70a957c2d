// Teams (clubs and chat rooms), their members and the chat history of each team.
#include <limits>

#include "localbackend/server_api.h"
#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"

namespace tri {
namespace {

// Keeps teams and their chat in SQL tables and queues pushes that tell players about them. Calls
// that write make their checks first, so a refused request leaves the tables as they were. Joining
// and chatting both go through FindTeam, IsTeamMember and MayEnterTeam, and a push enters pushes_
// only once the rows it speaks of are written. The TeamInfo values built here leave their last
// field empty.
constexpr int kMaxChatPage = 500;

// The limit counts code points, not bytes: 128 two-byte letters pass although they take 256 bytes,
// and a 129th is refused. An empty optional means the text is fine.
std::optional<ApiError> CheckTeamText(std::string_view field, std::string_view text) {
  if (text.empty()) return ApiError::Field(field, "REQUIRED");
  if (CodePointCount(text) > kMaxNameLength) return ApiError::Field(field, "INVALID");
  return std::nullopt;
}

}  // namespace

// A team without an owner, as EnsureTeam makes them, comes back with an empty owner id, because
// COALESCE turns the NULL into ''.
std::optional<TeamInfo> ServerApi::FindTeam(std::string_view team_id) {
  SqlStatement row =
      db_.Query("SELECT team_id, team_type, team_name, COALESCE(owner_id, '') FROM teams WHERE team_id = $1", team_id);
  if (!row.Next()) return std::nullopt;
  return TeamInfo{row.Text(0), row.Text(1), row.Text(2), row.Text(3), {}};
}

std::vector<std::string> ServerApi::PlayerTeamIds(std::string_view player_id) {
  std::vector<std::string> ids;
  SqlStatement rows = db_.Query("SELECT team_id FROM team_members WHERE player_id = $1 ORDER BY member_seq", player_id);
  while (rows.Next()) ids.push_back(rows.Text(0));
  return ids;
}

// Looks at the membership row alone. A member may since have lost the room's role, so SendTeamChat
// asks MayEnterTeam as well.
bool ServerApi::IsTeamMember(std::string_view team_id, std::string_view player_id) {
  SqlStatement row = db_.Query("SELECT 1 FROM team_members WHERE team_id = $1 AND player_id = $2", team_id, player_id);
  return row.Next();
}

ApiResult<TeamInfo> ServerApi::CreateTeam(std::string_view owner_id, std::string_view team_type,
                                          std::string_view team_name) {
  if (auto error = CheckTeamText("teamType", team_type)) return *error;
  if (auto error = CheckTeamText("teamName", team_name)) return *error;
  if (!FindPlayer(owner_id)) return ApiError::Field("PLAYER", "INVALID");
  {
    // Teams are never deleted, so the teams a player made count for good.
    SqlStatement made = db_.Query("SELECT COUNT(*) FROM teams WHERE owner_id = $1", owner_id);
    // COUNT(*) gives a row even when nothing matches, so a missing row means that the query
    // failed.
    if (!made.Next()) return StorageError(db_);
    // The count is taken before the new team exists: with a limit of 5, a player who made 4 may
    // make one more, and one who made 5 is refused.
    if (made.Int(0) >= limits_.teamsCreated) return ApiError::Field("teamName", "LIMIT_REACHED");
  }
  const std::string team_id = NewId();
  // Read once, so that the team's creation and its owner's joining carry the same time.
  const std::int64_t now = NowMillis();
  db_.Execute("INSERT INTO teams (team_id, team_type, team_name, owner_id, created_ms) VALUES ($1, $2, $3, $4, $5)",
              team_id, team_type, team_name, owner_id, now);
  // The owner needs a member row like anyone else: the chat and the team lists go by team_members,
  // not by owner_id.
  db_.Execute("INSERT INTO team_members (team_id, player_id, joined_ms) VALUES ($1, $2, $3)", team_id, owner_id, now);
  // Covers both inserts and an empty id in one place, ahead of the push, so that a creation that
  // failed is not announced.
  if (team_id.empty() || db_.failed()) return StorageError(db_);
  pushes_.push_back({QueuedPush::Kind::JoinedTeam, std::string(owner_id), team_id, {}, {}});
  return TeamInfo{team_id, std::string(team_type), std::string(team_name), std::string(owner_id), {}};
}

// Finds or makes a team under an id the caller chose. Repeating a call with the same arguments
// writes nothing, and nobody is made a member or sent a push.
ApiResult<TeamInfo> ServerApi::EnsureTeam(std::string_view team_id, std::string_view team_type,
                                          std::string_view team_name, std::string_view required_role) {
  if (auto error = CheckTeamText("teamId", team_id)) return *error;
  if (auto error = CheckTeamText("teamType", team_type)) return *error;
  if (auto error = CheckTeamText("teamName", team_name)) return *error;
  // Bound as a text even when empty: an empty view would bind as NULL.
  const std::string role(required_role);
  // The room is looked up without its members (the global room holds every player), and its
  // role is written only when it changes, as every start ensures every room again.
  std::optional<TeamInfo> existing;
  bool same_role = false;
  {
    SqlStatement row = db_.Query(
        "SELECT team_id, team_type, team_name, COALESCE(owner_id, ''), required_role FROM teams WHERE team_id = $1",
        team_id);
    if (row.Next()) {
      existing = TeamInfo{row.Text(0), row.Text(1), row.Text(2), row.Text(3), {}};
      same_role = row.Text(4) == role;
    }
  }
  if (existing) {
    // The type of an existing team is fixed. The mismatch is refused before the role is touched,
    // so a wrong call changes nothing.
    if (existing->teamType != team_type) return ApiError::Field("teamType", "INVALID");
    // With 'a' stored and 'b' asked for, the row is updated; the next call with 'b' finds
    // same_role true and skips the statement.
    if (!same_role && !db_.Execute("UPDATE teams SET required_role = $2 WHERE team_id = $1", team_id, role)) {
      return StorageError(db_);
    }
    // The stored name wins: a different team_name is neither written nor returned.
    return *existing;
  }
  // No row can also mean a failed lookup, which must not be taken for a team that has yet to be
  // made.
  if (db_.failed()) return StorageError(db_);
  // The NULL owner keeps the team out of the count CreateTeam holds against a player's limit.
  if (!db_.Execute("INSERT INTO teams (team_id, team_type, team_name, owner_id, created_ms, required_role)"
                   " VALUES ($1, $2, $3, NULL, $4, $5)",
                   team_id, team_type, team_name, NowMillis(), role)) {
    return StorageError(db_);
  }
  return TeamInfo{std::string(team_id), std::string(team_type), std::string(team_name), {}, {}};
}

// Roles are compared for equality, with no ranking among them: a room that requires one role
// refuses a player who holds any other. An unknown team lets nobody in.
bool ServerApi::MayEnterTeam(std::string_view team_id, std::string_view player_id) {
  SqlStatement row = db_.Query("SELECT required_role FROM teams WHERE team_id = $1", team_id);
  if (!row.Next()) return false;
  const std::string required = row.Text(0);
  // A room without a required role is settled by the first test, which spares the role lookup.
  return required.empty() || PlayerRole(player_id) == required;
}

ApiResult<TeamInfo> ServerApi::JoinTeam(std::string_view player_id, std::string_view team_type,
                                        std::string_view team_id) {
  if (team_id.empty()) return ApiError::Field("teamId", "REQUIRED");
  auto team = FindTeam(team_id);
  if (!team) return ApiError::Field("teamId", "INVALID");
  // An empty team_type skips this check, so a caller may join by id alone.
  if (!team_type.empty() && team->teamType != team_type) return ApiError::Field("teamType", "INVALID");
  if (!FindPlayer(player_id)) return ApiError::Field("PLAYER", "INVALID");
  // Asked before the membership test, so a member who has lost the role is refused here and not
  // told that the join succeeded.
  if (!MayEnterTeam(team_id, player_id)) return ApiError::Field("teamId", "NOT_ALLOWED");
  // Joining again succeeds without a second member row or a second push.
  if (IsTeamMember(team_id, player_id)) return *team;
  if (!db_.Execute("INSERT INTO team_members (team_id, player_id, joined_ms) VALUES ($1, $2, $3)", team_id, player_id,
                   NowMillis())) {
    return StorageError(db_);
  }
  pushes_.push_back({QueuedPush::Kind::JoinedTeam, std::string(player_id), team->teamId, {}, {}});
  return *team;
}

// Lists teams in member_seq order, as PlayerTeamIds does. Roles play no part, so a team stays
// listed after its member loses the role it requires.
std::vector<TeamInfo> ServerApi::PlayerTeams(std::string_view player_id, std::string_view team_type) {
  std::vector<TeamInfo> teams;
  SqlStatement rows = db_.Query(
      "SELECT t.team_id, t.team_type, t.team_name, COALESCE(t.owner_id, '') FROM team_members m"
      " JOIN teams t ON t.team_id = m.team_id"
      " WHERE m.player_id = $1 AND ($2 = '' OR t.team_type = $2) ORDER BY m.member_seq",
      player_id, team_type);
  while (rows.Next()) teams.push_back({rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3), {}});
  return teams;
}

ApiResult<ChatEntry> ServerApi::SendTeamChat(std::string_view team_id, std::string_view player_id,
                                             std::string_view message) {
  if (team_id.empty()) return ApiError::Field("teamId", "REQUIRED");
  // The room's members are never loaded here: a message to a room of thousands costs what one
  // to a room of ten does.
  auto team = FindTeam(team_id);
  if (!team) return ApiError::Field("teamId", "INVALID");
  if (!IsTeamMember(team_id, player_id)) return ApiError::Field("teamId", "NOT_MEMBER");
  // A member who has lost the room's role since joining is a member no more in effect.
  if (!MayEnterTeam(team_id, player_id)) return ApiError::Field("teamId", "NOT_ALLOWED");
  if (message.empty()) return ApiError::Field("message", "REQUIRED");
  if (CodePointCount(message) > kMaxChatMessageLength) return ApiError::Field("message", "TOO_LONG");
  auto sender = FindPlayer(player_id);
  if (!sender) return ApiError::Field("PLAYER", "INVALID");
  // Comes after the other checks and before the insert. The limit counts stored messages, so
  // refused ones use up nothing.
  const ApiResult<bool> limited = ChatLimitReached(player_id);
  if (!limited) return limited.error();
  if (limited.value()) return ApiError::Field("message", "TOO_MANY");

  // The name is the sender's at this moment. The row keeps just the id, so TeamChatHistory shows
  // the name the player has when the history is read.
  ChatEntry entry{NewId(), std::string(player_id), sender->displayName, std::string(message), NowMillis()};
  if (entry.messageId.empty() ||
      !db_.Execute("INSERT INTO team_chat (message_id, team_id, from_id, message, when_ms) VALUES ($1, $2, $3, $4, $5)",
                   entry.messageId, team_id, entry.fromId, entry.message, entry.when)) {
    return StorageError(db_);
  }
  BackendJson push = BackendJson::object();
  push["@class"] = "TeamChatMessage";
  push["teamId"] = team->teamId;
  push["teamType"] = team->teamType;
  push["messageId"] = entry.messageId;
  push["fromId"] = entry.fromId;
  push["who"] = entry.who;
  push["message"] = entry.message;
  push["when"] = entry.when;
  std::string required_role;
  {
    // Read separately because the TeamInfo from FindTeam does not carry the role.
    SqlStatement row = db_.Query("SELECT required_role FROM teams WHERE team_id = $1", team_id);
    if (row.Next()) required_role = row.Text(0);
  }
  // Only the members whom the room's role lets in hear it, as only they may read it.
  pushes_.push_back({QueuedPush::Kind::ToTeam, {}, team->teamId, std::move(required_role), std::move(push)});
  return entry;
}

// Team chat and private messages share one allowance over a sliding minute. With a limit of 20, 12
// team messages and 8 private ones reach it, and the next is refused. A message exactly 60,000 ms
// old no longer counts.
ApiResult<bool> ServerApi::ChatLimitReached(std::string_view player_id) {
  constexpr std::int64_t kMinuteMs = 60'000;
  const std::int64_t since = NowMillis() - kMinuteMs;
  SqlStatement sent = db_.Query(
      "SELECT (SELECT COUNT(*) FROM team_chat WHERE from_id = $1 AND when_ms > $2) +"
      " (SELECT COUNT(*) FROM private_messages WHERE sender_id = $1 AND when_ms > $2)",
      player_id, since);
  if (!sent.Next()) return StorageError(db_);
  return sent.Int(0) >= limits_.chatMessagesPerMinute;
}

// Returns the newest messages first. To page back, pass the last id received: with messages 1 to 5
// and an entry_count of 2, the first page is 5 and 4, and asking before 4 gives 3 and 2.
ApiResult<std::vector<ChatEntry>> ServerApi::TeamChatHistory(std::string_view team_id, int entry_count,
                                                             std::string_view before_id) {
  // A count outside 1 to 500 is refused, not clamped.
  if (entry_count < 1 || entry_count > kMaxChatPage) return ApiError::Field("entryCount", "INVALID");
  // The page's upper end in the team's own order; past every message without a `before_id`.
  std::int64_t below = std::numeric_limits<std::int64_t>::max();
  if (!before_id.empty()) {
    // The team is part of the lookup, so a message id from another room is refused and cannot set
    // a position in this one.
    SqlStatement row =
        db_.Query("SELECT message_seq FROM team_chat WHERE message_id = $1 AND team_id = $2", before_id, team_id);
    if (!row.Next()) return ApiError::Field("beforeId", "INVALID");
    below = row.Int(0);
  }
  std::vector<ChatEntry> messages;
  SqlStatement rows = db_.Query(
      "SELECT c.message_id, c.from_id, p.display_name, c.message, c.when_ms FROM team_chat c"
      " JOIN players p ON p.player_id = c.from_id"
      " WHERE c.team_id = $1 AND c.message_seq < $2 ORDER BY c.message_seq DESC LIMIT $3",
      team_id, below, entry_count);
  while (rows.Next()) messages.push_back({rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Int(4)});
  // The loop ends the same way after the last row and on a failure; this check keeps a page cut
  // short from passing as a whole one.
  if (db_.failed()) return StorageError(db_);
  return messages;
}

}  // namespace tri
