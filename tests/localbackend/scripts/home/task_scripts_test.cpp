#include "localbackend/scripts/home/task_scripts.h"

#include <chrono>
#include <string>

#include "localbackend/scripts/core/state_scripts.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class TaskScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterStateScripts(scripts, BackendConfig{});
    RegisterTaskScripts(scripts);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1");
  }
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  Json Reload(TestConnection& connection) {
    return Data(connection.Event(BackendEvent(events::LoadExits).SetString("Ver", "1.05").SetString("UserDev", "dev1")));
  }
  Json SaveValues(const Json& dll) {
    BackendEvent event(events::SaveExits);
    event.SetString("All", "{}").SetString("Dll", dll.dump()).SetString("Ill", "{}").SetString("Sll", "{}");
    return player->Event(event);
  }
  std::unique_ptr<TestConnection> player;
};

TEST_F(TaskScriptsTest, TheShareRewardIsPaidOnceAlsoFromASecondDevice) {
  EXPECT_EQ(Reload(*player)["player_Data"]["ClaimShare"], "0");
  EXPECT_FALSE(IsError(player->Event(BackendEvent(events::SaveClaim))));
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::SaveClaim))));
  TestConnection second(*backend);
  ASSERT_FALSE(IsError(second.Login("linux-dev1")));
  EXPECT_TRUE(IsError(second.Event(BackendEvent(events::SaveClaim))));
  EXPECT_EQ(Reload(second)["player_Data"]["ClaimShare"], "1");
}

TEST_F(TaskScriptsTest, ANewGameDayStartsTheDailyValuesOnceAfterDaysAway) {
  ASSERT_FALSE(IsError(SaveValues({{"DTask3", 2}, {"DTask0", 1}, {"TaskReset", 1}, {"TodayVideo2", 4}, {"JEvent", 1},
                                   {"lvlLogro10", 5}, {"playerGold", "900"}})));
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
  for (const char* key : {"DTask0", "DTask3", "DTask10", "TaskReset", "TodayVideo2", "JEvent"}) EXPECT_EQ(data[key], 0) << key;
  EXPECT_EQ(data["playerGold"], "900");
  EXPECT_EQ(data["lvlLogro10"], 5);  // still January in game time
  // The same day reloaded again keeps what the player did since.
  ASSERT_FALSE(IsError(SaveValues({{"DTask3", 1}})));
  EXPECT_EQ(Reload(*player)["player_Data"]["DTask3"], 1);

  // The month's last day at 22:00 is the next month in game time: the season starts again.
  clock.Set(FromUnixSeconds(1'769'810'400));  // 2026-01-30 22:00 UTC
  clock.AdvanceSeconds(86400);                // 2026-01-31 22:00 UTC = February 1st
  data = Reload(*player)["player_Data"];
  EXPECT_EQ(data["lvlLogro10"], 0);
  EXPECT_EQ(data["FinTrialT"], 0);
}

}  // namespace
}  // namespace tri::test
