/*
 * Fills leaderboards and checks the standings replies read from them: order, ranks, page size, the
 * caller's own entry, records and refusals. StandingsTest posts scores directly through the
 * server, and TrialStandingsTest adds a fixed set of times for trial 5 on top of that.
 * RunTimesTest sends runs as events instead, so there the trial handler itself fills the boards.
 * Many tests are tables that pair a request with a compact text of its reply, and callers are
 * named by their index in the order they joined.
 */
#include "localbackend/scripts/rankings/standings_scripts.h"
#include "localbackend/scripts/competitions/league_scripts.h"
#include "localbackend/scripts/competitions/event21_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/home/profile_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/training/trial_scripts.h"
#include "localbackend/scripts/training/trial_store.h"
#include "localbackend/server_calendar.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"
#include "protocol/events/training.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class StandingsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendConfig config;
    // The same role name is assigned to one player in the page size test; the two must agree.
    config.privilegedRole = "Happy";
    RegisterProfileScripts(scripts, {"ES", "FR", "PT"});
    RegisterStandingsScripts(scripts, config);
    RegisterLeagueScripts(scripts, config);
    RegisterSpecialEventScripts(scripts, config);
    // The trial scripts are not registered in this fixture, so it defines the trial board itself.
    // Ascending order ranks 7257 ahead of 7300.
    scripts.DefineLeaderboard(std::string(kTrialTimeBoard), std::string(kTrialTimeField), LeaderboardOrder::Ascending);
    Open();
  }

  // A new player, who is then the caller of `players.back()`.
  std::string Join(const std::string& name) {
    auto& connection = players.emplace_back(std::make_unique<TestConnection>(*backend));
    ids.push_back(connection->SignUp("linux-" + name, name));
    return ids.back();
  }
  // Posts to a board or, with a longer code such as "PointsS.Temp.20", to one partition of it. The
  // field name must be the one the board ranks by. A failed assertion leaves only this helper, not
  // the test that called it.
  void Post(const std::string& id, const std::string& board, const char* field, std::int64_t value,
            const char* flag = "ES") {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      return server.PostScore(id, board, Json{{field, value}, {"Flag", flag}}).ok();
    }));
  }
  // "name:rank:value" of each row, and of the own entry after a "|".
  static std::string Rows(const Json& reply, const char* value_key = "Total") {
    // A refusal becomes text as well, so one table can hold both good and refused requests.
    if (IsError(reply)) return "error " + Errors(reply).dump();
    const Json& data = reply["scriptData"];
    std::string out;
    // Values are dumped as JSON, so a number sent as text would show its quotes and fail the
    // comparison. A "?" marks a missing rank or value.
    auto one = [value_key](const Json& e) {
      return e.value("displayName", std::string()) + ":" + (e.contains("Rank") ? e["Rank"].dump() : "?") + ":" +
             (e.contains(value_key) ? e[value_key].dump() : "?");
    };
    for (const Json& e : data["Actives"]) out += (out.empty() ? "" : " ") + one(e);
    // An empty page without an own entry gives an empty string, which is what the tables expect
    // for boards with no scores.
    if (data.contains("ActivesMe")) out += " | " + one(data["ActivesMe"]);
    return out;
  }
  Json Ask(std::size_t caller, const BackendEvent& event) { return players[caller]->Event(event); }

  // players[i] and ids[i] are the same player, because Join appends to both.
  std::vector<std::unique_ptr<TestConnection>> players;
  std::vector<std::string> ids;
};

TEST_F(StandingsTest, FansRankTheMostFirstEqualsByWhoGotThereFirstWithTheCallersOwnEntry) {
  for (const char* name : {"Ann", "Ben", "Cat", "Dan"}) Join(name);
  // Ann and Cat both have 50 and Ann posted first, so she is 2 and Cat is 3: equal scores do not
  // share a rank.
  Post(ids[0], "Fans", "Fans", 50);
  Post(ids[1], "Fans", "Fans", 70, "PT");
  Post(ids[2], "Fans", "Fans", 50);
  EXPECT_EQ(Rows(Ask(2, BackendEvent(events::getFans))), "Ben:1:70 Ann:2:50 Cat:3:50 | Cat:3:50");
  // Dan has no entry: no own entry at all.
  EXPECT_EQ(Rows(Ask(3, BackendEvent(events::getFans))), "Ben:1:70 Ann:2:50 Cat:3:50");
  const Json reply = Ask(3, BackendEvent(events::getFans));
  // Ben's flag is the one posted with his score, not the helper's default ES.
  EXPECT_EQ(reply["scriptData"]["Actives"][0]["Flag"], "PT");
  EXPECT_FALSE(reply["scriptData"].contains("ActivesPrev"));
}

TEST_F(StandingsTest, APageHoldsAHundredEntriesAndTwoHundredForAPrivilegedCaller) {
  // Falling scores without ties put player i at rank i + 1, and 205 players overfill both page
  // sizes.
  for (int i = 0; i < 205; ++i) Post(Join("P" + std::to_string(i)), "Fans", "Fans", 1000 - i);
  ASSERT_TRUE(backend->Transaction([this](ServerApi& server) { return server.AssignRole("Happy", {ids[1]}).ok(); }));
  struct Case {
    std::size_t caller;
    std::size_t rows;
    std::string own;
  };
  // P0 is an ordinary caller inside the page, P1 holds the role and gets the longer page, and P204
  // at rank 205 lies beyond the hundred rows yet still gets an own entry.
  for (const Case& c : {Case{0, 100, "P0"}, Case{1, 200, "P1"}, Case{204, 100, "P204"}}) {
    SCOPED_TRACE(c.caller);
    const Json data = Ask(c.caller, BackendEvent(events::getFans))["scriptData"];
    EXPECT_EQ(data["Actives"].size(), c.rows);
    // The last row's rank equals the number of rows, so the page starts at rank 1.
    EXPECT_EQ(data["Actives"].back()["Rank"], c.rows);
    // The caller's own entry stands where the board puts it, inside the page or not.
    EXPECT_EQ(data["ActivesMe"]["displayName"], c.own);
    EXPECT_EQ(data["ActivesMe"]["Rank"], c.caller + 1);
  }
}

TEST_F(StandingsTest, SeasonPointsReadTheirSeasonsPartitionAndAllTimeTheBoardItself) {
  Join("Ann");
  Join("Ben");
  Post(ids[0], "PointsS.Temp.20", "Points", 30);
  Post(ids[1], "PointsS.Temp.20", "Points", 40);
  Post(ids[0], "PointsS.Temp.19", "Points", 99);
  // Only this score goes to the board itself. The all-time view shows Ben's 500 alone, so points
  // posted to a season's partition are not added to the board, and Ann gets no own entry there.
  Post(ids[1], "PointsS", "Points", 500);
  struct Case {
    BackendEvent event;
    std::string rows;
  };
  // The season is read as a number: "020" finds season 20, and season 3, which has no scores, is
  // an empty page rather than an error. "20.Event.1" is refused, so text with dots cannot lead to
  // a different partition, and an int is refused for its type before its value matters.
  const Case cases[] = {
      {BackendEvent(events::getPoints).SetString("Temp", "20"), "Ben:1:40 Ann:2:30 | Ann:2:30"},
      {BackendEvent(events::getPoints).SetString("Temp", "19"), "Ann:1:99 | Ann:1:99"},
      {BackendEvent(events::getPoints).SetString("Temp", "020"), "Ben:1:40 Ann:2:30 | Ann:2:30"},
      {BackendEvent(events::getPoints).SetString("Temp", "3"), ""},
      {BackendEvent(events::getAllPoints), "Ben:1:500"},
      {BackendEvent(events::getPoints).SetString("Temp", "20.Event.1"), "error {\"Temp\":\"INVALID\"}"},
      {BackendEvent(events::getPoints).SetString("Temp", ""), "error {\"Temp\":\"INVALID\"}"},
      {BackendEvent(events::getPoints).SetInt("Temp", 20),
       "error {\"error\":\"attribute Temp is an int, not a text\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(Ask(0, c.event)), c.rows) << c.event.key();
}

TEST_F(StandingsTest, LeagueAndSpecialEventStandingsAreEmptyAndRefuseAValueThatIsNoNumber) {
  Join("Ann");
  struct Case {
    BackendEvent event;
    std::string rows;
  };
  // Well-formed requests for standings without scores give empty pages. A value that is no number
  // is refused by the name of its field, while a missing attribute gives a general error that
  // names it.
  const Case cases[] = {
      {BackendEvent(events::getLigaDay)
           .SetString("Day", "3")
           .SetString("Group", "1")
           .SetString("Level", "2")
           .SetString("Liga", "4")
           .SetString("Temp", "20"),
       ""},
      {BackendEvent(events::getLigaDay)
           .SetString("Day", "3")
           .SetString("Group", "1'; DROP TABLE players; --")
           .SetString("Level", "2")
           .SetString("Liga", "4")
           .SetString("Temp", "20"),
       "error {\"Group\":\"INVALID\"}"},
      {BackendEvent(events::getLigaRank)
           .SetString("Group", "1")
           .SetString("Level", "2")
           .SetString("Liga", "4")
           .SetString("Temp", "x"),
       "error {\"Temp\":\"INVALID\"}"},
      {BackendEvent(events::getLigaAGroup).SetString("Day", "7").SetString("Liga", "4").SetString("Temp", "20"), ""},
      {BackendEvent(events::GetEPoint21).SetString("Temp", "20").SetString("EventID", "0").SetString("Sub", "0"), ""},
      {BackendEvent(events::getTrialTime21).SetString("Day", "0").SetString("IdEvent", "5").SetString("Temp", "20"),
       ""},
      {BackendEvent(events::getTrialTime21).SetString("Day", "0").SetString("Temp", "20"),
       "error {\"error\":\"missing attribute IdEvent\"}"},
      {BackendEvent(events::getWTT), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(Ask(0, c.event)), c.rows) << c.event.key();
  // Rows shows only the fields it knows, so the whole object is compared once to prove that an
  // empty reply holds nothing but the empty list.
  const Json empty = Ask(0, BackendEvent(events::getWTT));
  EXPECT_EQ(empty["scriptData"], (Json{{"Actives", Json::array()}}));
}

TEST_F(StandingsTest, AnEventsRaceBoardRanksTheFastestFirstAndItsEmptyPartitionsAnswerEmptyPages) {
  Join("Ann");
  Join("Ben");
  Post(ids[0], "EventT.Event.4.Temp.20", "Time", 6200);
  Post(ids[1], "EventT.Event.4.Temp.20", "Time", 6150);
  // Reads the board through the server instead of an event. Ann posted first, but Ben's 6150 beats
  // her 6200, and event 5, which has no times, still answers with a valid empty page. The ok()
  // checks come first because the pages are dereferenced after them.
  ASSERT_TRUE(backend->Transaction([](ServerApi& server) {
    const auto page = server.LeaderboardPage("EventT.Event.4.Temp.20", 10);
    const auto empty = server.LeaderboardPage("EventT.Event.5.Temp.20", 10);
    return page.ok() && page->entries.size() == 2 && page->entries[0]["userName"] == "Ben" && empty.ok() &&
           empty->entries.empty();
  }));
}

class TrialStandingsTest : public StandingsTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since it opens the backend that the posts below use.
    StandingsTest::SetUp();
    // Ann and Cat of Spain, Ben of Portugal, Dan of Spain without a time.
    const struct {
      const char* name;
      const char* flag;
      // The two columns give different orders: Ben, Ann, Cat of all time and Cat, Ann, Ben in the
      // season. A view that read the wrong board would show it.
      std::int64_t all_time, season;
    } runners[] = {{"Ann", "ES", 7300, 7400}, {"Ben", "PT", 7257, 7500}, {"Cat", "ES", 7300, 7350}};
    for (const auto& r : runners) {
      const std::string id = Join(r.name);
      // One runner's times go to four boards: world and country, both of all time and of season
      // 20. The helper posts to the one board it is given, so a left-out call would leave that
      // view without the runner.
      ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
        return PostTrialTime(server, TrialBoardCode(5), id, r.all_time, r.flag).ok() &&
               PostTrialTime(server, TrialFlagBoardCode(5, r.flag), id, r.all_time, r.flag).ok() &&
               PostTrialTime(server, TrialSeasonBoardCode(5, 20), id, r.season, r.flag).ok() &&
               PostTrialTime(server, TrialSeasonFlagBoardCode(5, 20, r.flag), id, r.season, r.flag).ok();
      }));
    }
    // Joins last and so is caller 3, the one without any time.
    Join("Dan");
  }
  // In the accepted cases the class MMP goes with type 2 (world) or 4 (country) and season "0",
  // and MMT with type 1 (world) or 3 (country) and a season number.
  static BackendEvent TimeMark(const char* kind, const char* type, const char* season, const char* flag,
                               const char* trial = "5") {
    return BackendEvent(events::getTimeMark)
        .SetString("Class", kind)
        .SetString("Type", type)
        .SetString("Temporada", season)
        .SetString("Flag", flag)
        .SetString("Trial", trial);
  }
  // Tells a reply without a record from one that has it; a trial nobody ran has no Best at all.
  static std::string Best(const Json& reply) {
    const Json& data = reply["scriptData"];
    return data.contains("Best") ? data["Best"].dump() : "none";
  }
};

TEST_F(TrialStandingsTest, TimeMarksRankTheFastestFirstInEachViewWithItsRecord) {
  struct Case {
    const char* what;
    std::size_t caller;
    BackendEvent event;
    std::string rows;
    std::string best;
  };
  // Best is the record of all time even in a season's view: the world view of season 20 starts
  // with Cat's 7350 but gives 7257, and season 19 has no rows and still gives 7257. It does follow
  // the country, so Spain's views give 7300. The own entry appears only for a caller who is on
  // that board, which leaves out Ben in Spain's view and Dan.
  const Case cases[] = {
      {"world, all time", 2, TimeMark("MMP", "2", "0", ""), "Ben:1:7257 Ann:2:7300 Cat:3:7300 | Cat:3:7300", "7257"},
      {"Spain, all time", 0, TimeMark("MMP", "4", "0", "ES"), "Ann:1:7300 Cat:2:7300 | Ann:1:7300", "7300"},
      {"world, season", 1, TimeMark("MMT", "1", "20", ""), "Cat:1:7350 Ann:2:7400 Ben:3:7500 | Ben:3:7500", "7257"},
      {"Spain, season", 0, TimeMark("MMT", "3", "20", "ES"), "Cat:1:7350 Ann:2:7400 | Ann:2:7400", "7300"},
      {"Spain, season, a Portuguese caller", 1, TimeMark("MMT", "3", "20", "ES"), "Cat:1:7350 Ann:2:7400", "7300"},
      {"Spain, season, a caller without time", 3, TimeMark("MMT", "3", "20", "ES"), "Cat:1:7350 Ann:2:7400", "7300"},
      {"an earlier season", 0, TimeMark("MMT", "1", "19", ""), "", "7257"},
      {"a trial nobody ran", 0, TimeMark("MMP", "2", "0", "", "6"), "", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json reply = Ask(c.caller, c.event);
    EXPECT_EQ(Rows(reply, "Time"), c.rows);
    EXPECT_EQ(Best(reply), c.best);
  }
}

TEST_F(TrialStandingsTest, TimeMarksAndRecordsRefuseMalformedAttributes) {
  struct Case {
    BackendEvent event;
    const char* field;
  };
  // Type is checked against the class, so "1" fails with MMP and "4" with MMT. An empty flag is
  // refused only where the view needs a country, and so is an empty Country with RN, while RM
  // takes it. "E.S" holds a dot, the character that separates the parts of a board code.
  const Case cases[] = {
      {TimeMark("MMP", "2", "0", "", "x"), "Trial"},
      {TimeMark("MMP", "2", "0", "", "-1"), "Trial"},
      {TimeMark("ABC", "2", "0", ""), "Class"},
      {TimeMark("MMP", "1", "0", ""), "Type"},
      {TimeMark("MMT", "4", "20", "ES"), "Type"},
      {TimeMark("MMP", "4", "0", ""), "Flag"},
      {TimeMark("MMP", "4", "0", "E.S"), "Flag"},
      {TimeMark("MMT", "1", "veinte", ""), "Temporada"},
      {BackendEvent(events::getRecords).SetString("Type", "RN").SetString("Country", "").SetString("Trial", "5"),
       "Country"},
      {BackendEvent(events::getRecords).SetString("Type", "WR").SetString("Country", "").SetString("Trial", "5"),
       "Type"},
      {BackendEvent(events::getRecords).SetString("Type", "RM").SetString("Country", "").SetString("Trial", "5;"),
       "Trial"},
  };
  for (const Case& c : cases) {
    // The whole error object is compared, so a second complaint about another field would fail the
    // case.
    EXPECT_EQ(Errors(Ask(0, c.event)), (Json{{c.field, "INVALID"}})) << c.field;
  }
}

TEST_F(TrialStandingsTest, TheRecordOfATrialIsItsFastestTimeInSecondsOrEmpty) {
  // 6105 checks that the hundredths keep their leading zero: "61.05", not "61.5".
  ASSERT_TRUE(backend->Transaction(
      [this](ServerApi& server) { return PostTrialTime(server, TrialBoardCode(7), ids[0], 6105, "ES").ok(); }));
  struct Case {
    const char* type;
    const char* country;
    const char* trial;
    const char* record;
  };
  // RM ignores the country and gives the trial's fastest, Ben's 7257 as "72.57"; RN gives the
  // country's fastest, so Spain has "73.00". A country or trial without times answers an empty
  // text, not an error.
  for (const Case& c : {Case{"RM", "", "5", "72.57"}, Case{"RN", "ES", "5", "73.00"}, Case{"RN", "PT", "5", "72.57"},
                        Case{"RN", "FR", "5", ""}, Case{"RM", "", "7", "61.05"}, Case{"RM", "", "9", ""}}) {
    SCOPED_TRACE(std::string(c.type) + c.country + c.trial);
    const Json reply = Ask(0, BackendEvent(events::getRecords)
                                  .SetString("Type", c.type)
                                  .SetString("Country", c.country)
                                  .SetString("Trial", c.trial));
    EXPECT_EQ(reply["scriptData"], (Json{{"MMP", c.record}}));
  }
}

// Times run through the records event reach every view of the trial's ranking.
class RunTimesTest : public BackendTest {
 protected:
  void SetUp() override {
    config.trialIds = {1};
    RegisterTrialScripts(scripts, config);
    RegisterStateScripts(scripts, config);
    RegisterPlayerLoadScripts(scripts, config);
    RegisterStandingsScripts(scripts, config);
    Open();
    // Works out the season from the config's first year and month, so that the season views ask
    // for the one the runs are filed under, whatever those settings are.
    season = std::to_string(
        CalendarAt(1'767'225'600'000, config.season.firstSeasonYear, config.season.firstSeasonMonth).season);
  }
  // The returned reference stays valid while more players join, because the vector holds pointers
  // and only those move when it grows.
  TestConnection& Player(const std::string& name, const std::string& flag) {
    auto& connection = *players.emplace_back(std::make_unique<TestConnection>(*backend));
    connection.SignUp("linux-" + name, name);
    const std::string id = connection.playerId();
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      return WritePlayerDocument(server, id, Json{{std::string(kPlayerFlagKey), flag}}).ok();
    }));
    return connection;
  }
  // The sent flag XX and season 99 are not the player's; the season and country views below list
  // the runs only if the handler uses its own values.
  static void Run(TestConnection& who, std::int64_t hundredths) {
    const Json reply = who.Event(BackendEvent(events::CheakAllTimes)
                                     .SetLong("Time", hundredths)
                                     .SetString("Flag", "XX")
                                     .SetString("Trial", "1")
                                     .SetString("Temp", "99"));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
  }
  // Puts a space after each name, so an empty page gives just "best ...", and a missing record
  // reads "best null".
  std::string Names(TestConnection& who, const char* kind, const char* type, const std::string& temp,
                    const char* flag) {
    const Json reply = who.Event(BackendEvent(events::getTimeMark)
                                     .SetString("Class", kind)
                                     .SetString("Type", type)
                                     .SetString("Temporada", temp)
                                     .SetString("Flag", flag)
                                     .SetString("Trial", "1"));
    std::string out;
    for (const Json& e : reply["scriptData"]["Actives"]) out += e["displayName"].get<std::string>() + " ";
    return out + "best " + reply["scriptData"].value("Best", Json()).dump();
  }

  BackendConfig config;
  std::string season;
  std::vector<std::unique_ptr<TestConnection>> players;
};

TEST_F(RunTimesTest, EachViewListsItsPlayersTimesWithItsRecord) {
  TestConnection& ana = Player("Ana", "ES");
  TestConnection& bea = Player("Bea", "FR");
  TestConnection& cai = Player("Cai", "ES");
  // The runs arrive in another order than they rank: Bea's 7100, then Cai's 7200, then Ana's 7300.
  Run(ana, 7300);
  Run(bea, 7100);
  Run(cai, 7200);
  Run(ana, 7400);  // no better: the boards keep Ana's best
  EXPECT_EQ(Names(ana, "MMP", "2", "0", ""), "Bea Cai Ana best 7100");
  EXPECT_EQ(Names(ana, "MMP", "4", "0", "ES"), "Cai Ana best 7200");
  EXPECT_EQ(Names(ana, "MMT", "1", season, ""), "Bea Cai Ana best 7100");
  // Bea is faster but runs for France, so Spain's list and record begin with Cai, and the next
  // check finds her alone in France's.
  EXPECT_EQ(Names(ana, "MMT", "3", season, "ES"), "Cai Ana best 7200");
  EXPECT_EQ(Names(ana, "MMT", "3", season, "FR"), "Bea best 7100");
  const Json record = ana.Event(
      BackendEvent(events::getRecords).SetString("Type", "RN").SetString("Country", "ES").SetString("Trial", "1"));
  EXPECT_EQ(record["scriptData"], (Json{{"MMP", "72.00"}}));
}

}  // namespace
}  // namespace tri::test
