/*
 * Runs the game's ProtocolClient against a LocalBackend in the same process and checks what the
 * game's callbacks receive. A call on a Device's client goes through its transport to the backend,
 * and the reply or push is delivered when RunFrames steps the shared engine. Tests therefore send
 * first, run frames, and then read the optionals and vectors their callbacks filled. SetUp
 * supplies one scripted event and one leaderboard, both called Level, and the tests use them for
 * typed replies, rankings and errors.
 */
#include <filesystem>

#include "platform/backend/protocol_client.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// The game's own client over a connection to the local backend, driven frame by frame.
class ClientOverLocalBackendTest : public BackendTest {
 protected:
  // The board and the handler go into the script table before Open, so the backend has both from
  // its first request. The handler posts the score and then answers with a text, a long, a bool
  // and a list, one value for each typed reader the first test tries.
  void SetUp() override {
    scripts.DefineLeaderboard("Level", "Lv", LeaderboardOrder::Descending);
    scripts.Register("Level", [](ScriptContext& context) {
      auto level = context.Int("Lv");
      auto flag = context.Text("Flag");
      if (!level || !flag) return context.AttributeError();
      auto posted = context.server().PostScore(context.playerId(), "Level", {{"Lv", *level}, {"Flag", *flag}});
      if (!posted) return ScriptResult::Error(posted.error());
      // 9,000,000,000 does not fit in 32 bits, so the reply shows whether a long survives the way
      // back to GetLong.
      return ScriptResult::Data({{"Echo", *flag}, {"Big", 9'000'000'000LL}, {"Ok", true}, {"List", {1, 2, 3}}});
    });
    Open();
  }

  // The client is built on *transport, so transport has to be declared first: members are
  // constructed in order of declaration and destroyed in reverse, which keeps the transport alive
  // for the client's whole life.
  struct Device {
    Device(LocalBackend& backend, Engine& engine, std::string id)
        : transport(backend.Connect()), client(*transport, engine, "Linux", std::move(id)) {}
    std::unique_ptr<LocalTransport> transport;
    ProtocolClient client;
  };

  // Steps the engine by sixtieths of a second. Replies and pushes reach the callbacks in here, so
  // an expectation placed before this call sees nothing yet.
  void RunFrames(int count = 2) {
    for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 60);
  }

  // Declared ahead of engine, whose constructor takes it. The fixed seed gives each run the same
  // random sequence.
  RandomSource random{7};
  Engine engine{clock, random};
};

TEST_F(ClientOverLocalBackendTest, RepliesArriveInALaterFrameAndReadAsTyped) {
  Device device(*backend, engine, "device-1");
  std::optional<RegistrationReply> registered;
  device.client.Register("", "linux-device-1", kTestPassword, [&](const RegistrationReply& r) { registered = r; });
  EXPECT_FALSE(registered) << "never inside the call that sent it";
  RunFrames();
  ASSERT_TRUE(registered);
  EXPECT_FALSE(registered->hasErrors) << registered->errors.JSON();
  EXPECT_TRUE(registered->newPlayer);
  EXPECT_EQ(registered->userId.size(), 24u);

  std::optional<BackendReply> reply;
  BackendEvent("Level").SetInt("Lv", 17).SetString("Flag", "ES").Send(device.client, [&](const BackendReply& r) {
    reply = r;
  });
  RunFrames();
  ASSERT_TRUE(reply);
  ASSERT_FALSE(reply->hasErrors) << reply->errors.JSON();
  EXPECT_EQ(reply->scriptData.GetString("Echo"), "ES");
  EXPECT_EQ(reply->scriptData.GetLong("Big"), 9'000'000'000LL);
  EXPECT_EQ(reply->scriptData.GetBool("Ok"), true);
  EXPECT_EQ(reply->scriptData.GetIntList("List"), (std::vector<int>{1, 2, 3}));

  std::optional<LeaderboardPageReply> page;
  device.client.LeaderboardPage("Level", 100, [&](const LeaderboardPageReply& r) { page = r; });
  std::optional<LeaderboardEntriesReply> own;
  device.client.LeaderboardEntries({"Level"}, registered->userId, [&](const LeaderboardEntriesReply& r) { own = r; });
  RunFrames();
  // Both optionals are checked with an ASSERT because the lines below dereference them; a reply
  // that never came ends the test here.
  ASSERT_TRUE(page && own);
  ASSERT_EQ(page->entries.size(), 1u);
  EXPECT_EQ(page->entries[0].GetInt("Lv"), 17);
  EXPECT_EQ(page->entries[0].GetInt("rank"), 1);
  EXPECT_EQ(own->entries.GetObject("Level")->GetString("Flag"), "ES");
}

// A player who never posted on a board reads an own entry without a rank there, which the
// rankings show as unranked; a board that does not exist gives no object at all.
TEST_F(ClientOverLocalBackendTest, OwnEntryOnABoardWithoutThePlayersPostHasNoRank) {
  Device device(*backend, engine, "device-3");
  std::optional<RegistrationReply> registered;
  device.client.Register("Newbie", "linux-device-3", kTestPassword,
                         [&](const RegistrationReply& r) { registered = r; });
  RunFrames();
  ASSERT_TRUE(registered && !registered->hasErrors);

  std::optional<LeaderboardEntriesReply> own;
  device.client.LeaderboardEntries({"Level", "NoSuchBoard"}, registered->userId,
                                   [&](const LeaderboardEntriesReply& r) { own = r; });
  RunFrames();
  ASSERT_TRUE(own && !own->hasErrors) << (own ? own->errors.JSON() : "no reply");
  const auto level = own->entries.GetObject("Level");
  ASSERT_TRUE(level) << own->entries.JSON();
  EXPECT_FALSE(level->Has("rank"));
  EXPECT_EQ(level->GetString("userName"), "Newbie");
  EXPECT_FALSE(own->entries.Has("NoSuchBoard"));
}

// Nobody has signed in on this device. The Level event also lacks its attributes, yet the answer
// is NOTAUTHORIZED: the session is checked before the handler gets to complain about them.
TEST_F(ClientOverLocalBackendTest, ErrorsReachTheClientAsErrorReplies) {
  Device device(*backend, engine, "device-2");
  std::optional<AuthenticationReply> login;
  device.client.Authenticate("linux-nobody", kTestPassword, [&](const AuthenticationReply& r) { login = r; });
  std::optional<BackendReply> event;
  BackendEvent("Level").Send(device.client, [&](const BackendReply& r) { event = r; });
  RunFrames();
  ASSERT_TRUE(login && event);
  EXPECT_TRUE(login->hasErrors);
  EXPECT_EQ(login->errors.GetString("DETAILS"), "UNRECOGNISED");
  EXPECT_TRUE(event->hasErrors);
  EXPECT_EQ(event->errors.GetString("authentication"), "NOTAUTHORIZED");
}

TEST_F(ClientOverLocalBackendTest, TeamChatBetweenTwoClientsReachesBothListeners) {
  Device ann(*backend, engine, "ann");
  Device bob(*backend, engine, "bob");
  ann.client.Register("Ann", "linux-ann", kTestPassword, nullptr);
  bob.client.Register("Bob", "linux-bob", kTestPassword, nullptr);
  std::optional<TeamReply> created;
  // Sent in the same frame as the registrations, with no wait for their replies. It succeeds
  // because Ann's requests are handled in the order she sent them, so her session exists by the
  // time the team is created.
  ann.client.CreateTeam("Club", "Triatlón", [&](const TeamReply& r) { created = r; });
  RunFrames();
  ASSERT_TRUE(created && !created->hasErrors);
  // The join and the chat message below are sent with no frame between them, so the join has to
  // take effect first for Bob to be a member when he writes. The listeners are added before
  // RunFrames, early enough to hear the push.
  bob.client.JoinTeam("Club", created->team.teamId, nullptr);

  std::vector<TeamChatMessage> heard_by_ann;
  std::vector<TeamChatMessage> heard_by_bob;
  ann.client.onTeamChatMessage.Add([&](const TeamChatMessage& m) { heard_by_ann.push_back(m); });
  bob.client.onTeamChatMessage.Add([&](const TeamChatMessage& m) { heard_by_bob.push_back(m); });
  bob.client.SendTeamChat(created->team.teamId, "¡vamos!", nullptr);
  EXPECT_TRUE(heard_by_ann.empty()) << "pushes too arrive in a later frame";
  RunFrames();
  ASSERT_EQ(heard_by_ann.size(), 1u);
  ASSERT_EQ(heard_by_bob.size(), 1u);
  EXPECT_EQ(heard_by_ann[0].entry.message, "¡vamos!");
  EXPECT_EQ(heard_by_ann[0].entry.who, "Bob");

  std::optional<TeamChatListReply> history;
  ann.client.TeamChatList(created->team.teamId, 50, std::nullopt, [&](const TeamChatListReply& r) { history = r; });
  RunFrames();
  ASSERT_TRUE(history && !history->hasErrors);
  ASSERT_EQ(history->messages.size(), 1u);
  // The stored history and the live push must name the same sender.
  EXPECT_EQ(history->messages[0].fromId, heard_by_ann[0].entry.fromId);
}

}  // namespace
}  // namespace tri::test
