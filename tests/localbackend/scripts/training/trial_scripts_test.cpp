/*
 * Sends unlocks and finished runs of trials to the backend and checks the records, best lists and
 * statistics it derives from them. SetUp fixes a small catalogue of trials and signs up two
 * players with flag ES and one with FR. Run posts a time, Data unwraps the reply and Flags gathers
 * its four record marks. Runs build on one another within a test, so their order decides which of
 * them is a record.
 */
#include "localbackend/scripts/training/trial_scripts.h"

#include <memory>
#include <string>

#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "protocol/events/core.h"
#include "protocol/events/training.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class TrialScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    // The catalogue is set before registration, which receives the configuration. Trial 3 is left
    // out, and the tests use it as an unknown id.
    config.trialIds = {1, 2, 9, 25};
    RegisterTrialScripts(scripts, config);
    RegisterStateScripts(scripts, config);
    RegisterPlayerLoadScripts(scripts, config);
    Open();
    ana = Player("linux-dev1", "Ana", "ES");
    bea = Player("linux-dev2", "Bea", "ES");
    cai = Player("linux-dev3", "Cai", "FR");
  }

  std::unique_ptr<TestConnection> Player(const std::string& user, const std::string& name, const std::string& flag) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp(user, name);
    const std::string id = connection->playerId();
    // The flag is written to the player document, since that one, and not the flag in a run's
    // request, decides the national record.
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      return WritePlayerDocument(server, id, Json{{std::string(kPlayerFlagKey), flag}}).ok();
    }));
    return connection;
  }

  // Times are in hundredths of a second. The Flag "XX" and Temp "99" fit none of the players, so a
  // result that used them would show up in the tests.
  static Json Run(TestConnection& who, std::int64_t hundredths, const std::string& trial = "1") {
    return who.Event(BackendEvent(events::CheakAllTimes)
                         .SetLong("Time", hundredths)
                         .SetString("Flag", "XX")
                         .SetString("Trial", trial)
                         .SetString("Temp", "99"));
  }
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  // In order: the player's best ever, the player's best of the season, the world record and the
  // national record; 1 means the run set it.
  static Json Flags(const Json& data) { return Json::array({data["MMP"], data["MMT"], data["RM"], data["RN"]}); }

  BackendConfig config;
  std::unique_ptr<TestConnection> ana, bea, cai;
};

TEST_F(TrialScriptsTest, UnlocksOnceForShippedTrialsOnly) {
  Json loaded = Data(ana->Event(BackendEvent(events::LoadTrials)));
  EXPECT_EQ(loaded["player_TrialData"], Json::object());
  // Unlocking 9 a second time is accepted, yet the document below holds Unlock9 just once.
  for (const char* id : {"9", "9", "25"}) {
    const Json reply = ana->Event(BackendEvent(events::SaveTrials).SetString("IDTrial", id));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
  }
  // An id outside the catalogue, an empty one, a negative one, one with a trailing letter, one
  // with a decimal point, and one too large for 32 bits.
  for (const char* id : {"3", "", "-9", "09x", "1.0", "99999999999"}) {
    const Json reply = ana->Event(BackendEvent(events::SaveTrials).SetString("IDTrial", id));
    EXPECT_EQ(Errors(reply), Json({{"IDTrial", "INVALID"}})) << id;
  }
  loaded = Data(ana->Event(BackendEvent(events::LoadTrials)));
  EXPECT_EQ(loaded["player_TrialData"], Json({{"Unlock9", "1"}, {"Unlock25", "1"}}));
  // Another player's document is their own.
  EXPECT_EQ(Data(bea->Event(BackendEvent(events::LoadTrials)))["player_TrialData"], Json::object());
}

TEST_F(TrialScriptsTest, AFirstRunBeatsEveryRecordAndListsItsTime) {
  // 131166 hundredths are listed as the text "1311.66".
  const Json data = Data(Run(*ana, 131166));
  EXPECT_EQ(Flags(data), Json::array({1, 1, 1, 1}));
  EXPECT_EQ(data["PTime"], Json::array({Json{{"Trial", "1"}, {"Time", "1311.66"}, {"NTrial", 1}}}));
  EXPECT_EQ(data["TTime"], Json::array({Json{{"Trial", "1"}, {"Time", "1311.66"}, {"NTrial", 1}}}));
  EXPECT_EQ(data["GTime"], Json::array({Json{{"Type", "1"}, {"Time", "1311.66"}, {"Name", "Ana"}, {"NTrial", 1}}}));
  EXPECT_EQ(data["NTime"], Json::array({Json{{"Type", "1"}, {"Time", "1311.66"}, {"Name", "Ana"}, {"NTrial", 1}}}));
}

TEST_F(TrialScriptsTest, OnlyAStrictlyLowerTimeIsARecord) {
  ASSERT_FALSE(IsError(Run(*ana, 10000)));
  // The same time again beats nothing; a slower one neither, and the lists keep the best.
  EXPECT_EQ(Flags(Data(Run(*ana, 10000))), Json::array({0, 0, 0, 0}));
  Json data = Data(Run(*ana, 10050));
  // 100.50 is slower than the 100.00 already held, so no mark is set and the list keeps the older
  // time.
  EXPECT_EQ(Flags(data), Json::array({0, 0, 0, 0}));
  EXPECT_EQ(data["PTime"][0]["Time"], "100.00");
  // A second player of the flag, slower: his own first bests, no world or national record.
  data = Data(Run(*bea, 10001));
  EXPECT_EQ(Flags(data), Json::array({1, 1, 0, 0}));
  EXPECT_EQ(data["GTime"][0]["Name"], "Ana");
  EXPECT_EQ(data["PTime"][0]["Time"], "100.01");
  // Faster by a hundredth: both records are his.
  data = Data(Run(*bea, 9999));
  EXPECT_EQ(Flags(data), Json::array({1, 1, 1, 1}));
  // The world record was set twice, once by each; each of them set a best twice or once.
  EXPECT_EQ(data["GTime"][0], Json({{"Type", "1"}, {"Time", "99.99"}, {"Name", "Bea"}, {"NTrial", 2}}));
  // Bea's 100.01 and 99.99 each lowered Bea's best, which makes 2. Ana ran four times, but only
  // the first 100.00 was an improvement, so the count below stays at 1.
  EXPECT_EQ(data["PTime"][0]["NTrial"], 2);
  EXPECT_EQ(Data(Run(*ana, 20000))["PTime"][0]["NTrial"], 1) << "a slower run sets no best";
}

TEST_F(TrialScriptsTest, EachFlagHasItsNationalRecordWhateverTheRequestSays) {
  ASSERT_FALSE(IsError(Run(*ana, 10000)));
  // Slower than the world record, yet the first of his flag.
  Json data = Data(Run(*cai, 12000));
  EXPECT_EQ(Flags(data), Json::array({1, 1, 0, 1}));
  EXPECT_EQ(data["GTime"][0]["Name"], "Ana");
  // NTime holds the records of the runner's own flag: Cai's 120.00 for FR is listed, and Ana's
  // faster 100.00 for ES is not.
  EXPECT_EQ(data["NTime"], Json::array({Json{{"Type", "1"}, {"Time", "120.00"}, {"Name", "Cai"}, {"NTrial", 1}}}));
  // Records of several trials, in catalogue order.
  ASSERT_FALSE(IsError(Run(*ana, 5005, "25")));
  data = Data(Run(*ana, 20000, "2"));
  // Trials 1, 2 and 25 have a record; trial 9 was never run and gets no entry. Trial 25 was run
  // before trial 2 but still comes last.
  EXPECT_EQ(data["GTime"].size(), 3u);
  EXPECT_EQ(data["GTime"][0]["Type"], "1");
  EXPECT_EQ(data["GTime"][1]["Type"], "2");
  EXPECT_EQ(data["GTime"][2], Json({{"Type", "25"}, {"Time", "50.05"}, {"Name", "Ana"}, {"NTrial", 1}}));
  EXPECT_EQ(data["PTime"].size(), 3u);
}

TEST_F(TrialScriptsTest, ANewSeasonStartsTheSeasonBestsAgain) {
  ASSERT_FALSE(IsError(Run(*ana, 10000)));
  // Seasons follow calendar months, so 31 days lead into a later one from any starting day.
  clock.Advance(std::chrono::hours(24 * 31));
  Json data = Data(Run(*ana, 10100));
  // 101.00 does not beat the 100.00 of the earlier season, so only the season mark is set. PTime
  // keeps the old time while TTime starts afresh.
  EXPECT_EQ(Flags(data), Json::array({0, 1, 0, 0}));
  EXPECT_EQ(data["PTime"][0]["Time"], "100.00");
  EXPECT_EQ(data["TTime"], Json::array({Json{{"Trial", "1"}, {"Time", "101.00"}, {"NTrial", 1}}}));
  // The load hands both lists and the unlocks to the game.
  ASSERT_FALSE(IsError(ana->Event(BackendEvent(events::SaveTrials).SetString("IDTrial", "2"))));
  data = Data(ana->Event(BackendEvent(events::LoadPlayer2)));
  EXPECT_EQ(data["player_TimeData"], Json::array({Json{{"Trial", "1"}, {"Time", "100.00"}, {"NTrial", 1}}}));
  EXPECT_EQ(data["player_TimeDataMMT"], Json::array({Json{{"Trial", "1"}, {"Time", "101.00"}, {"NTrial", 1}}}));
  EXPECT_EQ(data["player_TrialData"], Json({{"Unlock2", "1"}}));
}

TEST_F(TrialScriptsTest, RefusalsKeepNothing) {
  // Two impossible times, an unlisted trial, a trial that is no number, and a request without Flag
  // and Temp.
  const Json refused[] = {Run(*ana, 0), Run(*ana, -5), Run(*ana, 100, "3"), Run(*ana, 100, "x"),
                          ana->Event(BackendEvent(events::CheakAllTimes).SetLong("Time", 100).SetString("Trial", "1"))};
  for (const Json& reply : refused) EXPECT_TRUE(IsError(reply)) << reply.dump();
  // Had one of Ana's refused runs at 1.00 on trial 1 been kept, Bea's 200.00 could not be a world
  // record. The single GTime entry shows that no other trial was recorded either.
  const Json data = Data(Run(*bea, 20000));
  EXPECT_EQ(Flags(data), Json::array({1, 1, 1, 1}));
  EXPECT_EQ(data["GTime"].size(), 1u);
}

TEST_F(TrialScriptsTest, FinishedRunsCountInTheStatisticsAndTheMonth) {
  // The save claims 4 finished trials before any run has been posted.
  ASSERT_FALSE(IsError(ana->Event(SaveValuesEvent(Json{{"playerGold", "10"}, {"FinTrialT", 4}}))));
  ASSERT_FALSE(IsError(Run(*ana, 10000)));
  ASSERT_FALSE(IsError(Run(*ana, 10500)));
  ASSERT_FALSE(IsError(Run(*ana, 9000, "2")));
  Json data = Data(ana->Event(ReloadEvent()));
  // The second run on trial 1 was slower and set no record, but it counts: these figures are
  // finished runs, not bests.
  EXPECT_EQ(data["Stats"]["Trial1"], 2);
  EXPECT_EQ(data["Stats"]["Trial2"], 1);
  EXPECT_EQ(data["Stats"]["TrialC"], 3);
  // The save's own count is not taken: the backend counts the runs it checked.
  EXPECT_EQ(data["player_Data"]["FinTrialT"], 3);
  EXPECT_EQ(data["player_Data"]["playerGold"], "10");
  // A player who never saved gets a state with the counts alone.
  ASSERT_FALSE(IsError(Run(*bea, 10000)));
  data = Data(bea->Event(ReloadEvent()));
  EXPECT_EQ(data["Stats"]["TrialC"], 1);
  EXPECT_EQ(data["player_Data"]["FinTrialT"], 1);
}

}  // namespace
}  // namespace tri::test
