/*
 * Claims the share reward from two connections of one account and checks that only the first claim
 * is paid and that a reload shows it.
 */
#include "localbackend/scripts/home/task_scripts.h"

#include <memory>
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
    // The state scripts answer the reload through which the claim mark is read back.
    RegisterStateScripts(scripts, BackendConfig{});
    RegisterTaskScripts(scripts);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1");
  }
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  Json Reload(TestConnection& connection) { return Data(connection.Event(ReloadEvent())); }
  std::unique_ptr<TestConnection> player;
};

TEST_F(TaskScriptsTest, TheShareRewardIsPaidOnceAlsoFromASecondDevice) {
  EXPECT_EQ(Reload(*player)["player_Data"]["ClaimShare"], "0");
  EXPECT_FALSE(IsError(player->Event(BackendEvent(events::SaveClaim))));
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::SaveClaim))));
  // A second login to the same account: the mark has to sit with the account, as one held by the
  // connection would let this claim through.
  TestConnection second(*backend);
  ASSERT_FALSE(IsError(second.Login("linux-dev1")));
  EXPECT_TRUE(IsError(second.Event(BackendEvent(events::SaveClaim))));
  EXPECT_EQ(Reload(second)["player_Data"]["ClaimShare"], "1");
}

}  // namespace
}  // namespace tri::test
