#include "localbackend/migrations.h"

#include "localbackend/sql_database.h"

namespace tri {
namespace {

int SchemaVersion(SqlDatabase& db) {
  SqlStatement version = db.Query("PRAGMA user_version");
  return version.Next() ? static_cast<int>(version.Int(0)) : -1;
}

}  // namespace

MigrationResult Migrate(SqlDatabase& db, std::span<const Migration> migrations) {
  MigrationResult result;
  const int latest = migrations.empty() ? 0 : migrations.back().version;
  const auto fail = [&](std::string error) {
    result.error = std::move(error);
    result.lockedOut = db.failedForLock();
    db.Rollback();
    db.ResetFailure();
    return result;
  };
  // One step per transaction. The version is read inside it, after the write lock is taken, so
  // a second program opening the same file waits and then sees the steps the first one wrote
  // instead of applying them again.
  for (;;) {
    if (!db.Begin()) return fail("cannot start the schema transaction: " + db.failure());
    result.version = SchemaVersion(db);
    if (result.version < 0) return fail("cannot read the schema version: " + db.failure());
    if (result.version > latest) {
      return fail("the backend database has schema version " + std::to_string(result.version) +
                  ", newer than this program knows (" + std::to_string(latest) + ")");
    }
    const Migration* next = nullptr;
    for (const Migration& step : migrations) {
      if (step.version > result.version) {
        next = &step;
        break;
      }
    }
    if (next == nullptr) {
      db.Rollback();  // nothing was written
      result.ok = true;
      return result;
    }
    if (next->version != result.version + 1) {
      return fail("schema step " + std::to_string(next->version) + " does not follow " +
                  std::to_string(result.version));
    }
    // The version is set inside the step's own transaction, so the step and its number are
    // written together or not at all.
    const std::string set_version = "PRAGMA user_version = " + std::to_string(next->version) + ";";
    if (!db.ExecuteScript(next->sql) || !db.ExecuteScript(set_version) || !db.Commit()) {
      return fail("schema step " + std::to_string(next->version) + " (" + std::string(next->description) +
                  ") failed: " + db.failure());
    }
    result.version = next->version;
  }
}

}  // namespace tri
