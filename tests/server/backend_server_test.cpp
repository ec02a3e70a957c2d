#include "server/backend_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "localbackend/script_table.h"
#include "platform/engine/clock.h"
#include "support/temp_dir.h"
#include "tests/server/server_process.h"

namespace tri::test {
namespace {

// A reply written right after a push (a chat message, then the answer to the next request)
// must not wait for the client's delayed acknowledgement, which Nagle's algorithm would make it
// do: every accepted connection sends its small messages at once.
TEST(BackendServerTest, AcceptedConnectionsSendSmallMessagesAtOnce) {
  TempDir dir;
  RealClock clock;
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  auto opened = LocalBackend::Open(options, clock, ScriptTable());
  ASSERT_TRUE(opened.backend) << opened.error;
  std::vector<std::unique_ptr<LocalBackend>> backends;
  backends.push_back(std::move(opened.backend));
  ServerConfig config;
  config.port = 0;
  config.healthPort = 0;
  config.workers = 1;
  BackendServer::StartResult started = BackendServer::Start(config, std::move(backends));
  ASSERT_TRUE(started.server) << started.error;

  RawClient client;
  ASSERT_TRUE(client.Connect(started.server->port()));
  // Answered: the server has taken the connection and set it up.
  EXPECT_TRUE(client.Send(Json{{"@class", "AccountDetailsRequest"}}).contains("error"));
  const std::vector<int> accepted = ConnectedSockets(started.server->port(), SocketEnd::Local);
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_TRUE(SendsAtOnce(accepted[0]));
}

}  // namespace
}  // namespace tri::test
