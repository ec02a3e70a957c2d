/*
 * Exercises team membership, chat and pushes by sending requests over connections to a backend
 * opened afresh for each test. A request goes in through Send, which returns the JSON reply, while
 * messages the backend sends unasked gather in the connection's pushes. Where a request cannot set
 * something up, such as a fixed room, a role or a script message, the test runs a Transaction,
 * whose callback commits by returning true and rolls back by returning false. The fixture's clock
 * moves only when a test advances it, so times and rate limits are exact. Tests that change limits
 * do so before Reopen and then use new connections.
 */
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// A fixed id of 24 hex digits, the same length as the ids the backend makes, so tests can name the
// room without looking it up.
constexpr const char* kGlobalRoom = "5f3a9c1e7b2d4a6f8e0c1b3d";

// Gives each test a global room and two signed-up players. Neither player has joined the room, so
// a test that needs a member sends the join itself.
class TeamsTest : public BackendTest {
 protected:
  // The order matters: a connection is built on the open backend, so Open comes first and the
  // players' connections are made only after the room is there.
  void SetUp() override {
    Open();
    ASSERT_TRUE(
        backend->Transaction([](ServerApi& server) { return server.EnsureTeam(kGlobalRoom, "ALL", "ALL").ok(); }));
    ann.emplace(*backend);
    bob.emplace(*backend);
    ann->SignUp("linux-ann", "Ann");
    bob->SignUp("linux-bob", "Bob");
  }

  // Makes the club as the given player, who thereby becomes its owner and first member, and
  // returns its id. A refusal is recorded by EXPECT, because a function with a return value cannot
  // use ASSERT.
  std::string CreateClub(TestConnection& owner, const std::string& name) {
    const Json reply = owner.Send(wire::CreateTeamRequest("Club", name));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply["team"].value("teamId", std::string());
  }

  // Keeps the order of the reply, so for a chat history the newest text comes first.
  static std::vector<std::string> Texts(const Json& list_reply) {
    std::vector<std::string> texts;
    for (const Json& message : list_reply["messages"]) texts.push_back(message["message"]);
    return texts;
  }

  // Optional because there is no backend to connect to when the fixture is constructed, and so
  // that a test can drop them before a reopen. As members of the derived class they are destroyed
  // before the base fixture's backend.
  std::optional<TestConnection> ann;
  std::optional<TestConnection> bob;
};

TEST_F(TeamsTest, CreateJoinAndListOwnTeams) {
  const Json created = ann->Send(wire::CreateTeamRequest("Club", "Los Rápidos"));
  ASSERT_FALSE(IsError(created)) << created.dump();
  const Json& team = created["team"];
  const std::string club = team["teamId"];
  EXPECT_EQ(club.size(), 24u);
  EXPECT_EQ(team["teamType"], "Club");
  EXPECT_EQ(team["teamName"], "Los Rápidos");
  EXPECT_EQ(team["ownerId"], ann->playerId());
  EXPECT_FALSE(team.contains("members")) << "a team's reply carries no member list";
  EXPECT_EQ(ann->Send(wire::GetMyTeamsRequest("Club"))["teams"][0]["teamId"], club) << "the owner is its member";

  const Json joined = bob->Send(wire::JoinTeamRequest("Club", club));
  ASSERT_FALSE(IsError(joined)) << joined.dump();
  EXPECT_EQ(joined["team"]["teamId"], club);
  EXPECT_FALSE(joined["team"].contains("members"));
  // Joining again changes nothing.
  const Json again = bob->Send(wire::JoinTeamRequest("Club", club));
  EXPECT_EQ(again, joined);
  {
    // Replies carry no member list, so the table itself is counted: Ann as owner and Bob once make
    // 2, and a second row for Bob's repeated join would make 3. The block ends the statement
    // before the next request.
    SqlStatement count = backend->database().Query("SELECT COUNT(*) FROM team_members WHERE team_id = $1", club);
    ASSERT_TRUE(count.Next());
    EXPECT_EQ(count.Int(0), 2);
  }

  ASSERT_FALSE(IsError(bob->Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));
  const Json all = bob->Send(wire::GetMyTeamsRequest("ALL"));
  ASSERT_EQ(all["teams"].size(), 1u);
  EXPECT_EQ(all["teams"][0]["teamName"], "ALL");
  // A room made by EnsureTeam has no owner, which the reply shows as an empty string and not as a
  // missing field.
  EXPECT_EQ(all["teams"][0]["ownerId"], "");
  const Json clubs = bob->Send(wire::GetMyTeamsRequest("Club"));
  ASSERT_EQ(clubs["teams"].size(), 1u);
  EXPECT_EQ(clubs["teams"][0]["teamId"], club);
  // Compared with an empty array, so a null or a missing list would fail as well.
  EXPECT_EQ(ann->Send(wire::GetMyTeamsRequest("ALL"))["teams"], Json::array()) << "Ann never joined the room";
}

// An id one player sees must not lead to the next team or message: after the clock's seconds
// the ids share nothing, and none is its neighbour's plus one.
TEST_F(TeamsTest, IdsTheBackendMakesCannotBeGuessedFromOneAnother) {
  std::vector<std::string> ids{ann->playerId(), bob->playerId()};
  const std::string club = CreateClub(*ann, "Club A");
  ids.push_back(club);
  ids.push_back(CreateClub(*bob, "Club B"));
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(club, "hi"))));
  const Json history = ann->Send(wire::ListTeamChatRequest(club, 10));
  for (const Json& message : history["messages"]) ids.push_back(message["messageId"]);
  // Two players, two clubs and three messages, so the rule is checked across all three kinds of id
  // together.
  ASSERT_EQ(ids.size(), 7u);
  const std::string seconds = "6955b900";  // the test clock, 2026-01-01 00:00:00 UTC
  std::vector<unsigned long long> random_parts;
  for (const std::string& id : ids) {
    ASSERT_EQ(id.size(), 24u) << id;
    // The clock stands still here, so every id begins with the same eight digits: 1,767,225,600
    // seconds written in hex.
    EXPECT_EQ(id.substr(0, 8), seconds) << id;
    // The other 16 hex digits are 64 bits, which just fit an unsigned long long.
    random_parts.push_back(std::stoull(id.substr(8), nullptr, 16));
  }
  for (std::size_t i = 0; i < random_parts.size(); ++i) {
    for (std::size_t j = i + 1; j < random_parts.size(); ++j) {
      // The smaller is taken from the larger because unsigned subtraction would wrap round to a
      // huge gap and hide two close ids.
      const unsigned long long gap =
          random_parts[i] > random_parts[j] ? random_parts[i] - random_parts[j] : random_parts[j] - random_parts[i];
      // Ids from a counter would lie 1 to 6 apart here. For random 64-bit values, a gap of a
      // million or less among these 21 pairs is too unlikely to make the test flaky.
      EXPECT_GT(gap, 1'000'000ull) << ids[i] << " and " << ids[j];
    }
  }
}

// Teams are never deleted, so the teams one player makes are capped for good; another player
// still makes his own.
TEST_F(TeamsTest, APlayerMakesAtMostTheLimitOfTeams) {
  // Set before the reopen, so that the backend the new connections use is opened with it.
  limits.teamsCreated = 2;
  Reopen();
  TestConnection carl(*backend), dora(*backend);
  carl.SignUp("linux-carl", "Carl");
  dora.SignUp("linux-dora", "Dora");
  CreateClub(carl, "One");
  CreateClub(carl, "Two");
  EXPECT_EQ(Errors(carl.Send(wire::CreateTeamRequest("Club", "Three"))), (Json{{"teamName", "LIMIT_REACHED"}}));
  // Still the first two clubs, so the refused request left no team behind.
  EXPECT_EQ(carl.Send(wire::GetMyTeamsRequest("Club"))["teams"].size(), 2u);
  CreateClub(dora, "Hers");
}

// The rate counts a player's messages in every room together, over the last minute.
TEST_F(TeamsTest, APlayerSendsAtMostTheLimitOfChatMessagesAMinute) {
  limits.chatMessagesPerMinute = 3;
  Reopen();
  TestConnection carl(*backend), dora(*backend);
  carl.SignUp("linux-carl", "Carl");
  dora.SignUp("linux-dora", "Dora");
  const std::string club = CreateClub(carl, "Club");
  ASSERT_FALSE(IsError(carl.Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));
  ASSERT_FALSE(IsError(dora.Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));
  ASSERT_FALSE(IsError(carl.Send(wire::SendTeamChatMessageRequest(club, "1"))));
  // Goes to another room than the first message but counts towards the same limit of 3.
  ASSERT_FALSE(IsError(carl.Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "2"))));
  clock.AdvanceSeconds(30);
  ASSERT_FALSE(IsError(carl.Send(wire::SendTeamChatMessageRequest(club, "3"))));
  // At 30 seconds the last minute holds messages 1, 2 and 3, so the fourth is refused. Dora's
  // message right after passes, as her count is separate.
  EXPECT_EQ(Errors(carl.Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "4"))), (Json{{"message", "TOO_MANY"}}));
  EXPECT_FALSE(IsError(dora.Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "hers"))));
  // The clock is now at 61 seconds. Only message 3, sent at 30, is still inside the minute, so
  // there is room for another.
  clock.AdvanceSeconds(31);  // the first two are over a minute old
  EXPECT_FALSE(IsError(carl.Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "5"))));
  // The refused "4" was not stored, and "1" and "3" belong to the club's history.
  EXPECT_EQ(Texts(carl.Send(wire::ListTeamChatRequest(kGlobalRoom, 10))), (std::vector<std::string>{"5", "hers", "2"}));
}

TEST_F(TeamsTest, JoinRefusesUnknownTeamsAndWrongTypes) {
  const std::string club = CreateClub(*ann, "Club A");
  // A well-formed id that belongs to no team. The next request names a real team with the wrong
  // type, so the error moves from teamId to teamType.
  EXPECT_EQ(Errors(bob->Send(wire::JoinTeamRequest("Club", "000000000000000000000000"))),
            (Json{{"teamId", "INVALID"}}));
  EXPECT_EQ(Errors(bob->Send(wire::JoinTeamRequest("ALL", club))), (Json{{"teamType", "INVALID"}}));
  // Written out by hand because the request must lack the teamId field altogether, which gives
  // REQUIRED and not INVALID.
  EXPECT_EQ(Errors(bob->Send({{"@class", "JoinTeamRequest"}, {"teamType", "Club"}})), (Json{{"teamId", "REQUIRED"}}));
  EXPECT_EQ(Errors(ann->Send(wire::CreateTeamRequest("Club", ""))), (Json{{"teamName", "REQUIRED"}}));
  EXPECT_TRUE(bob->Send(wire::GetMyTeamsRequest(""))["teams"].empty());
}

TEST_F(TeamsTest, ChatHistoryBetweenTwoConnectionsNewestFirst) {
  const std::string club = CreateClub(*ann, "Chat Club");
  bob->Send(wire::JoinTeamRequest("Club", club));
  ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(club, "hola"))));
  clock.AdvanceSeconds(2);
  ASSERT_FALSE(IsError(bob->Send(wire::SendTeamChatMessageRequest(club, "hello"))));
  clock.AdvanceSeconds(2);
  ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(club, "¿qué tal?"))));

  const Json list = bob->Send(wire::ListTeamChatRequest(club, 50));
  ASSERT_FALSE(IsError(list)) << list.dump();
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"¿qué tal?", "hello", "hola"}));
  const Json& newest = list["messages"][0];
  EXPECT_EQ(newest["fromId"], ann->playerId());
  EXPECT_EQ(newest["who"], "Ann");
  // The test clock's start plus the two advances of 2 seconds: 1,767,225,600,000 + 4,000
  // milliseconds.
  EXPECT_EQ(newest["when"], 1'767'225'604'000LL);
  EXPECT_EQ(newest["messageId"].get<std::string>().size(), 24u);

  const Json page = bob->Send(wire::ListTeamChatRequest(club, 2));
  EXPECT_EQ(Texts(page), (std::vector<std::string>{"¿qué tal?", "hello"}));
  const std::string last_seen = page["messages"][1]["messageId"];
  // The message named by beforeId is itself left out, so passing the last id of a page gives the
  // next page without repeating it.
  EXPECT_EQ(Texts(bob->Send(wire::ListTeamChatRequest(club, 2, last_seen))), (std::vector<std::string>{"hola"}));
  EXPECT_EQ(Errors(bob->Send(wire::ListTeamChatRequest(club, 0))), (Json{{"entryCount", "INVALID"}}));
  // An empty beforeId is an error; it does not mean "from the newest", which is asked for by
  // leaving the id out.
  EXPECT_EQ(Errors(bob->Send(wire::ListTeamChatRequest(club, 5, ""))), (Json{{"beforeId", "INVALID"}}));
}

// A page that follows on from the last message seen: a message posted between two pages
// neither repeats a message in the next page nor leaves one out.
TEST_F(TeamsTest, ChatPagesFollowOnFromTheLastMessageSeen) {
  const std::string club = CreateClub(*ann, "Paged Club");
  const std::string other = CreateClub(*ann, "Other Club");
  // All five are sent without moving the clock, so they share one time, and their order cannot
  // come from the time alone.
  for (const char* text : {"m1", "m2", "m3", "m4", "m5"}) {
    ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(club, text))));
  }
  ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(other, "elsewhere"))));
  auto page_before = [&](const std::string& before) { return ann->Send(wire::ListTeamChatRequest(club, 2, before)); };
  const Json first = ann->Send(wire::ListTeamChatRequest(club, 2));
  ASSERT_EQ(Texts(first), (std::vector<std::string>{"m5", "m4"}));
  // Posted between two pages. Paging by position would now skip m6 and m5 and return m4 again with
  // m3; paging from m4's id gives m3 and m2.
  ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(club, "m6"))));
  const Json second = page_before(first["messages"][1]["messageId"]);
  EXPECT_EQ(Texts(second), (std::vector<std::string>{"m3", "m2"}));
  const Json third = page_before(second["messages"][1]["messageId"]);
  EXPECT_EQ(Texts(third), (std::vector<std::string>{"m1"}));
  // Nothing is older than m1, so the page is empty and not an error. A client can page until it
  // gets an empty list.
  EXPECT_TRUE(page_before(third["messages"][0]["messageId"])["messages"].empty());
  EXPECT_EQ(Texts(ann->Send(wire::ListTeamChatRequest(club, 1))), std::vector<std::string>{"m6"});

  // An id of another team's message, or of none, is refused rather than read as a place in
  // this team's order.
  const Json elsewhere = ann->Send(wire::ListTeamChatRequest(other, 1));
  for (const std::string& bad :
       {std::string("ffffffffffffffffffffffff"), elsewhere["messages"][0]["messageId"].get<std::string>()}) {
    EXPECT_EQ(Errors(page_before(bad)), (Json{{"beforeId", "INVALID"}})) << bad;
  }
}

TEST_F(TeamsTest, ChatMessageIsPushedToEveryConnectedMemberOnly) {
  TestConnection outsider(*backend);
  outsider.SignUp("linux-cid", "Cid");
  // A second connection of the same player: pushes go to each connection, not just one per player.
  TestConnection ann_second_device(*backend);
  ann_second_device.Login("linux-ann");

  const std::string club = CreateClub(*ann, "Push Club");
  bob->Send(wire::JoinTeamRequest("Club", club));
  // Drops whatever came before, so the counts below cover only the chat message.
  ann->pushes.clear();
  bob->pushes.clear();
  ASSERT_FALSE(IsError(bob->Send(wire::SendTeamChatMessageRequest(club, "entreno a las 7"))));

  // Bob is in the list because the sender gets his own message pushed too.
  for (TestConnection* member : {&*ann, &*bob, &ann_second_device}) {
    ASSERT_EQ(member->pushes.size(), 1u);
    const Json& push = member->pushes[0];
    EXPECT_EQ(push["@class"], "TeamChatMessage");
    EXPECT_EQ(push["teamId"], club);
    EXPECT_EQ(push["teamType"], "Club");
    EXPECT_EQ(push["fromId"], bob->playerId());
    EXPECT_EQ(push["who"], "Bob");
    EXPECT_EQ(push["message"], "entreno a las 7");
    EXPECT_TRUE(push["when"].is_number_integer());
  }
  EXPECT_TRUE(outsider.pushes.empty());
}

TEST_F(TeamsTest, ScriptMessageReachesOnlyItsPlayer) {
  TestConnection ann_second_device(*backend);
  ann_second_device.Login("linux-ann");
  const std::string ann_id = ann->playerId();
  // The push is queued inside the transaction and goes out once the callback has returned true, to
  // both of Ann's connections.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    server.PushScriptMessage(ann_id, "NewMail", {{"count", 2}}, "Mail", "You have mail");
    return true;
  }));
  for (TestConnection* device : {&*ann, &ann_second_device}) {
    ASSERT_EQ(device->pushes.size(), 1u);
    const Json& push = device->pushes[0];
    EXPECT_EQ(push["@class"], "ScriptMessage");
    EXPECT_EQ(push["extCode"], "NewMail");
    EXPECT_EQ(push["title"], "Mail");
    EXPECT_EQ(push["summary"], "You have mail");
    EXPECT_EQ(push["data"], (Json{{"count", 2}}));
    EXPECT_EQ(push["messageId"].get<std::string>().size(), 24u);
  }
  EXPECT_TRUE(bob->pushes.empty());

  // A rolled-back transaction pushes nothing; a disconnected player simply misses the message.
  EXPECT_FALSE(backend->Transaction([&](ServerApi& server) {
    server.PushScriptMessage(ann_id, "NewData", Json::object());
    return false;
  }));
  EXPECT_EQ(ann->pushes.size(), 1u);
  ann->Close();
  // Succeeds although one of Ann's connections is closed, since a push that finds no connection is
  // not a failure.
  EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
    server.PushScriptMessage(ann_id, "NewData", Json::object());
    return true;
  }));
  // The first message and this last one; the push from the rolled-back transaction never arrives.
  EXPECT_EQ(ann_second_device.pushes.size(), 2u);
}

TEST_F(TeamsTest, ScriptMessageToATeamReachesItsMembers) {
  TestConnection outsider(*backend);
  outsider.SignUp("linux-cid", "Cid");
  const std::string club = CreateClub(*ann, "Team Push");
  bob->Send(wire::JoinTeamRequest("Club", club));
  ann->pushes.clear();
  // The script names only the team, and the backend finds the members: Ann as owner and Bob
  // through his join.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    server.PushScriptMessageToTeam(club, "FinishEvent", Json::object());
    return true;
  }));
  EXPECT_EQ(ann->pushes.size(), 1u);
  EXPECT_EQ(bob->pushes.size(), 1u);
  EXPECT_TRUE(outsider.pushes.empty());
}

TEST_F(TeamsTest, OnlyMembersReadAndWriteATeamsChat) {
  const std::string club = CreateClub(*ann, "Private Club");
  // The club exists but Bob is not in it, which gives NOT_MEMBER; an id without a team, two
  // requests below, gives INVALID.
  EXPECT_EQ(Errors(bob->Send(wire::SendTeamChatMessageRequest(club, "let me in"))), (Json{{"teamId", "NOT_MEMBER"}}));
  EXPECT_EQ(Errors(bob->Send(wire::ListTeamChatRequest(club, 50))), (Json{{"teamId", "NOT_MEMBER"}}));
  EXPECT_EQ(Errors(bob->Send(wire::ListTeamChatRequest("ffffffffffffffffffffffff", 50))),
            (Json{{"teamId", "INVALID"}}));
  // Bob's refused message was not stored either.
  EXPECT_TRUE(Texts(ann->Send(wire::ListTeamChatRequest(club, 50))).empty());
}

// A room for the privileged role admits only the accounts the backend's own records give that
// role; losing the role closes the room again, even to a member.
TEST_F(TeamsTest, ARoomForARoleAdmitsOnlyTheAccountsThatHoldIt) {
  constexpr const char* kAdminRoom = "5f3a9c1e7b2d4a6f8e0c1b3e";
  const std::string admin = ann->playerId();
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    // Both calls must succeed; if either fails the callback returns false and neither the room nor
    // the role is kept.
    return server.EnsureTeam(kAdminRoom, "ALL", "ALL", "4817").ok() && server.AssignRole("4817", {admin}).ok();
  }));
  const Json not_allowed{{"teamId", "NOT_ALLOWED"}};
  // Listing looks at the role before membership, while sending looks at membership first. Bob,
  // with neither, therefore gets NOT_ALLOWED for a list and NOT_MEMBER for a message.
  EXPECT_EQ(Errors(bob->Send(wire::JoinTeamRequest("ALL", kAdminRoom))), not_allowed);
  EXPECT_EQ(Errors(bob->Send(wire::ListTeamChatRequest(kAdminRoom, 50))), not_allowed);
  EXPECT_EQ(Errors(bob->Send(wire::SendTeamChatMessageRequest(kAdminRoom, "let me in"))),
            (Json{{"teamId", "NOT_MEMBER"}}));

  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kAdminRoom))));
  ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(kAdminRoom, "staff only"))));
  EXPECT_EQ(Texts(ann->Send(wire::ListTeamChatRequest(kAdminRoom, 50))), std::vector<std::string>{"staff only"});
  EXPECT_EQ(Errors(bob->Send(wire::ListTeamChatRequest(kAdminRoom, 50))), not_allowed);
  // The global room, made without a role, stays open to everyone.
  EXPECT_FALSE(IsError(bob->Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));

  // The list given to AssignRole is the whole set of holders, so an empty one takes the role from
  // Ann. Her membership stays, which is why her message below is refused with NOT_ALLOWED.
  ASSERT_TRUE(backend->Transaction([](ServerApi& server) { return server.AssignRole("4817", {}).ok(); }));
  ann->pushes.clear();
  EXPECT_EQ(Errors(ann->Send(wire::ListTeamChatRequest(kAdminRoom, 50))), not_allowed);
  EXPECT_EQ(Errors(ann->Send(wire::SendTeamChatMessageRequest(kAdminRoom, "still here?"))), not_allowed);
  // A refused message must not reach anyone, not even its sender.
  EXPECT_TRUE(ann->pushes.empty());
}

TEST_F(TeamsTest, ChatRefusesEmptyAndOverlongMessages) {
  const std::string club = CreateClub(*ann, "Limits");
  // 512 characters is the longest message accepted, and the 513 below are the first length
  // refused.
  const std::string longest(512, 'x');
  std::string too_long;
  for (int i = 0; i < 513; ++i) too_long += "é";  // counted in characters, not bytes
  EXPECT_EQ(Errors(ann->Send(wire::SendTeamChatMessageRequest(club, ""))), (Json{{"message", "REQUIRED"}}));
  EXPECT_EQ(Errors(ann->Send(wire::SendTeamChatMessageRequest(club, too_long))), (Json{{"message", "TOO_LONG"}}));
  EXPECT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(club, longest))));
  // Only the accepted message is in the history, whole and not cut short.
  EXPECT_EQ(Texts(ann->Send(wire::ListTeamChatRequest(club, 50))), (std::vector<std::string>{longest}));
}

TEST_F(TeamsTest, ChatTextWithQuotesAndSqlComesBackVerbatim) {
  bob->Send(wire::JoinTeamRequest("ALL", kGlobalRoom));
  // In the second text the doubled backslash puts a backslash and an "n" in the string, which must
  // not come back as a line break.
  const std::string texts[] = {"'); DELETE FROM team_chat; --", "\"quoted\" \\n not a newline", "<b>bold</b> 100%"};
  for (const std::string& text : texts) {
    ASSERT_FALSE(IsError(bob->Send(wire::SendTeamChatMessageRequest(kGlobalRoom, text)))) << text;
  }
  EXPECT_EQ(Texts(bob->Send(wire::ListTeamChatRequest(kGlobalRoom, 50))),
            (std::vector<std::string>{texts[2], texts[1], texts[0]}));
}

TEST_F(TeamsTest, ChatHistorySurvivesAReopen) {
  const std::string club = CreateClub(*ann, "Durable");
  ann->Send(wire::SendTeamChatMessageRequest(club, "still here"));
  // Both connections are dropped before Reopen replaces the backend they were made on.
  ann.reset();
  bob.reset();
  Reopen();
  TestConnection again(*backend);
  // Logging in with the old account shows that the player outlived the reopen too; without Ann's
  // membership the list would be refused.
  again.Login("linux-ann");
  EXPECT_EQ(Texts(again.Send(wire::ListTeamChatRequest(club, 50))), (std::vector<std::string>{"still here"}));
}

TEST_F(TeamsTest, EnsureTeamKeepsAnExistingRoom) {
  // Asking again for a room of the same id and type succeeds, so a server can do it at each start.
  // The same id with another type is an error, not a change of the room.
  ASSERT_TRUE(backend->Transaction([](ServerApi& server) {
    auto again = server.EnsureTeam(kGlobalRoom, "ALL", "ALL");
    EXPECT_TRUE(again.ok());
    EXPECT_FALSE(server.EnsureTeam(kGlobalRoom, "Club", "ALL").ok()) << "the id is a room of another type";
    return again.ok();
  }));
}

}  // namespace
}  // namespace tri::test

namespace tri::test {
namespace {

// A client that answers a chat push by reading the history at once, inside the push handler:
// the message is committed by then, and the backend takes the nested request.
TEST_F(TeamsTest, PushHandlerMaySendARequestAndSeesTheCommittedMessage) {
  const std::string club = CreateClub(*ann, "Reentrant");
  bob->Send(wire::JoinTeamRequest("Club", club));
  auto reader = backend->Connect();
  Json nested_reply;
  // The handler borrows the transport through a plain pointer, while reader keeps ownership for
  // the whole test.
  LocalTransport* reader_transport = reader.get();
  reader->SetPushHandler([&](Json) {
    reader_transport->Exchange(wire::ListTeamChatRequest(club, 10), [&](Json r) { nested_reply = std::move(r); });
  });
  // Logs in as Bob, a member of the club, so the push reaches this connection; the handler is
  // already set by then. The reply is not needed, hence no callback.
  reader->Exchange(wire::AuthenticationRequest("linux-bob", kTestPassword), nullptr);
  ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(club, "are you there?"))));
  ASSERT_FALSE(IsError(nested_reply)) << nested_reply.dump();
  // Also shows that the handler ran before Send returned: otherwise nested_reply would still be
  // null and hold no text.
  EXPECT_EQ(Texts(nested_reply), (std::vector<std::string>{"are you there?"}));
}

// The global room holds every player: joining it, or listing one's teams, must not read its
// members. A join to a room of 10,000 gives the same reply, byte for byte, as one to an empty room.
TEST_F(TeamsTest, AJoinOrATeamListIsTheSameSizeInARoomOfTenThousand) {
  constexpr const char* kSmallRoom = "5f3a9c1e7b2d4a6f8e0c1b3e";
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    if (!server.EnsureTeam(kSmallRoom, "ALL", "ALL").ok()) return false;
    SqlDatabase& db = server.db();
    // The members are written straight into the tables, without 10,000 sign-ups and joins. One
    // bound id fills four columns through the repeated $1.
    for (int i = 0; i < 10'000; ++i) {
      const std::string id = "member-" + std::to_string(i);
      db.Execute(
          "INSERT INTO players (player_id, user_name, user_name_key, display_name, password_salt, password_hash,"
          " password_rounds, created_ms) VALUES ($1, $1, $1, $1, '', '', 1, 0)",
          id);
      db.Execute("INSERT INTO team_members (team_id, player_id, joined_ms) VALUES ($1, $2, 0)", kGlobalRoom, id);
    }
    // The database keeps a failure until it is reset, so one check covers all 20,000 inserts, and
    // a failure rolls everything back.
    return !db.failed();
  }));

  // Takes the reply by value, so erasing the id leaves the caller's copy whole for the comparisons
  // at the end. The id is checked first, as it is the one part that may differ.
  auto without_id = [](Json reply, const char* room) {
    EXPECT_EQ(reply["team"]["teamId"], room) << reply.dump();
    reply["team"].erase("teamId");
    return reply.dump();
  };
  const Json large = ann->Send(wire::JoinTeamRequest("ALL", kGlobalRoom));
  const Json small = ann->Send(wire::JoinTeamRequest("ALL", kSmallRoom));
  ASSERT_FALSE(IsError(large)) << large.dump();
  EXPECT_FALSE(large["team"].contains("members"));
  EXPECT_EQ(without_id(large, kGlobalRoom), without_id(small, kSmallRoom));
  // A list of 10,000 member ids of at least 8 characters would take over 80,000 bytes, so even a
  // partial list would soon break this bound.
  EXPECT_LT(large.dump().size(), 200u);

  const Json mine = ann->Send(wire::GetMyTeamsRequest("ALL"));
  ASSERT_EQ(mine["teams"].size(), 2u) << mine.dump();
  EXPECT_EQ(mine["teams"][0], large["team"]) << "the list shows each team as its join did";
  EXPECT_EQ(mine["teams"][1], small["team"]);
}

TEST_F(TeamsTest, TransactionInsideARequestIsRefused) {
  // Starts as true, so the final check passes only if the inner call really ran and returned
  // false. The outer transaction still succeeds.
  bool inner = true;
  LocalBackend* owner = backend.get();
  ASSERT_TRUE(backend->Transaction([&](ServerApi&) {
    inner = owner->Transaction([](ServerApi&) { return true; });
    return true;
  }));
  EXPECT_FALSE(inner);
}

}  // namespace
}  // namespace tri::test
