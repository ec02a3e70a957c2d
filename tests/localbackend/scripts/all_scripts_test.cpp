#include "localbackend/scripts/all_scripts.h"
#include "platform/engine/debug_log.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class AllScriptsTest : public BackendTest {};

// The game's whole table must open on a fresh database: a duplicate key is logged at
// registration and a bad leaderboard definition would refuse the open.
TEST_F(AllScriptsTest, GameScriptTableOpensOnAFreshDatabase) {
  ScopedLogCapture log;
  RegisterAllScripts(scripts, BackendConfig{});
  Open();
  EXPECT_FALSE(log.Contains("has a handler already")) << "two subsystems answer one event key";
}

}  // namespace
}  // namespace tri::test
