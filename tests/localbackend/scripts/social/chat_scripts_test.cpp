/*
 * Drives private messages, chat rooms, deletion, blocking and the message limit through three
 * signed-up players, Ann, Bob and Cid. SetUp opens the backend with all scripts, creates the
 * global and administrators' rooms and then connects the players. Helpers send one request each
 * and reduce the reply to texts, ids or counts. Several of them change state as well: opening a
 * thread marks messages read, so the order of calls within a test matters. Time moves only when a
 * test advances the clock, which is why exact timestamps can be compared.
 */
#include "localbackend/scripts/social/chat_scripts.h"

#include <set>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/social/chat_store.h"
#include "protocol/chat_limits.h"
#include "protocol/events/core.h"
#include "protocol/events/social.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

constexpr const char* kChatPrivileged = "4817";
constexpr const char* kChatBlocked = "9352";
constexpr const char* kChatGlobalRoom = "5f3a9c1e7b2d4a6f8e0c1b3d";
// The administrators' rooms, which only the privileged role enters.
constexpr const char* kChatAdminRooms[] = {"5f3a9c1e7b2d4a6f8e0c1b3e", "5f3a9c1e7b2d4a6f8e0c1b3f",
                                           "5f3a9c1e7b2d4a6f8e0c1b40"};

class ChatScriptsTest : public BackendTest {
 protected:
  // The limit and the roles must be set before Open(), and the rooms must exist before a test
  // joins them. The blocked role goes both to the scripts through config and to the fixture's own
  // field, as the block has to cover script events and plain room requests alike.
  void SetUp() override {
    config.privilegedRole = kChatPrivileged;
    config.blockedRole = kChatBlocked;
    blockedRole = kChatBlocked;
    limits.chatMessagesPerMinute = messagesPerMinute;
    RegisterAllScripts(scripts, config);
    Open();
    ASSERT_TRUE(backend->Transaction([](ServerApi& server) {
      // The flag carries the first failure through the loop: after it no further room is created,
      // the callback returns false and the setup stops.
      bool ok = server.EnsureTeam(kChatGlobalRoom, kChatRoomTeamType, "ALL").ok();
      for (const char* room : kChatAdminRooms)
        ok = ok && server.EnsureTeam(room, kChatRoomTeamType, "ALL", kChatPrivileged).ok();
      return ok;
    }));
    ann = Player("ann-dev", "Ann");
    bob = Player("bob-dev", "Bob");
    cid = Player("cid-dev", "Cid");
  }

  // Checks with EXPECT because ASSERT macros return without a value and so do not compile in a
  // function that returns one.
  std::unique_ptr<TestConnection> Player(const std::string& device, const std::string& name) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp(device, name);
    EXPECT_FALSE(IsError(connection->Event(BackendEvent(events::SavePlayer))));
    return connection;
  }

  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  void GiveRole(const char* role, TestConnection& player) {
    ASSERT_TRUE(
        backend->Transaction([&](ServerApi& server) { return server.AssignRole(role, {player.playerId()}).ok(); }));
  }

  // Gives an empty object when the reply has no script data, so that callers can look up keys with
  // a default.
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }

  // Despite the event's name, the message goes to the one player named in "Player".
  static Json Whisper(TestConnection& from, const std::string& to, const std::string& message) {
    return from.Event(BackendEvent(events::ChatToAll2).SetString("Player", to).SetString("Message", message));
  }
  // Reading is not neutral: it marks the partner's messages to the reader as read and opens the
  // reader's conversation with him. The reader's own messages keep their marks.
  static Json Thread(TestConnection& reader, const std::string& partner) {
    return reader.Event(BackendEvent(events::PrivateChats2).SetString("Player", partner));
  }
  // Keeps the thread's order, oldest first, the reverse of RoomTexts.
  static std::vector<std::string> ThreadTexts(const Json& reply) {
    std::vector<std::string> texts;
    for (const Json& entry : Data(reply).value("chatList", Json::array())) texts.push_back(entry["message"]);
    return texts;
  }
  // Lists the player's partners, the latest conversation first. Unlike Thread, it opens nothing.
  static Json Conversations(TestConnection& player) {
    return Data(player.Event(BackendEvent(events::ListChat2))).value("chatList", Json());
  }
  // The number of conversations the player has not opened, taken from the load reply. Several
  // unread messages from one partner count once.
  static Json Privates(TestConnection& player) {
    return Data(player.Event(BackendEvent(events::LoadPlayer2))).value("Privates", Json());
  }
  static Json Delete(TestConnection& player, const std::string& id, const std::string& team) {
    return player.Event(BackendEvent(events::DeleteMsg).SetString("id", id).SetString("teamId", team));
  }
  // Newest message first, at most 100 of them. The reader needs access to the room.
  static std::vector<std::string> RoomTexts(TestConnection& reader, const std::string& room) {
    std::vector<std::string> texts;
    const Json reply = reader.Send(wire::ListTeamChatRequest(room, 100));
    for (const Json& message : reply["messages"]) texts.push_back(message["message"]);
    return texts;
  }
  // Sends the text and then asks for the room's single newest message to learn its id. This works
  // because nothing else posts between the two requests, and the player must be able to read the
  // room as well as write to it.
  static std::string Post(TestConnection& player, const std::string& room, const std::string& text) {
    EXPECT_FALSE(IsError(player.Send(wire::SendTeamChatMessageRequest(room, text))));
    return player.Send(wire::ListTeamChatRequest(room, 1))["messages"][0].value("messageId", std::string());
  }
  // The code is compared first, so "data" is looked up only in pushes that are private messages;
  // other pushes may lack it.
  static int PrivatePushesFrom(const TestConnection& receiver, const std::string& sender) {
    int count = 0;
    for (const Json& push : receiver.pushes) {
      if (push.value("extCode", std::string()) == "privateMessage" && push["data"].value("from", "") == sender) ++count;
    }
    return count;
  }

  // Most tests post more than a player could in a minute.
  int messagesPerMinute = 1000;
  BackendConfig config;
  std::unique_ptr<TestConnection> ann, bob, cid;
};

// Runs with a limit of three messages a minute, low enough for a test to reach with a few posts.
class ChatLimitTest : public ChatScriptsTest {
 protected:
  // The test framework constructs the fixture before it calls SetUp, so the value set here
  // replaces the default of 1000 in time to reach the limits.
  ChatLimitTest() { messagesPerMinute = 3; }
};

TEST_F(ChatScriptsTest, AThreadHoldsTheTwoPlayersMessagesOnlyOldestFirstAndPushesTheReceiver) {
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), "hola Bob")));
  clock.AdvanceSeconds(5);
  ASSERT_FALSE(IsError(Whisper(*bob, ann->playerId(), "hola Ann")));
  ASSERT_FALSE(IsError(Whisper(*cid, bob->playerId(), "from Cid")));
  EXPECT_EQ(PrivatePushesFrom(*bob, ann->playerId()), 1);
  EXPECT_EQ(PrivatePushesFrom(*ann, bob->playerId()), 1);
  EXPECT_EQ(PrivatePushesFrom(*ann, ann->playerId()), 0) << "the sender is not told of his own message";

  const Json thread = Thread(*ann, bob->playerId());
  ASSERT_FALSE(IsError(thread)) << thread.dump();
  const Json list = Data(thread)["chatList"];
  ASSERT_EQ(list.size(), 2u);
  // Sent before the clock moved, hence the start time; Bob's answer comes five seconds, or 5'000
  // ms, later. Bob has not opened the thread yet, so Ann's message is still unread.
  EXPECT_EQ(list[0], (Json{{"who", "Ann"}, {"message", "hola Bob"}, {"when", 1'767'225'600'000LL}, {"read", false}}));
  EXPECT_EQ(list[1], (Json{{"who", "Bob"}, {"message", "hola Ann"}, {"when", 1'767'225'605'000LL}, {"read", true}}))
      << "what Ann reads is marked read as she reads it";

  // A third player reads neither side of it, whichever of the two he names.
  EXPECT_EQ(ThreadTexts(Thread(*cid, ann->playerId())), std::vector<std::string>{});
  EXPECT_EQ(ThreadTexts(Thread(*cid, bob->playerId())), std::vector<std::string>{"from Cid"});
  EXPECT_EQ(ThreadTexts(Thread(*bob, cid->playerId())), std::vector<std::string>{"from Cid"});
}

TEST_F(ChatScriptsTest, AThreadShowsItsNewestFiftyMessages) {
  // The clock stands still here, so all 55 messages carry the same time and their order cannot
  // rest on time alone. Fifty are shown, which drops m1 to m5 and leaves m6 as the oldest.
  for (int i = 1; i <= 55; ++i) ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), "m" + std::to_string(i))));
  const std::vector<std::string> texts = ThreadTexts(Thread(*bob, ann->playerId()));
  ASSERT_EQ(texts.size(), 50u);
  EXPECT_EQ(texts.front(), "m6");
  EXPECT_EQ(texts.back(), "m55");
}

TEST_F(ChatScriptsTest, ReadAndOpenMarksAndTheLoadsCountOfUnopenedConversations) {
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), "one")));
  // One second apart, so that Cid's conversation is clearly the newer one in Bob's list.
  clock.AdvanceSeconds(1);
  ASSERT_FALSE(IsError(Whisper(*cid, bob->playerId(), "two")));
  EXPECT_EQ(Privates(*bob), 2);
  EXPECT_EQ(Privates(*ann), 0) << "the sender's own conversation is open";
  EXPECT_EQ(Conversations(*ann)[0].value("open", false), true);

  // Ann's message shows unread to her until Bob opens the thread.
  EXPECT_EQ(Data(Thread(*ann, bob->playerId()))["chatList"][0]["read"], false);
  ASSERT_FALSE(IsError(Thread(*bob, ann->playerId())));
  EXPECT_EQ(Data(Thread(*ann, bob->playerId()))["chatList"][0]["read"], true);
  EXPECT_EQ(Privates(*bob), 1);
  const Json bobs = Conversations(*bob);
  ASSERT_EQ(bobs.size(), 2u);
  EXPECT_EQ(bobs[0]["friendId"], cid->playerId());
  EXPECT_EQ(bobs[0]["open"], false);
  EXPECT_EQ(bobs[1]["friendId"], ann->playerId());
  EXPECT_EQ(bobs[1]["open"], true);
  EXPECT_EQ(Data(Thread(*cid, bob->playerId()))["chatList"][0]["read"], false) << "opening one thread marks no other";

  // A new message closes the receiver's conversation again and moves it to the top.
  clock.AdvanceSeconds(1);
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), "three")));
  // Bob has received three messages by now, but from two partners. Ann's conversation was open and
  // is closed again, which brings the count from 1 back to 2.
  EXPECT_EQ(Privates(*bob), 2);
  EXPECT_EQ(Conversations(*bob)[0]["friendId"], ann->playerId());
}

TEST_F(ChatScriptsTest, TheConversationsListNamesEachPartnerOnceNewestFirstWithHisLayers) {
  // The layers are the backend's to keep, written by the shop; here straight into the document.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    return UpdatePlayerDocument(server, cid->playerId(),
                                [](BackendJson& document) -> ApiStatus {
                                  // The avatar layers are stored in two forms on purpose, a string
                                  // and a number; the list below must return the number 2 as the
                                  // string "2".
                                  document["Avatar"] = "Avatar3";
                                  document["CAvatar"] = 2;
                                  return Done{};
                                })
        .ok();
  }));
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), "first")));
  clock.AdvanceSeconds(10);
  ASSERT_FALSE(IsError(Whisper(*ann, cid->playerId(), "second")));
  clock.AdvanceSeconds(10);
  ASSERT_FALSE(IsError(Whisper(*bob, ann->playerId(), "third")));
  // An hour without requests from Cid makes him offline in the list below. The times of the
  // messages stay as they were.
  clock.AdvanceSeconds(3600);

  const Json list = Conversations(*ann);
  ASSERT_EQ(list.size(), 2u) << list.dump();
  EXPECT_EQ(list[0]["displayName"], "Bob");
  EXPECT_EQ(list[0]["friendId"], bob->playerId());
  // Ann and Bob wrote to each other at 0 and 20 seconds, and the row carries the later time
  // whoever sent it. Cid's row has the 10 seconds of Ann's only message to him.
  EXPECT_EQ(list[0]["last"], 1'767'225'620'000LL);
  EXPECT_EQ(list[0]["open"], false);
  EXPECT_EQ(list[0]["Avatar"], "Avatar0") << "a partner who chose no layer wears the first";
  EXPECT_EQ(list[1]["displayName"], "Cid");
  EXPECT_EQ(list[1]["last"], 1'767'225'610'000LL);
  EXPECT_EQ(list[1]["open"], true);
  EXPECT_EQ(list[1]["Avatar"], "Avatar3");
  EXPECT_EQ(list[1]["CAvatar"], "2");
  EXPECT_EQ(list[1]["Online"], false);
  for (const Json& row : list) {
    for (const char* key : {"FAvatar", "FacAvatar", "PAvatar", "BAvatar", "AccAvatar"}) EXPECT_TRUE(row.contains(key));
  }
  // Cid was in the game a minute ago.
  ASSERT_FALSE(IsError(cid->Event(ReloadEvent())));
  clock.AdvanceSeconds(60);
  // A reload one minute ago still counts as online. The row stays at index 1, since being online
  // does not change the order.
  EXPECT_EQ(Conversations(*ann)[1]["Online"], true);
  EXPECT_EQ(Conversations(*cid).size(), 1u);
}

TEST_F(ChatScriptsTest, BadMessagesAreRefusedAndChangeNothing) {
  const std::string longest(kMaxChatMessageLength, 'x');
  // Two-byte characters tell a limit in code points from one in bytes: 513 of them are one too
  // many, while the 512 sent further down pass although they take 1024 bytes.
  std::string too_long;
  for (std::size_t i = 0; i <= kMaxChatMessageLength; ++i) too_long += "é";  // 513 code points, 1026 bytes
  const struct {
    const char* what;
    std::string to;
    std::string message;
    // A braced list of name and value pairs becomes a JSON object, so each row holds the whole
    // error object expected in the reply.
    Json errors;
  } cases[] = {
      {"513 code points", bob->playerId(), too_long, {{"Message", "TOO_LONG"}}},
      {"empty", bob->playerId(), "", {{"Message", "REQUIRED"}}},
      {"an unknown player", "ffffffffffffffffffffffff", "hi", {{"Player", "INVALID"}}},
      {"oneself", ann->playerId(), "hi", {{"Player", "INVALID"}}},
      {"no player", "", "hi", {{"Player", "INVALID"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Errors(Whisper(*ann, c.to, c.message)), c.errors) << c.what;
  }
  // Neither side may have a conversation left behind by a refused message, and Bob must not have
  // been notified of one.
  EXPECT_TRUE(Conversations(*ann).empty());
  EXPECT_TRUE(Conversations(*bob).empty());
  EXPECT_EQ(PrivatePushesFrom(*bob, ann->playerId()), 0);
  EXPECT_EQ(Errors(Thread(*ann, "ffffffffffffffffffffffff")), (Json{{"Player", "INVALID"}}));
  EXPECT_TRUE(IsError(ann->Event(BackendEvent(events::PrivateChats2))));

  // 512 code points of two bytes each are within the limit.
  std::string most;
  for (std::size_t i = 0; i < kMaxChatMessageLength; ++i) most += "é";
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), most)));
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), longest)));
  EXPECT_EQ(ThreadTexts(Thread(*bob, ann->playerId())), (std::vector<std::string>{most, longest}));
}

TEST_F(ChatLimitTest, PrivateMessagesCountTowardsTheChatLimitWithTheRooms) {
  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  Post(*ann, kChatGlobalRoom, "room one");
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), "private one")));
  Post(*ann, kChatGlobalRoom, "room two");
  // The fourth message of the minute, after two in the room and one in private, is over the shared
  // limit of three. It is not stored either, as the thread read next shows.
  EXPECT_EQ(Errors(Whisper(*ann, bob->playerId(), "private two")), (Json{{"Message", "TOO_MANY"}}));
  EXPECT_EQ(ThreadTexts(Thread(*bob, ann->playerId())), std::vector<std::string>{"private one"});
  // Just over a minute, so that the earlier messages no longer count.
  clock.AdvanceSeconds(61);
  EXPECT_FALSE(IsError(Whisper(*ann, bob->playerId(), "private two")));
}

// The other way round: private messages fill the minute for the rooms as well.
TEST_F(ChatLimitTest, RoomPostsCountThePrivateMessagesSentWithThem) {
  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  for (const char* text : {"private one", "private two", "private three"}) {
    ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), text)));
  }
  // Three private messages have used up the minute before the first room post. A room request
  // names the field "message" in lower case, where the private event has "Message".
  EXPECT_EQ(Errors(ann->Send(wire::SendTeamChatMessageRequest(kChatGlobalRoom, "room one"))),
            (Json{{"message", "TOO_MANY"}}));
  EXPECT_EQ(RoomTexts(*ann, kChatGlobalRoom), std::vector<std::string>{});
  clock.AdvanceSeconds(61);
  Post(*ann, kChatGlobalRoom, "room one");
  EXPECT_EQ(RoomTexts(*ann, kChatGlobalRoom), std::vector<std::string>{"room one"});
}

TEST_F(ChatScriptsTest, TheAllRoomsViewIsThePrivilegedRolesNewestFiftyOfTheChatRooms) {
  // The role must come first, as the administrators' rooms admit nobody without it.
  GiveRole(kChatPrivileged, *ann);
  for (const char* room : kChatAdminRooms) ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", room))));
  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  ASSERT_FALSE(IsError(bob->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  const Json club = bob->Send(wire::CreateTeamRequest("Crew", "Bob's crew"));
  ASSERT_FALSE(IsError(club)) << club.dump();
  // The posts are arranged so that each index can be worked out. Newest first, g30 to g21 fill 0
  // to 9, a20 to a1 fill 10 to 29, and g20 to g1 fill 30 to 49. The chat rooms hold exactly 50
  // messages, so if the club's post were let in, a20 would move to 11 and g1 would fall out of the
  // expected place.
  for (int i = 1; i <= 20; ++i) Post(*bob, kChatGlobalRoom, "g" + std::to_string(i));
  // Spreads the posts over the three administrators' rooms in turn, so the view has to merge rooms
  // by the order of posting: a20 lies in room 20 % 3 = 2.
  for (int i = 1; i <= 20; ++i) Post(*ann, kChatAdminRooms[i % 3], "a" + std::to_string(i));
  Post(*bob, club["team"]["teamId"], "club talk");
  for (int i = 21; i <= 30; ++i) Post(*bob, kChatGlobalRoom, "g" + std::to_string(i));

  const Json reply = ann->Event(BackendEvent(events::AllChats));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json chats = Data(reply)["Chats"];
  ASSERT_EQ(chats.size(), 50u);
  EXPECT_EQ(chats[0]["message"], "g30");
  EXPECT_EQ(chats[0]["who"], "Bob");
  EXPECT_EQ(chats[0]["fromId"], bob->playerId());
  EXPECT_EQ(chats[0]["parentId"], kChatGlobalRoom);
  EXPECT_EQ(chats[9]["message"], "g21");
  EXPECT_EQ(chats[10]["message"], "a20") << "the club's room is none of the chat rooms";
  EXPECT_EQ(chats[10]["parentId"], kChatAdminRooms[20 % 3]);
  EXPECT_EQ(chats[29]["message"], "a1");
  EXPECT_EQ(chats[49]["message"], "g1");
  EXPECT_EQ(chats[0]["id"].get<std::string>().size(), 24u);

  EXPECT_TRUE(IsError(bob->Event(BackendEvent(events::AllChats)))) << "for the privileged role only";
}

TEST_F(ChatScriptsTest, AMessageIsDeletedByItsSenderWhileAMemberOrByThePrivilegedRole) {
  // Cid gets the role but joins no room, so his deletions below can succeed through the role
  // alone.
  GiveRole(kChatPrivileged, *cid);
  for (TestConnection* player : {ann.get(), bob.get()}) {
    ASSERT_FALSE(IsError(player->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  }
  const Json made = ann->Send(wire::CreateTeamRequest("Crew", "Ann's crew"));
  const std::string club = made["team"]["teamId"];
  const std::string anns = Post(*ann, kChatGlobalRoom, "ann's");
  const std::string bobs = Post(*bob, kChatGlobalRoom, "bob's");
  const std::string in_club = Post(*ann, club, "in the club");

  const struct {
    const char* what;
    TestConnection* by;
    std::string id;
    std::string team;
    Json errors;  // null: the reply is a success
  } refused[] = {
      {"another's message", ann.get(), bobs, kChatGlobalRoom, {{"id", "NOT_ALLOWED"}}},
      {"a room the player is not in", bob.get(), in_club, club, {{"teamId", "NOT_MEMBER"}}},
      {"an unknown room", ann.get(), anns, "ffffffffffffffffffffffff", {{"teamId", "INVALID"}}},
      {"no id", ann.get(), "", kChatGlobalRoom, {{"id", "REQUIRED"}}},
      // Named with another room, the message is not that room's: nothing of it is touched.
      {"a message of another room", ann.get(), in_club, kChatGlobalRoom, nullptr},
  };
  // The null in the last row means that Errors() finds nothing in the reply. That request succeeds
  // without deleting anything, so the room contents are checked after the loop as well.
  for (const auto& c : refused) {
    EXPECT_EQ(Errors(Delete(*c.by, c.id, c.team)), c.errors) << c.what;
  }
  EXPECT_EQ(RoomTexts(*ann, kChatGlobalRoom), (std::vector<std::string>{"bob's", "ann's"}));
  EXPECT_EQ(RoomTexts(*ann, club), std::vector<std::string>{"in the club"});

  EXPECT_FALSE(IsError(Delete(*ann, anns, kChatGlobalRoom)));
  // Repeating a deletion is harmless, so a request sent twice gives the same answer.
  EXPECT_FALSE(IsError(Delete(*ann, anns, kChatGlobalRoom))) << "a message gone already counts as deleted";
  EXPECT_FALSE(IsError(Delete(*cid, bobs, kChatGlobalRoom))) << "the privileged role deletes any, member or not";
  EXPECT_FALSE(IsError(Delete(*cid, in_club, club)));
  EXPECT_TRUE(RoomTexts(*ann, kChatGlobalRoom).empty());
  EXPECT_TRUE(RoomTexts(*ann, club).empty());
}

TEST_F(ChatScriptsTest, ABlockedAccountReadsAndWritesNoChat) {
  // The chat has to exist before the block, since Bob could not create it afterwards. His
  // membership of the room stays, so what refuses him below is the role and not a missing
  // membership.
  ASSERT_FALSE(IsError(Whisper(*ann, bob->playerId(), "before the block")));
  ASSERT_FALSE(IsError(bob->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  const std::string own = Post(*bob, kChatGlobalRoom, "bob in the room");
  GiveRole(kChatBlocked, *bob);

  // Events are wrapped as plain requests so that they and the room requests can go through one
  // loop. The deletion names Bob's own message, which he could remove if he were not blocked.
  const Json requests[] = {
      wire::EventRequest(
          BackendEvent(events::ChatToAll2).SetString("Player", ann->playerId()).SetString("Message", "x")),
      wire::EventRequest(BackendEvent(events::PrivateChats2).SetString("Player", ann->playerId())),
      wire::EventRequest(BackendEvent(events::ListChat2)),
      wire::EventRequest(BackendEvent(events::AllChats)),
      wire::EventRequest(BackendEvent(events::DeleteMsg).SetString("id", own).SetString("teamId", kChatGlobalRoom)),
      wire::ListTeamChatRequest(kChatGlobalRoom, 50),
      wire::SendTeamChatMessageRequest(kChatGlobalRoom, "x"),
  };
  for (const Json& request : requests) {
    const Json reply = bob->Send(request);
    EXPECT_TRUE(IsError(reply)) << request.dump();
    // An error reply must not carry chat content along with the error.
    EXPECT_FALSE(reply.contains("messages") || Data(reply).contains("chatList")) << request.dump();
  }
  EXPECT_EQ(Data(Thread(*ann, bob->playerId()))["chatList"][0]["read"], false) << "his reads marked nothing";
  EXPECT_EQ(ThreadTexts(Thread(*ann, bob->playerId())), std::vector<std::string>{"before the block"});
  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  // One check covers two refusals: Bob's "x" was not posted, and his earlier message was not
  // deleted.
  EXPECT_EQ(RoomTexts(*ann, kChatGlobalRoom), std::vector<std::string>{"bob in the room"});
}

TEST_F(ChatScriptsTest, TheReloadCarriesTheGlobalRoomsNewestMessageTime) {
  // Reloads afresh on each call, so the same check can run before and after the posts. With no
  // message in the room the value is 0.
  auto last_msg = [&] { return Data(ann->Event(ReloadEvent())).value("LastMsg", Json()); };
  EXPECT_EQ(last_msg(), 0);
  GiveRole(kChatPrivileged, *bob);
  for (TestConnection* player : {ann.get(), bob.get()}) {
    ASSERT_FALSE(IsError(player->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  }
  ASSERT_FALSE(IsError(bob->Send(wire::JoinTeamRequest("ALL", kChatAdminRooms[0]))));
  clock.AdvanceSeconds(30);
  Post(*ann, kChatGlobalRoom, "hello");
  clock.AdvanceSeconds(30);
  Post(*bob, kChatAdminRooms[0], "staff only");
  // Ann's post came 30 seconds after the start, which gives ...630'000. The administrators' post
  // at 60 seconds is newer and would show as ...660'000 if it counted.
  EXPECT_EQ(last_msg(), 1'767'225'630'000LL) << "the administrators' rooms are not the global room";
}

// Pages read one after another, each from the last message of the page before, walk the room's
// history exactly once while new messages keep arriving at its newest end.
TEST_F(ChatScriptsTest, KeysetPagesWalkARoomWithNoGapOrRepeatWhileMessagesArrive) {
  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  ASSERT_FALSE(IsError(bob->Send(wire::JoinTeamRequest("ALL", kChatGlobalRoom))));
  // 103 is no multiple of the page size: ten full pages are followed by one of three and then an
  // empty one that ends the walk.
  for (int i = 0; i < 103; ++i) Post(*ann, kChatGlobalRoom, "old" + std::to_string(i));

  std::vector<std::string> walked;
  std::set<std::string> ids;
  std::optional<std::string> before;
  // The bound of 20 only keeps a walk that never reaches an empty page from running forever;
  // twelve requests are enough.
  for (int page = 0; page < 20; ++page) {
    // With no id set, the first page starts at the newest message. Later pages start below a fixed
    // message, so new posts cannot shift them; pages counted by offset would slip by one after
    // each post and repeat a message.
    const Json reply = bob->Send(wire::ListTeamChatRequest(kChatGlobalRoom, 10, before));
    ASSERT_FALSE(IsError(reply)) << reply.dump();
    const Json& messages = reply["messages"];
    // A new message after each page, from the other player.
    Post(*ann, kChatGlobalRoom, "new" + std::to_string(page));
    if (messages.empty()) break;
    for (const Json& message : messages) {
      walked.push_back(message["message"]);
      EXPECT_TRUE(ids.insert(message["messageId"].get<std::string>()).second) << "repeated " << message.dump();
    }
    // Messages come newest first, so the last one is the oldest on the page. Its id is copied out
    // because the reply ends with this round of the loop.
    before = messages.back()["messageId"].get<std::string>();
  }
  ASSERT_EQ(walked.size(), 103u);
  // Newest first, old102 is at 0 and old0 at 102. None of the "new" posts appears, as they all
  // came after the first page was read.
  for (int i = 0; i < 103; ++i) EXPECT_EQ(walked[i], "old" + std::to_string(102 - i)) << i;
}

}  // namespace
}  // namespace tri::test
