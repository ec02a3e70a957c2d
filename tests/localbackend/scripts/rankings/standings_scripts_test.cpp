#include "localbackend/scripts/rankings/standings_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "localbackend/scripts/home/profile_scripts.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class StandingsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendConfig config;
    config.privilegedRole = "Happy";
    RegisterProfileScripts(scripts);
    RegisterStandingsScripts(scripts, config);
    Open();
  }

  // A new player, who is then the caller of `players.back()`.
  std::string Join(const std::string& name) {
    auto& connection = players.emplace_back(std::make_unique<TestConnection>(*backend));
    ids.push_back(connection->SignUp("linux-" + name, name));
    return ids.back();
  }
  void Post(const std::string& id, const std::string& board, const char* field, std::int64_t value,
            const char* flag = "ES") {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      return server.PostScore(id, board, Json{{field, value}, {"Flag", flag}}).ok();
    }));
  }
  // "name:rank:value" of each row, and of the own entry after a "|".
  static std::string Rows(const Json& reply, const char* value_key = "Total") {
    if (IsError(reply)) return "error " + Errors(reply).dump();
    const Json& data = reply["scriptData"];
    std::string out;
    auto one = [value_key](const Json& e) {
      return e.value("displayName", std::string()) + ":" + (e.contains("Rank") ? e["Rank"].dump() : "?") + ":" +
             (e.contains(value_key) ? e[value_key].dump() : "?");
    };
    for (const Json& e : data["Actives"]) out += (out.empty() ? "" : " ") + one(e);
    if (data.contains("ActivesMe")) out += " | " + one(data["ActivesMe"]);
    return out;
  }
  Json Ask(std::size_t caller, const BackendEvent& event) { return players[caller]->Event(event); }

  std::vector<std::unique_ptr<TestConnection>> players;
  std::vector<std::string> ids;
};

TEST_F(StandingsTest, FansRankTheMostFirstEqualsByWhoGotThereFirstWithTheCallersOwnEntry) {
  for (const char* name : {"Ann", "Ben", "Cat", "Dan"}) Join(name);
  Post(ids[0], "Fans", "Fans", 50);
  Post(ids[1], "Fans", "Fans", 70, "PT");
  Post(ids[2], "Fans", "Fans", 50);
  EXPECT_EQ(Rows(Ask(2, BackendEvent(events::getFans))), "Ben:1:70 Ann:2:50 Cat:3:50 | Cat:3:50");
  // Dan has no entry: no own entry at all.
  EXPECT_EQ(Rows(Ask(3, BackendEvent(events::getFans))), "Ben:1:70 Ann:2:50 Cat:3:50");
  const Json reply = Ask(3, BackendEvent(events::getFans));
  EXPECT_EQ(reply["scriptData"]["Actives"][0]["Flag"], "PT");
  EXPECT_FALSE(reply["scriptData"].contains("ActivesPrev"));
}

TEST_F(StandingsTest, APageHoldsAHundredEntriesAndTwoHundredForAPrivilegedCaller) {
  for (int i = 0; i < 205; ++i) Post(Join("P" + std::to_string(i)), "Fans", "Fans", 1000 - i);
  ASSERT_TRUE(backend->Transaction([this](ServerApi& server) { return server.AssignRole("Happy", {ids[1]}).ok(); }));
  struct Case {
    std::size_t caller;
    std::size_t rows;
    std::string own;
  };
  for (const Case& c : {Case{0, 100, "P0"}, Case{1, 200, "P1"}, Case{204, 100, "P204"}}) {
    SCOPED_TRACE(c.caller);
    const Json data = Ask(c.caller, BackendEvent(events::getFans))["scriptData"];
    EXPECT_EQ(data["Actives"].size(), c.rows);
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
  Post(ids[1], "PointsS", "Points", 500);
  struct Case {
    BackendEvent event;
    std::string rows;
  };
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
  const Json empty = Ask(0, BackendEvent(events::getWTT));
  EXPECT_EQ(empty["scriptData"], (Json{{"Actives", Json::array()}}));
}

TEST_F(StandingsTest, AnEventsRaceBoardRanksTheFastestFirstAndItsEmptyPartitionsAnswerEmptyPages) {
  Join("Ann");
  Join("Ben");
  Post(ids[0], "EventT.Event.4.Temp.20", "Time", 6200);
  Post(ids[1], "EventT.Event.4.Temp.20", "Time", 6150);
  ASSERT_TRUE(backend->Transaction([](ServerApi& server) {
    const auto page = server.LeaderboardPage("EventT.Event.4.Temp.20", 10);
    const auto empty = server.LeaderboardPage("EventT.Event.5.Temp.20", 10);
    return page.ok() && page->entries.size() == 2 && page->entries[0]["userName"] == "Ben" && empty.ok() &&
           empty->entries.empty();
  }));
}

}  // namespace
}  // namespace tri::test
