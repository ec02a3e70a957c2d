/*
 * Reads a key-value store from an SQLite database and writes it back in transactions. Loading
 * checks the layout version, decodes each row against the type name stored beside it, and sorts
 * failures into damaged content, which it tries to move aside, and unreadable files, which stay
 * where they are. Saving runs on one connection that the first write opens and later writes reuse,
 * so a save either commits whole or leaves the previous state. Both halves depend on the same
 * table layout and type names, so a change to either must be made in both.
 */
#include "platform/prefs/prefs_file.h"

#include <sqlite3.h>

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/text/numbers.h"

namespace tri {

namespace {

// The layout version written into the database header; a file with another version was not
// written by this code and is not trusted.
constexpr int kLayoutVersion = 1;

// These names are stored in each row, so renaming one makes existing rows fail to decode, and a
// single such row condemns the whole file as damaged.
constexpr std::string_view kTypeString = "string";
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeLong = "long";
constexpr std::string_view kTypeDouble = "double";
constexpr std::string_view kTypeBool = "bool";

// Owns one SQLite handle. Closing fails while prepared statements are alive, so they must be
// finalised first; a Statement declared after its Database is destroyed before it.
class Database {
 public:
  Database() = default;
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Call once per object, as a second call would overwrite the handle. With the timeout, a lock
  // held by another connection is waited for up to 1000 ms before the call fails as busy.
  int Open(const std::filesystem::path& file, int flags) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, 1000);
    return rc;
  }
  sqlite3* get() const { return db_; }
  // The handle is null after a failed open only when SQLite could not allocate it. The message
  // describes the latest call on the connection, so read it before making another.
  std::string error() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"; }

  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

// A constructor cannot return the result of preparing, so it is kept: check prepareResult() before
// stepping.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// The text is fetched before its length because fetching may convert the value, and the length
// must be that of the converted form. The view points into SQLite's memory and lasts only until
// the row is left or the column converted again; NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  int bytes = sqlite3_column_bytes(stmt, column);
  return text != nullptr ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

// One stored row turned back into a value, or nothing when the row does not match its type.
// The value is built in place: g++ 12 with the sanitizers mistakes a moved-from variant
// temporary for an uninitialised one.
std::optional<PrefsStore::Value> DecodeValue(sqlite3_stmt* row) {
  std::optional<PrefsStore::Value> value;
  std::string_view type = ColumnText(row, 1);
  // Asked before the value is fetched as text, since SQLite leaves the answer undefined after a
  // conversion.
  int kind = sqlite3_column_type(row, 2);
  if (type == kTypeString && kind == SQLITE_TEXT) {
    value.emplace(std::in_place_type<std::string>, ColumnText(row, 2));
  } else if (type == kTypeDouble && kind == SQLITE_TEXT) {
    if (auto number = TryParseDouble(ColumnText(row, 2), NonFinite::Accept)) {
      value.emplace(std::in_place_type<double>, *number);
    }
  } else if (kind == SQLITE_INTEGER) {
    // The stored integer carries no width, so the type name decides the range: 3000000000 decodes
    // as "long", but under "int" or "bool" it leaves the value empty instead of being truncated.
    std::int64_t number = sqlite3_column_int64(row, 2);
    if (type == kTypeLong) {
      value.emplace(std::in_place_type<std::int64_t>, number);
    } else if (type == kTypeInt && number >= std::numeric_limits<std::int32_t>::min() &&
               number <= std::numeric_limits<std::int32_t>::max()) {
      value.emplace(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(number));
    } else if (type == kTypeBool && (number == 0 || number == 1)) {
      value.emplace(std::in_place_type<bool>, number == 1);
    }
  }
  return value;
}

// The distinction decides the file's fate: kDamaged lets LoadPrefsFile move it away, kUnreadable
// keeps it in place and blocks later saves over it.
enum class ReadOutcome { kRead, kDamaged, kUnreadable };

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::kRead;
  std::string reason;
  PrefsValues values;
};

// The low byte of an extended result code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
// Other codes, such as a busy lock or an I/O error, say nothing against the content and so do not
// count.
bool IsContentFault(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

ReadResult Fault(int rc, const Database& db) {
  ReadResult result;
  result.outcome = IsContentFault(rc) ? ReadOutcome::kDamaged : ReadOutcome::kUnreadable;
  result.reason = db.error();
  return result;
}

ReadResult Damaged(std::string reason) {
  ReadResult result;
  result.outcome = ReadOutcome::kDamaged;
  result.reason = std::move(reason);
  return result;
}

ReadResult ReadDatabase(const std::filesystem::path& file) {
  Database db;
  // Opened for writing so that a save interrupted by a crash is rolled back from its journal.
  int rc = db.Open(file, SQLITE_OPEN_READWRITE);
  if (rc != SQLITE_OK) return Fault(rc, db);

  // SQLite puts off reading the file until it is first needed, so content that is no database
  // usually shows up at this query, not at the open.
  Statement tables(db.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
  if (tables.prepareResult() != SQLITE_OK) return Fault(tables.prepareResult(), db);
  rc = sqlite3_step(tables.get());
  if (rc != SQLITE_ROW) return Fault(rc, db);
  // A database without tables is what a first save interrupted before its commit leaves.
  if (sqlite3_column_int64(tables.get(), 0) == 0) return {};

  Statement version(db.get(), "PRAGMA user_version");
  if (version.prepareResult() != SQLITE_OK) return Fault(version.prepareResult(), db);
  rc = sqlite3_step(version.get());
  if (rc != SQLITE_ROW) return Fault(rc, db);
  // A database that never set its version reports 0, so a foreign one with tables is turned away
  // here too.
  if (sqlite3_column_int(version.get(), 0) != kLayoutVersion) {
    return Damaged("the file is a database of another layout (version " +
                   std::to_string(sqlite3_column_int(version.get(), 0)) + ")");
  }

  Statement rows(db.get(), "SELECT key, type, value FROM prefs");
  // SQLITE_ERROR here means the query does not fit the schema, such as a missing table or column.
  // Fault() would class that code as unreadable, so it is caught first.
  if (rows.prepareResult() == SQLITE_ERROR) return Damaged("the file has no table of values: " + db.error());
  if (rows.prepareResult() != SQLITE_OK) return Fault(rows.prepareResult(), db);
  ReadResult result;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) return Damaged("a stored key is not a text");
    std::string key(ColumnText(rows.get(), 0));
    auto value = DecodeValue(rows.get());
    if (!value) {
      return Damaged("the value of key \"" + key + "\" does not match its type \"" +
                     std::string(ColumnText(rows.get(), 1)) + "\"");
    }
    result.values.emplace(std::move(key), std::move(*value));
  }
  // The loop ends on anything but a row. An error halfway discards the rows already read, so a
  // partial store is never passed off as a whole one.
  if (rc != SQLITE_DONE) return Fault(rc, db);
  return result;
}

// Appends to the file name without a separator, which is how SQLite names its companions: "a.db"
// becomes "a.db-journal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

// Moves the damaged file (and its journal, which belongs to it) to the first free
// "<name>.damaged-<n>". Returns the new path, or nothing when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    auto target = WithSuffix(file, ".damaged-" + std::to_string(n));
    // A name is also taken when only a journal for it exists, because SQLite would treat that
    // journal as belonging to the file moved there.
    if (std::filesystem::exists(target, ec) || std::filesystem::exists(WithSuffix(target, "-journal"), ec)) continue;
    // The main file goes first, so when it cannot be moved its companions are still beside it.
    std::filesystem::rename(file, target, ec);
    if (ec) return std::nullopt;
    for (const char* companion : {"-journal", "-wal"}) {
      auto from = WithSuffix(file, companion);
      if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(target, companion), ec);
    }
    return target;
  }
  return std::nullopt;
}

// The indexes follow the order of alternatives in PrefsStore::Value. Reordering them there would
// store wrong type names without a compile error.
std::string_view TypeName(const PrefsStore::Value& value) {
  switch (value.index()) {
    case 0:
      return kTypeString;
    case 1:
      return kTypeInt;
    case 2:
      return kTypeLong;
    case 3:
      return kTypeDouble;
    default:
      return kTypeBool;
  }
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so both `value` and `scratch` must
// stay unchanged until the statement has been stepped. Doubles are bound as text, the form
// DecodeValue expects.
int BindValue(sqlite3_stmt* insert, const PrefsStore::Value& value, std::string& scratch) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text64(insert, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (const auto* number = std::get_if<std::int32_t>(&value)) return sqlite3_bind_int64(insert, 3, *number);
  if (const auto* number = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(insert, 3, *number);
  if (const auto* flag = std::get_if<bool>(&value)) return sqlite3_bind_int64(insert, 3, *flag ? 1 : 0);
  scratch = FormatDouble(std::get<double>(value));
  return sqlite3_bind_text64(insert, 3, scratch.data(), scratch.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs on every open for writing. The version must equal kLayoutVersion, or the next load rejects
// the file. The value column has no declared type, so SQLite keeps integers and texts as they were
// bound, which DecodeValue checks.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
    "PRAGMA user_version = 1;";

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A stepped statement must be reset before it can be bound again. The reset's result is ignored
// because it only repeats the previous step's error. SQLITE_DONE becomes SQLITE_OK so that the
// loops in Write test a single code.
int StoreValue(sqlite3_stmt* upsert, const std::string& key, const PrefsStore::Value& value, std::string& scratch) {
  sqlite3_reset(upsert);
  int rc = BindText(upsert, 1, key);
  if (rc == SQLITE_OK) rc = BindText(upsert, 2, TypeName(value));
  if (rc == SQLITE_OK) rc = BindValue(upsert, value, scratch);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Deleting a key the table lacks also succeeds, as happens when a key is set and deleted between
// two saves.
int DeleteKey(sqlite3_stmt* remove, const std::string& key) {
  sqlite3_reset(remove);
  int rc = BindText(remove, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(remove);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// The open database and the two statements every save uses, prepared once.
class PrefsFileWriter::Connection {
 public:
  int Open(const std::filesystem::path& file) {
    int rc = db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Full syncing makes each commit durable before Save reports it; the log makes the commit
    // the single moment the new state replaces the old one.
    if (rc == SQLITE_OK) rc = db.Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
    if (rc == SQLITE_OK) rc = db.Exec(kCreateTable);
    if (rc == SQLITE_OK) rc = Prepare(upsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    if (rc == SQLITE_OK) rc = Prepare(remove, "DELETE FROM prefs WHERE key = ?1");
    return rc;
  }
  // This body runs before the member `db` is destroyed, so the statements are gone when the handle
  // closes. After a failed Open they may be null, which finalising accepts.
  ~Connection() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
  }

  Database db;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;

 private:
  int Prepare(sqlite3_stmt*& statement, const char* sql) {
    return sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  }
};

PrefsFileWriter::PrefsFileWriter(std::filesystem::path file) : file_(std::move(file)) {}

// Defined here because destroying the unique_ptr needs the complete Connection type, which the
// header only declares.
PrefsFileWriter::~PrefsFileWriter() = default;

bool PrefsFileWriter::SaveAll(const PrefsValues& values) { return Write(values, nullptr); }

bool PrefsFileWriter::SaveKeys(const PrefsValues& values, const PrefsKeys& keys) { return Write(values, &keys); }

// Null `keys` replaces the whole table; otherwise only the named rows are touched.
bool PrefsFileWriter::Write(const PrefsValues& values, const PrefsKeys* keys) {
  if (!connection_) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Held locally until it has opened fully, so connection_ is either null or ready for use.
    auto connection = std::make_unique<Connection>();
    if (connection->Open(file_) != SQLITE_OK) {
      Log("prefs: could not save the store to " + file_.string() + ": " + connection->db.error());
      return false;  // opened afresh by the next save
    }
    connection_ = std::move(connection);
  }
  Database& db = connection_->db;
  // Takes the write lock at once, so a competing writer is met here, before any row has changed
  // and with nothing to roll back.
  int rc = db.Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    Log("prefs: could not save the store to " + file_.string() + ": " + db.error());
    return false;
  }
  std::string scratch;
  if (keys == nullptr) {
    // The deletion shares a transaction with the inserts, so the emptied table is never a
    // committed state.
    rc = db.Exec("DELETE FROM prefs");
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
      rc = StoreValue(connection_->upsert, it->first, it->second, scratch);
    }
  } else {
    // With keys {a, b} and only a in `values`, a is stored and b is deleted.
    for (auto key = keys->begin(); rc == SQLITE_OK && key != keys->end(); ++key) {
      auto value = values.find(*key);
      rc = value != values.end() ? StoreValue(connection_->upsert, *key, value->second, scratch)
                                 : DeleteKey(connection_->remove, *key);
    }
  }
  if (rc == SQLITE_OK) rc = db.Exec("COMMIT");
  if (rc != SQLITE_OK) {
    // Copied before the rollback, which would replace the connection's message. The connection
    // stays open, and the next save begins a new transaction on it.
    std::string reason = db.error();
    db.Exec("ROLLBACK");
    Log("prefs: could not save the store to " + file_.string() + ": " + reason);
    return false;
  }
  return true;
}

PrefsFileContent LoadPrefsFile(const std::filesystem::path& file) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  ReadResult read;
  if (ec) {
    // Whether a file is there is itself unknown: treat it as one that cannot be read, so that
    // a save does not replace it unseen.
    read.outcome = ReadOutcome::kUnreadable;
    read.reason = ec.message();
  } else if (!exists) {
    return {};
  } else {
    read = ReadDatabase(file);
  }
  if (read.outcome == ReadOutcome::kRead) return {std::move(read.values), false};

  std::string line = "prefs: cannot read the store " + file.string() + ": " + read.reason + "; ";
  bool left_in_place = true;
  if (read.outcome == ReadOutcome::kDamaged) {
    auto moved = MoveAside(file);
    // Once the file has been moved, its old path is free and saving is allowed again; otherwise
    // the result is marked unread.
    left_in_place = !moved;
    line += moved ? "the damaged file was moved to " + moved->string() + "; starting with an empty store"
                  : std::string(
                        "the damaged file could not be moved aside and stays in place; starting with an "
                        "empty store that does not save over it");
  } else {
    line += "starting with an empty store and leaving the file untouched; this run does not save over it";
  }
  Log(line);
  return {{}, left_in_place};
}

bool SavePrefsFile(const std::filesystem::path& file, const PrefsValues& values) {
  PrefsFileWriter writer(file);
  return writer.SaveAll(values);
}

}  // namespace tri
