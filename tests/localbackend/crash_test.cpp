/*
 * Checks that a backend process killed while it is writing leaves its database with whole requests
 * only. A forked child opens the backend and sends numbered Batch events; once it reports progress
 * through a pipe end, the parent lets it run a little longer and kills it. The parent then reopens
 * the same file and compares the rows, the chat and the leaderboard, which must all agree on the
 * number of the last request. Options and CrashScripts serve both processes, so they work on the
 * same file with the same handlers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>

#include "localbackend/local_backend.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

constexpr int kRowsPerRequest = 40;

// Each request writes kRowsPerRequest rows tagged with its number, a chat message and a score,
// so a request cut in half would show as a short count.
ScriptTable CrashScripts() {
  ScriptTable scripts;
  scripts.DefineLeaderboard("Probe", "N", LeaderboardOrder::Descending);
  scripts.Register("Batch", [](ScriptContext& context) {
    auto n = context.Int("N");
    auto team = context.Text("Team");
    if (!n || !team) return context.AttributeError();
    SqlDatabase& db = context.db();
    db.Execute("CREATE TABLE IF NOT EXISTS probe (request INTEGER, part INTEGER, payload TEXT)");
    // 300 copies of a letter picked by the request number: request 0 writes 'a', request 25 'z',
    // and request 26 starts again at 'a'.
    const std::string payload(300, static_cast<char>('a' + *n % 26));
    for (int part = 0; part < kRowsPerRequest; ++part) {
      db.Execute("INSERT INTO probe VALUES ($1, $2, $3)", *n, part, payload);
    }
    // The message is the request number as text, so the parent can turn the chat back into numbers
    // and compare it with the probe rows.
    auto sent = context.server().SendTeamChat(*team, context.playerId(), std::to_string(*n));
    if (!sent) return ScriptResult::Error(sent.error());
    auto posted = context.server().PostScore(context.playerId(), "Probe", {{"N", *n}});
    if (!posted) return ScriptResult::Error(posted.error());
    return ScriptResult::Data();
  });
  return scripts;
}

LocalBackendOptions Options(const test::TempDir& dir) {
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  options.passwordRounds = 10;
  // The clock stands still while the writer chats as fast as it can.
  options.limits.chatMessagesPerMinute = std::numeric_limits<std::int64_t>::max();
  return options;
}

// Runs in the forked child: writes requests until killed, telling the parent once it is well
// under way. Never returns.
[[noreturn]] void WriteUntilKilled(const test::TempDir& dir, int ready_fd) {
  ManualClock clock;
  auto opened = LocalBackend::Open(Options(dir), clock, CrashScripts());
  // Each failing step leaves with its own exit code, from 2 to 7, which tells them apart in the
  // parent's report. _exit rather than exit, so the child does not run the exit handlers or flush
  // the buffered output it inherited from the test process.
  if (!opened.backend) _exit(2);
  auto connection = opened.backend->Connect();
  std::string team;
  // Returns the reply as a value, which relies on Exchange calling back before it returns. A later
  // callback would write to a local that is already gone.
  auto answer = [&](const nlohmann::ordered_json& request) {
    nlohmann::ordered_json reply;
    connection->Exchange(request, [&](nlohmann::ordered_json r) { reply = std::move(r); });
    return reply;
  };
  if (answer(wire::RegistrationRequest("", "linux-crash", "crash-test")).contains("error")) _exit(3);
  team = answer(wire::CreateTeamRequest("Club", "Crash"))["team"].value("teamId", "");
  if (team.empty()) _exit(4);

  // Bounds the child's life on the real clock, since the ManualClock never moves. A child that
  // nobody kills ends by itself after about 30 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int n = 0; std::chrono::steady_clock::now() < deadline; ++n) {
    BackendEvent event("Batch");
    event.SetInt("N", n).SetString("Team", team);
    if (answer(wire::EventRequest(event)).contains("error")) _exit(5);
    // Request 50 has been answered here, so requests 0 to 50, 51 in all, are complete. That is why
    // the parent may insist on more than 50.
    if (n == 50) {
      const char byte = 'r';
      if (write(ready_fd, &byte, 1) != 1) _exit(6);
    }
  }
  _exit(7);  // never killed: the parent failed to
}

TEST(BackendCrashTest, KilledMidRequestLeavesEveryRequestWholeOrAbsent) {
  test::TempDir dir;
  // The writer runs a while longer after it is under way, so the kill lands inside some request.
  const test::KilledChild writer =
      test::KillMidWork([&dir](int ready_fd) { WriteUntilKilled(dir, ready_fd); }, std::chrono::milliseconds(150));
  ASSERT_TRUE(writer.started) << "the writer stopped early: " << writer.Describe();
  ASSERT_TRUE(writer.killed) << writer.Describe();

  ManualClock clock;
  auto reopened = LocalBackend::Open(Options(dir), clock, CrashScripts());
  ASSERT_TRUE(reopened.backend) << reopened.error;
  SqlDatabase& db = reopened.backend->database();
  {
    SqlStatement check = db.Query("PRAGMA integrity_check");
    ASSERT_TRUE(check.Next());
    EXPECT_EQ(check.Text(0), "ok");
  }

  std::map<std::int64_t, std::int64_t> rows_by_request;
  {
    SqlStatement rows = db.Query("SELECT request, COUNT(*) FROM probe GROUP BY request ORDER BY request");
    while (rows.Next()) rows_by_request[rows.Int(0)] = rows.Int(1);
  }
  ASSERT_GT(rows_by_request.size(), 50u);
  const std::int64_t last = rows_by_request.rbegin()->first;
  // Numbers start at 0, so with last = 120 there must be 121 different requests. A smaller count
  // would mean that an earlier request was lost while a later one was kept.
  EXPECT_EQ(static_cast<std::int64_t>(rows_by_request.size()), last + 1) << "requests are kept in order, none skipped";
  for (const auto& [request, count] : rows_by_request) {
    ASSERT_EQ(count, kRowsPerRequest) << "request " << request << " was cut";
  }
  // The cast matters because the messages are text, and as text "9" sorts above "10".
  SqlStatement chat = db.Query("SELECT COUNT(*), MAX(CAST(message AS INTEGER)) FROM team_chat");
  ASSERT_TRUE(chat.Next());
  EXPECT_EQ(chat.Int(0), last + 1);
  EXPECT_EQ(chat.Int(1), last);
  SqlStatement score = db.Query("SELECT rank_key FROM leaderboard_entries WHERE short_code = 'Probe'");
  ASSERT_TRUE(score.Next());
  // The Probe board ranks the highest score first and its key is the score negated: a best score
  // of 120 is stored as -120.
  EXPECT_EQ(score.Real(0), -static_cast<double>(last)) << "the best score is the last whole request's";

  // The reopened backend goes on answering.
  auto connection = reopened.backend->Connect();
  nlohmann::ordered_json reply;
  connection->Exchange(wire::AuthenticationRequest("linux-crash", "crash-test"), [&](auto r) { reply = r; });
  EXPECT_FALSE(reply.contains("error")) << reply.dump();
}

}  // namespace
}  // namespace tri
