/*
 * Checks when the backend runs its day-end jobs and which days it hands them. The fixture
 * registers one job that records its day range twice, in the runs vector and in a database table,
 * so a test can tell a run that happened from a run that was kept. Tests move the manual clock and
 * then send a request, since it is a request that sets the jobs off.
 */
#include <chrono>
#include <vector>

#include "localbackend/sql_database.h"
#include "platform/engine/debug_log.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

// Days are counted from the Unix epoch: 1,767,225,600 / 86,400 is exactly 20,454.
constexpr std::int64_t kFirstDay = 1'767'225'600 / 86'400;  // 2026-01-01, the fixture's clock's game day

class DayEndJobsTest : public BackendTest {
 protected:
  void SetUp() override {
    // The job writes its row before it looks at refuse, so a refused run has something to roll
    // back. The push into runs is plain memory and stays either way.
    scripts.AddDayEndJob("count", [this](ServerApi& server, const DayEnd& days) -> ApiStatus {
      runs.push_back(days);
      server.db().Execute("CREATE TABLE IF NOT EXISTS rollovers (first_day INTEGER, last_day INTEGER)");
      server.db().Execute("INSERT INTO rollovers VALUES ($1, $2)", days.firstDay, days.lastDay);
      if (refuse) return ApiError::Message("not today");
      return Done{};
    });
    Open();
    client = std::make_unique<TestConnection>(*backend);
  }

  // Any request gives the backend its chance to run the jobs.
  void Request() { client->Login("nobody"); }

  // The table is created inside the job, so after a refused first run it does not exist and the
  // count is 0. A result of -1 means the query gave no row.
  int StoredRollovers() {
    if (!backend->database().HasTable("rollovers")) return 0;
    SqlStatement rows = backend->database().Query("SELECT COUNT(*) FROM rollovers");
    return rows.Next() ? static_cast<int>(rows.Int(0)) : -1;
  }

  std::unique_ptr<TestConnection> client;
  std::vector<DayEnd> runs;
  bool refuse = false;
};

TEST_F(DayEndJobsTest, RunOnceForEachEndedDayAndNotForTheDaysBeforeTheFirstRequest) {
  Request();
  // The clock starts at midnight UTC and the game's day ends at 22:00 UTC, so this stops one
  // minute short of it.
  clock.Advance(21h + 59min);
  Request();
  EXPECT_TRUE(runs.empty()) << "no day has ended since the job was first seen";

  clock.Advance(1min);  // 2026-01-01 22:00 UTC, the game's 2nd of January
  Request();
  Request();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].firstDay, kFirstDay);
  EXPECT_EQ(runs[0].lastDay, kFirstDay);

  // Three days pass with the backend closed: one run covers them all, and the days already
  // handled are remembered across the reopening.
  client.reset();
  // From 22:00 on the 1st to 22:00 on the 4th, the game days 2, 3 and 4 of January end: kFirstDay
  // + 1 to kFirstDay + 3.
  clock.Advance(72h);
  Reopen();
  client = std::make_unique<TestConnection>(*backend);
  Request();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].firstDay, kFirstDay + 1);
  EXPECT_EQ(runs[1].lastDay, kFirstDay + 3);
}

TEST_F(DayEndJobsTest, ARefusedRunKeepsNothingAndIsTriedAgain) {
  Request();
  clock.Advance(24h);
  refuse = true;
  ScopedLogCapture log;
  Request();
  EXPECT_TRUE(log.Contains("day-end job count refused"));
  EXPECT_EQ(StoredRollovers(), 0);

  refuse = false;
  Request();
  // Two runs, one refused and one accepted, but a single stored row.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].firstDay, runs[0].firstDay) << "the refused days come again";
  EXPECT_EQ(StoredRollovers(), 1);
  Request();
  EXPECT_EQ(runs.size(), 2u);
}

TEST(DayEndJobRegistration, NamesAreUniqueAndJobsNotEmpty) {
  ScriptTable table;
  ScopedLogCapture log;
  const DayEndJob job = [](ServerApi&, const DayEnd&) -> ApiStatus { return Done{}; };
  EXPECT_TRUE(table.AddDayEndJob("league", job));
  EXPECT_FALSE(table.AddDayEndJob("league", job));
  EXPECT_FALSE(table.AddDayEndJob("", job));
  EXPECT_FALSE(table.AddDayEndJob("empty", DayEndJob()));
  EXPECT_EQ(table.dayEndJobs().size(), 1u);
  EXPECT_TRUE(log.Contains("league exists already"));
}

}  // namespace
}  // namespace tri::test
