// A blocked account's session: the player load tells it that it is blocked; nothing else it
// asks reaches a handler.

#include "backend_fixture.h"

#include "localbackend/backend_config.h"
#include "localbackend/scripts/all_scripts.h"
#include "protocol/events/home.h"

namespace tri::test {
namespace {

constexpr const char* kBlocked = "9352";

class BlockedAccount : public BackendTest {
 protected:
  void SetUp() override {
    config.blockedRole = kBlocked;
    blockedRole = kBlocked;
    RegisterAllScripts(scripts, config);
    Open();
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return server.EnsureTeam(room, "ALL", "ALL").ok(); }));
    other = std::make_unique<TestConnection>(*backend);
    other->SignUp("other-dev", "Olga");
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("blocked-dev", "Bea");
    ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
    ASSERT_FALSE(IsError(player->Send(wire::JoinTeamRequest("ALL", room))));
    ASSERT_FALSE(IsError(other->Send(wire::JoinTeamRequest("ALL", room))));
  }

  void Block() {
    ASSERT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return server.AssignRole(kBlocked, {player->playerId()}).ok(); }));
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> other;
  std::unique_ptr<TestConnection> player;
  // The global chat room, which every player may join.
  const std::string room = "5f3a9c1e7b2d4a6f8e0c1b3d";
};

TEST_F(BlockedAccount, EveryRequestButThePlayerLoadIsRefusedAndChangesNothing) {
  BackendEvent level(events::Level);
  level.SetInt("Lv", 7).SetString("Flag", "ES");
  BackendEvent supporter(events::ASup);
  supporter.SetString("Type", "3").SetString("Source", "Noob");
  const struct {
    const char* what;
    Json request;
  } cases[] = {
      {"chat in the room", wire::SendTeamChatMessageRequest(room, "hello")},
      {"level post", wire::EventRequest(level)},
      {"save", wire::EventRequest(SaveValuesEvent(Json{{"playerGold", "99999"}}))},
      {"rename", wire::ChangeUserDetailsRequest({.displayName = "Bea2", .userName = {}, .newPassword = {}})},
      // A club asks for a level this new player lacks; a team of another type asks for none.
      {"team creation", wire::CreateTeamRequest("Crew", "Bea's crew")},
      {"supporter grant", wire::EventRequest(supporter)},
  };
  // Each request goes through while the account is not blocked, so the refusal below is the
  // block's and nothing else's.
  for (const auto& c : cases) EXPECT_FALSE(IsError(player->Send(c.request))) << c.what;

  Block();
  const Json before = player->Event(BackendEvent(events::LoadPlayer2));
  for (const auto& c : cases) {
    const Json reply = player->Send(c.request);
    EXPECT_EQ(Errors(reply), (Json{{"authentication", "BLOCKED"}})) << c.what << ": " << reply.dump();
  }
  // The load still answers, with the role alone.
  const Json load = player->Event(BackendEvent(events::LoadPlayer2));
  ASSERT_FALSE(IsError(load)) << load.dump();
  EXPECT_EQ(load["scriptData"], (Json{{"player_Data", {{"isHappy", kBlocked}}}}));
  EXPECT_EQ(load, before);
  // A new session signs in as before and meets the same wall.
  TestConnection again(*backend);
  EXPECT_FALSE(IsError(again.Login("blocked-dev")));
  EXPECT_TRUE(IsError(again.Send(wire::SendTeamChatMessageRequest(room, "hello again"))));
  // The others are not affected.
  EXPECT_FALSE(IsError(other->Send(wire::SendTeamChatMessageRequest(room, "hi"))));
}

}  // namespace
}  // namespace tri::test
