/*
 * Sends events through test connections to one backend and checks the replies about records,
 * history and feeds. Times go in by the trial event and come back out by the list, comparison,
 * history and feed events, so a check covers the path from a posted run to a view of it. The
 * fixture registers its handlers before Open and then signs up three players, two with the flag ES
 * and one with FR, which is what lets national and world records differ. The last test reads query
 * plans instead of replies and adapts to the engine the backend runs on.
 */
#include "localbackend/scripts/rankings/records_scripts.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "localbackend/scripts/home/profile_scripts.h"
#include "localbackend/scripts/rankings/records_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/training/trial_scripts.h"
#include "localbackend/sql_database.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"
#include "protocol/events/training.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class RecordsScriptsTest : public BackendTest {
 protected:
  // Player dereferences the backend, so the three sign-ups come after Open, and the config is
  // filled before the handlers that take it are registered.
  void SetUp() override {
    config.trialIds = {1, 2};
    RegisterTrialScripts(scripts, config);
    RegisterRecordsScripts(scripts, config);
    RegisterProfileScripts(scripts, {"ES", "FR"});
    Open();
    ana = Player("linux-dev1", "Ana", "ES");
    bea = Player("linux-dev2", "Bea", "ES");
    cai = Player("linux-dev3", "Cai", "FR");
  }

  std::unique_ptr<TestConnection> Player(const std::string& user, const std::string& name, const std::string& flag) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp(user, name);
    SetFlag(connection->playerId(), flag);
    return connection;
  }
  // Writes the flag straight into the player document, without an event. An empty flag is written
  // the same way, which is how a test makes a player who belongs to no country.
  void SetFlag(const std::string& id, const std::string& flag) {
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      return WritePlayerDocument(server, id, Json{{std::string(kPlayerFlagKey), flag}}).ok();
    }));
  }
  // Posts one run; 10000 hundredths come back as "100.00". The flag XX and the season 99 belong to
  // none of the players on purpose: expectations such as Ana's ES rows would fail if the handler
  // took the sent values over the account's.
  static Json Run(TestConnection& who, std::int64_t hundredths, const std::string& trial = "1") {
    return who.Event(BackendEvent(events::CheakAllTimes)
                         .SetLong("Time", hundredths)
                         .SetString("Flag", "XX")
                         .SetString("Trial", trial)
                         .SetString("Temp", "99"));
  }
  static Json GTime(TestConnection& who, const std::string& flag = "ZZ", const std::string& season = "7") {
    return who.Event(BackendEvent(events::Load_GTime2).SetString("Flag", flag).SetString("Temp", season));
  }
  // A reply without scriptData, such as a refusal, gives an empty object here instead of an
  // exception.
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  // "Type|Action|Value|Info|Flag" of each entry of a feed.
  static std::vector<std::string> Lines(const Json& records) {
    // An absent field and an empty one read alike, so "1|100.00|Trial1||" only says that Info and
    // Flag hold no text. The string defaults also make a field that is not text throw.
    std::vector<std::string> lines;
    for (const Json& e : records) {
      lines.push_back(e.value("Type", "") + "|" + e.value("Action", "") + "|" + e.value("Value", "") + "|" +
                      e.value("Info", "") + "|" + e.value("Flag", ""));
    }
    return lines;
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> ana, bea, cai;
};

TEST_F(RecordsScriptsTest, TheRecordListsAreTheCallersFlagAndSeasonWithHowOftenEachWasSet) {
  // Ana's 100.00 is the first record of trial 1 and Bea's 90.00 beats it, so that record was set
  // twice (NTrial 2). Cai alone ran trial 2, so its record was set once.
  ASSERT_FALSE(IsError(Run(*ana, 10000)));
  ASSERT_FALSE(IsError(Run(*bea, 9000)));
  ASSERT_FALSE(IsError(Run(*cai, 9500, "2")));
  // The sent flag and season are not the ones the lists are of.
  const Json data = Data(GTime(*ana));
  EXPECT_EQ(data["GlobalTime"], Json::array({Json{{"Type", "1"}, {"Time", "90.00"}, {"Name", "Bea"}, {"NTrial", 2}},
                                             Json{{"Type", "2"}, {"Time", "95.00"}, {"Name", "Cai"}, {"NTrial", 1}}}));
  // Trial 2 is missing here because no player with the flag ES has run it.
  EXPECT_EQ(data["GlobalTimeRN"],
            Json::array({Json{{"Type", "1"}, {"Time", "90.00"}, {"Name", "Bea"}, {"NTrial", 2}}}));
  // Ana ran trial 1 once, so her own count is 1 although the trial's record has changed twice.
  EXPECT_EQ(data["PTime"], Json::array({Json{{"Trial", "1"}, {"Time", "100.00"}, {"NTrial", 1}}}));
  EXPECT_EQ(data["TTime"], data["PTime"]);
  EXPECT_EQ(Data(GTime(*cai))["GlobalTimeRN"],
            Json::array({Json{{"Type", "2"}, {"Time", "95.00"}, {"Name", "Cai"}, {"NTrial", 1}}}));

  // A player without a flag has no national records; malformed attributes are refused.
  SetFlag(ana->playerId(), "");
  EXPECT_EQ(Data(GTime(*ana))["GlobalTimeRN"], Json::array());
  // The sent season does not choose the lists but is still checked: "x1" is refused by field name,
  // and leaving Temp out is an error too.
  EXPECT_EQ(Errors(GTime(*ana, "ES", "x1")), (Json{{"Temp", "INVALID"}}));
  EXPECT_TRUE(IsError(ana->Event(BackendEvent(events::Load_GTime2).SetString("Flag", "ES"))));
}

TEST_F(RecordsScriptsTest, TheComparisonListsBothPlayersBestsAndRefusesAnUnknownName) {
  ASSERT_FALSE(IsError(Run(*ana, 6120)));
  ASSERT_FALSE(IsError(Run(*ana, 8800, "2")));
  ASSERT_FALSE(IsError(Run(*bea, 6095)));
  const Json data = Data(ana->Event(BackendEvent(events::CompareTime).SetString("Name", "Bea")));
  EXPECT_EQ(data["Me"].size(), 2u);
  // Index 1 counts on the list giving trial 2 after trial 1.
  EXPECT_EQ(data["Me"][1]["Time"], "88.00");
  EXPECT_EQ(data["Other"], Json::array({Json{{"Trial", "1"}, {"Time", "60.95"}, {"NTrial", 1}}}));
  // A player without times has an empty list.
  EXPECT_EQ(Data(ana->Event(BackendEvent(events::CompareTime).SetString("Name", "Cai")))["Other"], Json::array());
  // An unknown, an empty and a 200-character name get the same answer, so length has no error code
  // of its own.
  for (const std::string& name : std::vector<std::string>{"Nobody", "", std::string(200, 'a')}) {
    EXPECT_EQ(Errors(ana->Event(BackendEvent(events::CompareTime).SetString("Name", name))),
              (Json{{"Name", "NOT_FOUND"}}))
        << name;
  }
}

TEST_F(RecordsScriptsTest, RunsAndRecordsWriteTheHistoryAndTheLatestRecordsFeed) {
  // The first run writes five history rows, of types 1 to 5, since nothing stood before it. The
  // slower second run adds a row of type 1 only.
  ASSERT_FALSE(IsError(Run(*ana, 10000)));  // run, best, season best, national and world record
  // The minute between the runs is what the two time checks below measure: 1767225600000 + 60000 =
  // 1767225660000.
  clock.AdvanceSeconds(60);
  ASSERT_FALSE(IsError(Run(*ana, 10500)));  // a run only
  ASSERT_FALSE(IsError(Run(*cai, 12000)));  // his bests and France's record, no world record
  // The client's own action has Type 0 and Action 4. It lands in the history but stays out of the
  // records feed, where a 4 counts only as the Type.
  ASSERT_FALSE(IsError(ana->Event(BackendEvent(events::LastAction2)
                                      .SetString("Type", "0")
                                      .SetString("Action", "4")
                                      .SetString("Value", "")
                                      .SetString("Dll", "{}"))));
  // The history runs oldest first, the opposite way to the feed read further down.
  const Json history = Data(ana->Event(BackendEvent(events::Load_History)))["History"]["Record"];
  EXPECT_EQ(Lines(history),
            (std::vector<std::string>{"1|100.00|Trial1||", "2|100.00|Trial1||", "3|100.00|Trial1||",
                                      "4|100.00|Trial1||", "5|100.00|Trial1||", "1|105.00|Trial1||", "0|4|||"}));
  EXPECT_EQ(history[0]["Time"], 1767225600000);
  EXPECT_EQ(history[6]["Time"], 1767225660000);

  // The feed: world and national records of everyone, newest first, with the name and flag the
  // account has now.
  ASSERT_TRUE(
      backend->Transaction([&](ServerApi& server) { return server.SetDisplayName(cai->playerId(), "Caio").ok(); }));
  // Ana's two rows come from the same run, so the world record (5) stands before the national one
  // (4) because it was written later, as the history shows. Cai's 120.00 is a record of France
  // only and therefore has no row of type 5.
  const Json last = Data(bea->Event(BackendEvent(events::Load_Last)))["Last"]["Record"];
  EXPECT_EQ(Lines(last),
            (std::vector<std::string>{"4|120.00|Trial1|Caio|FR", "5|100.00|Trial1|Ana|ES", "4|100.00|Trial1|Ana|ES"}));
}

TEST_F(RecordsScriptsTest, TheSharedFeedTakesNameAndFlagFromTheSharersAccount) {
  // Two more than the feed holds: of the actions 91 to 952 the newest fifty remain, so 952 is
  // first, 93 is last, and 91 and 92 fall off. The sent name and flag differ from Ana's, to show
  // that they are replaced.
  for (int i = 1; i <= 52; ++i) {
    ASSERT_FALSE(IsError(ana->Event(BackendEvent(events::ShareRecord)
                                        .SetString("Type", "5")
                                        .SetString("Action", "9" + std::to_string(i))
                                        .SetString("Value", "Trial1")
                                        .SetString("Info", "Somebody else")
                                        .SetString("Flag", "US"))));
  }
  const Json share = Data(bea->Event(BackendEvent(events::Load_Share)))["Share"]["Record"];
  ASSERT_EQ(share.size(), 50u);
  EXPECT_EQ(Lines(share).front(), "5|952|Trial1|Ana|ES");
  EXPECT_EQ(Lines(share).back(), "5|93|Trial1|Ana|ES");
  // Nobody's history but the caller's own.
  EXPECT_EQ(Data(bea->Event(BackendEvent(events::Load_History)))["History"]["Record"], Json::array());
}

// Each feed reads the newest entries off one index, backwards: no walk over the whole table, no
// sort of it. The plan is the engine's own words for that.
TEST_F(RecordsScriptsTest, EachFeedIsOneBackwardWalkOfItsIndex) {
  struct Case {
    const char* query;
    std::string sqliteStep;  // the step SQLite takes on the table
    std::string postgresStep;
  } cases[] = {
      {kLatestRecordsQuery, "SCAN player_history USING INDEX player_history_records",
       "Index Scan Backward using player_history_records"},
      {kSharedRecordsQuery, "SCAN shared_records", "Index Scan Backward using shared_records_pkey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    std::vector<std::string> plan;
    // Set inside the transaction and read after it, where it picks the step to look for.
    bool sqlite = true;
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      SqlDatabase& db = server.db();
      sqlite = db.engine() == SqlEngine::SQLite;
      // PostgreSQL reads a table of a few rows whole, or sorts what an index gave, whatever
      // its indexes: asked to keep off those where it can, it shows the walk it takes on a large
      // table.
      for (const char* setting : {"enable_seqscan", "enable_bitmapscan", "enable_sort"}) {
        // SET LOCAL ends with the transaction, so it must run in the same one as the EXPLAIN, and
        // it leaves nothing changed for later queries.
        if (!sqlite && !db.Execute(std::string("SET LOCAL ") + setting + " = off")) return false;
      }
      // The feed's row limit is bound as 50. SQLite gives the step's text in the fourth column of
      // its plan, PostgreSQL in its only one.
      SqlStatement rows = db.Query(std::string(sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + c.query, 50);
      while (rows.Next()) plan.push_back(rows.Text(sqlite ? 3 : 0));
      // Reports a failed statement here, rather than as a plan that lacks the expected step.
      return !db.failed();
    }));
    const std::string& step = sqlite ? c.sqliteStep : c.postgresStep;
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const std::string& line) {
      return line.find(step) != std::string::npos;
    })) << testing::PrintToString(plan);
    for (const std::string& line : plan) {
      // SQLite names a sort "USE TEMP B-TREE", PostgreSQL names it "Sort". The expected SQLite
      // steps do not tell the direction of the walk, so the absence of a sort is what shows that
      // the index already gives the order.
      EXPECT_EQ(line.find("TEMP B-TREE"), std::string::npos) << line;
      EXPECT_EQ(line.find("Sort"), std::string::npos) << line;
      EXPECT_EQ(line.find("Seq Scan"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace tri::test
