/*
 * Checks the configuration document sent back for the season-end request. SetUp fills in the
 * config before the scripts are registered with it, then opens the backend and signs a player up.
 * The test sets the fixture's clock before it sends the event, because the season, the day and the
 * server time in the reply follow from that clock.
 */
#include "localbackend/scripts/core/server_config_scripts.h"

#include <chrono>
#include <memory>

#include "protocol/events/core.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class ServerConfigScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    config.version = "1.06";
    config.season.firstSeasonYear = 2025;
    config.season.firstSeasonMonth = 11;
    RegisterServerConfigScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1", "Ana");
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> player;
};

TEST_F(ServerConfigScriptsTest, TheSeasonEndRequestGetsTheConfigurationOfTheBackendsClock) {
  clock.Set(FromUnixSeconds(1'767'225'600) + std::chrono::hours{24 * 28 + 22});  // 2026-01-29 22:00 UTC
  const Json reply = player->Event(BackendEvent(events::LoadBasic));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json& doc = reply["scriptData"]["TriData"];
  EXPECT_EQ(doc["SVersion"], "1.06");
  // November 2025 is season 1, so January 2026 is season 3 and FTemp is the first of February.
  EXPECT_EQ(doc["Temp"], "3");
  EXPECT_EQ(doc["IsDay"], 30);  // the game's calendar is two hours ahead: pre-season
  EXPECT_EQ(doc["FTemp"], "02/01/2026 00:00:00");
  EXPECT_EQ(doc["STime"], ToUnixMillis(clock.Now()));
}

}  // namespace
}  // namespace tri::test
