#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/engine/debug_log.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

using test::ReadBytes;

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

// The store's file is in write-ahead-log mode, where a plain exclusive transaction still lets
// readers in: only the exclusive locking mode keeps the file from every other connection.
constexpr const char* kHoldExclusively =
    "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;";

// A store file as this code writes it, so a fixture can then spoil one detail.
void WriteHealthyStore(const std::filesystem::path& file) {
  PrefsStore store(file);
  store.SetString("GCUser", "linux-device");
  store.SetInt("Terms", 1);
  ASSERT_TRUE(store.Save());
}

// Each fixture is a file that cannot be trusted. Opening it must give an empty store and one log
// line, and keep the file's bytes aside under a new name instead of losing them.
TEST(PrefsFile, UntrustedFileGivesEmptyStoreAndIsKeptAside) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const auto& f) {
         WriteBytes(f, std::string("\x13\x37 not a database at all \x00\xff", 28) + std::string(5000, 'x'));
       }},
      {"a database with another table",
       [](const auto& f) {
         RunSql(f, "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b');");
       }},
      {"the right table name with other columns",
       [](const auto& f) { RunSql(f, "CREATE TABLE prefs (k TEXT, v TEXT); PRAGMA user_version = 1;"); }},
      {"a layout version of the future",
       [](const auto& f) {
         WriteHealthyStore(f);
         RunSql(f, "PRAGMA user_version = 7;");
       }},
      {"an int that does not parse",
       [](const auto& f) {
         WriteHealthyStore(f);
         RunSql(f, "UPDATE prefs SET value = 'twelve' WHERE key = 'Terms';");
       }},
      {"an int outside the int range",
       [](const auto& f) {
         WriteHealthyStore(f);
         RunSql(f, "UPDATE prefs SET value = 4294967296 WHERE key = 'Terms';");
       }},
      {"an unknown type",
       [](const auto& f) {
         WriteHealthyStore(f);
         RunSql(f, "UPDATE prefs SET type = 'date' WHERE key = 'Terms';");
       }},
      {"a double that does not parse",
       [](const auto& f) {
         WriteHealthyStore(f);
         RunSql(f, "INSERT INTO prefs VALUES ('TTask0', 'double', '1,5');");
       }},
      {"a bool that is neither 0 nor 1",
       [](const auto& f) {
         WriteHealthyStore(f);
         RunSql(f, "INSERT INTO prefs VALUES ('_noClaim', 'bool', 2);");
       }},
      {"a missing value",
       [](const auto& f) {
         WriteHealthyStore(f);
         RunSql(f, "UPDATE prefs SET value = NULL WHERE key = 'GCUser';");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tri::test::TempDir dir;
    const auto file = dir / "prefs.db";
    c.make(file);
    const std::string original = ReadBytes(file);

    ScopedLogCapture log;
    PrefsStore store(file);
    EXPECT_EQ(store.size(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("prefs.db.damaged-1"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadBytes(dir / "prefs.db.damaged-1"), original);

    // The store goes on working with a fresh file.
    store.SetInt("Terms", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(file).GetInt("Terms"), 1);
  }
}

TEST(PrefsFile, SecondDamagedFileDoesNotOverwriteTheFirst) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  WriteBytes(file, std::string(4096, '1'));
  { PrefsStore store(file); }
  WriteBytes(file, std::string(4096, '2'));
  ScopedLogCapture log;
  PrefsStore store(file);
  EXPECT_TRUE(log.Contains("prefs.db.damaged-2"));
  EXPECT_EQ(ReadBytes(dir / "prefs.db.damaged-1"), std::string(4096, '1'));
  EXPECT_EQ(ReadBytes(dir / "prefs.db.damaged-2"), std::string(4096, '2'));
}

TEST(PrefsFile, MissingOrEmptyFileIsAnEmptyStoreWithoutComplaint) {
  tri::test::TempDir dir;
  ScopedLogCapture log;
  EXPECT_EQ(PrefsStore(dir / "absent.db").size(), 0u);
  WriteBytes(dir / "empty.db", "");
  EXPECT_EQ(PrefsStore(dir / "empty.db").size(), 0u);
  EXPECT_TRUE(std::filesystem::exists(dir / "empty.db"));
  EXPECT_TRUE(log.lines().empty());
}

// A store held by another process is healthy, only busy: it must not be moved aside, or the
// other process would go on writing to a file this one no longer reads.
TEST(PrefsFile, LockedFileIsLeftInPlace) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  WriteHealthyStore(file);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, kHoldExclusively, nullptr, nullptr, nullptr), SQLITE_OK);
  {
    ScopedLogCapture log;
    PrefsStore store(file);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db.damaged-1"));
  }
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(PrefsStore(file).GetInt("Terms"), 1);
}

// The first store could not read the file, so it never saw the saved state in it; its saves
// must not replace that state, or a player would lose the login name and every timer because
// the file was busy for a moment at start.
TEST(PrefsFile, StoreThatCouldNotReadItsFileNeverSavesOverIt) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  WriteHealthyStore(file);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, kHoldExclusively, nullptr, nullptr, nullptr), SQLITE_OK);
  PrefsStore blind(file);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  blind.SetLong("OnExit", 1700000000);
  ScopedLogCapture log;
  EXPECT_FALSE(blind.Save()) << "the file is free again, but this store still never read it";
  EXPECT_EQ(blind.GetLong("OnExit"), 1700000000) << "memory is unchanged";
  blind.DeleteAll();
  EXPECT_FALSE(blind.Save()) << "not even an emptied store saves over a file it never read";
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains(file.string()));

  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetString("GCUser"), "linux-device");
  EXPECT_EQ(reopened.GetInt("Terms"), 1);
  EXPECT_FALSE(reopened.HasKey("OnExit"));
  EXPECT_TRUE(reopened.Save()) << "a store that read its file saves as usual";
}

// A damaged file that cannot be moved aside stays where it is. It may be a database this code
// does not know (another layout), which a save would otherwise rewrite into the store's own.
TEST(PrefsFile, DamagedFileThatCannotBeMovedAsideIsNotSavedOver) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  RunSql(file, "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b');");
  const std::string original = ReadBytes(file);
  // Every name the damaged file could be moved to is taken.
  for (int n = 1; n < 10000; ++n) WriteBytes(dir / ("prefs.db.damaged-" + std::to_string(n)), "");

  ScopedLogCapture log;
  PrefsStore store(file);
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(log.Contains("could not be moved aside"));
  store.SetInt("Terms", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBytes(file), original);
}

// When the file system cannot even say whether the file is there, the store must not pass for
// a fresh one silently: it says so in the log and keeps its hands off the path.
TEST(PrefsFile, PathThatCannotBeCheckedIsLoggedAndNotSavedOver) {
  tri::test::TempDir dir;
  const auto file = dir / std::string(300, 'p');  // longer than a file name may be
  ScopedLogCapture log;
  PrefsStore store(file);
  EXPECT_EQ(store.size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot read the store"));
  EXPECT_FALSE(store.Save());
}

// A write that fails after a healthy (here: absent) file was read is reported, not hidden.
TEST(PrefsFile, FailedWriteReportsFalse) {
  tri::test::TempDir dir;
  WriteBytes(dir / "blocker", "a file where the data folder should be");
  PrefsStore store(dir / "blocker" / "prefs.db");
  store.SetInt("Terms", 1);
  ScopedLogCapture log;
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("could not save"));
  EXPECT_EQ(store.GetInt("Terms"), 1);
}

TEST(PrefsFile, FailedSaveReportsFalseAndKeepsMemory) {
  tri::test::TempDir dir;
  // A folder where the file should be: no database can be written there.
  std::filesystem::create_directory(dir / "prefs.db");
  PrefsStore store(dir / "prefs.db");
  store.SetString("GCUser", "linux-device");
  ScopedLogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(store.GetString("GCUser"), "linux-device");
}

TEST(PrefsFile, SaveCreatesTheDataFolder) {
  tri::test::TempDir dir;
  const auto file = dir / "new" / "folder" / "prefs.db";
  {
    PrefsStore store(file);
    store.SetLong("OnExit", 5);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(PrefsStore(file).GetLong("OnExit"), 5);
}

}  // namespace
}  // namespace tri
