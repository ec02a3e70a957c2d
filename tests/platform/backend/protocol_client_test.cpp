/*
 * Drives a ProtocolClient over a loopback transport and an engine whose clock moves only when a
 * test moves it. A call on the client leaves a request document in transport.sent, Answer(index,
 * doc) replies to that request, and Push brings in a message nobody asked for. Handlers run later,
 * inside a frame, so the usual path is send, check the document, answer, see that nothing has been
 * called yet, run a frame and read the collected replies. Timeouts follow the same clock, so waits
 * of seconds or hours cost the tests no real time.
 */
#include "platform/backend/protocol_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend_harness.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The client is built from references to the transport and the engine, so it has to stay declared
// after both: members are constructed in this order and destroyed in reverse, which keeps the two
// alive for as long as the client uses them.
class ProtocolClientTest : public ::testing::Test {
 protected:
  test::EngineHarness harness;
  test::LoopbackTransport transport;
  ProtocolClient client{transport, harness.engine, "Linux", "device-1"};

  // The default step is one frame at 60 per second, far too short to reach any deadline used here,
  // so a test that wants time to pass gives the seconds itself.
  void RunFrame(double seconds = 1.0 / 60) { harness.RunFrame(seconds); }

  // Sends an event and collects its replies (there should only ever be one).
  std::vector<BackendReply>& SendCollecting(const BackendEvent& event) {
    // The handler and the caller both keep a reference to this vector while later sends add more.
    // A deque leaves references to its elements valid on emplace_back; a vector of vectors could
    // move them and leave the handlers dangling.
    auto& replies = collected_.emplace_back();
    event.Send(client, [&replies](const BackendReply& reply) { replies.push_back(reply); });
    return replies;
  }

 private:
  std::deque<std::vector<BackendReply>> collected_;
};

TEST_F(ProtocolClientTest, EventRoundTripKeepsAttributeKindsAndOrder) {
  BackendEvent event("TypedEvent");
  // The value has quotes, a backslash and SQL-like text in it, to show that it travels as one
  // plain string and that only JSON's own escaping is applied.
  event.SetString("All", R"({"say":"it's \"quoted\"; DROP TABLE x"})")
      .SetInt("Lv", -7)
      .SetLong("Time", std::int64_t{1} << 40)
      .SetString("Ver", "1.05");
  auto& replies = SendCollecting(event);

  ASSERT_EQ(transport.sent.size(), 1u);
  // The attributes must appear in the order of the Set calls, each with the kind its setter
  // implies. 2^40 needs more than 32 bits, so a long narrowed to int on the way would show up
  // here.
  const Json expected = {{"@class", "LogEventRequest"},
                         {"eventKey", "TypedEvent"},
                         {"attributes",
                          {{{"name", "All"}, {"type", "text"}, {"value", R"({"say":"it's \"quoted\"; DROP TABLE x"})"}},
                           {{"name", "Lv"}, {"type", "int"}, {"value", -7}},
                           {{"name", "Time"}, {"type", "long"}, {"value", std::int64_t{1} << 40}},
                           {{"name", "Ver"}, {"type", "text"}, {"value", "1.05"}}}}};
  // Comparing the text makes key order and number kind part of the check: -7 and -7.0 compare
  // equal as JSON values but are written differently.
  EXPECT_EQ(transport.Request(0).dump(), expected.dump());

  transport.Answer(0, {{"scriptData", {{"Success", true}, {"Count", 3}, {"Name", "Ann"}}}});
  // The answer has already arrived at this point; the handler still waits for the next frame.
  EXPECT_TRUE(replies.empty());
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].hasErrors);
  EXPECT_TRUE(replies[0].errors.empty());
  EXPECT_EQ(replies[0].scriptData.GetBool("Success"), true);
  EXPECT_EQ(replies[0].scriptData.GetInt("Count"), 3);
  EXPECT_EQ(replies[0].scriptData.GetString("Name"), "Ann");
}

TEST_F(ProtocolClientTest, EventWithoutAttributesSendsAnEmptyList) {
  SendCollecting(BackendEvent("PlainEvent"));
  ASSERT_EQ(transport.sent.size(), 1u);
  // at() throws when the key is missing, so a request that left the list out altogether fails here
  // too, not only one with a wrong value.
  EXPECT_EQ(transport.Request(0).at("attributes"), Json::array());
}

TEST_F(ProtocolClientTest, ErrorReplyCarriesItsErrorsDocumentAndScriptData) {
  auto& replies = SendCollecting(BackendEvent("OtherEvent"));
  // Both parts come in one document: an error must not cause the script data beside it to be
  // thrown away.
  transport.Answer(0, {{"error", {{"KO", "2"}, {"teamType", "CLUB"}}}, {"scriptData", {{"hint", 1}}}});
  RunFrame();

  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].hasErrors);
  EXPECT_EQ(replies[0].errors.GetString("KO"), "2");
  EXPECT_EQ(replies[0].errors.JSON(), R"({"KO":"2","teamType":"CLUB"})");
  EXPECT_EQ(replies[0].scriptData.GetInt("hint"), 1);
}

TEST_F(ProtocolClientTest, ReplyGivenInsideExchangeIsDeliveredInALaterFrame) {
  // Here the transport replies while the sending call is still running, the case in which a client
  // could most easily call the handler before Send has returned.
  transport.answer_at_once = [](const Json&) -> std::optional<Json> { return Json{{"scriptData", {{"n", 1}}}}; };
  int calls = 0;
  BackendEvent("Online").Send(client, [&calls](const BackendReply&) { ++calls; });
  client.Authenticate("user", "pw", [&calls](const AuthenticationReply&) { ++calls; });

  EXPECT_EQ(calls, 0);
  // One post is waiting for each of the two replies, so they were queued on the engine and not
  // lost or run.
  EXPECT_EQ(harness.engine.pendingPosts(), 2u);
  RunFrame();
  EXPECT_EQ(calls, 2);
  // A further frame must add nothing: each handler is called once, leaving the count at 2.
  RunFrame();
  EXPECT_EQ(calls, 2);
}

TEST_F(ProtocolClientTest, RepliesReachHandlersInArrivalOrder) {
  std::vector<std::string> order;
  BackendEvent("A").Send(client, [&order](const BackendReply&) { order.push_back("A"); });
  BackendEvent("B").Send(client, [&order](const BackendReply&) { order.push_back("B"); });
  // The second request is answered first. Delivery follows the order of the answers, so B comes
  // before A although A was sent earlier.
  transport.Answer(1, Json::object());
  transport.Answer(0, Json::object());
  RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

TEST_F(ProtocolClientTest, EventTimeoutGivesTheTimeoutErrorOnceAndDropsTheLateReply) {
  BackendEvent event("SlowEvent");
  event.SetTimeout(20'000ms);
  auto& replies = SendCollecting(event);

  // 19.9 of the 20 seconds have passed, so the request is still open. The next step of 0.1 brings
  // the clock exactly to the deadline, which already counts as timed out.
  RunFrame(19.9);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(client.waitingRequests(), 1u);
  RunFrame(0.1);  // the frame's check sees the deadline reached and posts the error
  // The error posted by the frame before is delivered in this one, which is why timeout tests run
  // a second frame before they look at the replies.
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].hasErrors);
  EXPECT_EQ(replies[0].errors.JSON(), R"({"error":"timeout"})");

  // Capturing starts only now, so the "dropped" line must come from the late answer and not from
  // the timeout before it.
  ScopedLogCapture log;
  transport.Answer(0, {{"scriptData", {{"late", true}}}});
  RunFrame();
  RunFrame();
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_TRUE(log.Contains("dropped"));
  EXPECT_EQ(client.waitingRequests(), 0u);
}

TEST_F(ProtocolClientTest, AnEnormousTimeoutWaitsForTheReply) {
  BackendEvent event(events::LoadBasic);
  // As nanoseconds this value is far beyond 64 bits, so a deadline made by plain addition could
  // wrap round into the past. The frame of an hour below would then bring a timeout where none is
  // due.
  event.SetTimeout(std::chrono::milliseconds::max());
  auto& replies = SendCollecting(event);
  RunFrame(3600);
  EXPECT_TRUE(replies.empty());
  transport.Answer(0, {{"scriptData", {{"ok", true}}}});
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].hasErrors);
}

TEST_F(ProtocolClientTest, RequestsWithoutTheirOwnTimeoutUseTheClientDefault) {
  auto& event_replies = SendCollecting(BackendEvent(events::LoadBasic));
  std::vector<AuthenticationReply> auth_replies;
  client.Authenticate("u", "p", [&](const AuthenticationReply& r) { auth_replies.push_back(r); });

  // The step is worked out from the constant, so the test still holds if the default changes,
  // provided it stays above half a second.
  const double just_before = std::chrono::duration<double>(kDefaultBackendTimeout).count() - 0.5;
  RunFrame(just_before);
  // Had the first frame's check wrongly posted an error, this frame would deliver it; without it
  // an early timeout could go unseen. It adds only 1/60 s, which leaves the clock short of the
  // deadline.
  RunFrame();
  EXPECT_TRUE(event_replies.empty());
  EXPECT_TRUE(auth_replies.empty());

  // The total is now the default plus 1/60 s, so the check in this frame finds both requests
  // overdue and the next frame delivers their errors.
  RunFrame(0.5);
  RunFrame();
  ASSERT_EQ(event_replies.size(), 1u);
  ASSERT_EQ(auth_replies.size(), 1u);
  EXPECT_EQ(event_replies[0].errors.GetString("error"), "timeout");
  EXPECT_TRUE(auth_replies[0].hasErrors);
  EXPECT_EQ(auth_replies[0].errors.GetString("error"), "timeout");
  // A typed reply that ends in an error leaves its own fields at their empty defaults, so handlers
  // have to look at hasErrors before using them.
  EXPECT_TRUE(auth_replies[0].userId.empty());
}

TEST_F(ProtocolClientTest, ReplyArrivingAfterTheClockPassedTheDeadlineIsLateEvenBeforeTheCheck) {
  BackendEvent event("SlowEvent");
  event.SetTimeout(1'000ms);
  auto& replies = SendCollecting(event);
  // The clock stands at 2 s against a deadline of 1 s, but no check has run and the request is
  // still registered. The client must compare the time itself when the answer comes in, or this
  // reply would pass as a success.
  harness.clock.AdvanceSeconds(2);  // no frame has run to notice
  transport.Answer(0, {{"scriptData", {{"ok", true}}}});
  RunFrame();
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].errors.GetString("error"), "timeout");
}

// A backend on its own thread answers while the game is in the background; the reply waits in
// the engine's queue until the game comes back, long after the deadline. It counts as arriving
// when it was queued: in time when that was before the deadline, late when after.
TEST_F(ProtocolClientTest, AReplyQueuedWhileInTheBackgroundIsJudgedByWhenItArrived) {
  struct Case {
    const char* name;
    double answered_after;  // seconds after the request, with a deadline of one second
    bool in_time;
  };
  // With a deadline of 1 s, an answer queued at 0.5 s is in time and one queued at 2 s is late.
  // Both are handled more than an hour later, so only the moment of queuing can tell them apart.
  for (const Case& c : {Case{"before the deadline", 0.5, true}, Case{"after the deadline", 2.0, false}}) {
    SCOPED_TRACE(c.name);
    BackendEvent event("SaveExits5");
    event.SetTimeout(1'000ms);
    // The transport keeps the requests of earlier passes, so the index is taken just before
    // sending: 0 in the first pass and 1 in the second.
    const std::size_t index = transport.sent.size();
    auto& replies = SendCollecting(event);
    harness.engine.app().SetPaused(true);
    harness.clock.AdvanceSeconds(c.answered_after);
    // The thread only queues the work; the transport is touched when the engine runs the posted
    // function. The main thread waits in join, so nothing else uses the fixture meanwhile.
    std::thread backend([this, index] {
      harness.engine.PostFromAnyThread([this, index] { transport.Answer(index, {{"scriptData", {{"ok", true}}}}); });
    });
    // Joining before the clock moves on fixes the arrival time. Otherwise the post could happen
    // after the 3600 s step and the first case would be late now and then.
    backend.join();
    harness.clock.AdvanceSeconds(3600);
    harness.engine.app().SetPaused(false);
    RunFrame();
    RunFrame();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].hasErrors, !c.in_time);
    // In the late case the data must be missing as well: the handler gets the plain timeout error,
    // not an error mixed with what the late answer carried.
    EXPECT_EQ(replies[0].scriptData.GetBool("ok"), c.in_time ? std::optional<bool>(true) : std::nullopt);
    EXPECT_EQ(client.waitingRequests(), 0u);
  }
}

TEST_F(ProtocolClientTest, SecondReplyToOneRequestIsDropped) {
  auto& replies = SendCollecting(BackendEvent("Level"));
  transport.Answer(0, {{"scriptData", {{"n", 1}}}});
  // Both answers come before any frame, so the first must settle the request on arrival and not on
  // delivery. The handler sees n = 1, and the second answer finds nothing to reply to.
  transport.Answer(0, {{"scriptData", {{"n", 2}}}});
  RunFrame();
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].scriptData.GetInt("n"), 1);
}

TEST_F(ProtocolClientTest, MalformedReplyBecomesAnErrorReply) {
  // The first three are not objects at all; the others are objects with a part of the wrong kind.
  // A null in place of the whole document is malformed, while a null field merely reads as absent,
  // as NullFieldsReadAsAbsent shows.
  const Json cases[] = {
      Json::array({1, 2}),
      Json("just text"),
      Json(nullptr),
      Json{{"scriptData", 5}},
      Json{{"scriptData", Json::array()}},
      Json{{"error", "refused"}},
  };
  for (const Json& doc : cases) {
    // A new capture for each case keeps one case's log line from satisfying the check of the next.
    ScopedLogCapture log;
    auto& replies = SendCollecting(BackendEvent("Profile3"));
    // The newest request is the last one in the list, since those of the earlier cases stay in it.
    transport.Answer(transport.sent.size() - 1, doc);
    RunFrame();
    ASSERT_EQ(replies.size(), 1u) << doc.dump();
    EXPECT_TRUE(replies[0].hasErrors) << doc.dump();
    EXPECT_EQ(replies[0].errors.JSON(), R"({"error":"malformed reply"})") << doc.dump();
    EXPECT_TRUE(replies[0].scriptData.empty());
    EXPECT_TRUE(log.Contains("malformed")) << doc.dump();
  }
}

// A document as deep as `depth` levels of arrays around one number, parsed from text: the parser
// and the destructor do not recurse, so the test can build what a hostile peer would send.
Json NestedArrays(int depth) {
  // NestedArrays(3) parses "[[[1]]]". The number inside adds no level of its own, so the depth
  // equals the argument.
  return Json::parse(std::string(static_cast<std::size_t>(depth), '[') + "1" +
                     std::string(static_cast<std::size_t>(depth), ']'));
}

TEST(DocumentDepthTest, CountsNestedContainersUpToTheLimit) {
  // Only containers count. A bare 5 has depth 0 and {"a":1} has 1; {"a":[1,{"b":2}]} is object,
  // array, object, so 3. With several branches the deepest decides: the object around "wide" and
  // "deep" gives 1 + 10 = 11.
  const struct {
    Json doc;
    int depth;  // the least limit the document passes
  } cases[] = {
      {Json(5), 0},           {Json::object(), 1},
      {Json{{"a", 1}}, 1},    {Json{{"a", Json::array({1, Json{{"b", 2}}})}}, 3},
      {NestedArrays(64), 64}, {Json{{"wide", Json::array({1, 2, 3})}, {"deep", NestedArrays(10)}}, 11},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(wire::WithinDepth(c.doc, c.depth)) << c.doc.dump();
    // One level less must fail, which pins the depth exactly. The guard skips the plain number,
    // where the limit would become -1.
    EXPECT_FALSE(c.depth > 0 && wire::WithinDepth(c.doc, c.depth - 1)) << c.doc.dump();
  }
  // Without a second argument the limit is kMaxDocumentDepth: a document of exactly that depth
  // passes and one level more fails.
  EXPECT_TRUE(wire::WithinDepth(NestedArrays(wire::kMaxDocumentDepth)));
  EXPECT_FALSE(wire::WithinDepth(NestedArrays(wire::kMaxDocumentDepth + 1)));
}

TEST_F(ProtocolClientTest, ReplyOrPushNestedTooDeeplyIsRefusedWithoutBeingRead) {
  int pushed = 0;
  client.onScriptMessage.Add([&pushed](const ScriptMessage&) { ++pushed; });
  // Parsed from text: copying a document this deep would itself recurse.
  const std::string deep = std::string(50'000, '[') + "1" + std::string(50'000, ']');
  ScopedLogCapture log;

  auto& replies = SendCollecting(BackendEvent("Profile3"));
  // The request still gets its one reply, an error that says why, so the caller is not left
  // waiting for the timeout. The push below has no caller to tell and is only logged.
  transport.Answer(0, Json::parse(R"({"scriptData": {"x": )" + deep + "}}"));
  transport.Push(Json::parse(R"({"@class": "ScriptMessage", "extCode": "NewData", "data": {"x": )" + deep + "}}"));
  RunFrame();

  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].hasErrors);
  EXPECT_EQ(replies[0].errors.JSON(), R"({"error":"document nested too deeply"})");
  EXPECT_TRUE(replies[0].scriptData.empty());
  EXPECT_EQ(pushed, 0);
  EXPECT_TRUE(log.Contains("nested deeper than 64 levels"));
}

TEST_F(ProtocolClientTest, NullFieldsReadAsAbsent) {
  auto& replies = SendCollecting(BackendEvent(events::LoadBasic));
  // An "error" key that is present but null does not count as an error: hasErrors stays false and
  // the script data is empty.
  transport.Answer(0, {{"error", nullptr}, {"scriptData", nullptr}});
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].hasErrors);
  EXPECT_TRUE(replies[0].scriptData.empty());
}

// Each typed call: the request document it sends, a reply document, and what the handler read,
// written as one line of text so the table stays readable.
struct TypedCall {
  const char* name;
  // The handlers inside keep a reference to the string and write to it only when a frame runs, so
  // the caller's string must outlive that frame and not just this call.
  std::function<void(BackendClient&, std::string& read)> send;
  Json request;
  Json reply;
  std::string read;
};

// Fields are joined by spaces with the owner before the members, so "[t1 CLUB Fast Feet p1 p1 p2]"
// is owner p1 followed by members p1 and p2. An empty owner leaves a trailing space, as in "[g
// ROOM World ]".
std::string Teams(const std::vector<TeamInfo>& teams) {
  std::string text;
  for (const auto& t : teams) {
    text += "[" + t.teamId + " " + t.teamType + " " + t.teamName + " " + t.ownerId;
    for (const auto& m : t.memberIds) text += " " + m;
    text += "]";
  }
  return text;
}

std::vector<TypedCall> TypedCalls() {
  const Json club_doc = {
      {"teamId", "t1"}, {"teamType", "CLUB"}, {"teamName", "Fast Feet"}, {"ownerId", "p1"}, {"members", {"p1", "p2"}}};
  return {
      {"Authenticate",
       [](BackendClient& c, std::string& read) {
         // The answer below has no newPlayer field, which reads as false and is written as "old".
         c.Authenticate("linux-device-1", "secret", [&read](const AuthenticationReply& r) {
           read = r.userId + "|" + r.displayName + "|" + (r.newPlayer ? "new" : "old") + "|" +
                  r.scriptData.GetString("Version").value_or("-");
         });
       },
       {{"@class", "AuthenticationRequest"}, {"userName", "linux-device-1"}, {"password", "secret"}},
       {{"userId", "p1"}, {"displayName", "Ann"}, {"scriptData", {{"Version", "1.05"}}}},
       "p1|Ann|old|1.05"},
      {"Register",
       [](BackendClient& c, std::string& read) {
         // The empty display name is sent as "" and not left out, and the empty one that comes
         // back gives the gap in "p9||new".
         c.Register("", "linux-device-1", "secret", [&read](const RegistrationReply& r) {
           read = r.userId + "|" + r.displayName + "|" + (r.newPlayer ? "new" : "old");
         });
       },
       {{"@class", "RegistrationRequest"}, {"displayName", ""}, {"userName", "linux-device-1"}, {"password", "secret"}},
       {{"userId", "p9"}, {"displayName", ""}, {"newPlayer", true}},
       "p9||new"},
      {"ChangeUserDetails (login)",
       [](BackendClient& c, std::string& read) {
         // Only the details that were set go into the request: this row has no displayName, and
         // the alias row below has neither userName nor newPassword.
         BackendClient::UserDetails details;
         details.userName = "GC-Player";
         details.newPassword = "secret";
         c.ChangeUserDetails(details, [&read](const BackendReply& r) { read = r.hasErrors ? "error" : "ok"; });
       },
       {{"@class", "ChangeUserDetailsRequest"}, {"userName", "GC-Player"}, {"newPassword", "secret"}},
       Json::object(),
       "ok"},
      {"ChangeUserDetails (alias)",
       [](BackendClient& c, std::string& read) {
         BackendClient::UserDetails details;
         details.displayName = "Zoë \"Z\"";
         // A refusal comes back under the name of the field it concerns, here displayName with
         // TAKEN, and the non-ASCII letter and the quotes go out unchanged.
         c.ChangeUserDetails(details, [&read](const BackendReply& r) {
           read = r.hasErrors ? "error " + r.errors.GetString("displayName").value_or("") : "ok";
         });
       },
       {{"@class", "ChangeUserDetailsRequest"}, {"displayName", "Zoë \"Z\""}},
       {{"error", {{"displayName", "TAKEN"}}}},
       "error TAKEN"},
      {"AccountDetails",
       [](BackendClient& c, std::string& read) {
         c.AccountDetails([&read](const AccountDetailsReply& r) { read = r.userId + "|" + r.displayName; });
       },
       {{"@class", "AccountDetailsRequest"}},
       {{"userId", "p1"}, {"displayName", "Ann"}},
       "p1|Ann"},
      {"LeaderboardPage",
       [](BackendClient& c, std::string& read) {
         c.LeaderboardPage("Level", 100, [&read](const LeaderboardPageReply& r) {
           // Rows are handed over as open documents, so a missing field does not make the page
           // malformed: Bob has no rank and is written as "-1:Bob:12".
           for (const auto& e : r.entries) {
             read += std::to_string(e.GetInt("rank").value_or(-1)) + ":" + e.GetString("userName").value_or("?") + ":" +
                     std::to_string(e.GetInt("Lv").value_or(-1)) + " ";
           }
         });
       },
       {{"@class", "LeaderboardDataRequest"}, {"leaderboardShortCode", "Level"}, {"entryCount", 100}},
       {{"data",
         {{{"rank", 1}, {"userName", "Ann"}, {"Lv", 12345}, {"Flag", "ES"}},
          {{"userName", "Bob"}, {"Lv", 12}, {"Flag", "FR"}}}}},
       "1:Ann:12345 -1:Bob:12 "},
      {"LeaderboardEntries",
       [](BackendClient& c, std::string& read) {
         c.LeaderboardEntries({"EventT.Event.3.Temp.18"}, "p1", [&read](const LeaderboardEntriesReply& r) {
           // Entries are looked up by the board's whole name; its dots are ordinary characters and
           // not a path. A board without an entry is simply absent, hence "no level".
           auto entry = r.entries.GetObject("EventT.Event.3.Temp.18");
           read = entry ? std::to_string(entry->GetLong("Time").value_or(-1)) : "none";
           read += r.entries.Has("Level") ? " level" : " no level";
         });
       },
       {{"@class", "LeaderboardsEntriesRequest"}, {"leaderboards", {"EventT.Event.3.Temp.18"}}, {"player", "p1"}},
       {{"entries", {{"EventT.Event.3.Temp.18", {{"rank", 4}, {"userName", "Ann"}, {"Time", 6150}}}}}},
       "6150 no level"},
      {"CreateTeam",
       [](BackendClient& c, std::string& read) {
         c.CreateTeam("CLUB", "Fast Feet", [&read](const TeamReply& r) { read = Teams({r.team}); });
       },
       {{"@class", "CreateTeamRequest"}, {"teamType", "CLUB"}, {"teamName", "Fast Feet"}},
       {{"team", club_doc}},
       "[t1 CLUB Fast Feet p1 p1 p2]"},
      {"CreateTeam refused",
       [](BackendClient& c, std::string& read) {
         c.CreateTeam("CLUB", "Fast Feet", [&read](const TeamReply& r) {
           read = r.hasErrors ? r.errors.GetString("teamType").value_or("") : "ok";
         });
       },
       {{"@class", "CreateTeamRequest"}, {"teamType", "CLUB"}, {"teamName", "Fast Feet"}},
       {{"error", {{"teamType", "MAX_OWNED_REACHED"}}}},
       "MAX_OWNED_REACHED"},
      {"JoinTeam",
       [](BackendClient& c, std::string& read) {
         // The call asks for "ALL" while the text shows CLUB: the type is read from the answered
         // team and not copied from the request.
         c.JoinTeam("ALL", "t1", [&read](const TeamReply& r) { read = Teams({r.team}); });
       },
       {{"@class", "JoinTeamRequest"}, {"teamType", "ALL"}, {"teamId", "t1"}},
       {{"team", club_doc}},
       "[t1 CLUB Fast Feet p1 p1 p2]"},
      {"ListOwnTeams",
       [](BackendClient& c, std::string& read) {
         // The second team comes without ownerId and members. Both read as empty, and the list is
         // still accepted.
         c.ListOwnTeams("ALL", [&read](const TeamsReply& r) { read = Teams(r.teams); });
       },
       {{"@class", "GetMyTeamsRequest"}, {"teamType", "ALL"}},
       {{"teams", {club_doc, {{"teamId", "g"}, {"teamType", "ROOM"}, {"teamName", "World"}}}}},
       "[t1 CLUB Fast Feet p1 p1 p2][g ROOM World ]"},
      {"TeamChatList",
       [](BackendClient& c, std::string& read) {
         // Without a message to start before, beforeId is left out of the request. The second time
         // is a JSON double, 1767225600000.0, and must still be read as a whole number.
         c.TeamChatList("t1", 50, std::nullopt, [&read](const TeamChatListReply& r) {
           for (const auto& m : r.messages) {
             read += m.messageId + "/" + m.fromId + "/" + m.who + "/" + m.message + "/" + std::to_string(m.when) + " ";
           }
         });
       },
       {{"@class", "ListTeamChatRequest"}, {"teamId", "t1"}, {"entryCount", 50}},
       {{"messages",
         {{{"messageId", "m2"}, {"fromId", "p2"}, {"who", "Bob"}, {"message", "hi"}, {"when", 1767225601000}},
          {{"messageId", "m1"}, {"fromId", "p1"}, {"who", "Ann"}, {"message", "yo"}, {"when", 1767225600000.0}}}}},
       "m2/p2/Bob/hi/1767225601000 m1/p1/Ann/yo/1767225600000 "},
      {"TeamChatList before a message",
       [](BackendClient& c, std::string& read) {
         c.TeamChatList("t1", 20, "m2", [&read](const TeamChatListReply& r) {
           for (const auto& m : r.messages) read += m.messageId + " ";
         });
       },
       {{"@class", "ListTeamChatRequest"}, {"teamId", "t1"}, {"entryCount", 20}, {"beforeId", "m2"}},
       {{"messages", {{{"messageId", "m1"}, {"fromId", "p1"}, {"who", "Ann"}, {"message", "yo"}, {"when", 1}}}}},
       "m1 "},
      {"SendTeamChat",
       [](BackendClient& c, std::string& read) {
         // The apostrophe and the angle brackets must arrive as typed; the client does no HTML
         // escaping.
         c.SendTeamChat("t1", "it's <b>me</b>",
                        [&read](const BackendReply& r) { read = r.hasErrors ? "error" : "ok"; });
       },
       {{"@class", "SendTeamChatMessageRequest"}, {"teamId", "t1"}, {"message", "it's <b>me</b>"}},
       Json::object(),
       "ok"},
  };
}

TEST_F(ProtocolClientTest, TypedCallsSendTheirRequestAndReadTheirReply) {
  for (const auto& call : TypedCalls()) {
    SCOPED_TRACE(call.name);
    // Declared before the send and read after the frame, so the reference held by the handler
    // stays valid throughout.
    std::string read;
    const std::size_t index = transport.sent.size();
    call.send(client, read);
    ASSERT_EQ(transport.sent.size(), index + 1);
    EXPECT_EQ(transport.Request(index).dump(), call.request.dump());
    transport.Answer(index, call.reply);
    // Answering alone must not run the handler; only the frame below fills the text.
    EXPECT_TRUE(read.empty());
    RunFrame();
    EXPECT_EQ(read, call.read);
  }
}

TEST_F(ProtocolClientTest, TypedReplyWithAFieldOfTheWrongKindIsMalformed) {
  struct Case {
    const char* name;
    std::function<void(BackendClient&, std::string&)> send;
    Json reply;
  };
  // Writes a success as "ok", so a reply that was wrongly accepted shows up as a different text in
  // the comparison below.
  auto errors = [](const BackendReply& r) { return r.hasErrors ? r.errors.JSON() : std::string("ok"); };
  const Case cases[] = {
      {"user id as a number",
       [&](BackendClient& c, std::string& out) {
         c.Authenticate("u", "p", [&, errors](const AuthenticationReply& r) { out = errors(r); });
       },
       {{"userId", 5}}},
      {"new-player flag as text",
       [&](BackendClient& c, std::string& out) {
         c.Register("", "u", "p", [&, errors](const RegistrationReply& r) { out = errors(r); });
       },
       {{"newPlayer", "true"}}},
      {"page entry that is not an object",
       [&](BackendClient& c, std::string& out) {
         // The first row is good and the second is the number 7. One bad row refuses the page, and
         // the suffix would reveal a good row left behind in the error reply.
         c.LeaderboardPage("Level", 10, [&, errors](const LeaderboardPageReply& r) {
           out = errors(r) + (r.entries.empty() ? "" : " with entries");
         });
       },
       {{"data", {{{"rank", 1}}, 7}}}},
      {"own entries as a list",
       [&](BackendClient& c, std::string& out) {
         c.LeaderboardEntries({"Level"}, "p", [&, errors](const LeaderboardEntriesReply& r) { out = errors(r); });
       },
       {{"entries", Json::array()}}},
      {"team member that is not text",
       [&](BackendClient& c, std::string& out) {
         // The fault sits two levels down, in the member list of an otherwise readable team, and
         // still refuses the whole list of teams.
         c.ListOwnTeams("ALL",
                        [&, errors](const TeamsReply& r) { out = errors(r) + (r.teams.empty() ? "" : " with teams"); });
       },
       {{"teams", {{{"teamId", "t"}, {"members", {1}}}}}}},
      {"team as text",
       [&](BackendClient& c, std::string& out) {
         c.JoinTeam("ALL", "t", [&, errors](const TeamReply& r) { out = errors(r); });
       },
       {{"team", "t"}}},
      {"chat time as text",
       [&](BackendClient& c, std::string& out) {
         c.TeamChatList("t", 50, std::nullopt, [&, errors](const TeamChatListReply& r) {
           out = errors(r) + (r.messages.empty() ? "" : " with messages");
         });
       },
       {{"messages", {{{"messageId", "m"}, {"when", "yesterday"}}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    std::string out;
    c.send(client, out);
    transport.Answer(transport.sent.size() - 1, c.reply);
    RunFrame();
    EXPECT_EQ(out, R"({"error":"malformed reply"})");
  }
}

TEST_F(ProtocolClientTest, ReportsTheDeviceItWasGiven) {
  EXPECT_EQ(client.operatingSystemName(), "Linux");
  EXPECT_EQ(client.deviceId(), "device-1");
}

TEST_F(ProtocolClientTest, PushedMessagesReachTheirListenersInALaterFrame) {
  std::vector<std::string> seen;
  // Each listener writes one line with the fields it read into a shared list, so the final
  // comparison checks routing by "@class", contents and order together.
  client.onScriptMessage.Add([&seen](const ScriptMessage& m) {
    seen.push_back("script " + m.extCode + " " + m.title + " " + m.data.GetString("Event").value_or("-"));
  });
  client.onTeamChatMessage.Add([&seen](const TeamChatMessage& m) {
    seen.push_back("chat " + m.teamId + " " + m.entry.who + " " + m.entry.message + " " + std::to_string(m.entry.when));
  });
  client.onNewHighScore.Add([&seen](const NewHighScoreMessage& m) {
    seen.push_back("score " + m.leaderboardShortCode + " " + std::to_string(m.entry.GetInt("Lv").value_or(-1)));
  });

  transport.Push({{"@class", "ScriptMessage"},
                  {"messageId", "s1"},
                  {"extCode", "FinishEvent"},
                  {"title", "Done"},
                  {"summary", ""},
                  {"data", {{"Event", "7"}}}});
  // The chat fields lie flat beside teamId in the document, while the listener finds who, message
  // and when grouped in entry.
  transport.Push({{"@class", "TeamChatMessage"},
                  {"teamId", "t1"},
                  {"teamType", "CLUB"},
                  {"messageId", "m1"},
                  {"fromId", "p2"},
                  {"who", "Bob"},
                  {"message", "hi"},
                  {"when", 1767225600000}});
  transport.Push({{"@class", "NewHighScoreMessage"}, {"leaderboardShortCode", "Level"}, {"entry", {{"Lv", 30}}}});
  EXPECT_TRUE(seen.empty());

  RunFrame();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"script FinishEvent Done 7", "chat t1 Bob hi 1767225600000", "score Level 30"}));
}

TEST_F(ProtocolClientTest, UnknownOrMalformedPushIsLoggedAndDropped) {
  int delivered = 0;
  client.onScriptMessage.Add([&delivered](const ScriptMessage&) { ++delivered; });
  client.onTeamChatMessage.Add([&delivered](const TeamChatMessage&) { ++delivered; });
  client.onNewHighScore.Add([&delivered](const NewHighScoreMessage&) { ++delivered; });

  // In turn: a class the client does not know, no class at all, a document that is not an object,
  // and three known classes with a field of the wrong kind.
  const Json cases[] = {
      Json{{"@class", "FriendMessage"}, {"x", 1}},
      Json{{"extCode", "NoClass"}},
      Json::array({"ScriptMessage"}),
      Json{{"@class", "ScriptMessage"}, {"data", "not a document"}},
      Json{{"@class", "TeamChatMessage"}, {"when", "noon"}},
      Json{{"@class", "NewHighScoreMessage"}, {"leaderboardShortCode", 3}},
  };
  for (const Json& message : cases) {
    ScopedLogCapture log;
    transport.Push(message);
    RunFrame();
    EXPECT_TRUE(log.Contains("dropped")) << message.dump();
  }
  // All three listeners share the counter, so zero also rules out a bad message being handed to
  // the wrong one.
  EXPECT_EQ(delivered, 0);
}

// Uses no fixture because the client has to be destroyed while the transport and the engine live
// on; the inner scope does that with one reply and one push still queued.
TEST(ProtocolClientLifetimeTest, ClientGoneBeforeDeliveryIsSafe) {
  test::EngineHarness harness;
  test::LoopbackTransport transport;
  int replies = 0;
  int pushes = 0;
  {
    ProtocolClient client(transport, harness.engine, "Linux", "d");
    client.onScriptMessage.Add([&pushes](const ScriptMessage&) { ++pushes; });
    BackendEvent("A").Send(client, [&replies](const BackendReply&) { ++replies; });
    BackendEvent("B").Send(client, [&replies](const BackendReply&) { ++replies; });
    transport.Answer(0, Json::object());
    transport.Push({{"@class", "ScriptMessage"}, {"extCode", "NewData"}});
  }
  // The reply that arrived while the client lived still reaches its handler; the push, whose
  // listeners went with the client, and the reply arriving afterwards go nowhere.
  transport.Answer(1, Json::object());
  transport.Push({{"@class", "ScriptMessage"}, {"extCode", "NewData"}});
  harness.RunFrame();
  // The long frame gives anything left behind by the client a chance to run. The count of 1 shows
  // that B's handler was not called, not even with an error.
  harness.RunFrame(30);
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(pushes, 0);
}

}  // namespace
}  // namespace tri
