#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/backend_limits.h"
#include "localbackend/password_hash.h"
#include "localbackend/rank_index.h"
#include "platform/backend/backend_client.h"
#include "platform/engine/clock.h"

namespace tri {

class SqlDatabase;
class VerifiedLoginCache;

enum class LeaderboardOrder { Ascending, Descending };

// How a leaderboard ranks its entries: by one numeric field, lowest first (race times) or
// highest first (levels, points). Its partitions share the definition of the base name.
struct LeaderboardDefinition {
  std::string shortCode;
  std::string sortField;
  LeaderboardOrder order = LeaderboardOrder::Descending;
};

// Raises of totals gathered over a backend job (a day end's points) and written together by
// ServerApi::ApplyRaises: each board's entries are looked up and written once for all raises on
// it, and its rank counts adjusted once. Ranks and ties come out as if every raise had been
// written as it came.
class ScoreRaises {
 public:
  bool empty() const { return boards_.empty(); }

 private:
  friend class ServerApi;
  struct Raise {
    std::string playerId;
    std::int64_t amount = 0;
    std::string flag;
    std::int64_t postedMs = 0;
  };
  struct Board {
    std::string shortCode;
    std::string baseCode;
    LeaderboardOrder order = LeaderboardOrder::Descending;
    std::vector<Raise> raises;  // in the order they came
  };
  std::string field_;
  std::vector<Board> boards_;  // in the order first raised
  std::unordered_map<std::string, std::size_t> boardIndex_;
};

struct PlayerAccount {
  std::string playerId;
  std::string userName;
  std::string displayName;
};

// The outcome of posting a score: whether it became the player's entry (a first entry, or a
// better value than before) and the entry as a page shows it.
struct ScorePost {
  bool improved = false;
  BackendJson entry;
};

// One page of a leaderboard and where it ended, for the page after it.
struct LeaderboardPageResult {
  std::vector<BackendJson> entries;  // each {"rank", "userName", "userId", fields...}
  std::optional<RankPosition> last;  // nothing for an empty page
};

// Messages queued by a request, delivered to the connected players once the request commits
// (and dropped when it rolls back), so nobody hears of a change that did not happen. A message
// to a team is queued once, not once per member: whoever delivers it finds the connected
// members, so its cost grows with them and not with the team. A team's new member is queued
// too (with no message), for deliverers that keep the teams of the connected players.
struct QueuedPush {
  enum class Kind { ToPlayer, ToTeam, JoinedTeam };
  Kind kind = Kind::ToPlayer;
  std::string playerId;  // ToPlayer, JoinedTeam
  std::string teamId;    // ToTeam, JoinedTeam
  // ToTeam: the role a member needs to hear it (the room's role), empty for every member.
  std::string requiredRole;
  BackendJson message;
};

// The backend's own features, for the request handlers and for the game's event scripts. Every
// call runs inside the transaction of the request (or of LocalBackend::Transaction) that uses
// it; whatever it writes is kept only if that transaction commits. Texts are bound as
// parameters, never pasted into SQL.
class ServerApi {
 public:
  ServerApi(SqlDatabase& db, const Clock& clock, std::uint32_t password_rounds, BackendLimits limits = {});

  SqlDatabase& db() const { return db_; }
  const Clock& clock() const { return clock_; }
  // How much one player may make the backend read and keep.
  const BackendLimits& limits() const { return limits_; }
  std::int64_t NowMillis() const;

  // A new identifier of 24 hexadecimal digits: the clock's seconds, then 64 random bits, so that
  // no id can be guessed from another. Empty only when the system gives no random bytes.
  std::string NewId();
  // 64 bits from the operating system's cryptographic source; nothing when it gives none.
  static std::optional<std::uint64_t> SecureRandom();

  // --- Accounts ---------------------------------------------------------------------------
  // Registration: an empty or too long user name or password is refused; a user name
  // taken already (compared lower-cased) gives {"USERNAME": "TAKEN"}.
  ApiResult<PlayerAccount> CreateAccount(std::string_view display_name, std::string_view user_name,
                                         std::string_view password);
  // {"DETAILS": "UNRECOGNISED"} for an unknown user name or a wrong password alike.
  ApiResult<PlayerAccount> CheckLogin(std::string_view user_name, std::string_view password);
  // The password's hashing, done before the request's transaction so that its rounds hold no
  // write lock: the stored record of `user_name` is read and checked against `password`, or,
  // when there is none and `for_new_account`, a new hash is made. CheckLogin and CreateAccount
  // then use that work when they read the very same record (and password); whatever changed in
  // between is hashed again inside the transaction. Only a speed-up: it decides nothing.
  void PreparePassword(std::string_view user_name, std::string_view password, bool for_new_account);
  void DropPreparedPassword() { prepared_.reset(); }
  // The logins verified in full, which spare a returning player's next login the hashing. Each
  // ServerApi has its own, sized by the limits; backends answering one database in one process
  // share one, so that a login verified by one worker serves on every other. Given none, it
  // keeps its own.
  const std::shared_ptr<VerifiedLoginCache>& verifiedLogins() const { return verified_logins_; }
  void ShareVerifiedLogins(std::shared_ptr<VerifiedLoginCache> cache) {
    if (cache) verified_logins_ = std::move(cache);
  }
  std::optional<PlayerAccount> FindPlayer(std::string_view player_id);
  std::optional<PlayerAccount> FindPlayerByUserName(std::string_view user_name);
  // The player whose display name looks like `display_name` (one skeleton: DisplayNameKey), the
  // first one to have taken it; nothing for a name whose key is empty.
  std::optional<PlayerAccount> FindPlayerByDisplayName(std::string_view display_name);
  // A new display name. The one it replaces is kept as the player's previous name. A name
  // that shows nothing or hides characters gives {"DISPLAYNAME": "INVALID"}; one that looks
  // like the name of another player gives {"DISPLAYNAME": "TAKEN"}; registration refuses both
  // the same way.
  ApiStatus SetDisplayName(std::string_view player_id, std::string_view display_name);
  // Makes every stored display-name key the one the current comparison gives, for the rows an
  // earlier program stored with its own. Only rows whose key differs are written.
  ApiStatus RefreshDisplayNameKeys();
  // The display name the player had before the last change; empty before any change.
  std::string PreviousDisplayName(std::string_view player_id);
  // A new login name; {"USERNAME": "TAKEN"} when another account has it (lower-cased).
  ApiStatus SetUserName(std::string_view player_id, std::string_view user_name);
  ApiStatus SetPassword(std::string_view player_id, std::string_view password);
  // The role the backend's configuration gives the account (empty for an ordinary player).
  std::string PlayerRole(std::string_view player_id);
  // Gives `role` to exactly the accounts `player_ids` names: whoever held it and is no longer
  // named loses it. Nothing changes for an empty role. Only the backend's own configuration
  // calls this, never a request.
  ApiStatus AssignRole(std::string_view role, const std::vector<std::string>& player_ids);

  // --- Leaderboards -----------------------------------------------------------------------
  // Declares or changes a leaderboard. Changing the field or the order re-ranks the entries
  // already posted under it.
  ApiStatus DefineLeaderboard(const LeaderboardDefinition& definition);
  std::optional<LeaderboardDefinition> FindLeaderboard(std::string_view base_code);
  // Posts `fields` (an object of numbers and texts holding the definition's sort field) under
  // `short_code`, which may carry partitions. The player keeps one entry per short code: a later
  // post replaces it only with a better value, and then counts as the newest post for ties.
  // An improved entry is also pushed to the player as a high-score message.
  ApiResult<ScorePost> PostScore(std::string_view player_id, std::string_view short_code, const BackendJson& fields);
  // Raises the player's `field` by `amount` on each board of `short_codes`, from nothing where he
  // has no entry yet, with the text field "Flag" set to `flag`: the totals a backend job keeps
  // (points by season, class and category). The raised entries count as the newest for ties,
  // as a better post does. Unlike a post, the entries are not read back and nothing is pushed,
  // so a day end raising thousands of totals pays only for the writes. An amount of zero or
  // less changes nothing.
  ApiStatus RaiseScores(std::string_view player_id, const std::vector<std::string>& short_codes, std::string_view field,
                        std::int64_t amount, std::string_view flag);
  // The same raises, checked now (a missing player, a board that is not defined or kept on
  // another field is refused here) but only gathered into `raises`; one batch holds raises of
  // one field. Nothing is written before ApplyRaises.
  ApiStatus QueueRaises(ScoreRaises& raises, std::string_view player_id, const std::vector<std::string>& short_codes,
                        std::string_view field, std::int64_t amount, std::string_view flag);
  // Writes the gathered raises, board by board, and empties the batch.
  ApiStatus ApplyRaises(ScoreRaises& raises);
  // Entries in rank order: the first ones, or those after the position where an earlier page
  // ended. Each page costs the same wherever it starts.
  ApiResult<LeaderboardPageResult> LeaderboardPage(std::string_view short_code, int entry_count,
                                                   std::optional<RankPosition> after = std::nullopt);
  // The player's entry with its rank; nothing when the player has none there.
  std::optional<BackendJson> LeaderboardEntry(std::string_view short_code, std::string_view player_id);
  // Makes the rank counts of the boards that a schema step left without them.
  ApiStatus RebuildPendingRanks();

  // --- Teams and team chat ------------------------------------------------------------------
  // The owner becomes the first member.
  ApiResult<TeamInfo> CreateTeam(std::string_view owner_id, std::string_view team_type, std::string_view team_name);
  // A team with a fixed id and no owner (a chat room), made when absent. A non-empty
  // `required_role` lets only the accounts of that role join it, read it or write in it; an
  // existing room takes the role it is given now. The room comes without its member list.
  ApiResult<TeamInfo> EnsureTeam(std::string_view team_id, std::string_view team_type, std::string_view team_name,
                                 std::string_view required_role = {});
  // Whether the player's role lets them into the team ({"teamId": "NOT_ALLOWED"} otherwise).
  bool MayEnterTeam(std::string_view team_id, std::string_view player_id);
  // Joining a team one is in already succeeds and changes nothing. A non-empty `team_type`
  // must be the team's type, and a room for a role refuses everyone else.
  ApiResult<TeamInfo> JoinTeam(std::string_view player_id, std::string_view team_type, std::string_view team_id);
  // The team without its member list (empty memberIds): one indexed lookup whatever its size.
  // Nothing the game reads from a team needs its members, and a room may hold every player.
  std::optional<TeamInfo> FindTeam(std::string_view team_id);
  // The ids of the player's teams in joining order, one indexed lookup.
  std::vector<std::string> PlayerTeamIds(std::string_view player_id);
  // The player's teams in joining order, without their members; an empty type lists all of them.
  std::vector<TeamInfo> PlayerTeams(std::string_view player_id, std::string_view team_type);
  bool IsTeamMember(std::string_view team_id, std::string_view player_id);

  // Stores the message and pushes it to every member of the team, the sender included. Only a
  // member whose role lets them into the team may send; the text must be non-empty and within
  // the chat's length limit.
  ApiResult<ChatEntry> SendTeamChat(std::string_view team_id, std::string_view player_id, std::string_view message);
  // Whether the player has sent the chat's messages-per-minute limit already: one count over the
  // rooms and the private threads, so that a player cannot flood one after the other.
  ApiResult<bool> ChatLimitReached(std::string_view player_id);
  // Newest first. A non-empty `before_id` (a message id of the team, the last one of the page
  // before) starts the page after that message, read from the team's own order: a page deep in
  // a long history costs what the first one does, and messages that arrive meanwhile neither
  // shift a later page nor repeat in it. An id of another team is refused ({"beforeId": "INVALID"}).
  ApiResult<std::vector<ChatEntry>> TeamChatHistory(std::string_view team_id, int entry_count,
                                                    std::string_view before_id = {});

  // --- Pushed messages ----------------------------------------------------------------------
  void PushToPlayer(std::string_view player_id, BackendJson message);
  void PushToTeam(std::string_view team_id, const BackendJson& message);
  // A script message {"@class": "ScriptMessage", "messageId", "extCode", "title", "summary",
  // "data"} to one player or to every member of a team.
  void PushScriptMessage(std::string_view player_id, std::string_view ext_code, BackendJson data,
                         std::string_view title = {}, std::string_view summary = {});
  void PushScriptMessageToTeam(std::string_view team_id, std::string_view ext_code, BackendJson data,
                               std::string_view title = {}, std::string_view summary = {});

  // The messages queued since the last call; the backend takes them after a commit.
  std::vector<QueuedPush> TakePushes() { return std::exchange(pushes_, {}); }
  void DropPushes() { pushes_.clear(); }

 private:
  BackendJson EntryDocument(std::int64_t rank, const std::string& player_id, const std::string& display_name,
                            const std::string& fields_text);
  BackendJson ScriptMessageDocument(std::string_view ext_code, BackendJson data, std::string_view title,
                                    std::string_view summary);
  ApiStatus RerankEntries(const LeaderboardDefinition& definition);
  // VerifyPassword and HashPassword, answered from PreparePassword's work where it applies.
  bool CheckPassword(std::string_view player_id, std::string_view password, const PasswordHash& stored);
  // VerifyPassword for the account `player_id`, answered by the verified logins where they know
  // this password against this record, and telling them of a password that passed.
  bool VerifyAccountPassword(std::string_view player_id, std::string_view password, const PasswordHash& stored);
  PasswordHash NewPasswordHash(std::string_view password);

  struct PreparedPassword {
    std::string password;
    std::optional<PasswordHash> checked;  // the stored record the password was checked against
    bool matches = false;
    std::optional<PasswordHash> fresh;  // a new account's hash, used once
  };

  SqlDatabase& db_;
  const Clock& clock_;
  std::uint32_t password_rounds_;
  BackendLimits limits_;
  std::vector<QueuedPush> pushes_;
  std::optional<PreparedPassword> prepared_;
  std::shared_ptr<VerifiedLoginCache> verified_logins_;
};

}  // namespace tri
