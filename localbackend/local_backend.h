#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/backend_limits.h"
#include "localbackend/password_hash.h"
#include "localbackend/script_table.h"
#include "localbackend/server_api.h"
#include "platform/backend/transport.h"
#include "platform/engine/clock.h"

namespace tri {

class LocalBackend;
class SqlDatabase;

struct LocalBackendOptions {
  std::filesystem::path databaseFile;  // created with its schema when missing
  // A PostgreSQL database's connection string: when given, the backend keeps its data there
  // (in the first schema of the connection's search path) instead of in databaseFile, so that
  // several servers can share it.
  std::string database;
  std::chrono::milliseconds busyTimeout{5'000};
  std::uint32_t passwordRounds = kDefaultPasswordIterations;
  // The privileged role and the accounts (player ids) that hold it, from the backend's
  // configuration; applied at every open, so the configuration alone says who holds it.
  std::string privilegedRole;
  std::vector<std::string> administratorIds;
  // The same for the role of blocked accounts.
  std::string blockedRole;
  std::vector<std::string> blockedAccountIds;
  // How much one player may make the backend read and keep.
  BackendLimits limits;
  // How long the replies of requests with an id are kept for a retry of the same request.
  std::chrono::milliseconds storedReplyKeep{10 * 60'000};
};

// One client's connection to the local backend, with its own session: the player it
// authenticated as (none at first). Requests are answered inside Exchange; pushed messages for
// the session's player arrive through the push handler once the request that sent them has
// committed, just before that request's reply. Both handlers may send new requests. A
// connection that outlives its backend answers every request with an error.
class LocalTransport final : public Transport {
 public:
  ~LocalTransport() override;
  LocalTransport(const LocalTransport&) = delete;
  LocalTransport& operator=(const LocalTransport&) = delete;

  void Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) override;
  void SetPushHandler(PushCallback on_push) override;

  // The authenticated player's id, empty before the first successful login or registration.
  const std::string& playerId() const { return player_id_; }

 private:
  friend class LocalBackend;
  explicit LocalTransport(LocalBackend& backend) : backend_(&backend) {}

  LocalBackend* backend_;
  std::string player_id_;
  PushCallback on_push_;
};

// The embedded game backend: accounts, event scripts, leaderboards, teams and team chat in one
// SQLite database, answering the client's wire protocol in-process. Every request runs in one
// transaction: it commits when the request succeeds and rolls back when it is refused or
// anything in it fails, so a refused request changes nothing. Time comes from the given clock.
// Single-threaded like the rest of the game; the backend must outlive the clock's user calls,
// and its connections may outlive it (they are cut off).
class LocalBackend {
 public:
  struct OpenResult {
    std::unique_ptr<LocalBackend> backend;
    std::string error;
  };
  static OpenResult Open(const LocalBackendOptions& options, const Clock& clock, ScriptTable scripts);
  // The same over the SQLite file of options.databaseFile opened already (by SqlDatabase::Open),
  // so that a caller can open it while it still reads what the scripts need.
  static OpenResult OpenOver(std::unique_ptr<SqlDatabase> opened, const LocalBackendOptions& options,
                             const Clock& clock, ScriptTable scripts);

  ~LocalBackend();
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  // A new connection with a session of its own.
  std::unique_ptr<LocalTransport> Connect();

  // Runs server-side work (set-up, jobs, tests) in one transaction as a request would: it
  // commits when `work` returns true and nothing failed, else rolls back. Pushed messages it
  // queued reach the connected players after the commit.
  bool Transaction(const std::function<bool(ServerApi&)>& work);

  // Answers one request document for a connection; the reply is what Exchange hands back.
  nlohmann::ordered_json Answer(LocalTransport& session, const nlohmann::ordered_json& request);

  // The same for a session kept by the caller: `player_id` is its authenticated player (empty
  // before a login), which a successful login or registration changes. A non-empty
  // `request_id` (at most kMaxRequestIdBytes) names the request within the player's session:
  // the reply of a committed request is stored with it, and a request of the same player and
  // id is then answered with that reply and not carried out again. The replies are kept
  // (`EnableStoredReplies`) for as long as the options say.
  nlohmann::ordered_json AnswerAs(std::string& player_id, const nlohmann::ordered_json& request,
                                  std::string_view request_id = {});
  static constexpr std::size_t kMaxRequestIdBytes = 64;
  // Makes the table of stored replies where it is missing; false when it cannot be made.
  bool EnableStoredReplies();

  // Where the messages of committed requests go instead of this backend's own connections: a
  // server with many backends on one database delivers them to its own sessions. Called on the
  // thread that answered the request, right after its commit.
  using PushSink = std::function<void(std::vector<QueuedPush> pushes)>;
  void SetPushSink(PushSink sink) { push_sink_ = std::move(sink); }

  // For backends in one process on one SQLite file: their transactions take turns on this lock
  // instead of waiting for the file's own, whose retries sleep and may starve a waiter past the
  // busy time-out. None (the default) for a database that lets writers work at once.
  void ShareWriteLock(std::shared_ptr<std::mutex> lock) { write_lock_ = std::move(lock); }
  // For backends in one process on one database: one set of verified logins, so that a login
  // checked in full by one of them spares the hashing on all of them.
  const std::shared_ptr<VerifiedLoginCache>& verifiedLogins() const { return server_.verifiedLogins(); }
  void ShareVerifiedLogins(std::shared_ptr<VerifiedLoginCache> cache) { server_.ShareVerifiedLogins(std::move(cache)); }

  int schemaVersion() const { return schema_version_; }
  const BackendLimits& limits() const { return server_.limits(); }
  SqlDatabase& database() { return *db_; }
  std::size_t connections() const { return sessions_.size(); }

 private:
  LocalBackend(std::unique_ptr<SqlDatabase> db, const Clock& clock, ScriptTable scripts,
               const LocalBackendOptions& options);

  void Disconnect(LocalTransport& session);
  void Deliver(std::vector<QueuedPush> pushes);
  bool Hears(const LocalTransport& session, const QueuedPush& push);
  // Stores the reply of a request; false when a reply of the same request was there already
  // (a copy of it committed meanwhile) or the store failed.
  bool StoreReply(const std::string& player_id, std::string_view request_id, const BackendJson& reply);
  // Deletes the stored replies past their keep, at most once a minute, outside any transaction.
  void DropOldReplies();
  // Runs the day-end jobs that have ended days to handle; looks once per day of the clock.
  void RunDayEndJobs();
  friend class LocalTransport;

  std::unique_ptr<SqlDatabase> db_;
  const Clock& clock_;
  ScriptTable scripts_;
  ServerApi server_;
  int schema_version_ = 0;
  std::vector<LocalTransport*> sessions_;
  bool answering_ = false;
  // The game day whose day-end jobs are all done.
  std::optional<std::int64_t> day_end_done_;
  // The role of blocked accounts; empty when the configuration names none.
  std::string blocked_role_;
  std::unique_lock<std::mutex> LockWrites();

  PushSink push_sink_;
  bool stored_replies_ = false;
  std::chrono::milliseconds stored_reply_keep_;
  std::int64_t next_reply_cleanup_ms_ = 0;
  std::shared_ptr<std::mutex> write_lock_;
};

}  // namespace tri
