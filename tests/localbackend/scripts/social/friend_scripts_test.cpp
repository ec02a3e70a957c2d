/*
 * Drives the backend's friend events through signed-in connections and checks what both players
 * then see in their lists, profile cards, mails and pushes. The fixture signs up Ann, Bob and Cid
 * on one backend with a cap of two friends, and its helpers send an event and unwrap the reply
 * into plain values. A typical test asks, takes the request's id from the receiver's list, answers
 * it and reads both sides again. Time comes from the fixture's clock, which tests advance by hand,
 * so list order, game days and mail expiry follow from explicit steps.
 */
#include "localbackend/scripts/social/friend_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/core/recovery_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/social/mail_store.h"
#include "platform/engine/debug_log.h"
#include "protocol/events/social.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// The same role id goes into the config and into AssignRole, which is what makes the account
// marked with it count as blocked.
constexpr const char* kBlocked = "9352";

class FriendScriptsTest : public BackendTest {
 protected:
  // The order matters: the config is complete before RegisterAllScripts takes it, the scripts are
  // registered before Open, and the players sign up last because a TestConnection needs the opened
  // backend. A cap of 2 is small enough to fill with the players at hand.
  void SetUp() override {
    config.blockedRole = kBlocked;
    blockedRole = kBlocked;
    config.friends.maxFriends = 2;
    RegisterAllScripts(scripts, config);
    Open();
    ann = Player("ann-fr", "Ann", annId);
    bob = Player("bob-fr", "Bob", bobId);
    cid = Player("cid-fr", "Cid", cidId);
  }

  // Hands back the open connection and writes the new player's id into `id`. The fixture keeps the
  // connection for the whole test, so its player shows as online and its `pushes` go on
  // collecting.
  std::unique_ptr<TestConnection> Player(const std::string& user, const std::string& name, std::string& id) {
    auto connection = std::make_unique<TestConnection>(*backend);
    id = connection->SignUp(user, name);
    return connection;
  }

  // A successful reply's script data; a friend event's error would quit the game.
  static Json Data(const Json& reply) {
    // The expectation does not end the test, and a reply without scriptData becomes an empty
    // object, so callers compare with Json::object() for a plain success. A refusal such as
    // RequestGone passes here too, because it travels as an errorCode inside a successful reply.
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply.value("scriptData", Json::object());
  }
  static Json Ask(TestConnection& from, const std::string& to) {
    return Data(
        from.Event(BackendEvent(events::FriendRequest).SetString("player_id", to).SetString("message", "Hola")));
  }
  // Accept, decline and the withdrawal of a decline all name their request by the same field, so
  // one helper serves the three events.
  static Json OnRequest(TestConnection& by, const events::EventSpec& spec, const std::string& request_id) {
    return Data(by.Event(BackendEvent(spec).SetString("request_id", request_id)));
  }
  // The status chooses the list: "1" gives requests received and still waiting, "2" those this
  // player rejected, "3" the friends. A request one has sent appears in none of them.
  static Json List(TestConnection& of, const std::string& status) {
    return Data(of.Event(BackendEvent(events::GetPlayerFriends).SetString("status", status)))
        .value("friendsList", Json::array());
  }
  static std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const Json& row : list) names.push_back(row.value("displayName", std::string()));
    return names;
  }
  // The id of the newest request `of` received and has not answered.
  static std::string ReceivedId(TestConnection& of) {
    // Lists come newest first, so the first row is the latest request. With nothing waiting the
    // result is an empty string, not a failure, and a later comparison or accept shows the gap.
    const Json list = List(of, "1");
    return list.empty() ? std::string() : list[0].value("requestid", std::string());
  }
  // The Name field takes a player id as well as a display name; the tests look Ann up both ways.
  static Json Card(TestConnection& viewer, const std::string& name) {
    return Data(viewer.Event(BackendEvent(events::Profile3).SetString("Name", name))).value("ProfileData", Json());
  }
  // The card's friend flags as "friends/waiting/declined", each 0 or 1.
  static std::string Flags(TestConnection& viewer, const std::string& name) {
    // A waiting request reads "0/1/0", a friendship "1/0/0", a rejection "0/0/1" and no relation
    // "0/0/0". A missing key counts as 0.
    const Json card = Card(viewer, name);
    std::string flags;
    for (const char* key : {"AreFriends", "WaitingFriends", "DeclineFriends"}) {
      if (!flags.empty()) flags += '/';
      flags += card.value(key, false) ? '1' : '0';
    }
    return flags;
  }
  static Json Mails(TestConnection& of) {
    return Data(of.Event(BackendEvent(events::LoadMail2))).value("Mails", Json::array());
  }
  // Keeps the order of arrival, so a test can check that the NewMail push comes before the friend
  // message.
  static std::vector<std::string> PushCodes(TestConnection& of) {
    std::vector<std::string> codes;
    for (const Json& push : of.pushes) codes.push_back(push.value("extCode", std::string()));
    return codes;
  }
  void MakeFriends(TestConnection& from, const std::string& to_id, TestConnection& to) {
    // Without this second two friendships made in a row would share one timestamp, and the tests
    // that expect the newest friend first would have nothing to order by.
    clock.Advance(std::chrono::seconds(1));
    Ask(from, to_id);
    const Json accepted = OnRequest(to, events::AcceptFriendRequest, ReceivedId(to));
    // A failed assertion leaves just this helper, not the calling test; the test then goes on
    // without the friendship.
    ASSERT_FALSE(accepted.contains("errorCode")) << accepted.dump();
  }
  template <typename Write>
  void Store(Write write) {
    // The write's result becomes a bool that decides whether the transaction is kept. ASSERT_TRUE
    // returns without a value, so a function using it has to return void.
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return static_cast<bool>(write(server)); }));
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> ann, bob, cid;
  std::string annId, bobId, cidId;
};

// Follows one relation through waiting, friends and ended, reading both players after each step
// because a change made by one has to show for the other.
TEST_F(FriendScriptsTest, ARequestAcceptedAndEndedShowsOnBothSidesAfterEachStep) {
  EXPECT_EQ(Ask(*ann, bobId), Json::object());
  const Json received = List(*bob, "1");
  ASSERT_EQ(Names(received), std::vector<std::string>{"Ann"});
  EXPECT_EQ(received[0]["friendId"], annId);
  EXPECT_EQ(received[0]["Lvl"], "1");
  EXPECT_EQ(received[0]["Online"], true);
  EXPECT_EQ(received[0]["requestid"].get<std::string>().size(), 24u);
  EXPECT_TRUE(List(*ann, "1").empty()) << "a request sent is not one received";
  EXPECT_TRUE(List(*ann, "3").empty());
  // The card shows a waiting request the same way to sender and receiver; the "1" list is what
  // tells the two apart.
  EXPECT_EQ(Flags(*ann, bobId), "0/1/0");
  EXPECT_EQ(Flags(*bob, annId), "0/1/0");
  // Template "1" is the notice of a request and "2", further down, the notice of an acceptance.
  // FromID carries the sender's display name, not the id.
  const Json notice = Mails(*bob).at(0);
  EXPECT_EQ(notice["IDMail"], "1");
  EXPECT_EQ(notice["Type"], "1");
  EXPECT_EQ(notice["FromID"], "Ann");
  EXPECT_EQ(PushCodes(*bob), (std::vector<std::string>{"NewMail", "friendRequestMessage"}));

  // Dropping the pushes of the request leaves room to prove at the end of this step that accepting
  // sends Bob none.
  bob->pushes.clear();
  EXPECT_EQ(OnRequest(*bob, events::AcceptFriendRequest, received[0]["requestid"]), Json::object());
  EXPECT_EQ(Names(List(*bob, "3")), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Names(List(*ann, "3")), std::vector<std::string>{"Bob"});
  EXPECT_TRUE(List(*bob, "1").empty());
  // Once accepted, a row has no request left to answer, so its requestid is empty.
  EXPECT_EQ(List(*ann, "3")[0]["requestid"], "");
  EXPECT_EQ(Flags(*ann, bobId), "1/0/0");
  EXPECT_EQ(Flags(*bob, "Ann"), "1/0/0");
  const Json accepted = Mails(*ann).at(0);
  EXPECT_EQ(accepted["IDMail"], "2");
  EXPECT_EQ(accepted["FromID"], "Bob");
  EXPECT_EQ(PushCodes(*ann), (std::vector<std::string>{"NewMail", "friendAcceptedMessage"}));
  EXPECT_TRUE(bob->pushes.empty()) << "the one who accepts is told nothing";

  // One side's delete ends the friendship for both, which is why Bob's list and card are read
  // after Ann's event.
  EXPECT_EQ(Data(ann->Event(BackendEvent(events::DeleteFriend).SetString("friendID", bobId))), Json::object());
  EXPECT_TRUE(List(*ann, "3").empty());
  EXPECT_TRUE(List(*bob, "3").empty());
  EXPECT_EQ(Flags(*bob, annId), "0/0/0");
  // Either may ask again once the friendship ended.
  Ask(*bob, annId);
  EXPECT_EQ(Names(List(*ann, "1")), std::vector<std::string>{"Bob"});
}

TEST_F(FriendScriptsTest, ADeclinedRequestWaitsAmongTheRejectedUntilItsReceiverRestoresIt) {
  Ask(*ann, bobId);
  // The id is kept because it stays the same through rejection and restoring; the test accepts
  // with it at the end.
  const std::string id = ReceivedId(*bob);
  // Only the receiver answers a request: its sender and a third player change nothing.
  for (TestConnection* other : {ann.get(), cid.get()}) {
    EXPECT_EQ(OnRequest(*other, events::AcceptFriendRequest, id), (Json{{"errorCode", "RequestGone"}}));
    OnRequest(*other, events::DeclineFriendRequest, id);
  }
  EXPECT_EQ(ReceivedId(*bob), id);
  EXPECT_TRUE(List(*ann, "3").empty());

  OnRequest(*bob, events::DeclineFriendRequest, id);
  EXPECT_TRUE(List(*bob, "1").empty());
  EXPECT_EQ(Names(List(*bob, "2")), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Flags(*ann, bobId), "0/0/1");
  EXPECT_EQ(Flags(*bob, annId), "0/0/1");
  // A rejected request cannot be accepted, and asks again either way change nothing.
  EXPECT_EQ(OnRequest(*bob, events::AcceptFriendRequest, id), (Json{{"errorCode", "RequestGone"}}));
  // Counted after the rejection, so equality below shows that Ann's repeated request brought Bob
  // no second notice.
  const std::size_t bobs_mails = Mails(*bob).size();
  Ask(*ann, bobId);
  Ask(*bob, annId);
  EXPECT_EQ(Mails(*bob).size(), bobs_mails);
  EXPECT_TRUE(List(*ann, "1").empty());
  OnRequest(*ann, events::NoDeclineFriendRequest, id);
  EXPECT_TRUE(List(*bob, "1").empty()) << "only the receiver withdraws his rejection";

  // Withdrawing the rejection puts the same request back among the waiting ones, and from there it
  // can be accepted after all.
  OnRequest(*bob, events::NoDeclineFriendRequest, id);
  EXPECT_EQ(ReceivedId(*bob), id);
  EXPECT_TRUE(List(*bob, "2").empty());
  EXPECT_EQ(OnRequest(*bob, events::AcceptFriendRequest, id), Json::object());
  EXPECT_EQ(Names(List(*ann, "3")), std::vector<std::string>{"Bob"});
}

TEST_F(FriendScriptsTest, ARequestThatCannotBeMadeAnswersSuccessAndChangesNothing) {
  std::string blockedId, movedId;
  auto blocked = Player("blocked-fr", "Bea", blockedId);
  auto moved = Player("moved-fr", "Moe", movedId);
  Store([&](ServerApi& server) { return server.AssignRole(kBlocked, {blockedId}); });
  // Both branches are wrapped in ApiStatus because the two arms of the conditional need one common
  // type; Store then reads it as a bool.
  Store([&](ServerApi& server) {
    return RetireAccount(server.db(), movedId, cidId, server.NowMillis()) ? ApiStatus(Done{})
                                                                          : ApiStatus(StorageError(server.db()));
  });
  // Ann now has Cid as a friend and a request from Bob waiting, the states the last two cases
  // need. Both steps also put a notice in her box, so her mails are counted after them.
  MakeFriends(*ann, cidId, *cid);
  Ask(*bob, annId);
  const std::size_t anns_mails = Mails(*ann).size();
  // Each case gets the same empty success as a request that went through, so the sender cannot
  // tell from the reply why nothing happened. The proof lies in the lists, mail counts and pushes
  // read afterwards.
  const struct {
    const char* why;
    std::string to;
  } cases[] = {
      {"to oneself", annId},
      {"to an unknown id", "0123456789abcdef01234567"},
      {"to a blocked account", blockedId},
      {"to a retired account", movedId},
      {"to a friend", cidId},
      {"back to who asked", bobId},
  };
  for (const auto& c : cases) EXPECT_EQ(Ask(*ann, c.to), Json::object()) << c.why;
  EXPECT_EQ(Names(List(*bob, "1")), std::vector<std::string>{}) << "nothing reached Bob";
  EXPECT_EQ(Names(List(*ann, "1")), std::vector<std::string>{"Bob"});
  EXPECT_EQ(Names(List(*ann, "3")), std::vector<std::string>{"Cid"});
  EXPECT_EQ(Mails(*ann).size(), anns_mails);
  EXPECT_TRUE(blocked->pushes.empty());
}

TEST_F(FriendScriptsTest, TwoAcceptsOfOneRequestMakeOneFriendshipAndTheSecondAnswersAsTheFirst) {
  Ask(*ann, bobId);
  const std::string id = ReceivedId(*bob);
  // A second login to Bob's account stands for another device that still shows the request as
  // open.
  TestConnection second(*backend);
  ASSERT_FALSE(IsError(second.Login("bob-fr")));
  EXPECT_EQ(OnRequest(*bob, events::AcceptFriendRequest, id), Json::object());
  EXPECT_EQ(OnRequest(second, events::AcceptFriendRequest, id), Json::object());
  EXPECT_EQ(Names(List(second, "3")), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Names(List(*ann, "3")), std::vector<std::string>{"Bob"});
  int notices = 0;
  // Adds one for each acceptance notice in Ann's box. The repeated accept answers like the first
  // but must not send its notice again, so the sum stays at 1.
  for (const Json& mail : Mails(*ann)) notices += mail["IDMail"] == "2";
  EXPECT_EQ(notices, 1);
  // Once the friendship is ended the old request names nothing.
  Data(ann->Event(BackendEvent(events::DeleteFriend).SetString("friendID", bobId)));
  EXPECT_EQ(OnRequest(*bob, events::AcceptFriendRequest, id), (Json{{"errorCode", "RequestGone"}}));
  EXPECT_TRUE(List(*bob, "3").empty());
}

TEST_F(FriendScriptsTest, AnAcceptPastEitherSidesCapIsRefusedAndTheRequestStays) {
  std::string danId, eveId;
  auto dan = Player("dan-fr", "Dan", danId);
  auto eve = Player("eve-fr", "Eve", eveId);
  MakeFriends(*bob, annId, *ann);
  MakeFriends(*cid, annId, *ann);  // Ann is at the cap of 2
  // A full list does not stop a request from being sent or received; the cap is checked when it is
  // accepted.
  Ask(*dan, annId);
  const std::string to_ann = ReceivedId(*ann);
  // The code depends on who accepts. Ann has 2 of 2 friends, so her own accept gives FriendsFull,
  // while Eve, who has none, gets FriendsFullOther because the sender is full.
  EXPECT_EQ(OnRequest(*ann, events::AcceptFriendRequest, to_ann), (Json{{"errorCode", "FriendsFull"}}));
  EXPECT_EQ(ReceivedId(*ann), to_ann);
  Ask(*ann, eveId);
  EXPECT_EQ(OnRequest(*eve, events::AcceptFriendRequest, ReceivedId(*eve)), (Json{{"errorCode", "FriendsFullOther"}}));
  EXPECT_EQ(Names(List(*ann, "3")), (std::vector<std::string>{"Cid", "Bob"})) << "newest first";
  EXPECT_TRUE(List(*eve, "3").empty());
  // A place made free lets the waiting request through.
  Data(ann->Event(BackendEvent(events::DeleteFriend).SetString("friendID", bobId)));
  // Makes Dan's friendship later than Cid's, so that Dan comes first in the final list.
  clock.Advance(std::chrono::seconds(1));
  EXPECT_EQ(OnRequest(*ann, events::AcceptFriendRequest, to_ann), Json::object());
  EXPECT_EQ(Names(List(*ann, "3")), (std::vector<std::string>{"Dan", "Cid"}));
}

TEST_F(FriendScriptsTest, EachFriendGetsOneGiftAGameDayHoweverOftenAndWhereverItIsSent) {
  MakeFriends(*ann, bobId, *bob);
  MakeFriends(*ann, cidId, *cid);
  TestConnection second(*backend);
  ASSERT_FALSE(IsError(second.Login("ann-fr")));
  // Three sends from two connections of one account: a repeat from another device and a repeat
  // from the same one must both succeed and add no gift.
  for (TestConnection* sender : {ann.get(), &second, ann.get()}) {
    EXPECT_EQ(Data(sender->Event(BackendEvent(events::Energy4all))), Json::object());
  }
  for (TestConnection* friend_of_ann : {bob.get(), cid.get()}) {
    int gifts = 0;
    for (const Json& mail : Mails(*friend_of_ann)) {
      // Bob and Cid also hold the notices of the friend requests, so just the template "3" mails
      // are counted as gifts.
      if (mail["IDMail"] != "3") continue;
      ++gifts;
      EXPECT_EQ(mail["Type"], "2");
      EXPECT_EQ(mail["Status"], "0");
      EXPECT_EQ(mail["FromID"], "Ann");
      EXPECT_EQ(mail["PT1"], "1");
      EXPECT_EQ(mail["PV1"], "1");
    }
    EXPECT_EQ(gifts, 1);
  }
  // On the sender's side Energy "1" marks a friend who has had today's gift, and Yest refers to
  // the day before.
  for (const Json& row : List(*ann, "3")) {
    EXPECT_EQ(row["Energy"], "1") << row["displayName"];
    EXPECT_EQ(row["Yest"], "0");
  }
  EXPECT_EQ(List(*bob, "3")[0]["Energy"], "0") << "Bob sent nothing";
  // Three outcomes stay apart: an unset optional means the read failed, -1 that the counter is
  // absent, and 0 that it was stored as used up.
  std::optional<std::int64_t> may_send;
  Store([&](ServerApi& server) -> ApiStatus {
    const auto values = ReadPlayerDocument(server, annId);
    if (values) may_send = StoredCounter(values.value(), "F2Energy", -1);
    return values ? ApiStatus(Done{}) : ApiStatus(values.error());
  });
  EXPECT_EQ(may_send, 0);

  // The next game day: Bob sees yesterday's gift from Ann, and Ann may send again.
  clock.Advance(std::chrono::hours(24));
  const Json bobs_friends = List(*bob, "3");
  EXPECT_EQ(bobs_friends[0]["Yest"], "1");
  EXPECT_EQ(bobs_friends[0]["Online"], false) << "Ann was last seen a day ago";
  EXPECT_EQ(List(*ann, "3")[0]["Energy"], "0");
  Data(ann->Event(BackendEvent(events::Energy4all)));
  // Yesterday's gift is still live and today's has joined it, each worth 1, so one collection
  // gives 2. Both are then settled and the next collection gives 0.
  EXPECT_EQ(Data(bob->Event(BackendEvent(events::ClaimAllMail2))), (Json{{"Energy", 2}}));
  EXPECT_EQ(Data(bob->Event(BackendEvent(events::ClaimAllMail2))), (Json{{"Energy", 0}})) << "collected once";
  for (const Json& mail : Mails(*bob)) {
    if (mail["IDMail"] == "3") {
      EXPECT_EQ(mail["Status"], "1");
    }
  }
}

TEST_F(FriendScriptsTest, CollectingGiftsSettlesOnlyLiveGiftsAndCountsADamagedAmountAsNone) {
  // Stores mails directly instead of through the gift event, since that event could not produce a
  // damaged amount, an odd size or a chosen template.
  const auto mail = [&](const std::string& template_id, const std::string& type, const std::string& amount) {
    Store([&](ServerApi& server) {
      Mail m;
      m.playerId = bobId;
      m.kind = "2";
      m.templateId = template_id;
      m.prizes[0] = {type, amount};
      return !SendMail(server, std::move(m)).empty();
    });
  };
  mail("3", "1", "5");
  clock.Advance(std::chrono::hours(24 * 8));  // that gift expired
  mail("3", "1", "4");
  mail("3", "1", "lots");
  mail("16", "1", "50");  // a reward of energy, but no gift
  // The capture has to exist before the claim, or the report of the damaged amount would be
  // missed.
  ScopedLogCapture log;
  // Of 5, 4, "lots" and 50 only the 4 counts: the 5 is past its seven days, "lots" adds 0 and the
  // 50 is not a gift.
  EXPECT_EQ(Data(bob->Event(BackendEvent(events::ClaimAllMail2))), (Json{{"Energy", 4}}));
  EXPECT_TRUE(log.Contains("lots")) << "the damaged amount is reported";
  int claimable = 0;
  // The one left is the template "16" reward. The damaged gift is settled along with the good one,
  // otherwise this would be 2 and the bad amount would be reported at each collection.
  for (const Json& m : Mails(*bob)) claimable += m["Status"] == "0";
  EXPECT_EQ(claimable, 1) << "the other reward waits for its own claim";
}

}  // namespace
}  // namespace tri::test
