#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace tri {

class SqlDatabase;

// The two engines the backend's stores run on: SQLite, in a file of the server's data folder,
// and PostgreSQL, when the configuration names a database several servers can share.
enum class SqlEngine { SQLite, PostgreSQL };

namespace sql_detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
struct PgCall;  // a PostgreSQL statement's values and result (postgres_database.h)
}  // namespace sql_detail

// One prepared statement with its parameters bound, read row by row. It returns its compiled
// form to the database's cache when it goes away, so repeating a query costs no new compile.
// A failure (a constraint, a full disk, a misuse) is recorded in the database, which then
// refuses to commit the request it happened in. A statement must not outlive its database.
class SqlStatement {
 public:
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&&) = delete;
  SqlStatement(const SqlStatement&) = delete;
  ~SqlStatement();

  // Steps to the next row: true while a row is ready to read; false at the end or on failure.
  bool Next();
  // Steps to the end, for statements that change rows; true when nothing failed.
  bool Run();

  bool IsNull(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;  // every byte, also NUL bytes inside

  bool ok() const { return ok_; }

 private:
  friend class SqlDatabase;

  // Where the `position`-th value (from 1) goes: the parameter written $position, or in a
  // statement written with ?1, ?2, ... the one written ?position; 0 (no place) when a statement
  // written with $1, $2, ... has no $position.
  int ParameterIndex(int position) const;

  struct Slot {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
  };
  SqlStatement(SqlDatabase& db, sqlite3_stmt* statement, Slot* slot);
  SqlStatement(SqlDatabase& db, std::unique_ptr<sql_detail::PgCall> call);
  bool SendToPostgres();
  void BindPostgres(int index, std::optional<std::string> text);

  template <typename T>
  void BindValue(int index, const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
      BindNull(index);
    } else if constexpr (std::is_integral_v<T>) {
      BindInt(index, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      BindReal(index, static_cast<double>(value));
    } else if constexpr (sql_detail::IsOptional<T>::value) {
      if (value) {
        BindValue(index, *value);
      } else {
        BindNull(index);
      }
    } else {
      BindText(index, std::string_view(value));
    }
  }
  void BindNull(int index);
  void BindInt(int index, std::int64_t value);
  void BindReal(int index, double value);
  void BindText(int index, std::string_view text);
  bool Fail();

  SqlDatabase* db_;
  sqlite3_stmt* statement_;
  Slot* slot_;                              // the cache entry it came from, or null for a statement of its own
  std::unique_ptr<sql_detail::PgCall> pg_;  // set on PostgreSQL, where statement_ is null
  bool ok_ = true;
  bool done_ = false;
};

// The error of a database file another program holds locked past the busy time-out.
std::string LockedError(const std::filesystem::path& file);

// The backend's database: a SQLite file opened in WAL mode with foreign keys on and a busy
// time-out, or a PostgreSQL database reached by a connection string. The stores write one SQL
// for both. Parameters are always bound, never pasted into the SQL text. Not for use from two
// threads.

class SqlDatabase {
 public:
  struct OpenResult {
    std::unique_ptr<SqlDatabase> db;
    std::string error;
  };
  static OpenResult Open(const std::filesystem::path& file, std::chrono::milliseconds busy_timeout);
  // A PostgreSQL database by its libpq connection string ("host=... dbname=..." or a
  // postgresql:// address). Its tables live in the first schema of the connection's search path.
  static OpenResult OpenPostgres(const std::string& connection);

  SqlEngine engine() const { return pg_ != nullptr ? SqlEngine::PostgreSQL : SqlEngine::SQLite; }

  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  // A statement with the given values bound in order, the first to $1, the second to $2, ...
  // wherever those stand in the text and however often. $1, $2, ... is the placeholder both
  // SQLite and PostgreSQL read, so the stores write it; SQLite's own ?1, ?2, ... binds the same
  // way (one statement writes one of the two). A value without its placeholder, like SQL that
  // does not compile, gives a statement that yields no rows and records the failure.
  template <typename... Args>
  SqlStatement Query(std::string_view sql, const Args&... args) {
    SqlStatement statement = Prepare(sql);
    int position = 0;
    (statement.BindValue(statement.ParameterIndex(++position), args), ...);
    return statement;
  }

  // Runs a statement that changes rows; true when it succeeded.
  template <typename... Args>
  bool Execute(std::string_view sql, const Args&... args) {
    return Query(sql, args...).Run();
  }

  // Runs SQL text holding several statements and no parameters: only for the schema and pragmas
  // written in this code, never for text that came from outside.
  bool ExecuteScript(std::string_view sql);

  // The rows the last statement that changed rows changed.
  int Changes() const;

  // The number of the last schema step applied, read inside the schema transaction; -1 when it
  // cannot be read. SetSchemaVersion writes it in the same transaction as the step.
  int SchemaVersion();
  bool SetSchemaVersion(int version);
  // Whether the current schema has the table.
  bool HasTable(std::string_view table);

  // Holds, until the transaction ends, the lock of the given name across every server sharing
  // this database (PostgreSQL's advisory lock). SQLite has one writer at a time already, which
  // Begin takes, so there it is always held.
  bool LockForTransaction(std::string_view name);

  // The failure recorded since the last Reset (the first one), so that a request in which any
  // statement failed is rolled back even when its handler did not check.
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  // The recorded failure was another program's lock on the file (busy, or locked).
  bool failedForLock() const { return failed_for_lock_; }
  void ResetFailure();

  // Transactions of one request. On SQLite, Begin takes the write lock at once, so a request
  // never fails half-way for want of it. On PostgreSQL the transaction is serializable: one
  // that crosses a concurrent one fails as failedForLock and may be tried again whole.
  bool Begin();
  // A transaction whose first act is to take the named lock (LockForTransaction), and whose
  // reads all see what was committed before the lock was had: the schema steps, which a second
  // server must not apply again on what it read before the first one's commit.
  bool BeginLocked(std::string_view name);
  bool Commit();
  void Rollback();
  bool inTransaction() const;

  sqlite3* handle() const { return db_; }

 private:
  friend class SqlStatement;
  explicit SqlDatabase(sqlite3* db) : db_(db) {}
  explicit SqlDatabase(pg_conn* pg) : db_(nullptr), pg_(pg) {}

  SqlStatement Prepare(std::string_view sql);
  SqlStatement PreparePostgres(std::string_view sql);
  bool ExecutePostgres(const char* sql);
  // The SQL of the statement prepared under the name, for the message of its failure.
  std::string_view PreparedText(std::string_view name) const;
  bool BeginPostgres(const char* begin);
  bool CommitPostgres();
  void RollbackPostgres();
  bool PostgresInTransaction() const;
  int PostgresSchemaVersion();
  void RecordFailure(std::string message);
  void RecordPostgresFailure(const pg_result* result, std::string_view sql);

  sqlite3* db_;
  pg_conn* pg_ = nullptr;
  // The names of the statements prepared on the PostgreSQL connection, by their SQL text.
  std::unordered_map<std::string, std::string> prepared_;
  int pg_changes_ = 0;
  // Compiled statements by their SQL text. A statement still being read when the same SQL is
  // asked for again (a query inside the loop over its own rows) gets a fresh compile instead.
  std::unordered_map<std::string, SqlStatement::Slot> cache_;
  bool failed_ = false;
  bool failed_for_lock_ = false;
  std::string failure_;
};

}  // namespace tri
