/*
 * Stores event points for a few players directly through the server API, then asks the ranking
 * lists for them as a client would. Each reply is flattened to text that holds the listed rows and
 * the caller's own entry, so one comparison covers order, sums and position. Players are addressed
 * by the order in which they joined, which also decides who is asking. Further tests send
 * malformed attributes and check which lists need the privileged role.
 */
#include "localbackend/scripts/rankings/points_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "localbackend/scripts/rankings/activity_list_scripts.h"
#include "localbackend/scripts/rankings/points_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "protocol/events/rankings.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class PointsListsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendConfig config;
    // The role has to be in the configuration before the scripts are registered with it. The last
    // test grants this same role to one player.
    config.privilegedRole = "Happy";
    RegisterPointsScripts(scripts, config);
    RegisterActivityListScripts(scripts, config);
    Open();
  }
  // Adds to players and ids together, so one index means the same player in both. The other
  // helpers take that index.
  std::string Join(const std::string& name) {
    auto& connection = players.emplace_back(std::make_unique<TestConnection>(*backend));
    ids.push_back(connection->SignUp("linux-" + name, name));
    return ids.back();
  }
  // The age is passed as raw JSON so that a test can store text instead of a number. A failed
  // assertion in this helper or in Add ends only the helper, not the calling test.
  void SetAge(std::size_t who, const Json& age) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      return WritePlayerDocument(server, ids[who], Json{{"Age", age}, {"playerFlag", "ES"}}).ok();
    }));
  }
  void Add(std::size_t who, int event, int season, int points, std::array<int, 2> categories) {
    ASSERT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return AddEventPoints(server, ids[who], event, season, points, categories).ok(); }));
  }
  // "name:value" of each row, and "| name:value@Pos" of the own entry.
  static std::string Rows(const Json& reply, const char* value_key = "Points") {
    if (IsError(reply)) return "error";
    const Json& data = reply["scriptData"];
    std::string out;
    // Iterating a JSON object visits its values, so this loop reads Actives whether it is an
    // object or an array.
    for (const Json& e : data["Actives"]) {
      out += (out.empty() ? "" : " ") + e.value("displayName", std::string()) + ":" + e[value_key].dump();
    }
    // The own entry follows the rows as value and position: "Ann:65 | 65@1" is one row, with the
    // caller first on 65 points. A caller without an entry adds nothing.
    for (const Json& e : data["ActivesMe"]) out += " | " + e[value_key].dump() + "@" + e["Pos"].dump();
    return out;
  }
  Json Ask(const BackendEvent& event, std::size_t caller = 0) { return players[caller]->Event(event); }

  std::vector<std::unique_ptr<TestConnection>> players;
  std::vector<std::string> ids;
};

TEST_F(PointsListsTest, EventPointsAddUpByClassEventAndCategory) {
  Join("Ann");
  SetAge(0, 21);
  // Both results fall in season 5, so Ann's total is 40 + 25 = 65, while a single event or
  // category sees only its own part: 40 for event 7 and category 8, 25 for category 1.
  Add(0, 7, 5, 40, {8, 0});
  Add(0, 12, 5, 25, {1, 99});
  struct Case {
    const char* what;
    BackendEvent event;
    std::string rows;
  };
  // The lists code the same class differently: under 23 is Type "23" in GetSubRank but Sub "20" in
  // GetEPoint, where "18" means under 20 and "0" all classes. At 21 Ann belongs to one class only.
  // Season "-1" adds up all seasons in GetCatRank.
  const Case cases[] = {
      {"under 23", BackendEvent(events::GetSubRank).SetString("Type", "23").SetString("Temp", "5"), "Ann:65 | 65@1"},
      {"under 18", BackendEvent(events::GetSubRank).SetString("Type", "18").SetString("Temp", "5"), ""},
      {"under 20", BackendEvent(events::GetSubRank).SetString("Type", "20").SetString("Temp", "5"), ""},
      {"another season", BackendEvent(events::GetSubRank).SetString("Type", "23").SetString("Temp", "6"), ""},
      {"event 7, under 23",
       BackendEvent(events::GetEPoint).SetString("Sub", "20").SetString("Temp", "5").SetInt("EventID", 7),
       "Ann:40 | 40@1"},
      {"event 7, all",
       BackendEvent(events::GetEPoint).SetString("Sub", "0").SetString("Temp", "5").SetInt("EventID", 7),
       "Ann:40 | 40@1"},
      {"event 7, under 20",
       BackendEvent(events::GetEPoint).SetString("Sub", "18").SetString("Temp", "5").SetInt("EventID", 7), ""},
      {"category 8", BackendEvent(events::GetCatRank).SetInt("Type", 8).SetString("Temp", "5"), "Ann:40 | 40@1"},
      {"category 8, all seasons", BackendEvent(events::GetCatRank).SetInt("Type", 8).SetString("Temp", "-1"),
       "Ann:40 | 40@1"},
      {"category 1 under 23",
       BackendEvent(events::getCatRankAge).SetInt("Type", 1).SetString("Temp", "5").SetString("Age", "23"),
       "Ann:25 | 25@1"},
      {"category 1 over 35",
       BackendEvent(events::getCatRankAge).SetInt("Type", 1).SetString("Temp", "5").SetString("Age", "999"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Rows(Ask(c.event)), c.rows);
  }
}

TEST_F(PointsListsTest, PlayersWithoutAClassCountOnlyOverAllClassesAndTiesKeepWhoCameFirst) {
  Join("Ann");
  Join("Ben");
  // Ann's age is stored as text, which gives her no class, while Ben's number puts him in the
  // oldest one, "999".
  SetAge(0, "30");
  SetAge(1, 40);
  // Naming category 2 twice must not double the points: the category list below expects 10 for
  // Ann, not 20.
  Add(0, 3, 5, 10, {2, 2});
  Add(1, 3, 5, 10, {2, 0});
  // Ben asks here. Equal points do not share a position: Ann's were added first, so he is second
  // with the same 10.
  EXPECT_EQ(
      Rows(Ask(BackendEvent(events::GetEPoint).SetString("Sub", "0").SetString("Temp", "5").SetInt("EventID", 3), 1)),
      "Ann:10 Ben:10 | 10@2");
  // Ann asks, but without a class she has neither a row nor an own entry in this list.
  EXPECT_EQ(Rows(Ask(BackendEvent(events::GetSubRank).SetString("Type", "999").SetString("Temp", "5"))), "Ben:10");
  // An event whose two categories are the same counts in it once.
  EXPECT_EQ(Rows(Ask(BackendEvent(events::GetCatRank).SetInt("Type", 2).SetString("Temp", "5"))),
            "Ann:10 Ben:10 | 10@1");
}

TEST_F(PointsListsTest, MalformedAttributesAreRefused) {
  Join("Ann");
  // Several values lie just beside accepted ones: season "-2" next to "-1", and age "35" where the
  // oldest class is asked for as "999". In the last request only the event "e" is no number; the
  // unknown club would not be an error by itself.
  const BackendEvent bad[] = {
      BackendEvent(events::GetSubRank).SetString("Type", "21").SetString("Temp", "5"),
      BackendEvent(events::GetSubRank).SetString("Type", "23").SetString("Temp", "five"),
      BackendEvent(events::GetEPoint).SetString("Sub", "2").SetString("Temp", "5").SetInt("EventID", 7),
      BackendEvent(events::GetCatRank).SetInt("Type", 14).SetString("Temp", "5"),
      BackendEvent(events::GetCatRank).SetInt("Type", 1).SetString("Temp", "-2"),
      BackendEvent(events::getCatRankAge).SetInt("Type", 1).SetString("Temp", "5").SetString("Age", "35"),
      BackendEvent(events::GetTTRank).SetString("Type", "3").SetString("Temp", "5"),
      BackendEvent(events::GetAllTT).SetString("Type", "0"),
      BackendEvent(events::getWinEvent).SetString("Event", "x"),
      BackendEvent(events::getClubPoints).SetString("ClubID", "c1").SetString("Temp", "x"),
      BackendEvent(events::getClubTrialTime)
          .SetString("ClubID", "c1")
          .SetString("Day", "1")
          .SetString("Team", "0")
          .SetString("Temp", "5")
          .SetString("IdClubEvent", "e"),
  };
  for (const BackendEvent& event : bad) {
    SCOPED_TRACE(event.key());
    EXPECT_TRUE(IsError(Ask(event)));
  }
}

TEST_F(PointsListsTest, TheAdministratorsListsAnswerOnlyAPrivilegedCaller) {
  Join("Ann");
  Join("Boss");
  // The role is granted through the server API inside a transaction, and only to Boss, so the two
  // callers below differ in nothing else that matters to the lists.
  ASSERT_TRUE(backend->Transaction([this](ServerApi& server) { return server.AssignRole("Happy", {ids[1]}).ok(); }));
  for (const events::EventSpec* spec : {&events::UserNews, &events::UserInactives, &events::getMulePlayer}) {
    SCOPED_TRACE(spec->key);
    EXPECT_TRUE(IsError(Ask(BackendEvent(*spec), 0)));
    EXPECT_FALSE(IsError(Ask(BackendEvent(*spec), 1)));
  }
  // Ann asks here without the role and is still answered. Actives must be a JSON object, not an
  // array.
  EXPECT_TRUE(Ask(BackendEvent(events::getActives))["scriptData"]["Actives"].is_object());
}

}  // namespace
}  // namespace tri::test
