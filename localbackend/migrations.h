#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tri {

class SqlDatabase;
enum class SqlEngine;

// One step of the backend's schema. Steps are numbered from 1 without gaps; the database keeps
// the number of the last one applied (SQLite's user_version; a table schema_version on
// PostgreSQL). A step, once released, is never
// edited: a change to the schema is a new step at the end.
struct Migration {
  int version;
  std::string_view description;
  std::string_view sql;
};

// The backend's steps, in order: one file each in localbackend/migrations/ (NNNN_<name>.sql,
// its first line "-- <description>"), compiled into the program by embed_migrations.cmake.
std::span<const Migration> BackendMigrations();

struct MigrationResult {
  bool ok = false;
  int version = 0;  // the schema version the database has afterwards
  std::string error;
  bool lockedOut = false;  // another program held the file locked past the busy time-out
};

// Applies the steps the database has not had yet, each in its own transaction (which also reads
// the version the step starts from), so a failure leaves the database at the last whole step and
// two programs opening one new database at once apply each step once. A database whose version is newer than the last
// step known here is left untouched and refused: this code would not understand its data.
MigrationResult Migrate(SqlDatabase& db, std::span<const Migration> migrations);

// A step's text as the engine reads it: SQLite's as written; on PostgreSQL with SQLite's
// column types (INTEGER, REAL, INTEGER PRIMARY KEY AUTOINCREMENT, WITHOUT ROWID) in its words.
std::string SchemaTextFor(SqlEngine engine, std::string_view sql);

}  // namespace tri
