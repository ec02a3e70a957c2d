/*
 * Exercises the SQL layer and the backend built on it against real databases, checking what
 * callers can rely on whichever engine runs below. Tests open connections in a temporary directory
 * or a fresh PostgreSQL schema, run statements through Execute and Query, and read rows back to
 * compare. The later tests put two backends on one database and make their requests collide at a
 * chosen point, through script callbacks that run inside a request. Failures are sticky on a
 * connection, so tests that provoke one call ResetFailure before they use that connection for an
 * unrelated check. The last tests need no connection: they check the text translation of schema
 * steps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "localbackend/local_backend.h"
#include "localbackend/migrations.h"
#include "localbackend/sql_database.h"
#include "platform/engine/clock.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"
#include "tests/localbackend/backend_fixture.h"
#include "tests/localbackend/test_database.h"

// The database layer as the stores see it, on the engine of this run: SQLite, or PostgreSQL
// with TRI_TEST_POSTGRES=1. A few tests are about PostgreSQL alone and start its server in
// either run.
namespace tri::test {
namespace {

// Calls with the same directory and name reach the same database, which the sharing tests depend
// on; a new TempDir gives an empty one. A failed open is only recorded here and yields null, so
// each caller has to assert on the pointer before using it.
std::unique_ptr<SqlDatabase> OpenEngine(const TempDir& dir, const std::string& name = "engine.db") {
  auto opened = OpenTestDatabase(dir / name);
  EXPECT_TRUE(opened.db) << opened.error;
  return std::move(opened.db);
}

// Writes rows with bound parameters and reads them back in id order, so the loop index of the
// expected data lines up with the rows read. The second half reads results through an accessor of
// another kind than the column's.
TEST(SqlEngines, ValuesComeBackAsTheyWereBoundAndReadAcrossKinds) {
  TempDir dir;
  auto db = OpenEngine(dir);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->Execute("CREATE TABLE kinds (id INTEGER NOT NULL, t TEXT, i BIGINT, r DOUBLE PRECISION)"));
  // The texts hold a quote, things that look like placeholders, multi-byte characters and nothing
  // at all, so a value that was pasted into the SQL or re-encoded would show. The whole numbers
  // reach both ends of 64 bits. 0.1 and -1/3 have no exact binary form, so a round trip through
  // too few decimal digits would change them.
  const struct {
    std::string text;
    std::int64_t whole;
    double real;
  } rows[] = {
      {"'; DROP TABLE kinds; --", std::numeric_limits<std::int64_t>::max(), 0.1},
      {"ñandú 🏊 トライアスロン $1 ?1 :x", std::numeric_limits<std::int64_t>::min(), -1.0 / 3.0},
      {"", 0, 1e300},
      {"1700000000123", 1'767'225'600'000, 2.5e-300},
  };
  // Incremented before each insert, so the four rows get ids 1 to 4 and the row of nulls gets 5.
  // The query for id 4 further down counts on this.
  int id = 0;
  for (const auto& row : rows) {
    ASSERT_TRUE(
        db->Execute("INSERT INTO kinds (id, t, i, r) VALUES ($1, $2, $3, $4)", ++id, row.text, row.whole, row.real));
  }
  // Null can be bound in three ways, all used here: an empty optional text, a plain nullptr and an
  // empty optional double.
  ASSERT_TRUE(db->Execute("INSERT INTO kinds (id, t, i, r) VALUES ($1, $2, $3, $4)", ++id, std::optional<std::string>(),
                          nullptr, std::optional<double>()));
  SqlStatement read = db->Query("SELECT t, i, r FROM kinds ORDER BY id");
  for (const auto& row : rows) {
    ASSERT_TRUE(read.Next());
    EXPECT_EQ(read.Text(0), row.text);
    EXPECT_EQ(read.Int(1), row.whole);
    EXPECT_EQ(read.Real(2), row.real) << "a double keeps every bit";
  }
  ASSERT_TRUE(read.Next());
  EXPECT_TRUE(read.IsNull(0));
  EXPECT_TRUE(read.IsNull(1));
  EXPECT_TRUE(read.IsNull(2));
  // A null reads as 0 through Int, the same as the 0 stored in the third row, so only IsNull tells
  // the two apart.
  EXPECT_EQ(read.Int(1), 0);
  EXPECT_FALSE(read.Next());
  // Next is false both at the end of the rows and on an error; ok is what separates a finished
  // read from a broken one.
  EXPECT_TRUE(read.ok());

  // What the stores read of another kind: a count, a sum, a comparison, a number kept as text.
  SqlStatement mixed =
      db->Query("SELECT COUNT(*), SUM(id), MAX(id) > 2, t FROM kinds WHERE id = $1 OR t = $2 GROUP BY t ORDER BY t", 4,
                std::string("1700000000123"));
  // Both conditions pick the same row, the one with id 4 and the digits as its text. There is
  // therefore one group: its count is 1, its sum is 4, and 4 > 2 is true.
  ASSERT_TRUE(mixed.Next());
  EXPECT_EQ(mixed.Int(0), 1);
  EXPECT_EQ(mixed.Int(1), 4);
  EXPECT_EQ(mixed.Int(2), 1) << "a truth reads as 1";
  EXPECT_EQ(mixed.Int(3), 1'700'000'000'123) << "a text of digits reads as its number";
  EXPECT_FALSE(mixed.Next());
}

TEST(SqlEngines, ChangesCountTheRowsOfTheLastStatement) {
  TempDir dir;
  auto db = OpenEngine(dir);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->Execute("CREATE TABLE counted (k TEXT PRIMARY KEY, n INTEGER NOT NULL)"));
  ASSERT_TRUE(db->Execute("INSERT INTO counted (k, n) VALUES ('a', 1), ('b', 1), ('c', 2)"));
  EXPECT_EQ(db->Changes(), 3);
  ASSERT_TRUE(db->Execute("UPDATE counted SET n = n + 1 WHERE n = $1", 1));
  // Rows 'a' and 'b' held 1 and match the condition; 'c' held 2 and does not.
  EXPECT_EQ(db->Changes(), 2);
  ASSERT_TRUE(db->Query("SELECT k FROM counted").Run());
  // The count of the UPDATE survives a query in between, so reading rows does not reset it to 0.
  EXPECT_EQ(db->Changes(), 2) << "a query changes no rows";
  ASSERT_TRUE(db->Execute("UPDATE counted SET n = 0 WHERE k = $1", "none"));
  EXPECT_EQ(db->Changes(), 0);
  // The key 'a' is already there, so the insert succeeds as a statement yet writes nothing. A
  // caller can tell a new row from a duplicate by the count alone.
  ASSERT_TRUE(db->Execute("INSERT INTO counted (k, n) VALUES ('a', 9) ON CONFLICT (k) DO NOTHING"));
  EXPECT_EQ(db->Changes(), 0);
}

// Each round opens a transaction, makes one good write, provokes one failure and rolls back, then
// counts the rows that are left. The three statements fail for different reasons, which must all
// end the same way.
TEST(SqlEngines, AFailureIsKeptAndTheTransactionKeepsNoneOfItsWrites) {
  TempDir dir;
  auto db = OpenEngine(dir);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->Execute("CREATE TABLE kept (v TEXT NOT NULL)"));
  const char* failing[] = {
      "INSERT INTO missing_table VALUES ($1)",  // no such table
      "INSERT INTO kept (v) VALUES (NULL)",     // a constraint
      "SELECT v FROM kept WHERE",               // no SQL
  };
  for (const char* sql : failing) {
    ASSERT_TRUE(db->Begin());
    // This write succeeds, so the count after the rollback proves that something was undone and
    // not merely that nothing was written.
    ASSERT_TRUE(db->Execute("INSERT INTO kept (v) VALUES ('written first')"));
    // A value is bound only where the SQL has a placeholder for it. Otherwise the surplus value
    // would be an error of its own and hide the one the case is about.
    SqlStatement bad = std::string(sql).find("$1") != std::string::npos ? db->Query(sql, "x") : db->Query(sql);
    EXPECT_FALSE(bad.Next()) << sql;
    EXPECT_FALSE(bad.ok()) << sql;
    EXPECT_TRUE(db->failed()) << sql;
    EXPECT_FALSE(db->failure().empty()) << sql;
    // A later statement of the same transaction does not clear the first failure.
    db->Query("SELECT 1").Run();
    EXPECT_TRUE(db->failed()) << sql;
    if (db->engine() == SqlEngine::PostgreSQL) {
      // PostgreSQL answers a commit after a failure by rolling back; that is no success.
      EXPECT_FALSE(db->Commit()) << sql;
    }
    // Called whether or not a commit was tried just before, so a rollback after a refused commit
    // must also leave the connection outside any transaction.
    db->Rollback();
    EXPECT_FALSE(db->inTransaction()) << sql;
    // The failure is cleared by hand so that the next round's checks of failed and failure see
    // that round's own error.
    db->ResetFailure();
    SqlStatement count = db->Query("SELECT COUNT(*) FROM kept");
    ASSERT_TRUE(count.Next());
    EXPECT_EQ(count.Int(0), 0) << sql;
  }
}

TEST(SqlEngines, AValueWithoutItsPlaceholderFails) {
  TempDir dir;
  auto db = OpenEngine(dir);
  ASSERT_TRUE(db);
  // Two placeholders and three values: the surplus is reported as a failure and not silently
  // dropped.
  SqlStatement extra = db->Query("SELECT $1 || $2", "a", "b", "c");
  EXPECT_FALSE(extra.Next());
  EXPECT_TRUE(db->failed());
  db->ResetFailure();
  // Values go by the number of the placeholder, not by where it stands in the text. $2 is "b" and
  // comes first, so the result is "ba".
  SqlStatement both = db->Query("SELECT $2 || $1", "a", "b");
  ASSERT_TRUE(both.Next());
  EXPECT_EQ(both.Text(0), "ba");
}

// Several threads, each with its own connection, migrate the same new database at the same time.
// All must report success at the latest version, whichever of them did the work.
TEST(SqlEngines, TheSchemaStepsApplyOnceAndTwoProgramsOpeningOneNewDatabaseApplyEachStepOnce) {
  TempDir dir;
  constexpr int kPrograms = 3;
  // Sized up front, with one slot per thread. No thread touches another's slot and the vector
  // never grows, so the writes need no lock.
  std::vector<MigrationResult> results(kPrograms);
  {
    std::vector<std::thread> programs;
    for (int i = 0; i < kPrograms; ++i) {
      // Each program has a connection (or a file handle) of its own, opened before any migrates.
      programs.emplace_back([&, i, db = OpenEngine(dir, "shared.db")]() mutable {
        // The lambda owns its connection and is mutable because Migrate changes it.
        if (db) results[static_cast<std::size_t>(i)] = Migrate(*db, BackendMigrations());
      });
    }
    // The results may only be read after every thread has been joined.
    for (std::thread& program : programs) program.join();
  }
  // Takes the last entry of the list as the newest step, so the list has to be in ascending order
  // of version.
  const int latest = BackendMigrations().back().version;
  for (const MigrationResult& result : results) {
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.version, latest);
  }
  auto db = OpenEngine(dir, "shared.db");
  ASSERT_TRUE(db);
  EXPECT_TRUE(db->HasTable("players"));
  EXPECT_FALSE(db->HasTable("player_documents")) << "a table a later step drops is gone";
  // If the first step had run once per thread, its insert could have left more than one row here.
  SqlStatement sequence = db->Query("SELECT COUNT(*) FROM id_sequence");
  ASSERT_TRUE(sequence.Next());
  EXPECT_EQ(sequence.Int(0), 1) << "the first step's row was written once";
  // Migrating a database that is already up to date succeeds and reports the version it is at.
  const MigrationResult again = Migrate(*db, BackendMigrations());
  EXPECT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.version, latest);
}

TEST(SqlEngines, AStepOfCommentsAloneIsAppliedAsNothingAndAFailingStepKeepsTheOnesBefore) {
  TempDir dir;
  auto db = OpenEngine(dir);
  ASSERT_TRUE(db);
  // Step 2 holds no statement at all but must still move the version on. Step 4 starts with a
  // statement that would succeed, so a value 4 in the table would show that the step was applied
  // in part.
  const Migration steps[] = {
      {1, "first", "CREATE TABLE first_step (v INTEGER NOT NULL);"},
      {2, "reserved", "-- kept for a step another branch took\n"},
      {3, "third", "INSERT INTO first_step (v) VALUES (3);"},
      {4, "broken", "INSERT INTO first_step (v) VALUES (4); INSERT INTO no_such_table VALUES (1);"},
  };
  // Stops after step 3, so the next call starts from a stored version of 3 and has only step 4 to
  // run. Were step 1 run again, its CREATE TABLE would fail first and the error would name the
  // wrong step.
  const MigrationResult three = Migrate(*db, std::span(steps).first(3));
  EXPECT_TRUE(three.ok) << three.error;
  EXPECT_EQ(three.version, 3);
  const MigrationResult broken = Migrate(*db, steps);
  EXPECT_FALSE(broken.ok);
  // A failed migration reports the last version that was completed, and SchemaVersion below must
  // agree with it.
  EXPECT_EQ(broken.version, 3);
  EXPECT_NE(broken.error.find("schema step 4 (broken) failed"), std::string::npos) << broken.error;
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(db->SchemaVersion(), 3);
  SqlStatement rows = db->Query("SELECT v FROM first_step");
  std::vector<std::int64_t> values;
  while (rows.Next()) values.push_back(rows.Int(0));
  EXPECT_EQ(values, std::vector<std::int64_t>{3}) << "nothing of the failed step";
}

// Neither insert gives a message_id, so the engine has to number the rows itself.
TEST(SqlEngines, TheNumberingColumnsOfTheStepsNumberNewRowsUpward) {
  TempDir dir;
  auto db = OpenEngine(dir);
  ASSERT_TRUE(db);
  ASSERT_TRUE(Migrate(*db, BackendMigrations()).ok);
  ASSERT_TRUE(db->Execute("INSERT INTO outbox (address, subject, body, sent_ms) VALUES ('a', 's', 'b', $1)",
                          std::int64_t{1'767'225'600'000}));
  ASSERT_TRUE(db->Execute("INSERT INTO outbox (address, subject, body, sent_ms) VALUES ('a', 's', 'b', 1)"));
  SqlStatement rows = db->Query("SELECT message_id, sent_ms FROM outbox ORDER BY message_id");
  // The rows come in id order, and the first must carry the large time that was inserted first.
  // The second row's time is 1, so sorting by time would give the opposite order.
  ASSERT_TRUE(rows.Next());
  const std::int64_t first = rows.Int(0);
  // The value is far beyond 2,147,483,647, the largest a 32-bit column holds.
  EXPECT_EQ(rows.Int(1), 1'767'225'600'000) << "a time in milliseconds fits its column";
  ASSERT_TRUE(rows.Next());
  // Checks only that the number rises, not by how much, so gaps in the numbering are allowed.
  EXPECT_GT(rows.Int(0), first);
}

// One connection takes the lock and keeps it while a second thread tries for the same name on
// another connection. The flags record whether the second got through before the first was done.
TEST(SqlEngines, TheTransactionLockIsHeldByOneConnectionAtATime) {
  TempDir dir;
  auto first = OpenEngine(dir, "locked.db");
  auto second = OpenEngine(dir, "locked.db");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->Execute("CREATE TABLE turns (who TEXT NOT NULL)"));
  ASSERT_TRUE(first->Begin());
  // Taken before the other thread starts, so the second connection can only come later.
  ASSERT_TRUE(first->LockForTransaction("day-end job"));
  std::atomic<bool> first_committed = false;
  std::atomic<bool> second_saw_first = false;
  std::thread other([&] {
    // On SQLite, Begin itself waits for the one writer; on PostgreSQL the lock does.
    if (!second->Begin() || !second->LockForTransaction("day-end job")) return;
    // Read straight after the lock is granted: false here would mean that both held it at once.
    second_saw_first = first_committed.load();
    second->Execute("INSERT INTO turns (who) VALUES ('second')");
    second->Commit();
  });
  // Gives the other thread time to reach its wait. If the lock did not hold, the thread would get
  // through in this time and see the flag still false.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(first->Execute("INSERT INTO turns (who) VALUES ('first')"));
  // Set before the commit, not after. The commit is what lets the second connection go on, so
  // setting the flag afterwards could let it read false although the lock had worked.
  first_committed = true;
  ASSERT_TRUE(first->Commit());
  other.join();
  EXPECT_TRUE(second_saw_first) << "the second took the lock only once the first had committed";
  // The order is alphabetical, not the order of writing. This query shows that both rows were
  // committed; the flag shows who waited.
  SqlStatement turns = first->Query("SELECT who FROM turns ORDER BY who");
  std::vector<std::string> seen;
  while (turns.Next()) seen.push_back(turns.Text(0));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

// Two servers on one database, each seeing the new day at the same moment: the day-end job runs
// once for the day, whichever of them gets there first.
TEST(SqlEngines, ADayEndJobRunsOnceAcrossServersSharingOneDatabase) {
  TempDir dir;
  // Both servers refer to this one clock, so a single Advance brings the new day to both.
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  const auto open_server = [&] {
    ScriptTable scripts;
    // The job writes the range of days it was given into a table, one row per run, so the rows can
    // be counted and compared afterwards.
    scripts.AddDayEndJob("count", [](ServerApi& server, const DayEnd& days) -> ApiStatus {
      server.db().Execute("INSERT INTO job_runs (first_day, last_day) VALUES ($1, $2)", days.firstDay, days.lastDay);
      return Done{};
    });
    LocalBackendOptions options;
    options.databaseFile = dir / "shared.db";
    options.passwordRounds = 50;
    UseTestStorage(options);
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    EXPECT_TRUE(opened.backend) << opened.error;
    return std::move(opened.backend);
  };
  auto one = open_server();
  auto two = open_server();
  ASSERT_TRUE(one && two);
  ASSERT_TRUE(one->Transaction([](ServerApi& server) {
    return server.db().Execute("CREATE TABLE job_runs (first_day INTEGER NOT NULL, last_day INTEGER NOT NULL)");
  }));
  TestConnection a(*one);
  TestConnection b(*two);
  a.Login("nobody");  // the job's first day: nothing to run yet
  b.Login("nobody");
  for (int day = 1; day <= 3; ++day) {
    // Moved before the two threads start and not while they run, so both logins find the same new
    // day.
    clock.Advance(std::chrono::hours(24));
    std::thread first([&] { a.Login("nobody"); });
    std::thread second([&] { b.Login("nobody"); });
    first.join();
    second.join();
  }
  SqlStatement runs = one->database().Query("SELECT first_day, last_day FROM job_runs ORDER BY first_day");
  std::vector<std::int64_t> days;
  // Three days with two logins each give six chances to run the job. Three rows are expected, each
  // with the same first and last day; a longer range would mean that a day was missed and caught
  // up later.
  while (runs.Next()) {
    EXPECT_EQ(runs.Int(0), runs.Int(1)) << "one day each";
    days.push_back(runs.Int(0));
  }
  ASSERT_EQ(days.size(), 3u) << "each ended day once, not once per server";
  // The day numbers follow one another, so no day was skipped and none was run twice.
  EXPECT_EQ(days[1], days[0] + 1);
  EXPECT_EQ(days[2], days[0] + 2);
}

// --- PostgreSQL alone --------------------------------------------------------------------------

PostgresServer* Server() {
  // Null means that the server did not start. Callers then skip their test and give the reason
  // held by the shared instance, which this pointer can no longer reach.
  PostgresServer& server = PostgresServer::Shared();
  return server.running() ? &server : nullptr;
}

TEST(PostgresDatabase, ConnectionFailuresAreToldWithoutTheConnectionString) {
  TempDir dir;
  // The host is a path inside the new temporary directory, where nothing listens, so the
  // connection fails without any network.
  const std::string connection = "host=" + (dir / "no-server").string() + " port=5432 user=tri password=s3cret";
  const auto opened = SqlDatabase::OpenPostgres(connection);
  EXPECT_FALSE(opened.db);
  EXPECT_NE(opened.error.find("cannot connect to the backend database"), std::string::npos) << opened.error;
  EXPECT_EQ(opened.error.find("s3cret"), std::string::npos) << opened.error;

  LocalBackendOptions options;
  options.database = connection;
  // Both a PostgreSQL connection and a file are given. The connection takes precedence, and its
  // failure must not fall back to the file.
  options.databaseFile = dir / "unused.db";
  const RealClock clock;
  const auto backend = LocalBackend::Open(options, clock, ScriptTable());
  EXPECT_FALSE(backend.backend);
  EXPECT_NE(backend.error.find("cannot connect"), std::string::npos) << backend.error;
  EXPECT_FALSE(std::filesystem::exists(dir / "unused.db")) << "no SQLite file is made in its place";
}

TEST(PostgresDatabase, ASearchPathWithoutASchemaAndATextWithANulByteAreRefusedClearly) {
  PostgresServer* server = Server();
  if (server == nullptr) GTEST_SKIP() << "PostgreSQL cannot start here: " << PostgresServer::Shared().error();
  const auto missing = SqlDatabase::OpenPostgres(server->Connection("no_such_schema"));
  EXPECT_FALSE(missing.db);
  EXPECT_NE(missing.error.find("names no schema that exists"), std::string::npos) << missing.error;

  auto opened = SqlDatabase::OpenPostgres(server->Connection());
  ASSERT_TRUE(opened.db) << opened.error;
  SqlDatabase& db = *opened.db;
  ASSERT_TRUE(db.ExecuteScript("CREATE SCHEMA nul_bytes; CREATE TABLE nul_bytes.t (v TEXT)"));
  // The length is given because the constructor would otherwise stop at the NUL. The 9 bytes are
  // "cut", the NUL and "short".
  EXPECT_FALSE(db.Execute("INSERT INTO nul_bytes.t (v) VALUES ($1)", std::string("cut\0short", 9)));
  EXPECT_NE(db.failure().find("NUL byte"), std::string::npos) << db.failure();
  db.ResetFailure();
  SqlStatement rows = db.Query("SELECT COUNT(*) FROM nul_bytes.t");
  ASSERT_TRUE(rows.Next());
  EXPECT_EQ(rows.Int(0), 0) << "nothing of it was stored cut short";

  // A statement that fails as it runs names its SQL, not the name it was prepared under.
  EXPECT_FALSE(
      db.Execute("INSERT INTO nul_bytes.t (v) SELECT CAST(1 / (COUNT(*) - COUNT(*)) AS TEXT) FROM nul_bytes.t"));
  // COUNT(*) minus itself is 0, so the statement is valid SQL and the division by zero comes up
  // only when it runs.
  EXPECT_NE(db.failure().find("in: INSERT INTO nul_bytes.t"), std::string::npos) << db.failure();
}

// Compares the id of the server process before and after the cut: a different id proves that the
// connection is a new one.
TEST(PostgresDatabase, AConnectionLostBetweenTransactionsIsMadeAgain) {
  PostgresServer* server = Server();
  if (server == nullptr) GTEST_SKIP() << "PostgreSQL cannot start here: " << PostgresServer::Shared().error();
  auto opened = SqlDatabase::OpenPostgres(server->Connection());
  ASSERT_TRUE(opened.db) << opened.error;
  SqlDatabase& db = *opened.db;
  SqlStatement pid = db.Query("SELECT pg_backend_pid()");
  ASSERT_TRUE(pid.Next());
  const std::int64_t first_pid = pid.Int(0);
  pid.Run();
  // Another connection ends this one's server process, as a restart of the server would.
  auto admin = SqlDatabase::OpenPostgres(server->Connection());
  ASSERT_TRUE(admin.db) << admin.error;
  ASSERT_TRUE(admin.db->Query("SELECT pg_terminate_backend($1)", first_pid).Run());
  // pg_terminate_backend only sends a signal and returns, so the process needs a moment to end.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The loss is reported to the caller first and not hidden by a silent retry.
  EXPECT_FALSE(db.Query("SELECT 1").Run()) << "the cut connection fails the statement";
  db.ResetFailure();
  // Begin is where a new connection is made, since no work of an open transaction can be lost at
  // that point.
  ASSERT_TRUE(db.Begin()) << db.failure();
  SqlStatement again = db.Query("SELECT pg_backend_pid()");
  ASSERT_TRUE(again.Next()) << db.failure();
  EXPECT_NE(again.Int(0), first_pid);
  again.Run();
  EXPECT_TRUE(db.Commit()) << db.failure();
}

// A fresh schema of its own on the program's PostgreSQL server, in either run.
std::string FreshPostgresSchema(PostgresServer& server, const std::string& name) {
  // This connection is needed only to create the schema and closes when the function returns.
  auto admin = SqlDatabase::OpenPostgres(server.Connection());
  EXPECT_TRUE(admin.db) << admin.error;
  if (admin.db) {
    // A schema name cannot be bound as a parameter, so it is joined into the SQL. There is no IF
    // NOT EXISTS, so each call needs a name that the server has not seen yet.
    EXPECT_TRUE(admin.db->ExecuteScript("CREATE SCHEMA " + name)) << admin.db->failure();
  }
  return server.Connection(name);
}

// Another server commits a change to the row a request has read before the request writes it:
// the request is refused by PostgreSQL, then tried again whole on what is committed, so the
// count is neither lost nor answered as a failure.
TEST(PostgresDatabase, ARequestThatCrossesAConcurrentOneIsTriedAgainWholeAndCountsOnce) {
  PostgresServer* server = Server();
  if (server == nullptr) GTEST_SKIP() << "PostgreSQL cannot start here: " << PostgresServer::Shared().error();
  const std::string database = FreshPostgresSchema(*server, "crossing");
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  // Counts the runs of the script on both servers, since both register the same lambda over the
  // same variables.
  int attempts = 0;
  bool interfere = false;
  TestConnection* other = nullptr;
  const auto open_server = [&] {
    ScriptTable scripts;
    scripts.Register("Bump", [&](ScriptContext& context) {
      ++attempts;
      std::int64_t n = -1;
      {
        // The statement lives in a block of its own, so it is gone before the other server's event
        // and the update run.
        SqlStatement row = context.db().Query("SELECT n FROM counter");
        if (row.Next()) n = row.Int(0);
      }
      if (interfere) {
        // Cleared before the nested event, because that event runs this same script on the other
        // server and would otherwise nest again. It also leaves the second try undisturbed.
        interfere = false;
        EXPECT_EQ(other->Event(BackendEvent("Bump"))["scriptData"]["n"], 1);
      }
      // On the crossed try this writes 0 + 1 over a row that has since changed, and is refused.
      // The next try reads 1 and writes 2.
      context.db().Execute("UPDATE counter SET n = $1", n + 1);
      return ScriptResult::Data({{"n", n + 1}});
    });
    LocalBackendOptions options;
    options.database = database;
    options.passwordRounds = 50;
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    EXPECT_TRUE(opened.backend) << opened.error;
    return std::move(opened.backend);
  };
  auto one = open_server();
  auto two = open_server();
  ASSERT_TRUE(one && two);
  ASSERT_TRUE(one->Transaction([](ServerApi& server) {
    return server.db().ExecuteScript("CREATE TABLE counter (n INTEGER NOT NULL); INSERT INTO counter VALUES (0)");
  }));
  TestConnection a(*one);
  TestConnection b(*two);
  a.SignUp("crossing-a");
  b.SignUp("crossing-b");
  // Set after both sign-ups and before the event, because the script uses this pointer as soon as
  // interfere is true.
  other = &b;
  interfere = true;
  const Json reply = a.Event(BackendEvent("Bump"));
  EXPECT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["scriptData"]["n"], 2) << "the second try read the other server's count";
  EXPECT_EQ(attempts, 3) << "the crossed request twice, the other server's once";
  SqlStatement count = one->database().Query("SELECT n FROM counter");
  ASSERT_TRUE(count.Next());
  EXPECT_EQ(count.Int(0), 2);
}

// A backend of its own on the shared schema whose "Bump" runs `before`, reads the counter, lets `cross` run
// in between (another server's commit to the same row) and writes the count it read plus one.
std::unique_ptr<LocalBackend> OpenCrossingServer(
    const std::string& database, const Clock& clock, const std::function<void()>& cross, std::int64_t attempts,
    std::int64_t pause_ms, const std::function<void()>& before = [] {}) {
  // The tests below share this setup. They differ in what the two callbacks do and in how many
  // tries and how long a pause the options allow.
  ScriptTable scripts;
  // The callbacks are copied into the script, because it outlives this call. What they capture by
  // reference stays in the test, so those variables must still exist whenever the backend answers
  // a request.
  scripts.Register("Bump", [cross, before](ScriptContext& context) {
    // Runs ahead of the first read, so a commit made here does not change a row this script has
    // already read.
    before();
    std::int64_t n = -1;
    {
      SqlStatement row = context.db().Query("SELECT n FROM counter");
      if (row.Next()) n = row.Int(0);
    }
    // Sits between the read and the write, so a commit made here leaves the count in n out of
    // date.
    cross();
    context.db().Execute("UPDATE counter SET n = $1", n + 1);
    return ScriptResult::Data({{"n", n + 1}});
  });
  LocalBackendOptions options;
  options.database = database;
  options.passwordRounds = 50;
  // The number counts all tries including the first: with 1, a request is never repeated.
  options.limits.conflictAttempts = attempts;
  options.limits.conflictPauseMs = pause_ms;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  EXPECT_TRUE(opened.backend) << opened.error;
  return std::move(opened.backend);
}

// A request crossed by another server's commit on every one of its first tries: it is tried
// again as often as the configuration allows, after a pause that doubles with each try, and
// then either commits on what is committed or fails whole, keeping nothing of its own.
TEST(PostgresDatabase, ARequestCrossedOnEveryTryIsTriedAsOftenAsConfiguredAfterGrowingPauses) {
  PostgresServer* server = Server();
  if (server == nullptr) GTEST_SKIP() << "PostgreSQL cannot start here: " << PostgresServer::Shared().error();
  struct Case {
    int crossings;
    std::int64_t attempts;
    bool commits;
  };
  // With 5 crossings and 8 tries, the sixth try meets no crossing and commits. With 3 and 3, the
  // tries run out while each is still crossed. With 0 and 1, a single try is enough.
  const Case cases[] = {{5, 8, true}, {3, 3, false}, {0, 1, true}};
  int schema = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("crossed " + std::to_string(c.crossings) + " times, " + std::to_string(c.attempts) + " tries");
    const std::string database = FreshPostgresSchema(*server, "crossed_" + std::to_string(++schema));
    ManualClock clock{FromUnixSeconds(1'767'225'600)};
    constexpr std::int64_t kPauseMs = 4;
    int crossings_left = c.crossings;
    std::vector<std::chrono::steady_clock::time_point> tries;
    // This server makes the crossings and is not crossed itself, so one try is enough for it.
    std::unique_ptr<LocalBackend> two = OpenCrossingServer(
        database, clock, [] {}, 1, kPauseMs);
    std::string two_player;
    const auto cross = [&] {
      // Noted on every run, also on one that is not crossed, so the size of the list is the number
      // of tries.
      tries.push_back(std::chrono::steady_clock::now());
      if (crossings_left == 0) return;
      --crossings_left;
      EXPECT_FALSE(IsError(two->AnswerAs(two_player, wire::EventRequest(BackendEvent("Bump")))));
    };
    std::unique_ptr<LocalBackend> one = OpenCrossingServer(database, clock, cross, c.attempts, kPauseMs);
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(one->Transaction([](ServerApi& s) {
      return s.db().ExecuteScript("CREATE TABLE counter (n INTEGER NOT NULL); INSERT INTO counter VALUES (0)");
    }));
    std::string one_player;
    ASSERT_FALSE(IsError(one->AnswerAs(one_player, wire::RegistrationRequest("A", "crossed-a", kTestPassword))));
    ASSERT_FALSE(IsError(two->AnswerAs(two_player, wire::RegistrationRequest("B", "crossed-b", kTestPassword))));

    const Json reply = one->AnswerAs(one_player, wire::EventRequest(BackendEvent("Bump")));
    EXPECT_EQ(!IsError(reply), c.commits) << reply.dump();
    // A request that commits takes one try more than its crossings, 5 + 1 = 6 in the first case;
    // one that fails uses up all it has, 3 in the second.
    const int tried = c.commits ? c.crossings + 1 : static_cast<int>(c.attempts);
    ASSERT_EQ(static_cast<int>(tries.size()), tried);
    // With a pause of 4 ms, half of it is 2000 microseconds, and the shift doubles that for each
    // further try: at least 2 ms before try 2, 4 ms before try 3, and 32 ms before try 6. Only
    // lower bounds are checked, so a slow machine does not fail the test.
    for (int i = 1; i < tried; ++i) {
      // At least half of the pause, which doubles from one try to the next.
      const auto least = std::chrono::microseconds(kPauseMs * 1000 / 2 << (i - 1));
      EXPECT_GE(tries[i] - tries[i - 1], least) << "before try " << i + 1;
    }
    SqlStatement count = one->database().Query("SELECT n FROM counter");
    ASSERT_TRUE(count.Next());
    // Each crossing commits one bump of the other server. The counter therefore ends at 5 + 1 = 6,
    // at 3 + 0 = 3 for the failed request, and at 0 + 1 = 1.
    const int others = c.commits ? c.crossings : std::min<int>(c.crossings, static_cast<int>(c.attempts));
    EXPECT_EQ(count.Int(0), others + (c.commits ? 1 : 0));
  }
}

// Two servers bump one counter at once, many times over: every request ends committed and
// none is lost, however often the two cross.
TEST(PostgresDatabase, TwoServersBumpingOneRowAtOnceAllCommit) {
  PostgresServer* server = Server();
  if (server == nullptr) GTEST_SKIP() << "PostgreSQL cannot start here: " << PostgresServer::Shared().error();
  const std::string database = FreshPostgresSchema(*server, "bumped_at_once");
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  // The pause between the read and the write makes nearly every pair of requests cross.
  const auto dawdle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
  // Made only to read the default limits, so the test shows that the number of tries and the pause
  // a backend gets by default are enough here.
  LocalBackendOptions defaults;
  std::unique_ptr<LocalBackend> backends[] = {
      OpenCrossingServer(database, clock, dawdle, defaults.limits.conflictAttempts, defaults.limits.conflictPauseMs),
      OpenCrossingServer(database, clock, dawdle, defaults.limits.conflictAttempts, defaults.limits.conflictPauseMs)};
  ASSERT_TRUE(backends[0] && backends[1]);
  ASSERT_TRUE(backends[0]->Transaction([](ServerApi& s) {
    return s.db().ExecuteScript("CREATE TABLE counter (n INTEGER NOT NULL); INSERT INTO counter VALUES (0)");
  }));
  std::string players[2];
  for (int i = 0; i < 2; ++i) {
    const Json registered = backends[i]->AnswerAs(
        players[i], wire::RegistrationRequest("P" + std::to_string(i), "at-once-" + std::to_string(i), kTestPassword));
    ASSERT_FALSE(IsError(registered)) << registered.dump();
  }
  constexpr int kBumps = 20;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i) {
    // Each thread drives its own backend and its own player; what they share is the database and
    // the failure counter, which is atomic.
    threads.emplace_back([&, i] {
      for (int bump = 0; bump < kBumps; ++bump) {
        // Failures are counted here and checked after the join, so one failed answer does not stop
        // the remaining bumps.
        if (IsError(backends[i]->AnswerAs(players[i], wire::EventRequest(BackendEvent("Bump"))))) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  SqlStatement count = backends[0]->database().Query("SELECT n FROM counter");
  ASSERT_TRUE(count.Next());
  // Two servers with 20 bumps each must give 40. A lower number would mean that one write had
  // replaced another.
  EXPECT_EQ(count.Int(0), 2 * kBumps);
}

// The same request, sent again to a second server sharing the database, is carried out and
// committed there while the first copy runs: the first copy undoes itself and answers with the
// reply the second stored, so the request counts once.
TEST(PostgresDatabase, ACopyOfARequestCommittedMeanwhileIsAnsweredWithItsStoredReply) {
  PostgresServer* server = Server();
  if (server == nullptr) GTEST_SKIP() << "PostgreSQL cannot start here: " << PostgresServer::Shared().error();
  const std::string database = FreshPostgresSchema(*server, "sent_twice");
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  std::string player;
  const Json request = wire::EventRequest(BackendEvent("Bump"));
  std::unique_ptr<LocalBackend> two = OpenCrossingServer(
      database, clock, [] {}, 8, 1);
  int runs = 0;
  std::optional<Json> second_reply;
  const auto send_again = [&] {
    // Only the first run sends the copy, so running the script again would not send a third. The
    // player, the request and the last argument are the same as in the outer call.
    if (++runs == 1) second_reply = two->AnswerAs(player, request, "sent-twice");
  };
  // The copy is sent before anything is read, so the two do not cross on the row.
  std::unique_ptr<LocalBackend> opened = OpenCrossingServer(
      database, clock, [] {}, 8, 1, send_again);
  ASSERT_TRUE(opened && two);
  LocalBackend& one = *opened;
  // Turned on for both servers: one has to store the reply and the other has to find it.
  ASSERT_TRUE(one.EnableStoredReplies() && two->EnableStoredReplies());
  ASSERT_TRUE(one.Transaction([](ServerApi& s) {
    return s.db().ExecuteScript("CREATE TABLE counter (n INTEGER NOT NULL); INSERT INTO counter VALUES (0)");
  }));
  ASSERT_FALSE(IsError(one.AnswerAs(player, wire::RegistrationRequest("A", "sent-twice", kTestPassword))));

  const Json reply = one.AnswerAs(player, request, "sent-twice");
  // The optional is filled inside the script, so a value here proves that the copy was sent while
  // the first request was running.
  ASSERT_TRUE(second_reply);
  EXPECT_FALSE(IsError(*second_reply)) << second_reply->dump();
  EXPECT_EQ(reply, *second_reply);
  SqlStatement count = one.database().Query("SELECT n FROM counter");
  ASSERT_TRUE(count.Next());
  // Both copies ran the script, so 2 here would mean that the first copy's write had been kept as
  // well.
  EXPECT_EQ(count.Int(0), 1);
}

// Every schema step, as PostgreSQL gets it, keeps none of SQLite's own words: the steps write
// SQLite's column types in capitals, which the translation knows, and nothing else of SQLite's.
TEST(PostgresSchemaText, EveryShippedStepReadsWithoutSqlitesOwnWords) {
  // The word boundaries keep names such as integer_count from matching. Case is ignored, so a
  // column type in lower case, which the translation leaves alone, is caught too.
  const std::regex sqlite_words(
      R"(\b(integer|real|autoincrement|rowid|pragma|glob|insert\s+or|replace\s+into|ifnull|strftime|julianday|)"
      R"(datetime|unixepoch|printf|group_concat|typeof|sqlite_\w+)\b)",
      std::regex::icase);
  for (const Migration& step : BackendMigrations()) {
    std::string code;
    std::istringstream lines{std::string(step.sql)};
    // Cuts each line at its comment mark, so that prose in a comment cannot match. Without a mark,
    // find gives npos and the whole line is kept. The line break is put back so that words on
    // neighbouring lines do not run together.
    for (std::string line; std::getline(lines, line);) code += line.substr(0, line.find("--")) + "\n";
    const std::string postgres = SchemaTextFor(SqlEngine::PostgreSQL, code);
    // The match points into the translated text, so that string has to be a named variable that
    // lives until the message is built.
    std::smatch found;
    EXPECT_FALSE(std::regex_search(postgres, found, sqlite_words))
        << "step " << step.version << " (" << step.description << ") keeps \"" << found.str()
        << "\"; write the column types in capitals and the rest in SQL both engines read";
  }
}

TEST(PostgresSchemaText, SqlitesColumnWordsBecomePostgresqlsAndNothingElseChanges) {
  // PostgreSQL's INTEGER has 32 bits and its REAL is single precision, while SQLite stores 64-bit
  // integers and doubles under these names, hence BIGINT and DOUBLE PRECISION. A key becomes an
  // identity column only where AUTOINCREMENT is written; the plain key with a CHECK stays an
  // ordinary BIGINT.
  const struct {
    const char* sqlite;
    const char* postgres;
  } cases[] = {
      {"id INTEGER PRIMARY KEY AUTOINCREMENT,", "id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"},
      {"n INTEGER NOT NULL, k REAL NOT NULL", "n BIGINT NOT NULL, k DOUBLE PRECISION NOT NULL"},
      {"PRIMARY KEY (a, b)\n) WITHOUT ROWID;", "PRIMARY KEY (a, b)\n);"},
      {"id INTEGER PRIMARY KEY CHECK (id = 1)", "id BIGINT PRIMARY KEY CHECK (id = 1)"},
      // Names that hold the words, and the lower case of names, stay as they are.
      {"real_ms INTEGERS, integer_count TEXT, real TEXT", "real_ms INTEGERS, integer_count TEXT, real TEXT"},
      {"INSERT INTO t SELECT a FROM u WHERE true ON CONFLICT (a) DO NOTHING;",
       "INSERT INTO t SELECT a FROM u WHERE true ON CONFLICT (a) DO NOTHING;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SchemaTextFor(SqlEngine::PostgreSQL, c.sqlite), c.postgres) << c.sqlite;
    // For SQLite the text must come back exactly as it was written, since the steps are written in
    // its dialect.
    EXPECT_EQ(SchemaTextFor(SqlEngine::SQLite, c.sqlite), c.sqlite);
  }
}

}  // namespace
}  // namespace tri::test
