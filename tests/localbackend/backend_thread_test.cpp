#include "localbackend/backend_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "backend_fixture.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "test_database.h"

namespace tri {
namespace {

using test::Json;

// The backend on a thread of its own, with an engine on the main thread to receive its answers.
class BackendThreadTest : public test::BackendTest {
 protected:
  void Start() {
    Open();
    thread.emplace(*backend);
    connection = thread->Connect(engine);
    connection->SetPushHandler([this](Json message) { arrived.push_back("push " + message.value("@class", "")); });
  }
  void TearDown() override {
    connection.reset();
    thread.reset();
  }
  // Sends a request whose reply is noted, with the frame it arrived in, when it comes.
  void Send(const Json& request, const std::string& label) {
    connection->Exchange(request, [this, label](Json reply) {
      arrived.push_back(label + (reply.contains("error") ? " failed" : "") + " @" +
                        std::to_string(engine.frameCount()));
    });
  }

  RandomSource random{1};
  Engine engine{clock, random};
  std::optional<BackendThread> thread;
  std::unique_ptr<Transport> connection;
  std::vector<std::string> arrived;
};

// A request made slow on purpose holds the backend's thread, not the game: frames go on, and
// the reply comes in the first frame after the answer.
TEST_F(BackendThreadTest, ASlowRequestLetsFramesRun) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  scripts.Register("Slow", [released](ScriptContext&) {
    released.wait_for(std::chrono::seconds(30));
    return ScriptResult::Data();
  });
  Start();
  Send(wire::RegistrationRequest("Ann", "linux-ann", test::kTestPassword), "registered");
  thread->WaitIdle();
  EXPECT_TRUE(arrived.empty()) << "a reply never arrives outside a frame";
  engine.RunFrame(0.1);
  ASSERT_EQ(arrived, (std::vector<std::string>{"registered @1"}));

  Send(wire::EventRequest(BackendEvent("Slow")), "slow");
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(engine.RunFrame(0.1));
  EXPECT_EQ(engine.frameCount(), 21u);
  EXPECT_EQ(arrived.size(), 1u) << "still being answered";

  release.set_value();
  thread->WaitIdle();
  engine.RunFrame(0.1);
  EXPECT_EQ(arrived, (std::vector<std::string>{"registered @1", "slow @22"}));
}

// Requests are answered in the order they were sent, and what a request pushes arrives just
// before its reply, all on the main thread.
TEST_F(BackendThreadTest, PushesAndRepliesKeepTheirOrder) {
  Start();
  Send(wire::RegistrationRequest("Ann", "linux-ann", test::kTestPassword), "registered");
  Send(wire::CreateTeamRequest("CLUB", "Tri Club"), "team");
  thread->WaitIdle();
  engine.RunFrame(0.1);
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(arrived[1], "team @1");
  arrived.clear();

  std::string team_id;
  connection->Exchange(wire::GetMyTeamsRequest("CLUB"), [&](Json reply) {
    if (reply.contains("teams") && !reply["teams"].empty()) team_id = reply["teams"][0].value("teamId", "");
  });
  thread->WaitIdle();
  engine.RunFrame(0.1);
  ASSERT_FALSE(team_id.empty());
  Send(wire::SendTeamChatMessageRequest(team_id, "hello"), "sent");
  thread->WaitIdle();
  engine.RunFrame(0.1);
  EXPECT_EQ(arrived, (std::vector<std::string>{"push TeamChatMessage", "sent @3"}));
}

// A connection that goes while its request is being answered leaves nothing behind: the reply
// still reaches whoever asked, and the thread ends cleanly.
TEST_F(BackendThreadTest, AConnectionMayGoWithARequestUnanswered) {
  Start();
  Send(wire::RegistrationRequest("Ann", "linux-ann", test::kTestPassword), "registered");
  connection.reset();
  thread.reset();
  engine.RunFrame(0.1);
  EXPECT_EQ(arrived, (std::vector<std::string>{"registered @1"}));
}

// A backend handed over to its thread is closed there, after what was sent before; the thread's
// end waits for the close, which empties the database's log into the file.
TEST_F(BackendThreadTest, ABackendHandedOverIsClosedOnItsThreadBeforeTheThreadEnds) {
  Start();
  Send(wire::RegistrationRequest("Ann", "linux-ann", test::kTestPassword), "registered");
  thread->WaitIdle();
  engine.RunFrame(0.1);
  ASSERT_EQ(arrived, (std::vector<std::string>{"registered @1"}));
  connection.reset();
  // On SQLite the registration waits in the database's log until the close.
  const bool sqlite = !test::OnPostgres();
  const std::filesystem::path log = databaseFile().string() + "-wal";
  if (sqlite) {
    ASSERT_GT(std::filesystem::file_size(log), 0u);
  }

  thread->CloseBackend(std::move(backend));
  EXPECT_EQ(backend, nullptr);
  // Work sent after the close finds no backend: it is dropped, not run on a closed one.
  ScopedLogCapture log_lines;
  bool ran = false;
  thread->Run([&ran](LocalBackend&) { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log_lines.Contains("after the backend's close")) << "the drop is logged";
  thread.reset();
  if (sqlite) {
    EXPECT_EQ(std::filesystem::file_size(log), 0u) << "closed, with the log emptied into the file";
  }
  Open();
  backend->Transaction([](ServerApi& server) {
    EXPECT_TRUE(server.FindPlayerByUserName("linux-ann"));
    return true;
  });
}

}  // namespace
}  // namespace tri
