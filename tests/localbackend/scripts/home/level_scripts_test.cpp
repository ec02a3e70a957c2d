/*
 * Posts levels through the event and reads them back from the leaderboard, which shows what was
 * really stored and not just what was answered.
 */
#include "localbackend/scripts/home/level_scripts.h"

#include <memory>

#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class LevelScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterLevelScripts(scripts);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1", "Ana");
  }

  std::unique_ptr<TestConnection> player;
};

TEST_F(LevelScriptsTest, TheLevelIsPostedWithTheFlag) {
  Json reply = player->Event(BackendEvent(events::Level).SetInt("Lv", 12).SetString("Flag", "ES"));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  // A level of 0 and a missing flag are both refused. The page below must still hold one entry
  // with level 12, so neither refusal may add or change anything.
  reply = player->Event(BackendEvent(events::Level).SetInt("Lv", 0).SetString("Flag", "ES"));
  EXPECT_TRUE(IsError(reply));
  reply = player->Event(BackendEvent(events::Level).SetInt("Lv", 3));
  EXPECT_TRUE(IsError(reply));

  const Json page = player->Send(wire::LeaderboardDataRequest("Level", 10));
  ASSERT_FALSE(IsError(page)) << page.dump();
  ASSERT_EQ(page["data"].size(), 1u);
  EXPECT_EQ(page["data"][0]["Lv"], 12);
  EXPECT_EQ(page["data"][0]["Flag"], "ES");
}

}  // namespace
}  // namespace tri::test
