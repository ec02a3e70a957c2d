#include "localbackend/scripts/shared/day_end_resets.h"

#include <memory>
#include <string>

#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "platform/engine/debug_log.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// A player on the backend's scripts, reloading and saving the player's values.
class DayEndResetsTest : public BackendTest {
 protected:
  void SetUp() override {
    Register();
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1");
  }
  virtual void Register() { RegisterAllScripts(scripts, BackendConfig{}); }

  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  Json Reload(TestConnection& connection) { return Data(connection.Event(ReloadEvent())); }
  Json SaveValues(const Json& dll) { return player->Event(SaveValuesEvent(dll)); }
  std::unique_ptr<TestConnection> player;
};

TEST_F(DayEndResetsTest, ANewGameDayStartsTheDailyValuesOnceAfterDaysAway) {
  ASSERT_FALSE(IsError(SaveValues({{"DTask3", 2},
                                   {"DTask0", 1},
                                   {"TaskReset", 1},
                                   {"TodayVideo2", 4},
                                   {"JEvent", 1},
                                   {"lvlLogro10", 5},
                                   {"playerGold", "900"}})));
  // 2026-01-01 00:00 UTC is already the 1st in game time: no new day yet.
  Json data = Reload(*player);
  EXPECT_EQ(data["player_Data"]["DTask3"], 2);
  // 21:59 is still the same game day; 22:00 starts the next one.
  clock.AdvanceSeconds(21 * 3600 + 59 * 60);
  EXPECT_EQ(Reload(*player)["player_Data"]["DTask3"], 2);
  clock.AdvanceSeconds(60);
  EXPECT_EQ(Reload(*player)["player_Data"]["DTask3"], 0);

  ASSERT_FALSE(IsError(SaveValues({{"DTask3", 2}, {"TaskReset", 1}})));
  clock.AdvanceSeconds(3 * 86400);
  data = Reload(*player)["player_Data"];
  for (const char* key : {"DTask0", "DTask3", "DTask10", "TaskReset", "TodayVideo", "TodayVideo1", "TodayVideo2",
                          "TodayVideo3", "JEvent"}) {
    EXPECT_EQ(data[key], 0) << key;
  }
  EXPECT_EQ(data["F2Energy"], 1) << "energy may be sent to friends again";
  EXPECT_EQ(data["playerGold"], "900");
  EXPECT_EQ(data["lvlLogro10"], 5);  // still January in game time
  // The same day reloaded again keeps what the player did since.
  ASSERT_FALSE(IsError(SaveValues({{"DTask3", 1}})));
  EXPECT_EQ(Reload(*player)["player_Data"]["DTask3"], 1);

  // The month's last day at 22:00 is the next month in game time: the season starts again.
  clock.Set(FromUnixSeconds(1'769'810'400));  // 2026-01-30 22:00 UTC
  clock.AdvanceSeconds(86400);                // 2026-01-31 22:00 UTC = February 1st
  data = Reload(*player)["player_Data"];
  for (const char* key : {"lvlLogro10", "lvlLogro11", "FinTrialT", "FinTrainT"}) EXPECT_EQ(data[key], 0) << key;
}

// Resets of the test's own, each noting its name in the player's values when it runs.
class DayEndResetOrderTest : public DayEndResetsTest {
 protected:
  void Register() override {
    RegisterStateScripts(scripts, BackendConfig{});
    const auto note = [](const char* name) {
      return [name](BackendJson& values) { values["ran"] = values.value("ran", std::string()) + name + " "; };
    };
    scripts.AddSeasonEndReset("season", note("season"));
    scripts.AddDayEndReset("first", note("first"));
    scripts.AddDayEndReset("second", note("second"));
  }
  std::string Ran() { return Reload(*player)["player_Data"].value("ran", std::string("(none)")); }
};

TEST_F(DayEndResetOrderTest, ResetsRunInTheirOrderOnceForANewDayAndTheSeasonsAfterTheDays) {
  ASSERT_FALSE(IsError(SaveValues({{"ran", ""}})));
  EXPECT_EQ(Ran(), "") << "the first reload only notes the day";
  clock.AdvanceSeconds(22 * 3600 - 1);  // 21:59:59 UTC
  EXPECT_EQ(Ran(), "");
  clock.AdvanceSeconds(1);  // 22:00 UTC: the next game day
  EXPECT_EQ(Ran(), "first second ");
  EXPECT_EQ(Ran(), "first second ") << "a day's resets run once";

  ASSERT_FALSE(IsError(SaveValues({{"ran", ""}})));
  clock.AdvanceSeconds(5 * 86400);
  EXPECT_EQ(Ran(), "first second ") << "once however many days passed";

  ASSERT_FALSE(IsError(SaveValues({{"ran", ""}})));
  clock.Set(FromUnixSeconds(1'769'896'799));  // 2026-01-31 21:59:59 UTC, still January in game time
  EXPECT_EQ(Ran(), "first second ");
  ASSERT_FALSE(IsError(SaveValues({{"ran", ""}})));
  clock.AdvanceSeconds(1);
  EXPECT_EQ(Ran(), "first second season ");
}

TEST(DayEndResetRegistration, NamesAreUniqueAcrossDaysAndSeasonsAndResetsNotEmpty) {
  ScriptTable table;
  ScopedLogCapture log;
  const PlayerValuesReset reset = [](BackendJson&) {};
  EXPECT_TRUE(table.AddDayEndReset("tasks", reset));
  EXPECT_FALSE(table.AddDayEndReset("tasks", reset));
  EXPECT_FALSE(table.AddSeasonEndReset("tasks", reset));
  EXPECT_FALSE(table.AddDayEndReset("", reset));
  EXPECT_FALSE(table.AddSeasonEndReset("empty", PlayerValuesReset()));
  EXPECT_TRUE(table.AddSeasonEndReset("achievements", reset));
  EXPECT_EQ(table.dayEndResets().size(), 1u);
  EXPECT_EQ(table.seasonEndResets().size(), 1u);
  EXPECT_TRUE(log.Contains("tasks exists already"));
}

}  // namespace
}  // namespace tri::test
