#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

constexpr const char* kRoom = "5f3a9c1e7b2d4a6f8e0c1b3d";

// A server answers a request sent again after a lost reply from what it stored with the
// request's id, so a message is posted once however often the request comes.
class StoredRepliesTest : public BackendTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_TRUE(backend->EnableStoredReplies());
    ASSERT_TRUE(backend->Transaction([](ServerApi& server) { return server.EnsureTeam(kRoom, "ALL", "ALL").ok(); }));
    std::string none;
    const Json registered = backend->AnswerAs(none, wire::RegistrationRequest("Ann", "linux-ann", kTestPassword));
    ASSERT_FALSE(IsError(registered)) << registered.dump();
    player = none;
    ASSERT_FALSE(IsError(Answer(wire::JoinTeamRequest("ALL", kRoom))));
  }

  Json Answer(const Json& request, std::string_view id = {}) { return backend->AnswerAs(player, request, id); }

  std::size_t MessagesInRoom() { return Answer(wire::ListTeamChatRequest(kRoom, 100))["messages"].size(); }

  std::string player;
};

TEST_F(StoredRepliesTest, ARequestSentAgainWithItsIdIsCarriedOutOnce) {
  const Json first = Answer(wire::SendTeamChatMessageRequest(kRoom, "hello"), "r-1");
  ASSERT_FALSE(IsError(first)) << first.dump();
  EXPECT_EQ(Answer(wire::SendTeamChatMessageRequest(kRoom, "hello"), "r-1"), first);
  EXPECT_EQ(MessagesInRoom(), 1u);

  // Another id is another request; no id at all is never kept.
  Answer(wire::SendTeamChatMessageRequest(kRoom, "hello"), "r-2");
  Answer(wire::SendTeamChatMessageRequest(kRoom, "hello"));
  Answer(wire::SendTeamChatMessageRequest(kRoom, "hello"));
  EXPECT_EQ(MessagesInRoom(), 4u);
}

TEST_F(StoredRepliesTest, ARestartedBackendStillKnowsTheCommittedRequests) {
  const Json first = Answer(wire::SendTeamChatMessageRequest(kRoom, "before the restart"), "r-1");
  Reopen();
  ASSERT_TRUE(backend->EnableStoredReplies());
  EXPECT_EQ(Answer(wire::SendTeamChatMessageRequest(kRoom, "before the restart"), "r-1"), first);
  EXPECT_EQ(MessagesInRoom(), 1u);
}

TEST_F(StoredRepliesTest, RefusedRequestsAndOtherPlayersAreNotAnsweredFromTheStore) {
  // A refusal changed nothing, so the same id may be tried again and then succeed.
  EXPECT_TRUE(IsError(Answer(wire::SendTeamChatMessageRequest(kRoom, ""), "r-1")));
  EXPECT_FALSE(IsError(Answer(wire::SendTeamChatMessageRequest(kRoom, "now with text"), "r-1")));
  EXPECT_EQ(MessagesInRoom(), 1u);

  // The ids are the player's own: another player's "r-1" is a request of its own.
  std::string bob;
  ASSERT_FALSE(IsError(backend->AnswerAs(bob, wire::RegistrationRequest("Bob", "linux-bob", kTestPassword))));
  ASSERT_FALSE(IsError(backend->AnswerAs(bob, wire::JoinTeamRequest("ALL", kRoom))));
  EXPECT_FALSE(IsError(backend->AnswerAs(bob, wire::SendTeamChatMessageRequest(kRoom, "bob's"), "r-1")));
  EXPECT_EQ(MessagesInRoom(), 2u);
}

TEST_F(StoredRepliesTest, OddIdsAreRefusedAndStoredRepliesExpire) {
  for (const std::string& id : {std::string(LocalBackend::kMaxRequestIdBytes + 1, 'a'), std::string("\xff\xfe")}) {
    EXPECT_EQ(Errors(Answer(wire::SendTeamChatMessageRequest(kRoom, "x"), id)),
              (Json{{"error", "the request id is not valid"}}));
  }
  EXPECT_EQ(MessagesInRoom(), 0u);

  Answer(wire::SendTeamChatMessageRequest(kRoom, "one"), "r-1");
  // Past the keeping time (and the once-a-minute clean-up), the id is free again.
  clock.Advance(std::chrono::minutes(11));
  Answer(wire::SendTeamChatMessageRequest(kRoom, "two"), "r-2");
  EXPECT_FALSE(IsError(Answer(wire::SendTeamChatMessageRequest(kRoom, "three"), "r-1")));
  EXPECT_EQ(MessagesInRoom(), 3u);
}

// Without the table the server makes, ids are accepted and nothing is kept.
TEST_F(BackendTest, IdsWithoutStoredRepliesAreCarriedOutEachTime) {
  Open();
  ASSERT_TRUE(backend->Transaction([](ServerApi& server) { return server.EnsureTeam(kRoom, "ALL", "ALL").ok(); }));
  std::string player;
  backend->AnswerAs(player, wire::RegistrationRequest("Ann", "linux-ann", kTestPassword));
  backend->AnswerAs(player, wire::JoinTeamRequest("ALL", kRoom));
  backend->AnswerAs(player, wire::SendTeamChatMessageRequest(kRoom, "a"), "r-1");
  backend->AnswerAs(player, wire::SendTeamChatMessageRequest(kRoom, "a"), "r-1");
  EXPECT_EQ(backend->AnswerAs(player, wire::ListTeamChatRequest(kRoom, 10))["messages"].size(), 2u);
}

// A server's sink gets a team's message once, with the room's role, whatever the team's size,
// and hears of new members.
TEST_F(BackendTest, APushSinkGetsOneMessagePerTeamAndTheNewMembers) {
  Open();
  constexpr const char* kAdminRoom = "5f3a9c1e7b2d4a6f8e0c1b3e";
  ASSERT_TRUE(
      backend->Transaction([](ServerApi& server) { return server.EnsureTeam(kAdminRoom, "ALL", "ALL", "4817").ok(); }));
  std::vector<QueuedPush> seen;
  backend->SetPushSink([&seen](std::vector<QueuedPush> pushes) {
    for (QueuedPush& push : pushes) seen.push_back(std::move(push));
  });
  std::string ann;
  backend->AnswerAs(ann, wire::RegistrationRequest("Ann", "linux-ann", kTestPassword));
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return server.AssignRole("4817", {ann}).ok(); }));
  std::vector<std::string> others(20);
  for (std::size_t i = 0; i < others.size(); ++i) {
    backend->AnswerAs(others[i],
                      wire::RegistrationRequest("P" + std::to_string(i), "linux-p" + std::to_string(i), kTestPassword));
  }
  seen.clear();
  ASSERT_FALSE(IsError(backend->AnswerAs(ann, wire::JoinTeamRequest("ALL", kAdminRoom))));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, QueuedPush::Kind::JoinedTeam);
  EXPECT_EQ(seen[0].playerId, ann);
  EXPECT_EQ(seen[0].teamId, kAdminRoom);

  seen.clear();
  ASSERT_FALSE(IsError(backend->AnswerAs(ann, wire::SendTeamChatMessageRequest(kAdminRoom, "admins only"))));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, QueuedPush::Kind::ToTeam);
  EXPECT_EQ(seen[0].teamId, kAdminRoom);
  EXPECT_EQ(seen[0].requiredRole, "4817");
  EXPECT_EQ(seen[0].message["message"], "admins only");
}

}  // namespace
}  // namespace tri::test
