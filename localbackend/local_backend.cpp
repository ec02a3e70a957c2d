#include "localbackend/local_backend.h"

#include <algorithm>
#include <exception>
#include <random>
#include <thread>
#include <utility>

#include "localbackend/migrations.h"
#include "localbackend/requests.h"
#include "localbackend/server_calendar.h"
#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

BackendJson ErrorReply(std::string_view message) { return BackendJson{{"error", BackendJson{{"error", message}}}}; }

// What a blocked account may still ask: its player load, which answers with its role alone, so
// that the game shows the blocked message and quits.
bool IsBlockedAccountAllowed(const BackendJson& request) {
  if (request.value("@class", std::string()) != wire::kLogEventRequest) return false;
  const auto key = request.find("eventKey");
  return key != request.end() && key->is_string() && *key == events::LoadPlayer2.key;
}

// One job's turn in its own transaction: the ended days since its last run, if any. A job seen
// for the first time starts with today, since the days before it existed are none of its
// business.
bool RunDayEndJob(ServerApi& server, const NamedDayEndJob& job, std::int64_t today) {
  SqlDatabase& db = server.db();
  // Servers sharing one database each see the new day; the job's lock makes the second one
  // wait for the first one's commit and then read the days it has ended.
  if (!db.LockForTransaction("day-end " + job.name)) return false;
  std::optional<std::int64_t> last_day;
  {
    SqlStatement row = db.Query("SELECT last_day FROM day_end_runs WHERE job_name = $1", job.name);
    if (row.Next()) last_day = row.Int(0);
    if (!row.ok()) return false;
  }
  const std::int64_t last_ended = today - 1;
  if (!last_day) {
    return db.Execute("INSERT INTO day_end_runs (job_name, last_day) VALUES ($1, $2)", job.name, last_ended);
  }
  if (*last_day >= last_ended) return true;
  const ApiStatus done = job.job(server, DayEnd{*last_day + 1, last_ended});
  if (!done) {
    Log("Backend: day-end job " + job.name +
        " refused: " + done.errors().dump(-1, ' ', false, BackendJson::error_handler_t::replace));
    return false;
  }
  return db.Execute("UPDATE day_end_runs SET last_day = $2 WHERE job_name = $1", job.name, last_ended);
}

// Whether a transaction that failed is tried again whole: on PostgreSQL, when it crossed a
// concurrent transaction of another server (or connection) and so changed nothing, as often as
// the limits allow, after a pause. SQLite's equivalent, a lock held past the busy time-out, has
// waited long enough already.
bool RetriesConflict(const SqlDatabase& db, int attempt, const BackendLimits& limits) {
  if (db.engine() != SqlEngine::PostgreSQL || !db.failedForLock() || attempt >= limits.conflictAttempts) return false;
  // Tried again at once, the two would meet again at once: each waits a random part of a pause
  // that doubles with every try, so one of them comes first.
  thread_local std::minstd_rand random(std::random_device{}());
  const int doublings = std::min(attempt - 1, 10);
  const std::int64_t longest = std::max<std::int64_t>(1, limits.conflictPauseMs) * 1000 << doublings;
  std::uniform_int_distribution<std::int64_t> pause(longest / 2, longest);
  std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
  return true;
}

}  // namespace

// --- LocalTransport -----------------------------------------------------------------------------

LocalTransport::~LocalTransport() {
  if (backend_ != nullptr) backend_->Disconnect(*this);
}

void LocalTransport::Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) {
  BackendJson reply = backend_ != nullptr ? backend_->Answer(*this, request) : ErrorReply("backend closed");
  // The reply goes last: the callback may end this connection.
  if (on_reply) on_reply(std::move(reply));
}

void LocalTransport::SetPushHandler(PushCallback on_push) { on_push_ = std::move(on_push); }

// --- LocalBackend -------------------------------------------------------------------------------

LocalBackend::LocalBackend(std::unique_ptr<SqlDatabase> db, const Clock& clock, ScriptTable scripts,
                           const LocalBackendOptions& options)
    : db_(std::move(db)),
      clock_(clock),
      scripts_(std::move(scripts)),
      server_(*db_, clock_, options.passwordRounds, options.limits),
      blocked_role_(options.blockedRole),
      stored_reply_keep_(options.storedReplyKeep) {}

LocalBackend::~LocalBackend() {
  for (LocalTransport* session : sessions_) session->backend_ = nullptr;
}

LocalBackend::OpenResult LocalBackend::Open(const LocalBackendOptions& options, const Clock& clock,
                                            ScriptTable scripts) {
  auto opened = !options.database.empty() ? SqlDatabase::OpenPostgres(options.database)
                                          : SqlDatabase::Open(options.databaseFile, options.busyTimeout);
  if (!opened.db) return {nullptr, std::move(opened.error)};
  return OpenOver(std::move(opened.db), options, clock, std::move(scripts));
}

LocalBackend::OpenResult LocalBackend::OpenOver(std::unique_ptr<SqlDatabase> db, const LocalBackendOptions& options,
                                                const Clock& clock, ScriptTable scripts) {
  const bool shared = !options.database.empty();
  SqlDatabase::OpenResult opened{std::move(db), {}};
  const MigrationResult migrated = Migrate(*opened.db, BackendMigrations());
  if (!migrated.ok && migrated.lockedOut && !shared) return {nullptr, LockedError(options.databaseFile)};
  if (!migrated.ok) {
    return {nullptr, "backend database " + (shared ? std::string("(PostgreSQL)") : options.databaseFile.string()) +
                         ": " + migrated.error};
  }

  std::unique_ptr<LocalBackend> backend(new LocalBackend(std::move(opened.db), clock, std::move(scripts), options));
  backend->schema_version_ = migrated.version;
  std::string definition_error;
  const bool defined = backend->Transaction([&](ServerApi& server) {
    for (const auto& [role, ids] : {std::pair{&options.privilegedRole, &options.administratorIds},
                                    std::pair{&options.blockedRole, &options.blockedAccountIds}}) {
      if (auto assigned = server.AssignRole(*role, *ids); !assigned) {
        definition_error = assigned.errors().dump(-1, ' ', false, BackendJson::error_handler_t::replace);
        return false;
      }
    }
    for (const LeaderboardDefinition& definition : backend->scripts_.leaderboards()) {
      if (auto done = server.DefineLeaderboard(definition); !done) {
        definition_error = done.errors().dump(-1, ' ', false, BackendJson::error_handler_t::replace);
        return false;
      }
    }
    // The keys names are compared by are made in this program, not in SQL, so the rows stored
    // by an earlier program with another way of making them are brought up to date here.
    if (auto done = server.RefreshDisplayNameKeys(); !done) {
      definition_error = done.errors().dump(-1, ' ', false, BackendJson::error_handler_t::replace);
      return false;
    }
    if (auto done = server.RebuildPendingRanks(); !done) {
      definition_error = done.errors().dump(-1, ' ', false, BackendJson::error_handler_t::replace);
      return false;
    }
    return true;
  });
  if (!defined) return {nullptr, "cannot store the roles and the leaderboard definitions: " + definition_error};
  return {std::move(backend), {}};
}

std::unique_ptr<LocalTransport> LocalBackend::Connect() {
  std::unique_ptr<LocalTransport> session(new LocalTransport(*this));
  sessions_.push_back(session.get());
  return session;
}

void LocalBackend::Disconnect(LocalTransport& session) { std::erase(sessions_, &session); }

bool LocalBackend::Transaction(const std::function<bool(ServerApi&)>& work) {
  if (answering_ || db_->inTransaction()) {
    Log("Backend: a transaction was started inside another one and refused");
    return false;
  }
  std::unique_lock<std::mutex> writing = LockWrites();
  for (int attempt = 1;; ++attempt) {
    db_->ResetFailure();
    server_.DropPushes();
    if (!db_->Begin()) {
      Log("Backend: cannot start a transaction: " + db_->failure());
      return false;
    }
    answering_ = true;
    bool ok = false;
    try {
      ok = work(server_);
    } catch (const std::exception& e) {
      Log(std::string("Backend: server work failed: ") + e.what());
    } catch (...) {
      // Whatever escapes would leave the transaction open and every later request refused.
      Log("Backend: server work failed with an unknown exception");
    }
    answering_ = false;
    if (ok && !db_->failed() && db_->Commit()) {
      if (writing) writing.unlock();
      Deliver(server_.TakePushes());
      return true;
    }
    db_->Rollback();
    server_.DropPushes();
    if (RetriesConflict(*db_, attempt, server_.limits())) continue;
    if (db_->failed()) Log("Backend: server work failed in the database: " + db_->failure());
    return false;
  }
}

BackendJson LocalBackend::Answer(LocalTransport& session, const BackendJson& request) {
  return AnswerAs(session.player_id_, request);
}

bool LocalBackend::EnableStoredReplies() {
  // The table comes with the schema; a server keeps its replies in it, the game does not.
  stored_replies_ = db_->HasTable("request_replies");
  return stored_replies_;
}

BackendJson LocalBackend::AnswerAs(std::string& player_id, const BackendJson& request, std::string_view request_id) {
  if (answering_) return ErrorReply("a request was sent while another one was being answered");
  // First of all: every later check walks the document, some of them recursively.
  const BackendLimits& limits = server_.limits();
  if (!wire::WithinDepth(request, limits.jsonDepth)) {
    return ErrorReply("the request is nested deeper than " + std::to_string(limits.jsonDepth) + " levels");
  }
  if (!WithinSize(request, limits.requestBytes)) {
    return ErrorReply("the request is larger than " + std::to_string(limits.requestBytes) + " bytes");
  }
  if (!request.is_object()) return ErrorReply("the request is not an object");
  auto type = request.find("@class");
  if (type == request.end() || !type->is_string()) return ErrorReply("the request has no class");
  const std::string& request_class = type->get_ref<const std::string&>();
  const RequestRoute* route = FindRoute(request_class);
  if (route == nullptr) {
    Log("Backend: unknown request class " + (IsValidUtf8(request_class) ? request_class : std::string("(not UTF-8)")));
    return ErrorReply("unknown request class " + (IsValidUtf8(request_class) ? request_class : std::string()));
  }
  if (route->access == Access::Player && player_id.empty()) {
    return BackendJson{{"error", BackendJson{{"authentication", "NOTAUTHORIZED"}}}};
  }
  if (!HasOnlyValidText(request)) return ErrorReply("the request holds text that is not UTF-8");
  // A blocked account may sign in and load its player, whose answer tells it that it is blocked
  // and nothing more; every other request of its session is refused before it can change
  // anything, whatever the handler it would reach.
  if (route->access == Access::Player && !blocked_role_.empty() && !IsBlockedAccountAllowed(request) &&
      server_.PlayerRole(player_id) == blocked_role_) {
    return BackendJson{{"error", BackendJson{{"authentication", "BLOCKED"}}}};
  }

  if (request_id.size() > kMaxRequestIdBytes || !IsValidUtf8(request_id)) {
    return ErrorReply("the request id is not valid");
  }
  // Only a player's requests are kept: before a login there is nobody to keep them for, and a
  // login or a registration sent again simply logs in again.
  const bool keep_reply = stored_replies_ && !request_id.empty() && !player_id.empty();

  // The day's roll-overs come before anything the new day asks.
  RunDayEndJobs();
  // Hashing a password takes milliseconds: done here, outside the write lock and the
  // transaction, it holds up no other worker. What it prepared is forgotten with the request.
  struct PreparedWork {
    ServerApi& server;
    ~PreparedWork() { server.DropPreparedPassword(); }
  } prepared{server_};
  if (route->prepare != nullptr) route->prepare(request, server_);
  std::unique_lock<std::mutex> writing = LockWrites();
  for (int attempt = 1;; ++attempt) {
    db_->ResetFailure();
    server_.DropPushes();
    if (keep_reply) {
      // Looked up before the transaction: on PostgreSQL a read inside it would mark the stored
      // replies' index pages as read, and every request of any player writes a reply on one of
      // them, so requests of unrelated players would refuse each other. A copy of this request
      // that commits in between is caught when this one stores its reply.
      std::optional<std::string> stored_text;
      {
        SqlStatement stored = db_->Query("SELECT reply FROM request_replies WHERE player_id = $1 AND request_id = $2",
                                         player_id, request_id);
        if (stored.Next()) stored_text = stored.Text(0);
      }
      if (db_->failed()) {
        if (RetriesConflict(*db_, attempt, server_.limits())) continue;
        Log("Backend: the stored reply of a " + request_class + " cannot be read: " + db_->failure());
        return ErrorReply("storage failure");
      }
      if (stored_text) {
        // Carried out before: the same answer, and nothing changes or is pushed again.
        BackendJson reply = BackendJson::parse(*stored_text, nullptr, false);
        if (reply.is_discarded()) return ErrorReply("storage failure");
        return reply;
      }
    }
    if (!db_->Begin()) {
      Log("Backend: cannot start the transaction of a " + request_class + ": " + db_->failure());
      return ErrorReply("storage unavailable");
    }
    answering_ = true;
    RequestOutcome outcome;
    try {
      RequestContext context{request, player_id, server_, scripts_};
      outcome = route->handle(context);
    } catch (const std::exception& e) {
      // Nothing in the backend means to throw; whatever does is a fault of this request alone.
      Log("Backend: a " + request_class + " failed: " + e.what());
      outcome = RequestOutcome::Failure(ApiError::Message("internal error"));
    } catch (...) {
      // Left to escape, it would leave the transaction open and every later request refused.
      Log("Backend: a " + request_class + " failed with an unknown exception");
      outcome = RequestOutcome::Failure(ApiError::Message("internal error"));
    }
    answering_ = false;

    // The reply is kept in the same transaction as what it did, so a request sent again after a
    // lost answer finds either both or neither.
    if (outcome.ok && keep_reply && !db_->failed() && !StoreReply(player_id, request_id, outcome.reply) &&
        !db_->failed()) {
      // The same request, sent again, was carried out and committed meanwhile: this copy undoes
      // itself, and the next turn answers with that one's reply.
      db_->Rollback();
      server_.DropPushes();
      continue;
    }
    const bool stored = !db_->failed() && (!outcome.ok || db_->Commit());
    if (!stored) {
      db_->Rollback();
      if (RetriesConflict(*db_, attempt, server_.limits())) continue;
      Log("Backend: a " + request_class + " failed in the database: " + db_->failure());
      outcome = RequestOutcome::Failure(ApiError::Message("storage failure"));
    }
    if (!outcome.ok) {
      db_->Rollback();
      server_.DropPushes();
      return std::move(outcome.reply);
    }
    if (outcome.authenticatedPlayer) player_id = *outcome.authenticatedPlayer;
    if (keep_reply) DropOldReplies();
    if (writing) writing.unlock();
    Deliver(server_.TakePushes());
    return std::move(outcome.reply);
  }
}

void LocalBackend::RunDayEndJobs() {
  const std::int64_t today = GameDayAt(server_.NowMillis());
  if (day_end_done_ == today || scripts_.dayEndJobs().empty()) return;
  bool all_done = true;
  for (const NamedDayEndJob& job : scripts_.dayEndJobs()) {
    // A job that fails keeps its days and is tried again with the next request.
    if (!Transaction([&](ServerApi& server) { return RunDayEndJob(server, job, today); })) all_done = false;
  }
  if (all_done) day_end_done_ = today;
}

std::unique_lock<std::mutex> LocalBackend::LockWrites() {
  return write_lock_ ? std::unique_lock<std::mutex>(*write_lock_) : std::unique_lock<std::mutex>();
}

bool LocalBackend::StoreReply(const std::string& player_id, std::string_view request_id, const BackendJson& reply) {
  return db_->Execute(
             "INSERT INTO request_replies (player_id, request_id, reply, stored_ms) VALUES ($1, $2, $3, $4)"
             " ON CONFLICT (player_id, request_id) DO NOTHING",
             player_id, request_id, reply.dump(-1, ' ', false, BackendJson::error_handler_t::replace),
             server_.NowMillis()) &&
         db_->Changes() == 1;
}

void LocalBackend::DropOldReplies() {
  const std::int64_t now = server_.NowMillis();
  // Once a minute is enough: a reply kept a little longer than asked harms nobody.
  if (now < next_reply_cleanup_ms_) return;
  next_reply_cleanup_ms_ = now + 60'000;
  // A statement of its own after the request's commit: inside the request's transaction its
  // read of the oldest rows would cross every other request storing a reply meanwhile. One that
  // fails is left to the next minute.
  if (!db_->Execute("DELETE FROM request_replies WHERE stored_ms < $1", now - stored_reply_keep_.count())) {
    Log("Backend: the old stored replies cannot be deleted: " + db_->failure());
  }
  db_->ResetFailure();
}

bool LocalBackend::Hears(const LocalTransport& session, const QueuedPush& push) {
  if (session.player_id_.empty() || !session.on_push_) return false;
  switch (push.kind) {
    case QueuedPush::Kind::ToPlayer:
      return session.player_id_ == push.playerId;
    case QueuedPush::Kind::ToTeam:
      // One indexed lookup for each connected session, whatever the size of the team.
      return server_.IsTeamMember(push.teamId, session.player_id_) &&
             (push.requiredRole.empty() || server_.PlayerRole(session.player_id_) == push.requiredRole);
    case QueuedPush::Kind::JoinedTeam:
      return false;
  }
  return false;
}

void LocalBackend::Deliver(std::vector<QueuedPush> pushes) {
  if (push_sink_) {
    push_sink_(std::move(pushes));
    return;
  }
  for (const QueuedPush& push : pushes) {
    // A push handler may close connections, so each one is looked up again before it is used.
    const std::vector<LocalTransport*> targets = sessions_;
    for (LocalTransport* session : targets) {
      if (std::find(sessions_.begin(), sessions_.end(), session) == sessions_.end()) continue;
      if (!Hears(*session, push)) continue;
      Transport::PushCallback handler = session->on_push_;
      handler(push.message);
    }
  }
}

}  // namespace tri
