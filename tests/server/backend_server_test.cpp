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

// A server on any free ports with `workers` backends on the one file; `opened` gets them.
BackendServer::StartResult StartServer(const std::filesystem::path& file, const Clock& clock, int workers,
                                       std::vector<LocalBackend*>& opened) {
  LocalBackendOptions options;
  options.databaseFile = file;
  std::vector<std::unique_ptr<LocalBackend>> backends;
  for (int w = 0; w < workers; ++w) {
    auto open = LocalBackend::Open(options, clock, ScriptTable());
    if (!open.backend) return {nullptr, open.error};
    opened.push_back(open.backend.get());
    backends.push_back(std::move(open.backend));
  }
  ServerConfig config;
  config.port = 0;
  config.healthPort = 0;
  config.workers = workers;
  return BackendServer::Start(config, std::move(backends));
}

// A reply written right after a push (a chat message, then the answer to the next request)
// must not wait for the client's delayed acknowledgement, which Nagle's algorithm would make it
// do: every accepted connection sends its small messages at once.
TEST(BackendServerTest, AcceptedConnectionsSendSmallMessagesAtOnce) {
  TempDir dir;
  RealClock clock;
  std::vector<LocalBackend*> workers;
  BackendServer::StartResult started = StartServer(dir / "backend.db", clock, 1, workers);
  ASSERT_TRUE(started.server) << started.error;

  RawClient client;
  ASSERT_TRUE(client.Connect(started.server->port()));
  // Answered: the server has taken the connection and set it up.
  EXPECT_TRUE(client.Send(Json{{"@class", "AccountDetailsRequest"}}).contains("error"));
  const std::vector<int> accepted = ConnectedSockets(started.server->port(), SocketEnd::Local);
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_TRUE(SendsAtOnce(accepted[0]));
}

// Whichever worker takes a returning player's login, the one that verified its password before
// may have been another: the workers keep one set of verified logins.
TEST(BackendServerTest, TheWorkersShareOneSetOfVerifiedLogins) {
  TempDir dir;
  RealClock clock;
  std::vector<LocalBackend*> workers;
  BackendServer::StartResult started = StartServer(dir / "backend.db", clock, 3, workers);
  ASSERT_TRUE(started.server) << started.error;
  ASSERT_EQ(workers.size(), 3u);
  ASSERT_NE(workers[0]->verifiedLogins(), nullptr);
  for (LocalBackend* worker : workers) EXPECT_EQ(worker->verifiedLogins(), workers[0]->verifiedLogins());
}

}  // namespace
}  // namespace tri::test
