/*
 * Checks that NetworkGate, placed between a ProtocolClient and its transport, lets requests and
 * pushes through only while the engine's app reports a network. The fixture stacks client on gate
 * on loopback; the tests switch reachability, send from the top, push from the bottom and run a
 * frame before they look at the results.
 */
#include "platform/backend/network_gate.h"

#include <gtest/gtest.h>

#include <vector>

#include "backend_harness.h"
#include "platform/backend/protocol_client.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

class NetworkGateTest : public ::testing::Test {
 protected:
  NetworkGateTest() {
    // Answers inside Exchange, so a delay seen by a test comes from the layers above the
    // transport.
    transport.answer_at_once = [](const Json&) { return Json{{"scriptData", Json{{"ok", 1}}}}; };
    client.onScriptMessage.Add([this](const ScriptMessage& m) { pushed.push_back(m.extCode); });
  }

  void SetNetwork(bool up) {
    harness.engine.app().reachability = up ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
  }
  void Push(const char* ext_code) { transport.Push(Json{{"@class", "ScriptMessage"}, {"extCode", ext_code}}); }

  // Order matters: gate and client are built from members declared above them, and destruction
  // runs the other way, client first.
  test::EngineHarness harness;
  test::LoopbackTransport transport;
  NetworkGate gate{transport, harness.engine.app()};
  ProtocolClient client{gate, harness.engine, "Linux", "device-1"};
  std::vector<std::string> pushed;
};

TEST_F(NetworkGateTest, WithoutNetworkRequestsFailInALaterFrameAndPushesAreLost) {
  SetNetwork(false);
  std::vector<BackendReply> replies;
  client.SendEvent(BackendEvent("Load_Basic"), [&replies](const BackendReply& r) { replies.push_back(r); });
  Push("NewData");
  EXPECT_TRUE(replies.empty()) << "the error path runs in a later frame, not inside the call";
  harness.RunFrame();

  EXPECT_TRUE(transport.sent.empty()) << "nothing reaches the backend";
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].hasErrors);
  EXPECT_EQ(replies[0].errors.JSON(), R"({"error":"no connection"})");
  EXPECT_TRUE(pushed.empty());
  EXPECT_EQ(client.waitingRequests(), 0u);
}

TEST_F(NetworkGateTest, TheNetworkBackRestoresRequestsAndPushes) {
  SetNetwork(false);
  // This request is lost for good: after the network returns, sent holds one entry, not two, so
  // nothing was queued for later.
  client.SendEvent(BackendEvent("Load_Basic"), {});
  harness.RunFrame();
  SetNetwork(true);

  std::vector<BackendReply> replies;
  client.SendEvent(BackendEvent("Load_Basic"), [&replies](const BackendReply& r) { replies.push_back(r); });
  Push("NewMail");
  harness.RunFrame();

  ASSERT_EQ(transport.sent.size(), 1u);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].hasErrors);
  EXPECT_EQ(replies[0].scriptData.GetInt("ok"), 1);
  EXPECT_EQ(pushed, std::vector<std::string>{"NewMail"});
}

}  // namespace
}  // namespace tri
