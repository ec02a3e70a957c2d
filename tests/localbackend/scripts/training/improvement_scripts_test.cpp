/*
 * Raises improvement levels through the Improve event and reads them back through LoadImprove and
 * the state reload. The configuration given at registration sets each level's start and maximum,
 * so it is filled in before the scripts are registered. Requests number improvements from 1, while
 * the lists in the configuration and the replies count from 0.
 */
#include "localbackend/scripts/training/improvement_scripts.h"

#include "localbackend/backend_config.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "protocol/events/core.h"
#include "protocol/events/training.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class ImprovementScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendConfig config;
    config.season.improvementStart.assign(kImprovementCount, 0);
    // Index 10 is improvement 11 in a request. It starts at 1 with a maximum of 2, so a single
    // raise exhausts it.
    config.season.improvementStart[10] = 1;
    config.season.improvementMax.assign(kImprovementCount, 20);
    config.season.improvementMax[10] = 2;
    RegisterImprovementScripts(scripts, config);
    RegisterStateScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("ann");
  }

  Json Improve(int id) { return player->Event(BackendEvent(events::Improve).SetInt("IDImprove", id)); }
  // Serves both LoadImprove and LoadExits replies, which carry the list in the same place.
  Json Levels(const Json& reply) { return reply["scriptData"]["Improve"]["Improves"]; }
  Json LoadImprove() { return player->Event(BackendEvent(events::LoadImprove)); }

  std::unique_ptr<TestConnection> player;
};

TEST_F(ImprovementScriptsTest, TheLevelsStartFromTheConfigurationAndRiseOneAtATime) {
  const Json start = Levels(LoadImprove());
  ASSERT_EQ(start.size(), kImprovementCount);
  EXPECT_EQ(start[10], Json({{"Level", 1}}));
  EXPECT_EQ(start[0], Json({{"Level", 0}}));

  ASSERT_FALSE(IsError(Improve(1)));
  ASSERT_FALSE(IsError(Improve(1)));
  ASSERT_FALSE(IsError(Improve(23)));
  const Json raised = Levels(LoadImprove());
  // Id 1 was raised twice and shows at index 0; id 23 was raised once and shows at index 22. Index
  // 1 proves that its neighbour was not touched.
  EXPECT_EQ(raised[0]["Level"], 2);
  EXPECT_EQ(raised[22]["Level"], 1);
  EXPECT_EQ(raised[1]["Level"], 0);

  // The reload brings the same levels.
  const Json reload =
      player->Event(BackendEvent(events::LoadExits).SetString("Ver", "1.05").SetString("UserDev", "dev1"));
  EXPECT_EQ(Levels(reload), raised);
}

TEST_F(ImprovementScriptsTest, ARaisePastTheHighestLevelOrOfNoImprovementIsRefused) {
  ASSERT_FALSE(IsError(Improve(11)));  // 1 -> 2, its highest
  // 11 is already at its maximum, 0 and -1 lie below the first id, and 24 is one past the last.
  for (int id : {11, 0, 24, -1}) {
    const Json reply = Improve(id);
    ASSERT_TRUE(IsError(reply)) << id;
    EXPECT_TRUE(Errors(reply).contains("IDImprove")) << reply.dump();
  }
  // The refused raise of improvement 11 left its level where it was.
  EXPECT_EQ(Levels(LoadImprove())[10]["Level"], 2);
}

}  // namespace
}  // namespace tri::test
