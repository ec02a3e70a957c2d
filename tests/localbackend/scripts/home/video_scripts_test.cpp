/*
 * Counts watched videos on a saved value and checks the new count in the reply and through a
 * reload. The count goes up by one within a game day and starts again at 1 on the next; with
 * nothing saved, or with a value that is no number, the event is refused.
 */
#include "localbackend/scripts/home/video_scripts.h"

#include <string>

#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class VideoScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterStateScripts(scripts, BackendConfig{});
    RegisterVideoScripts(scripts);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1");
  }
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  Json SeeVideo() { return player->Event(BackendEvent(events::SeeVideo2).SetString("Type", "1")); }
  // Reads the count back through a reload, which the state scripts answer.
  Json Values() { return Data(player->Event(ReloadEvent()))["player_Data"]; }
  Json SaveValues(const Json& dll) { return player->Event(SaveValuesEvent(dll)); }
  std::unique_ptr<TestConnection> player;
};

TEST_F(VideoScriptsTest, EachVideoCountsOnTheSavedDayCountWhichTheNextDayStartsAgain) {
  EXPECT_TRUE(IsError(SeeVideo())) << "nothing saved yet";
  ASSERT_FALSE(IsError(SaveValues({{"TodayVideo", 3}, {"playerGold", "900"}})));
  // Counting goes on from the saved 3, so the first video is number 4.
  EXPECT_EQ(Data(SeeVideo())["Video"], 4);
  EXPECT_EQ(Data(SeeVideo())["Video"], 5);
  Json values = Values();
  EXPECT_EQ(values["TodayVideo"], 5);
  EXPECT_EQ(values["playerGold"], "900");

  clock.AdvanceSeconds(86400);
  // The 5 of the day before is dropped and this video already counts, hence 1 and not 0 or 6.
  EXPECT_EQ(Data(SeeVideo())["Video"], 1) << "a new game day";
  EXPECT_EQ(Values()["TodayVideo"], 1);
}

TEST_F(VideoScriptsTest, ACountThatIsNoNumberIsRefusedAndKept) {
  // A save cannot write the count; a damaged store can hold anything.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    return WritePlayerDocument(server, player->playerId(), Json{{"TodayVideo", "many"}}).ok();
  }));
  EXPECT_TRUE(IsError(SeeVideo()));
  // The refused event must not repair or reset the value.
  EXPECT_EQ(Values()["TodayVideo"], "many");
}

}  // namespace
}  // namespace tri::test
