#include "localbackend/sql_database.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>

#include "localbackend/api_result.h"
#include "localbackend/postgres_database.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// SQLite's process-wide settings, made before its first use by any part of the program (a static
// initializer runs before main and its threads): no count of the memory in use, which otherwise
// takes a global lock around every allocation and free, and no page cache allocated ahead for
// each connection, whose pages a start that reads a few dozen of them would touch for nothing.
const bool kSqliteConfigured = [] {
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  return true;
}();

}  // namespace

// --- SqlStatement -------------------------------------------------------------------------------

SqlStatement::SqlStatement(SqlDatabase& db, sqlite3_stmt* statement, Slot* slot)
    : db_(&db), statement_(statement), slot_(slot), ok_(statement != nullptr), done_(statement == nullptr) {}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(other.db_),
      statement_(other.statement_),
      slot_(other.slot_),
      pg_(std::move(other.pg_)),
      ok_(other.ok_),
      done_(other.done_) {
  other.statement_ = nullptr;
  other.slot_ = nullptr;
}

SqlStatement::~SqlStatement() {
  if (pg_ != nullptr) pg_detail::Release(*pg_);
  if (statement_ == nullptr) return;
  if (slot_ != nullptr) {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    slot_->inUse = false;
  } else {
    sqlite3_finalize(statement_);
  }
}

bool SqlStatement::Fail() {
  ok_ = false;
  done_ = true;
  if (pg_ == nullptr) db_->RecordFailure(sqlite3_errmsg(db_->handle()));
  return false;
}

bool SqlStatement::Next() {
  if (done_) return false;
  if (pg_ != nullptr) {
    if (!pg_->sent && !SendToPostgres()) return false;
    if (++pg_->row < pg_->rows) return true;
    done_ = true;
    return false;
  }
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) {
    done_ = true;
    return false;
  }
  return Fail();
}

bool SqlStatement::Run() {
  while (Next()) {
  }
  return ok_;
}

bool SqlStatement::IsNull(int column) const {
  if (pg_ != nullptr) return pg_detail::Value(*pg_, column) == nullptr;
  return statement_ == nullptr || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqlStatement::Int(int column) const {
  if (pg_ != nullptr) return pg_detail::Int(pg_detail::Value(*pg_, column));
  return statement_ == nullptr ? 0 : sqlite3_column_int64(statement_, column);
}

double SqlStatement::Real(int column) const {
  if (pg_ != nullptr) return pg_detail::Real(pg_detail::Value(*pg_, column));
  return statement_ == nullptr ? 0.0 : sqlite3_column_double(statement_, column);
}

std::string SqlStatement::Text(int column) const {
  if (pg_ != nullptr) return pg_detail::Text(*pg_, column);
  if (statement_ == nullptr) return {};
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  if (bytes == nullptr || size <= 0) return {};
  return std::string(bytes, static_cast<std::size_t>(size));
}

int SqlStatement::ParameterIndex(int position) const {
  // PostgreSQL numbers its parameters $1, $2, ... as written, and refuses values it has no
  // place for when the statement is sent.
  if (statement_ == nullptr) return position;
  // SQLite numbers a named parameter by where it first stands, so $2 before $1 is its first.
  const std::string name = "$" + std::to_string(position);
  if (const int named = sqlite3_bind_parameter_index(statement_, name.c_str()); named != 0) return named;
  // A statement written with $1, $2, ... that lacks this one was given a value it has no place
  // for: index 0 makes the bind fail rather than fill another parameter.
  const char* first = sqlite3_bind_parameter_name(statement_, 1);
  return first != nullptr && first[0] == '$' ? 0 : position;
}

void SqlStatement::BindNull(int index) {
  if (pg_ != nullptr) return BindPostgres(index, std::nullopt);
  if (ok_ && sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail();
}

void SqlStatement::BindInt(int index, std::int64_t value) {
  if (pg_ != nullptr) return BindPostgres(index, std::to_string(value));
  if (ok_ && sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail();
}

void SqlStatement::BindReal(int index, double value) {
  if (pg_ != nullptr) return BindPostgres(index, pg_detail::RealText(value));
  if (ok_ && sqlite3_bind_double(statement_, index, value) != SQLITE_OK) Fail();
}

void SqlStatement::BindText(int index, std::string_view text) {
  if (pg_ != nullptr) return BindPostgres(index, std::string(text));
  // SQLITE_TRANSIENT copies the text, so the caller's buffer may go away before the step.
  if (ok_ &&
      sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    Fail();
  }
}

// --- SqlDatabase --------------------------------------------------------------------------------

std::string LockedError(const std::filesystem::path& file) {
  return "the backend database " + file.string() +
         " is locked by another program; close that program (or the other game) and start again";
}

SqlDatabase::OpenResult SqlDatabase::Open(const std::filesystem::path& file, std::chrono::milliseconds busy_timeout) {
  sqlite3* handle = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.string().c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string error = "cannot open the backend database " + file.string() + ": " +
                        (handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    sqlite3_close(handle);
    return {nullptr, std::move(error)};
  }
  std::unique_ptr<SqlDatabase> db(new SqlDatabase(handle));
  // SQLite opens a file it may not write read-only without a word; every write would then fail.
  if (sqlite3_db_readonly(handle, "main") == 1) {
    return {nullptr, "the backend database " + file.string() +
                         " is read-only; the game must be able to write it (check the file's permissions)"};
  }
  sqlite3_busy_timeout(handle, static_cast<int>(busy_timeout.count()));
  sqlite3_extended_result_codes(handle, 1);

  // WAL keeps every committed request across a crash of the process; NORMAL syncs at
  // checkpoints only, which can lose the last requests on a power cut but never corrupts.
  // Switching a new file to it needs the file alone for a moment, and SQLite does not wait
  // through the busy handler for that: a program opening the same file at the same moment gets
  // "locked" at once, so the switch is tried again until the busy time-out.
  const auto give_up = std::chrono::steady_clock::now() + busy_timeout;
  for (;;) {
    db->ResetFailure();
    SqlStatement mode = db->Query("PRAGMA journal_mode=WAL");
    if (mode.Next() && mode.Text(0) == "wal") break;
    const int code = sqlite3_errcode(handle) & 0xff;
    if ((code == SQLITE_BUSY || code == SQLITE_LOCKED) && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    if (db->failedForLock()) return {nullptr, LockedError(file)};
    std::string error = "the backend database " + file.string() + " cannot use write-ahead logging";
    if (db->failed()) error += ": " + db->failure();
    return {nullptr, std::move(error)};
  }
  // The log's two companion files stay beside the database when it closes (the log emptied by
  // the checkpoint at the close, see the destructor), so a start finds them instead of creating
  // both anew, and its end does not delete them again.
  int persist_wal = 1;
  sqlite3_file_control(handle, "main", SQLITE_FCNTL_PERSIST_WAL, &persist_wal);
  if (!db->ExecuteScript("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;")) {
    return {nullptr, "cannot configure the backend database " + file.string() + ": " + db->failure()};
  }
  return {std::move(db), {}};
}

SqlDatabase::~SqlDatabase() {
  if (pg_ != nullptr) {
    pg_detail::Close(pg_);
    return;
  }
  for (auto& [sql, slot] : cache_) sqlite3_finalize(slot.statement);
  cache_.clear();
  // The last connection to close checkpoints the log into the database; kept, the log is then
  // cut to nothing, so the next start has no frames of it to read back.
  sqlite3_exec(db_, "PRAGMA journal_size_limit=0", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

SqlStatement SqlDatabase::Prepare(std::string_view sql) {
  if (pg_ != nullptr) return PreparePostgres(sql);
  auto it = cache_.find(std::string(sql));
  if (it != cache_.end() && !it->second.inUse) {
    it->second.inUse = true;
    return SqlStatement(*this, it->second.statement, &it->second);
  }
  sqlite3_stmt* statement = nullptr;
  const int rc =
      sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK || statement == nullptr) {
    RecordFailure(std::string(sqlite3_errmsg(db_)) + " in: " + std::string(sql));
    sqlite3_finalize(statement);
    return SqlStatement(*this, nullptr, nullptr);
  }
  if (it == cache_.end()) {
    SqlStatement::Slot& slot = cache_[std::string(sql)];
    slot.statement = statement;
    slot.inUse = true;
    return SqlStatement(*this, statement, &slot);
  }
  return SqlStatement(*this, statement, nullptr);
}

bool SqlDatabase::ExecuteScript(std::string_view sql) {
  const std::string text(sql);
  if (pg_ != nullptr) return ExecutePostgres(text.c_str());
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    RecordFailure(message != nullptr ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    return false;
  }
  return true;
}

int SqlDatabase::Changes() const { return pg_ != nullptr ? pg_changes_ : sqlite3_changes(db_); }

int SqlDatabase::SchemaVersion() {
  if (pg_ != nullptr) return PostgresSchemaVersion();
  SqlStatement version = Query("PRAGMA user_version");
  return version.Next() ? static_cast<int>(version.Int(0)) : -1;
}

bool SqlDatabase::SetSchemaVersion(int version) {
  if (pg_ != nullptr) return Execute("UPDATE schema_version SET version = $1", version);
  return ExecuteScript("PRAGMA user_version = " + std::to_string(version) + ";");
}

bool SqlDatabase::HasTable(std::string_view table) {
  SqlStatement found =
      pg_ != nullptr
          ? Query("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() AND table_name = $1",
                  table)
          : Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1", table);
  return found.Next();
}

bool SqlDatabase::LockForTransaction(std::string_view name) {
  if (pg_ == nullptr) return inTransaction();
  // hashtext gives the lock its 32-bit key from the name; the schema's name is part of it, so
  // databases that share one server in several schemas do not wait for each other.
  return Query("SELECT pg_advisory_xact_lock(hashtext(current_schema() || ':' || $1))", name).Run();
}

void SqlDatabase::RecordFailure(std::string message) {
  if (failed_) return;
  failed_ = true;
  if (db_ != nullptr) {
    const int code = sqlite3_errcode(db_) & 0xff;
    failed_for_lock_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
  }
  failure_ = std::move(message);
}

void SqlDatabase::ResetFailure() {
  failed_ = false;
  failed_for_lock_ = false;
  failure_.clear();
}

bool SqlDatabase::Begin() {
  if (pg_ != nullptr) return BeginPostgres("BEGIN ISOLATION LEVEL SERIALIZABLE");
  return Execute("BEGIN IMMEDIATE");
}

bool SqlDatabase::BeginLocked(std::string_view name) {
  if (pg_ == nullptr) return Begin();
  // Read committed: every statement after the lock reads afresh. A serializable transaction
  // would read as of its first statement, the lock's own, from before the wait.
  if (!BeginPostgres("BEGIN ISOLATION LEVEL READ COMMITTED")) return false;
  return LockForTransaction(name);
}

bool SqlDatabase::Commit() {
  if (pg_ != nullptr) return CommitPostgres();
  return Execute("COMMIT");
}

void SqlDatabase::Rollback() {
  if (!inTransaction()) return;
  if (pg_ != nullptr) return RollbackPostgres();
  // The failure being rolled back stays the one reported; a failing rollback is only logged.
  if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log(std::string("Backend database rollback failed: ") + sqlite3_errmsg(db_));
  }
}

bool SqlDatabase::inTransaction() const {
  if (pg_ != nullptr) return PostgresInTransaction();
  return sqlite3_get_autocommit(db_) == 0;
}

ApiError StorageError(const SqlDatabase& db) { return ApiError::Message("storage failure: " + db.failure()); }

}  // namespace tri
