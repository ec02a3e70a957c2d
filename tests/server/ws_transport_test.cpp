/*
 * Tests the parsing of server addresses, then the game's transport against the real server
 * program. Requests go out through WsTransport, and their replies and pushes are handed over only
 * when the test runs an engine frame, so each test first waits for the transport and then steps
 * the engine. The server is started by the tests that need it, which lets others run with none, or
 * kill it and start it again.
 */
#include "platform/backend/ws_transport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "support/temp_dir.h"
#include "tests/server/server_process.h"

namespace tri::test {
namespace {

TEST(BackendAddressTest, ReadsServerAddressesAndRefusesTheRest) {
  const struct {
    const char* text;
    bool tls;
    const char* host;
    const char* port;
    const char* path;
  } good[] = {
      {"ws://127.0.0.1:9100", false, "127.0.0.1", "9100", "/"},
      {"wss://game.example.org:443/play", true, "game.example.org", "443", "/play"},
      {"ws://[::1]:9100", false, "::1", "9100", "/"},
      {"ws://localhost:1", false, "localhost", "1", "/"},
  };
  // The brackets of an IPv6 address only delimit the host and are dropped, so [::1] gives ::1. An
  // address without a path gets "/".
  for (const auto& c : good) {
    const std::optional<BackendAddress> address = ParseBackendAddress(c.text);
    ASSERT_TRUE(address) << c.text;
    EXPECT_EQ(address->tls, c.tls) << c.text;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
    EXPECT_EQ(address->path, c.path) << c.text;
    EXPECT_TRUE(IsNetworkBackend(c.text));
  }
  // Refused are a missing or different scheme, a missing port, an empty host, ports just outside 1
  // to 65535, letters after the digits, a space or line break in the host, and an unclosed
  // bracket. Each refusal must also give a reason.
  for (const char* bad :
       {"local", "http://127.0.0.1:80", "ws://127.0.0.1", "ws://:9100", "ws://host:0", "ws://host:65536",
        "ws://host:12ab", "ws://ho st:9100", "ws://host\r\nX:1:9100", "ws://[::1:9100"}) {
    std::string why;
    EXPECT_FALSE(ParseBackendAddress(bad, &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
  EXPECT_FALSE(IsNetworkBackend("local"));
}

// The game's transport against the real server program, with an engine on this thread to take
// its replies and pushes.
class WsTransportTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteServerConfig(dir / "config.json", Json::object()); }

  void StartServer(std::uint16_t port) {
    // The process object is made once, so a later call starts the server again on the same
    // directory. The reconnect test relies on this to find its player's account still there.
    if (!server) server.emplace(dir / "server", dir / "config.json");
    ASSERT_EQ(server->Start(port), "");
  }

  std::unique_ptr<WsTransport> Connect(std::uint16_t port) {
    auto transport =
        std::make_unique<WsTransport>(*ParseBackendAddress("ws://127.0.0.1:" + std::to_string(port)), engine);
    // All connections of a test share one list, so a count of pushes covers every transport it
    // opened.
    transport->SetPushHandler([this](Json message) { pushes.push_back(std::move(message)); });
    return transport;
  }

  // Sends the request and runs frames until its reply came.
  Json Exchange(WsTransport& transport, const Json& request) {
    std::optional<Json> reply;
    int replies = 0;
    transport.Exchange(request, [&](Json r) {
      reply = std::move(r);
      ++replies;
    });
    EXPECT_TRUE(transport.WaitIdle(std::chrono::seconds(20)));
    for (int i = 0; i < 3 && !reply; ++i) engine.RunFrame(0.016);
    // Exactly one reply per request: this catches a callback that never ran as well as one that
    // ran twice.
    EXPECT_EQ(replies, 1);
    return reply.value_or(Json());
  }

  TempDir dir;
  std::optional<ServerProcess> server;
  RealClock clock;
  RandomSource random{1};
  // The engine is built from the clock and the random source, so it must be declared after both.
  Engine engine{clock, random};
  std::vector<Json> pushes;
};

TEST_F(WsTransportTest, RepliesAndPushesArriveInAFrameOnTheEnginesThread) {
  StartServer(0);
  auto transport = Connect(server->port());
  std::optional<Json> reply;
  transport->Exchange(wire::RegistrationRequest("Ann", "linux-ann", "secret-1"), [&](Json r) { reply = std::move(r); });
  // Waiting runs no frame, so at this point the reply has come in but must not have been handed
  // over yet.
  ASSERT_TRUE(transport->WaitIdle(std::chrono::seconds(20)));
  EXPECT_FALSE(reply) << "a reply arrives in a frame, never on the transport's thread";
  engine.RunFrame(0.016);
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->contains("requestId")) << "the request id stays in the transport";
  const std::string ann = reply->value("userId", std::string());
  EXPECT_FALSE(ann.empty());

  EXPECT_FALSE(Exchange(*transport, wire::JoinTeamRequest("ALL", "5f3a9c1e7b2d4a6f8e0c1b3d")).contains("error"));
  EXPECT_FALSE(
      Exchange(*transport, wire::SendTeamChatMessageRequest("5f3a9c1e7b2d4a6f8e0c1b3d", "hi")).contains("error"));
  // The push is separate from the chat request's reply and may come after it, so a few more frames
  // are allowed.
  for (int i = 0; i < 3 && pushes.empty(); ++i) engine.RunFrame(0.016);
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0]["@class"], "TeamChatMessage");
  EXPECT_EQ(pushes[0]["fromId"], ann);
}

// The requests a game sends one after another each go out at once, not after the server's
// delayed acknowledgement of the one before.
TEST_F(WsTransportTest, TheConnectionSendsSmallMessagesAtOnce) {
  StartServer(0);
  auto transport = Connect(server->port());
  // Nobody is logged in, so an error is the expected answer; the exchange is there to open the
  // connection. Had it not opened, the socket count below would fail.
  EXPECT_TRUE(Exchange(*transport, wire::AccountDetailsRequest()).contains("error"));
  const std::vector<int> sockets = ConnectedSockets(server->port(), SocketEnd::Peer);
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_TRUE(SendsAtOnce(sockets[0]));
}

TEST_F(WsTransportTest, WithoutAServerEveryRequestGetsTheNoConnectionError) {
  // No server is started on this port. The second request shows that a failed attempt does not
  // leave the transport stuck.
  auto transport = Connect(FreePort());
  EXPECT_EQ(Exchange(*transport, wire::AccountDetailsRequest()), wire::ErrorReply(wire::kNoConnectionError));
  EXPECT_EQ(Exchange(*transport, wire::AccountDetailsRequest()), wire::ErrorReply(wire::kNoConnectionError));
}

// A lost connection: what was sent on it is reported lost, and the next request gets one new
// connection on which the player is logged in again before it.
TEST_F(WsTransportTest, AfterALostConnectionTheNextRequestReconnectsAsThePlayer) {
  // The port is chosen up front because the transport keeps the address it was made with. Port 0
  // could give the restarted server a different one.
  const std::uint16_t port = FreePort();
  StartServer(port);
  auto transport = Connect(port);
  const Json registered = Exchange(*transport, wire::RegistrationRequest("Ann", "linux-ann", "secret-1"));
  const std::string ann = registered.value("userId", std::string());
  ASSERT_FALSE(ann.empty()) << registered.dump();

  server->Kill();
  // The server is gone: the request finds the connection closed, tries one new one and fails.
  EXPECT_EQ(Exchange(*transport, wire::AccountDetailsRequest()), wire::ErrorReply(wire::kNoConnectionError));

  StartServer(port);
  // The test sends no login itself, so getting Ann's details means the transport repeated it on
  // the new connection.
  const Json details = Exchange(*transport, wire::AccountDetailsRequest());
  EXPECT_EQ(details.value("userId", std::string()), ann) << details.dump();
}

TEST_F(WsTransportTest, AfterAnotherDeviceLoggedInNothingIsSentAnyMore) {
  StartServer(0);
  auto first = Connect(server->port());
  ASSERT_FALSE(Exchange(*first, wire::RegistrationRequest("Ann", "linux-ann", "secret-1")).contains("error"));
  auto second = Connect(server->port());
  ASSERT_FALSE(Exchange(*second, wire::AuthenticationRequest("linux-ann", "secret-1")).contains("error"));
  // No request can be waited on for this push, so it is polled for: 50 rounds of 20 ms, about one
  // second at most.
  for (int i = 0; i < 50 && pushes.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine.RunFrame(0.016);
  }
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0]["extCode"], "OtherLogin");
  // No new connection and no login again, which would end the other device's session in turn.
  EXPECT_EQ(Exchange(*first, wire::AccountDetailsRequest()), wire::ErrorReply(wire::kNoConnectionError));
  // Asked after the first transport's refused request, this shows that the second device is still
  // logged in.
  EXPECT_EQ(Exchange(*second, wire::AccountDetailsRequest()).value("displayName", std::string()), "Ann");
}

}  // namespace
}  // namespace tri::test
