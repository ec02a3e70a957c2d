#include "platform/backend/scripted_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "backend_harness.h"
#include "platform/backend/protocol_client.h"
#include "platform/engine/debug_log.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The backend is built on the harness's engine, so the harness must be declared first and is
// destroyed last.
class ScriptedBackendTest : public ::testing::Test {
 protected:
  test::EngineHarness harness;
  ScriptedBackend backend{harness.engine};

  void RunFrame(double seconds = 1.0 / 60) { harness.RunFrame(seconds); }

  std::vector<BackendReply>& Send(const BackendEvent& event) {
    // As handlers keep this reference across later sends, the container is a deque, whose elements
    // stay in place when more are added.
    auto& replies = collected_.emplace_back();
    event.Send(backend, [&replies](const BackendReply& reply) { replies.push_back(reply); });
    return replies;
  }

 private:
  std::deque<std::vector<BackendReply>> collected_;
  ScopedLogCapture quiet_;  // the unscripted-reply lines stay out of the test output
};

TEST_F(ScriptedBackendTest, RecordsEventsWithTheirAttributesKindsAndTimeout) {
  BackendEvent event("SlowEvent");
  event.SetString("Ver", "1.05").SetInt("Lv", 7).SetLong("When", std::int64_t{1} << 40).SetTimeout(20'000ms);
  Send(event);
  Send(BackendEvent(events::LoadBasic));

  ASSERT_EQ(backend.requests().size(), 2u);
  const RecordedRequest& first = backend.requests()[0];
  EXPECT_EQ(first.kind, "event");
  EXPECT_EQ(first.key, "SlowEvent");
  EXPECT_EQ(first.AttributeNames(), (std::vector<std::string>{"Ver", "Lv", "When"}));
  EXPECT_EQ(first.Text("Ver"), "1.05");
  EXPECT_EQ(first.Int("Lv"), 7);
  EXPECT_EQ(first.Long("When"), std::int64_t{1} << 40);
  // Reading an attribute as another kind gives no value: a test notices an int sent as text.
  EXPECT_EQ(first.Text("Lv"), std::nullopt);
  // 7 would fit a long, but the attribute was sent as an int. The kinds are kept strictly apart
  // here, so a test notices when the wrong setter was used.
  EXPECT_EQ(first.Long("Lv"), std::nullopt);
  EXPECT_EQ(first.Int("Absent"), std::nullopt);
  EXPECT_EQ(first.timeout, 20'000ms);
  // A request without its own timeout is recorded as having none, not with the client default
  // filled in.
  EXPECT_EQ(backend.requests()[1].timeout, std::nullopt);
}

TEST_F(ScriptedBackendTest, RecordsTypedCallsWithTheirArguments) {
  // The handlers can be null here because no frame runs in this test; only the recorded requests
  // are looked at.
  backend.Authenticate("linux-d", "pw", nullptr);
  BackendClient::UserDetails details;
  details.displayName = "Ann";
  backend.ChangeUserDetails(details, nullptr);
  backend.LeaderboardEntries({"Level", "PointsS.Temp.17"}, "p1", nullptr);
  backend.TeamChatList("t1", 50, "m7", nullptr);

  const RecordedRequest* auth = backend.LastRequest("Authenticate");
  // LastRequest gives null when no such call was made, as JoinTeam shows below, so the pointer is
  // checked before it is used.
  ASSERT_NE(auth, nullptr);
  EXPECT_EQ(auth->kind, "Authenticate");
  EXPECT_EQ(auth->arguments.GetString("userName"), "linux-d");
  EXPECT_EQ(auth->arguments.GetString("password"), "pw");
  // The arguments hold what the caller passed, without the "@class" that marks a request document
  // on the wire.
  EXPECT_FALSE(auth->arguments.Has("@class"));

  const RecordedRequest* change = backend.LastRequest("ChangeUserDetails");
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->arguments.GetString("displayName"), "Ann");
  // A detail that was not set is missing from the record, so a test can tell "left alone" from
  // "set to empty".
  EXPECT_FALSE(change->arguments.Has("userName"));

  EXPECT_EQ(backend.LastRequest("LeaderboardEntries")->arguments.GetStringList("leaderboards"),
            (std::vector<std::string>{"Level", "PointsS.Temp.17"}));
  EXPECT_EQ(backend.LastRequest("TeamChatList")->arguments.GetString("beforeId"), "m7");
  EXPECT_EQ(backend.LastRequest("JoinTeam"), nullptr);
  EXPECT_EQ(backend.Count("Authenticate"), 1);
}

TEST_F(ScriptedBackendTest, RepliesPerKeyInTheOrderQueued) {
  backend.Reply("Level", {{"n", 1}});
  backend.Reply("Fans", {{"fans", 10}});
  backend.ReplyError("Level", {{"error", "busy"}});
  backend.Reply("Level", {{"n", 3}});

  // Every key has its own queue. The three Level requests take n = 1, the busy error and n = 3 in
  // turn, and the Fans request between them uses up none of those.
  auto& a = Send(BackendEvent("Level"));
  auto& b = Send(BackendEvent("Level"));
  auto& fans = Send(BackendEvent("Fans"));
  auto& c = Send(BackendEvent("Level"));
  EXPECT_TRUE(a.empty());
  RunFrame();

  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].scriptData.GetInt("n"), 1);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_TRUE(b[0].hasErrors);
  EXPECT_EQ(b[0].errors.GetString("error"), "busy");
  ASSERT_EQ(fans.size(), 1u);
  EXPECT_EQ(fans[0].scriptData.GetInt("fans"), 10);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].scriptData.GetInt("n"), 3);
  // Nothing is left over, and no request had to fall back on the default: the script and the
  // requests match exactly.
  EXPECT_EQ(backend.QueuedReplies(), 0u);
  EXPECT_TRUE(backend.Unscripted().empty());
  EXPECT_EQ(backend.Count("Level"), 3);
}

TEST_F(ScriptedBackendTest, RepliesInOrderOfSendingAcrossKeys) {
  // Scripted in the opposite order to the sends, to show that the order of delivery comes from the
  // requests and not from the script.
  backend.Reply("B");
  backend.Reply("A");
  std::vector<std::string> order;
  BackendEvent("A").Send(backend, [&order](const BackendReply&) { order.push_back("A"); });
  BackendEvent("B").Send(backend, [&order](const BackendReply&) { order.push_back("B"); });
  RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ScriptedBackendTest, UnscriptedRequestsGetTheConfiguredDefaultAndAreListed) {
  // The default is changed between sends without a frame in between, and each request keeps the
  // one in force when it was sent: an error, then an empty success, then silence.
  auto& error = Send(BackendEvent("Surprise"));
  backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
  auto& success = Send(BackendEvent("Quiet"));
  backend.SetUnscriptedReply(UnscriptedReply::Never);
  auto& never = Send(BackendEvent("Silent"));
  RunFrame();

  ASSERT_EQ(error.size(), 1u);
  EXPECT_TRUE(error[0].hasErrors);
  EXPECT_EQ(error[0].errors.JSON(), R"({"error":"no scripted reply"})");
  ASSERT_EQ(success.size(), 1u);
  EXPECT_FALSE(success[0].hasErrors);
  EXPECT_TRUE(success[0].scriptData.empty());
  EXPECT_TRUE(never.empty());

  // All three are listed in the order sent, including the one that got a success and the one that
  // got nothing, so a test can find every request it forgot to script.
  const auto unscripted = backend.Unscripted();
  ASSERT_EQ(unscripted.size(), 3u);
  EXPECT_EQ(unscripted[0]->key, "Surprise");
  EXPECT_EQ(unscripted[2]->key, "Silent");

  // Silence is not endless: once the default timeout has passed, the request gets the same timeout
  // error as with the real client.
  RunFrame(std::chrono::duration<double>(kDefaultBackendTimeout).count());
  RunFrame();
  ASSERT_EQ(never.size(), 1u);
  EXPECT_EQ(never[0].errors.GetString("error"), "timeout");
}

TEST_F(ScriptedBackendTest, NeverReplyEndsInTheEventsOwnTimeout) {
  backend.NeverReply("SlowEvent");
  BackendEvent event("SlowEvent");
  event.SetTimeout(20'000ms);
  auto& replies = Send(event);

  // After this and the next frame the clock is at about 19.52 s, short of the event's 20 s. The
  // step of 0.5 further down takes it to about 20.02 s, and one more frame delivers the error.
  RunFrame(19.5);
  RunFrame();
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(backend.waitingRequests(), 1u);
  RunFrame(0.5);
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].hasErrors);
  EXPECT_EQ(replies[0].errors.JSON(), R"({"error":"timeout"})");
  RunFrame(100);
  EXPECT_EQ(replies.size(), 1u);
  // Silence asked for by NeverReply counts as scripted, unlike the Never default, which leaves the
  // request on this list.
  EXPECT_TRUE(backend.Unscripted().empty());
}

TEST_F(ScriptedBackendTest, NeverReplyWithoutTimeoutUsesTheClientDefault) {
  // Typed calls are scripted under the name of the call, just as events are under their key.
  backend.NeverReply("Authenticate");
  std::vector<AuthenticationReply> replies;
  backend.Authenticate("u", "p", [&replies](const AuthenticationReply& r) { replies.push_back(r); });

  const double default_seconds = std::chrono::duration<double>(kDefaultBackendTimeout).count();
  RunFrame(default_seconds - 1);
  EXPECT_TRUE(replies.empty());
  RunFrame(1);
  RunFrame();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].errors.GetString("error"), "timeout");
}

TEST_F(ScriptedBackendTest, TypedRepliesCarryTheirFields) {
  backend.ReplyAuthenticate("p1", "Ann", false, {{"Version", "1.05"}});
  backend.ReplyRegister("p2", "", true);
  backend.ReplyAccountDetails("p1", "Ann");
  backend.ReplyLeaderboardPage({{{"rank", 1}, {"userName", "Ann"}, {"Lv", 30}}, {{"rank", 2}, {"userName", "Bob"}}});
  backend.ReplyLeaderboardEntries({{"Level", {{"rank", 1}, {"Lv", 30}}}});
  const TeamInfo club{"t1", "CLUB", "Fast Feet", "p1", {"p1"}};
  // Creating and joining share one kind of reply, so the name of the call has to be given to pick
  // the queue.
  backend.ReplyTeam("CreateTeam", club);
  backend.ReplyTeam("JoinTeam", club);
  backend.ReplyOwnTeams({club, TeamInfo{"g", "ROOM", "World", "", {}}});
  backend.ReplyTeamChatList({ChatEntry{"m1", "p2", "Bob", "hi", 1767225600000}});

  std::vector<std::string> read;
  backend.Authenticate("u", "p", [&](const AuthenticationReply& r) {
    read.push_back(r.userId + r.displayName + (r.newPlayer ? "+" : "-") +
                   r.scriptData.GetString("Version").value_or(""));
  });
  backend.Register("", "u", "p",
                   [&](const RegistrationReply& r) { read.push_back(r.userId + (r.newPlayer ? "+" : "-")); });
  backend.AccountDetails([&](const AccountDetailsReply& r) { read.push_back(r.userId + r.displayName); });
  // entries[1] is read without a check, which relies on the two rows scripted above; the text
  // "2Bob" is the row count followed by the second row's name.
  backend.LeaderboardPage("Level", 100, [&](const LeaderboardPageReply& r) {
    read.push_back(std::to_string(r.entries.size()) + r.entries[1].GetString("userName").value_or(""));
  });
  backend.LeaderboardEntries({"Level"}, "p1", [&](const LeaderboardEntriesReply& r) {
    read.push_back(std::to_string(r.entries.GetObject("Level")->GetInt("Lv").value_or(0)));
  });
  backend.CreateTeam("CLUB", "Fast Feet", [&](const TeamReply& r) { read.push_back(r.team.teamName); });
  backend.JoinTeam("CLUB", "t1", [&](const TeamReply& r) { read.push_back(r.team.teamId + r.team.memberIds.at(0)); });
  backend.ListOwnTeams("ALL",
                       [&](const TeamsReply& r) { read.push_back(r.teams.at(0).teamType + r.teams.at(1).teamType); });
  backend.TeamChatList("t1", 50, std::nullopt, [&](const TeamChatListReply& r) {
    read.push_back(r.messages.at(0).who + std::to_string(r.messages.at(0).when));
  });
  RunFrame();

  // The replies come from separate queues, yet the lines stand in the order of the calls.
  EXPECT_EQ(read, (std::vector<std::string>{"p1Ann-1.05", "p2+", "p1Ann", "2Bob", "30", "Fast Feet", "t1p1", "CLUBROOM",
                                            "Bob1767225600000"}));
  EXPECT_TRUE(backend.Unscripted().empty());
}

TEST_F(ScriptedBackendTest, RawReplyDocumentGoesThroughTheSameReading) {
  // A raw document is read like one from the wire: the numeric userId turns into the malformed
  // error, while the second document keeps its script data beside its error.
  backend.ReplyDocument("Authenticate", {{"userId", 12}});
  backend.ReplyDocument("Profile3", {{"scriptData", {{"a", 1}}}, {"error", {{"x", "y"}}}});
  std::string auth;
  backend.Authenticate("u", "p", [&](const AuthenticationReply& r) { auth = r.errors.JSON(); });
  auto& profile = Send(BackendEvent("Profile3"));
  RunFrame();
  EXPECT_EQ(auth, R"({"error":"malformed reply"})");
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_TRUE(profile[0].hasErrors);
  EXPECT_EQ(profile[0].scriptData.GetInt("a"), 1);
}

TEST_F(ScriptedBackendTest, PushedMessagesArriveInALaterFrame) {
  std::vector<std::string> seen;
  backend.onScriptMessage.Add(
      [&](const ScriptMessage& m) { seen.push_back(m.extCode + m.data.GetString("id").value_or("")); });
  backend.onTeamChatMessage.Add([&](const TeamChatMessage& m) { seen.push_back(m.teamId + m.entry.message); });
  backend.onNewHighScore.Add([&](const NewHighScoreMessage& m) { seen.push_back(m.leaderboardShortCode); });

  backend.PushScriptMessage("FinishEvent", {{"id", "4"}});
  // Only two fields are set; the others keep their defaults and must still pass through as a valid
  // message.
  TeamChatMessage chat;
  chat.teamId = "t1";
  chat.entry.message = "hello";
  backend.PushTeamChatMessage(chat);
  backend.PushNewHighScore("Level", {{"Lv", 31}});
  EXPECT_TRUE(seen.empty());
  RunFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"FinishEvent4", "t1hello", "Level"}));
}

TEST_F(ScriptedBackendTest, ReplyIsNeverDeliveredInsideTheSendCall) {
  backend.Reply("Online", {{"Online", 12}});
  int calls = 0;
  BackendEvent("Online").Send(backend, [&calls](const BackendReply&) { ++calls; });
  // The reply was queued before the send and could be given at once, so the zero here shows that
  // it is held back for a frame.
  EXPECT_EQ(calls, 0);
  RunFrame();
  EXPECT_EQ(calls, 1);
}

TEST(ScriptedBackendLifetimeTest, BackendGoneBeforeItsPushesAreDeliveredIsSafe) {
  test::EngineHarness harness;
  int replies = 0;
  {
    ScriptedBackend backend(harness.engine);
    // The listener fails the test if it ever runs: a push still queued when the backend goes must
    // be discarded.
    backend.onScriptMessage.Add([](const ScriptMessage&) { ADD_FAILURE() << "push after the backend went away"; });
    backend.PushScriptMessage("NewData");
    backend.Reply("A");
    BackendEvent("A").Send(backend, [&replies](const BackendReply&) { ++replies; });
  }
  // The backend is gone by now, but A's reply was already on its way and still reaches its
  // handler, as it does with ProtocolClient.
  harness.RunFrame();
  EXPECT_EQ(replies, 1);
}

}  // namespace
}  // namespace tri
