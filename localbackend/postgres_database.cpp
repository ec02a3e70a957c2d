#include "localbackend/postgres_database.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "localbackend/sql_database.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// The functions of libpq the layer calls, looked up in the library when the first PostgreSQL
// database is opened. Only their types come from the header.
// clang-format off
#define TRI_LIBPQ_FUNCTIONS(X)                                                                    \
  X(PQconnectdb) X(PQstatus) X(PQerrorMessage) X(PQfinish) X(PQreset) X(PQsetNoticeProcessor)     \
  X(PQexec) X(PQprepare) X(PQexecPrepared) X(PQresultStatus) X(PQresultErrorMessage)              \
  X(PQresultErrorField) X(PQclear) X(PQntuples) X(PQnfields) X(PQgetisnull) X(PQgetvalue)         \
  X(PQgetlength) X(PQcmdTuples) X(PQcmdStatus) X(PQtransactionStatus)
// clang-format on

struct Libpq {
#define TRI_LIBPQ_POINTER(name) decltype(&::name) name = nullptr;
  TRI_LIBPQ_FUNCTIONS(TRI_LIBPQ_POINTER)
#undef TRI_LIBPQ_POINTER
  std::string error;  // why the library cannot be used; empty when every function was found
};

const Libpq& LoadLibpq() {
  static const Libpq loaded = [] {
    Libpq pq;
    void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      pq.error = "PostgreSQL's client library libpq.so.5 cannot be loaded (install libpq5): " +
                 std::string(why != nullptr ? why : "not found");
      return pq;
    }
#define TRI_LIBPQ_LOOKUP(name)                                          \
  pq.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  if (pq.name == nullptr && pq.error.empty()) pq.error = "libpq.so.5 has no function " #name;
    TRI_LIBPQ_FUNCTIONS(TRI_LIBPQ_LOOKUP)
#undef TRI_LIBPQ_LOOKUP
    return pq;  // the library stays loaded for the program's life
  }();
  return loaded;
}

// Only reached once a connection exists, so after LoadLibpq succeeded.
const Libpq& Pq() { return LoadLibpq(); }

bool Succeeded(const PGresult* result) {
  const ExecStatusType status = Pq().PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// libpq ends its messages with a line break; the backend's log and replies want one line.
std::string OneLine(const char* message) {
  std::string text = message != nullptr ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text.empty() ? "unknown PostgreSQL failure" : text;
}

// The refusals that come from another transaction at the same moment, not from the request:
// a serialization conflict, a deadlock or a lock not to be had. The request may be tried again.
bool IsConflict(const PGresult* result) {
  const char* state = result != nullptr ? Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  if (state == nullptr) return false;
  return std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 || std::strcmp(state, "55P03") == 0;
}

void IgnoreNotice(void*, const char*) {}

}  // namespace

namespace pg_detail {

void Release(sql_detail::PgCall& call) {
  Pq().PQclear(call.result);
  call.result = nullptr;
}

void Close(pg_conn* connection) { Pq().PQfinish(connection); }

const char* Value(const sql_detail::PgCall& call, int column) {
  if (call.result == nullptr || call.row < 0 || call.row >= call.rows || column < 0 ||
      column >= Pq().PQnfields(call.result) || Pq().PQgetisnull(call.result, call.row, column) != 0) {
    return nullptr;
  }
  return Pq().PQgetvalue(call.result, call.row, column);
}

std::string Text(const sql_detail::PgCall& call, int column) {
  const char* value = Value(call, column);
  if (value == nullptr) return {};
  return std::string(value, static_cast<std::size_t>(Pq().PQgetlength(call.result, call.row, column)));
}

std::int64_t Int(const char* value) {
  if (value == nullptr) return 0;
  if (std::strcmp(value, "t") == 0) return 1;
  if (std::strcmp(value, "f") == 0) return 0;
  const char* end = value + std::strlen(value);
  std::int64_t number = 0;
  const auto [stop, error] = std::from_chars(value, end, number);
  if (error == std::errc() && (stop == end || (*stop != '.' && *stop != 'e' && *stop != 'E'))) return number;
  // A real (or a whole number too long for 64 bits) is cut toward zero and held in range.
  const double real = std::strtod(value, nullptr);
  if (!(real == real)) return 0;
  if (real >= 9.2233720368547758e18) return INT64_MAX;
  if (real <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<std::int64_t>(real);
}

double Real(const char* value) { return value == nullptr ? 0.0 : std::strtod(value, nullptr); }

std::string RealText(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return "0";
  std::string written(text, end);
  // PostgreSQL spells the values beyond the numbers its own way.
  if (written == "inf") return "Infinity";
  if (written == "-inf") return "-Infinity";
  if (written == "nan" || written == "-nan") return "NaN";
  return written;
}

}  // namespace pg_detail

// --- SqlStatement on PostgreSQL ---------------------------------------------------------------

SqlStatement::SqlStatement(SqlDatabase& db, std::unique_ptr<sql_detail::PgCall> call)
    : db_(&db), statement_(nullptr), slot_(nullptr), pg_(std::move(call)), ok_(true), done_(false) {}

void SqlStatement::BindPostgres(int index, std::optional<std::string> text) {
  if (!ok_) return;
  if (index < 1) {
    db_->RecordFailure("a value was given for a parameter the statement does not have");
    Fail();
    return;
  }
  // A text goes to PostgreSQL as a C string: a NUL byte inside would cut it short unseen.
  if (text && text->find('\0') != std::string::npos) {
    db_->RecordFailure("a text holds a NUL byte, which PostgreSQL does not store");
    Fail();
    return;
  }
  if (pg_->values.size() < static_cast<std::size_t>(index)) pg_->values.resize(static_cast<std::size_t>(index));
  pg_->values[static_cast<std::size_t>(index) - 1] = std::move(text);
}

bool SqlStatement::SendToPostgres() {
  pg_->sent = true;
  std::vector<const char*> values;
  values.reserve(pg_->values.size());
  for (const auto& value : pg_->values) values.push_back(value ? value->c_str() : nullptr);
  pg_->result = Pq().PQexecPrepared(db_->pg_, pg_->name.c_str(), static_cast<int>(values.size()), values.data(),
                                    nullptr, nullptr, 0);
  if (!Succeeded(pg_->result)) {
    db_->RecordPostgresFailure(pg_->result, db_->PreparedText(pg_->name));
    return Fail();
  }
  pg_->rows = Pq().PQntuples(pg_->result);
  // Like SQLite's count, it is that of the last statement that changed rows: a query leaves it.
  const char* command = Pq().PQcmdStatus(pg_->result);
  const bool changes_rows = std::strncmp(command, "INSERT", 6) == 0 || std::strncmp(command, "UPDATE", 6) == 0 ||
                            std::strncmp(command, "DELETE", 6) == 0;
  const char* changed = Pq().PQcmdTuples(pg_->result);
  if (changes_rows && changed != nullptr && changed[0] != '\0') db_->pg_changes_ = std::atoi(changed);
  return true;
}

// --- SqlDatabase on PostgreSQL ----------------------------------------------------------------

SqlDatabase::OpenResult SqlDatabase::OpenPostgres(const std::string& connection) {
  if (const Libpq& pq = LoadLibpq(); !pq.error.empty()) return {nullptr, pq.error};
  PGconn* handle = Pq().PQconnectdb(connection.c_str());
  // The connection string may hold a password, so the error names the server's answer only.
  if (handle == nullptr) return {nullptr, "cannot connect to the backend database: out of memory"};
  if (Pq().PQstatus(handle) != CONNECTION_OK) {
    std::string error = "cannot connect to the backend database: " + OneLine(Pq().PQerrorMessage(handle));
    Pq().PQfinish(handle);
    return {nullptr, std::move(error)};
  }
  // The notices of statements such as CREATE TABLE IF NOT EXISTS are not for the game's log.
  Pq().PQsetNoticeProcessor(handle, IgnoreNotice, nullptr);
  std::unique_ptr<SqlDatabase> db(new SqlDatabase(handle));
  if (!db->ExecuteScript("SET client_encoding = 'UTF8'")) {
    return {nullptr, "cannot configure the backend database: " + db->failure()};
  }
  SqlStatement schema = db->Query("SELECT current_schema()");
  if (!schema.Next() || schema.IsNull(0)) {
    return {nullptr, "the backend database's search path names no schema that exists" +
                         (db->failed() ? ": " + db->failure() : std::string())};
  }
  return {std::move(db), {}};
}

SqlStatement SqlDatabase::PreparePostgres(std::string_view sql) {
  const std::string text(sql);
  auto it = prepared_.find(text);
  if (it == prepared_.end()) {
    std::string name = "tri" + std::to_string(prepared_.size() + 1);
    PGresult* result = Pq().PQprepare(pg_, name.c_str(), text.c_str(), 0, nullptr);
    if (!Succeeded(result)) {
      RecordPostgresFailure(result, text);
      Pq().PQclear(result);
      return SqlStatement(*this, nullptr, nullptr);
    }
    Pq().PQclear(result);
    it = prepared_.emplace(text, std::move(name)).first;
  }
  auto call = std::make_unique<sql_detail::PgCall>();
  call->name = it->second;
  return SqlStatement(*this, std::move(call));
}

std::string_view SqlDatabase::PreparedText(std::string_view name) const {
  // Only a failure asks, so a walk over the prepared statements costs the requests nothing.
  for (const auto& [text, prepared] : prepared_) {
    if (prepared == name) return text;
  }
  return name;
}

bool SqlDatabase::ExecutePostgres(const char* sql) {
  PGresult* result = Pq().PQexec(pg_, sql);
  // A text of comments alone (a schema step kept as a placeholder) is an empty query to
  // PostgreSQL, and nothing to do, as on SQLite.
  const bool ok = Succeeded(result) || Pq().PQresultStatus(result) == PGRES_EMPTY_QUERY;
  if (!ok) RecordPostgresFailure(result, sql);
  Pq().PQclear(result);
  return ok;
}

void SqlDatabase::RecordPostgresFailure(const pg_result* result, std::string_view sql) {
  if (failed_) return;
  const char* message = result != nullptr ? Pq().PQresultErrorMessage(result) : nullptr;
  if (message == nullptr || message[0] == '\0') message = Pq().PQerrorMessage(pg_);
  RecordFailure(OneLine(message) + " in: " + std::string(sql.substr(0, 200)));
  failed_for_lock_ = IsConflict(result);
}

bool SqlDatabase::BeginPostgres(const char* begin) {
  // A server that restarted, or a connection cut by the network, is connected again at the
  // next transaction; the statements prepared on the old connection are gone with it.
  if (Pq().PQstatus(pg_) != CONNECTION_OK) {
    Pq().PQreset(pg_);
    prepared_.clear();
    if (Pq().PQstatus(pg_) != CONNECTION_OK) {
      RecordFailure("the backend database is out of reach: " + OneLine(Pq().PQerrorMessage(pg_)));
      return false;
    }
    Pq().PQsetNoticeProcessor(pg_, IgnoreNotice, nullptr);
  }
  return ExecutePostgres(begin);
}

bool SqlDatabase::CommitPostgres() {
  PGresult* result = Pq().PQexec(pg_, "COMMIT");
  bool ok = Succeeded(result);
  if (!ok) {
    RecordPostgresFailure(result, "COMMIT");
  } else if (std::strcmp(Pq().PQcmdStatus(result), "ROLLBACK") == 0) {
    // PostgreSQL answers the commit of a transaction in which a statement failed by rolling it
    // back, without an error: that is no commit.
    RecordFailure("the transaction had failed and was rolled back");
    ok = false;
  }
  Pq().PQclear(result);
  return ok;
}

void SqlDatabase::RollbackPostgres() {
  PGresult* result = Pq().PQexec(pg_, "ROLLBACK");
  if (!Succeeded(result)) Log("Backend database rollback failed: " + OneLine(Pq().PQresultErrorMessage(result)));
  Pq().PQclear(result);
}

bool SqlDatabase::PostgresInTransaction() const {
  const PGTransactionStatusType status = Pq().PQtransactionStatus(pg_);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

int SqlDatabase::PostgresSchemaVersion() {
  // The number lives in a table of its own, made by the first program that opens the schema,
  // inside the schema transaction, whose lock keeps a second server waiting meanwhile.
  if (!Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)") ||
      !Execute("INSERT INTO schema_version (version) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM schema_version)")) {
    return -1;
  }
  SqlStatement version = Query("SELECT version FROM schema_version");
  return version.Next() ? static_cast<int>(version.Int(0)) : -1;
}

}  // namespace tri
