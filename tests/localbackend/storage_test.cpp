#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/local_backend.h"
#include "localbackend/migrations.h"
#include "localbackend/sql_database.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

using test::TempDir;

// Uses EXPECT since a fatal assertion cannot be used in a function that returns a value. A failed
// open is recorded with its reason and the caller gets the null pointer, which it must check
// before use.
std::unique_ptr<SqlDatabase> OpenDb(const std::filesystem::path& file) {
  auto opened = SqlDatabase::Open(file, std::chrono::milliseconds(1000));
  EXPECT_TRUE(opened.db) << opened.error;
  return std::move(opened.db);
}

std::string Pragma(SqlDatabase& db, const char* pragma) {
  SqlStatement row = db.Query(std::string("PRAGMA ") + pragma);
  return row.Next() ? row.Text(0) : std::string();
}

TEST(BackendSqlTest, OpensInWalModeWithForeignKeys) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  ASSERT_TRUE(db);
  // SQLite keeps WAL mode in the file, but foreign key enforcement belongs to the connection, so
  // every open has to turn it on again.
  EXPECT_EQ(Pragma(*db, "journal_mode"), "wal");
  EXPECT_EQ(Pragma(*db, "foreign_keys"), "1");
}

// SQLite keeps no count of its memory in this program: the count takes a global lock around
// every allocation and free of every connection.
TEST(BackendSqlTest, SqliteKeepsNoCountOfItsMemory) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  ASSERT_TRUE(db);
  // Real work comes first, so that a count of zero means counting is off and not that SQLite has
  // allocated nothing yet.
  ASSERT_TRUE(db->ExecuteScript("CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('a');"));
  EXPECT_EQ(sqlite3_memory_used(), 0);
}

// The log's files outlive a close, so the next open needs to create neither; the close still
// moves every committed row into the database and leaves the log empty, so what a reopen reads
// is all there and none of it has to be read back from the log. A second connection's close
// leaves the log to the one still open.
TEST(BackendSqlTest, ACloseKeepsTheLogFilesEmptyAndEveryCommittedRow) {
  TempDir dir;
  const auto file = dir / "a.db";
  const auto wal = std::filesystem::path(file.string() + "-wal");
  {
    auto db = OpenDb(file);
    ASSERT_TRUE(db->Execute("CREATE TABLE t (v INTEGER)"));
    ASSERT_TRUE(db->Execute("INSERT INTO t VALUES ($1)", 7));
    {
      // This connection opens and closes while the first stays open, so its close must not empty a
      // log the first still uses.
      auto second = OpenDb(file);
      ASSERT_TRUE(second->Execute("INSERT INTO t VALUES ($1)", 8));
    }
    EXPECT_GT(std::filesystem::file_size(wal), 0u) << "the first connection still has the log";
  }
  ASSERT_TRUE(std::filesystem::exists(wal));
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-shm"));
  auto reopened = OpenDb(file);
  SqlStatement rows = reopened->Query("SELECT v FROM t ORDER BY v");
  std::vector<std::int64_t> read;
  while (rows.Next()) read.push_back(rows.Int(0));
  EXPECT_EQ(read, (std::vector<std::int64_t>{7, 8}));
}

TEST(BackendSqlTest, BoundTextComesBackByteForByte) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  ASSERT_TRUE(db->Execute("CREATE TABLE t (v TEXT)"));
  // The explicit length of 3 keeps the zero byte and the "b" after it; built from the bare
  // literal, the string would end at "a". The last value looks like placeholders and must not be
  // read as such once bound.
  const std::string values[] = {"'; DROP TABLE t; --", std::string("a\0b", 3), "", "?1 ?2 :name @x $y"};
  for (const std::string& value : values) ASSERT_TRUE(db->Execute("INSERT INTO t VALUES (?1)", value));
  SqlStatement rows = db->Query("SELECT v FROM t ORDER BY rowid");
  std::vector<std::string> read;
  while (rows.Next()) read.push_back(rows.Text(0));
  EXPECT_EQ(read, std::vector<std::string>(std::begin(values), std::end(values)));
}

TEST(BackendSqlTest, ValuesBindByTheNumberOfTheirPlaceholderInEitherForm) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  // SQLite treats $1 as a name and numbers such names in order of first appearance. In "$3 || $1
  // || $2 || $1" the name $3 would take the first slot, and binding by slot would give "abcb";
  // binding by the number in the name gives "caba".
  const struct {
    const char* sql;
    std::optional<std::string> expected;  // none: the statement fails
  } cases[] = {
      {"SELECT $1 || $2 || $3", "abc"},  {"SELECT $3 || $1 || $2 || $1", "caba"},
      {"SELECT ?2 || ?1 || ?3", "bac"},  {"SELECT '$1' || $1 || $2 || $3", "$1abc"},
      {"SELECT $2 || $3", std::nullopt},  // "a" has no place: it fills no other
      {"SELECT $1 || $2", std::nullopt},  // "c" has none either
  };
  for (const auto& c : cases) {
    // A failure sticks to the connection, so without this the last case would pass on the failure
    // left by the one before it.
    db->ResetFailure();
    SqlStatement row = db->Query(c.sql, "a", "b", "c");
    if (!c.expected) {
      EXPECT_FALSE(row.Next()) << c.sql;
      EXPECT_TRUE(db->failed()) << c.sql;
      continue;
    }
    ASSERT_TRUE(row.Next()) << c.sql << ": " << db->failure();
    EXPECT_EQ(row.Text(0), *c.expected) << c.sql;
  }
}

TEST(BackendSqlTest, SameQueryInsideItsOwnLoopGetsItsOwnStatement) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  ASSERT_TRUE(db->Execute("CREATE TABLE t (v INTEGER)"));
  // The results go unchecked here because a failed insert would still show in failed() at the end.
  for (int i = 1; i <= 3; ++i) db->Execute("INSERT INTO t VALUES (?1)", i);
  int pairs = 0;
  SqlStatement outer = db->Query("SELECT v FROM t WHERE v >= ?1", 1);
  while (outer.Next()) {
    SqlStatement inner = db->Query("SELECT v FROM t WHERE v >= ?1", outer.Int(0));
    while (inner.Next()) ++pairs;
  }
  // The outer values 1, 2 and 3 match 3, 2 and 1 inner rows. If both loops shared one statement,
  // binding the inner value would disturb the outer loop's place and change the sum.
  EXPECT_EQ(pairs, 3 + 2 + 1);
  EXPECT_FALSE(db->failed());
}

TEST(BackendSqlTest, FailureIsKeptUntilReset) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  ASSERT_TRUE(db->Execute("CREATE TABLE t (v INTEGER PRIMARY KEY)"));
  ASSERT_TRUE(db->Execute("INSERT INTO t VALUES (1)"));
  EXPECT_FALSE(db->Execute("INSERT INTO t VALUES (1)"));
  EXPECT_TRUE(db->Execute("INSERT INTO t VALUES (2)"));
  EXPECT_TRUE(db->failed()) << "a later success does not hide the failure";
  EXPECT_NE(db->failure().find("UNIQUE"), std::string::npos) << db->failure();
  // A query that cannot even be prepared still returns a statement, whose Next() is simply false;
  // only failed() tells this from an empty result.
  EXPECT_FALSE(db->Query("SELECT nonsense FROM nowhere").Next());
  db->ResetFailure();
  EXPECT_FALSE(db->failed());
}

TEST(BackendMigrationsTest, FreshDatabaseGetsEveryStepAndReopeningChangesNothing) {
  TempDir dir;
  const auto steps = BackendMigrations();
  ASSERT_FALSE(steps.empty());
  // Versions run 1, 2, 3 without a gap, which lets the upgrade test below treat the first n steps
  // as a database at version n.
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].version, static_cast<int>(i) + 1);
  // Round 0 creates the file and runs the steps; the connection closes at the end of the round,
  // and round 1 finds the file already at the last version.
  for (int round = 0; round < 2; ++round) {
    auto db = OpenDb(dir / "a.db");
    const MigrationResult result = Migrate(*db, steps);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.version, steps.back().version);
    EXPECT_EQ(Pragma(*db, "user_version"), std::to_string(steps.back().version));
  }
}

// Every table, index and trigger of a database as SQLite keeps its definition, with the schema
// version.
std::vector<std::string> SchemaOf(SqlDatabase& db) {
  std::vector<std::string> schema{"version " + Pragma(db, "user_version")};
  // Indexes SQLite makes for itself, such as those behind UNIQUE, have no SQL text, hence the
  // COALESCE. Sorting by type and name keeps the order of creation out of the comparison.
  SqlStatement rows = db.Query("SELECT type, name, COALESCE(sql, '') FROM sqlite_master ORDER BY type, name");
  while (rows.Next()) schema.push_back(rows.Text(0) + " " + rows.Text(1) + ": " + rows.Text(2));
  return schema;
}

TEST(BackendMigrationsTest, ADatabaseAtAnyOlderStepUpgradesToTheSchemaOfAFreshOne) {
  TempDir dir;
  const auto steps = BackendMigrations();
  auto fresh = OpenDb(dir / "fresh.db");
  ASSERT_TRUE(Migrate(*fresh, steps).ok);
  const std::vector<std::string> expected = SchemaOf(*fresh);
  // Guards the comparisons below: a schema read that came back nearly empty could otherwise equal
  // another empty one.
  ASSERT_GT(expected.size(), steps.size());
  // The value of at is both the number of steps already applied and the version they leave, so
  // steps[at] is the first step the upgrade still has to run.
  for (std::size_t at = 1; at < steps.size(); ++at) {
    SCOPED_TRACE("from step " + std::to_string(at));
    EXPECT_FALSE(steps[at].description.empty());
    auto db = OpenDb(dir / ("step" + std::to_string(at) + ".db"));
    ASSERT_TRUE(Migrate(*db, steps.first(at)).ok);
    ASSERT_EQ(Pragma(*db, "user_version"), std::to_string(at));
    const MigrationResult upgraded = Migrate(*db, steps);
    EXPECT_TRUE(upgraded.ok) << upgraded.error;
    EXPECT_EQ(SchemaOf(*db), expected);
  }
}

// A database made before the player documents joined the saved state keeps every player's values:
// a document kept apart moves over, and a saved state already there wins.
TEST(BackendMigrationsTest, PlayerDocumentsKeptApartJoinTheSavedState) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  const auto steps = BackendMigrations();
  ASSERT_GE(steps.size(), 10u);
  // Stops at version 9, where player_documents is still a table of its own, so that rows can be
  // put in the old layout.
  ASSERT_TRUE(Migrate(*db, steps.first(9)).ok);
  for (const char* id : {"ann", "bob"}) {
    ASSERT_TRUE(
        db->Execute("INSERT INTO players (player_id, user_name, user_name_key, password_salt, password_hash, "
                    "password_rounds, created_ms) VALUES (?1, ?1, ?1, '', '', 1, 0)",
                    id));
  }
  // Ann has only the separate document, with gold 7, and must end with 7. Bob has gold 1 there and
  // 2 in his saved state, and must end with 2.
  ASSERT_TRUE(db->Execute("INSERT INTO player_documents VALUES ('ann', '{\"playerGold\":\"7\"}', 5)"));
  ASSERT_TRUE(db->Execute("INSERT INTO player_documents VALUES ('bob', '{\"playerGold\":\"1\"}', 5)"));
  ASSERT_TRUE(db->Execute("INSERT INTO player_state VALUES ('bob', '{}', '{\"playerGold\":\"2\"}', '{}', '{}', 6)"));

  const MigrationResult result = Migrate(*db, steps);
  ASSERT_TRUE(result.ok) << result.error;
  SqlStatement rows = db->Query("SELECT player_id, player_values FROM player_state ORDER BY player_id");
  std::vector<std::string> read;
  while (rows.Next()) read.push_back(rows.Text(0) + " " + rows.Text(1));
  EXPECT_EQ(read, (std::vector<std::string>{"ann {\"playerGold\":\"7\"}", "bob {\"playerGold\":\"2\"}"}));
  EXPECT_FALSE(db->Query("SELECT 1 FROM sqlite_master WHERE name = 'player_documents'").Next());
}

TEST(BackendMigrationsTest, FailingStepLeavesTheLastWholeStep) {
  TempDir dir;
  auto db = OpenDb(dir / "a.db");
  // Step 2 fails on its second statement, after its CREATE TABLE has worked. Only a step run as
  // one transaction, together with its version number, leaves version 1 and no table "two".
  const Migration steps[] = {
      {1, "first", "CREATE TABLE one (v INTEGER);"},
      {2, "broken", "CREATE TABLE two (v INTEGER); INSERT INTO missing VALUES (1);"},
  };
  const MigrationResult result = Migrate(*db, steps);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.version, 1);
  EXPECT_NE(result.error.find("broken"), std::string::npos) << result.error;
  EXPECT_EQ(Pragma(*db, "user_version"), "1");
  SqlStatement two = db->Query("SELECT COUNT(*) FROM sqlite_master WHERE name = 'two'");
  ASSERT_TRUE(two.Next());
  EXPECT_EQ(two.Int(0), 0) << "the broken step's first statement was rolled back";
}

TEST(BackendMigrationsTest, DatabaseFromANewerProgramIsRefusedUntouched) {
  TempDir dir;
  {
    auto db = OpenDb(dir / "backend.db");
    // A version far beyond the last step stands for a database written by a later program. The
    // block closes this connection before the backend opens the file.
    ASSERT_TRUE(db->ExecuteScript("CREATE TABLE future (v INTEGER); PRAGMA user_version = 999;"));
  }
  ManualClock clock;
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  auto opened = LocalBackend::Open(options, clock, ScriptTable());
  EXPECT_FALSE(opened.backend);
  EXPECT_NE(opened.error.find("999"), std::string::npos) << opened.error;
  auto db = OpenDb(dir / "backend.db");
  EXPECT_EQ(Pragma(*db, "user_version"), "999");
}

// Programs that open one new database at the same moment: each must find the schema whole, none
// may apply a step a second time or fail for the other's work.
TEST(BackendMigrationsTest, ProgramsOpeningOneNewDatabaseAtOnceAllSucceed) {
  TempDir dir;
  constexpr int kPrograms = 6;
  int start[2];
  // The pipe is a starting gate: nothing is written to it, and a read returns only when no process
  // holds the write end any more.
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kPrograms; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A child that kept its own copy of the write end would hold the gate shut for itself and
      // the others.
      close(start[1]);
      char go;
      (void)!read(start[0], &go, 1);  // returns when the parent closes its end: all start together
      ManualClock clock;
      LocalBackendOptions options;
      options.databaseFile = dir / "backend.db";
      auto opened = LocalBackend::Open(options, clock, ScriptTable());
      if (!opened.backend) std::fprintf(stderr, "%s\n", opened.error.c_str());
      // Leaves without running destructors or exit handlers, since the temporary folder and the
      // test runner belong to the parent.
      _exit(opened.backend ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  auto db = OpenDb(dir / "backend.db");
  EXPECT_EQ(Pragma(*db, "user_version"), std::to_string(BackendMigrations().back().version));
}

// A database another program holds the write lock of: the start-up says so instead of running
// with every write failing.
TEST(LocalBackendOpenTest, ADatabaseLockedByAnotherProgramIsRefusedWithTheReason) {
  TempDir dir;
  ManualClock clock;
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  options.busyTimeout = std::chrono::milliseconds(50);
  // Creates and migrates the file, then closes it at once, so the refusal below can come only from
  // the lock.
  ASSERT_TRUE(LocalBackend::Open(options, clock, ScriptTable()).backend);

  auto holder = OpenDb(options.databaseFile);
  // SQLite locks belong to connections, so a second connection in this process blocks the backend
  // just as another program would.
  ASSERT_TRUE(holder->Begin());
  const auto opened = LocalBackend::Open(options, clock, ScriptTable());
  EXPECT_FALSE(opened.backend);
  EXPECT_EQ(opened.error, "the backend database " + options.databaseFile.string() +
                              " is locked by another program; close that program (or the other game) and start again");
  holder->Rollback();
  EXPECT_TRUE(LocalBackend::Open(options, clock, ScriptTable()).backend);
}

TEST(LocalBackendOpenTest, AReadOnlyDatabaseIsRefusedWithTheReason) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes every file";
  TempDir dir;
  ManualClock clock;
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  // The file must exist with its full schema before it loses write permission, so that being
  // read-only is the one thing wrong with it.
  ASSERT_TRUE(LocalBackend::Open(options, clock, ScriptTable()).backend);
  std::filesystem::permissions(options.databaseFile, std::filesystem::perms::owner_read);
  const auto opened = LocalBackend::Open(options, clock, ScriptTable());
  EXPECT_FALSE(opened.backend);
  EXPECT_EQ(opened.error, "the backend database " + options.databaseFile.string() +
                              " is read-only; the game must be able to write it (check the file's permissions)");
}

TEST(LocalBackendOpenTest, UnreachableFolderGivesAClearError) {
  TempDir dir;
  ManualClock clock;
  LocalBackendOptions options;
  // SQLite creates a missing database file but not a missing folder, so this open cannot succeed.
  options.databaseFile = dir / "missing-folder" / "backend.db";
  auto opened = LocalBackend::Open(options, clock, ScriptTable());
  EXPECT_FALSE(opened.backend);
  EXPECT_NE(opened.error.find("backend.db"), std::string::npos) << opened.error;
}

}  // namespace
}  // namespace tri

namespace tri {
namespace {

TEST(LocalBackendOpenTest, FileThatIsNotADatabaseIsRefusedAndKept) {
  test::TempDir dir;
  const std::string garbage = "these are not the pages of a database, but they are somebody's bytes\n";
  {
    std::ofstream file(dir / "backend.db", std::ios::binary);
    // The file needs content: SQLite takes an empty file for a new database. These 6,900 bytes do
    // not start with SQLite's header, and the checks below show that the refusal neither shortened
    // nor overwrote them.
    for (int i = 0; i < 100; ++i) file << garbage;
  }
  ManualClock clock;
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  auto opened = LocalBackend::Open(options, clock, ScriptTable());
  EXPECT_FALSE(opened.backend);
  EXPECT_NE(opened.error.find("backend.db"), std::string::npos) << opened.error;

  const std::string bytes = test::ReadBytes(dir / "backend.db");
  EXPECT_EQ(bytes.size(), garbage.size() * 100);
  EXPECT_EQ(bytes.substr(0, garbage.size()), garbage);
}

}  // namespace
}  // namespace tri
