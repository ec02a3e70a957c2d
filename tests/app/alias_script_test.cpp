#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "core/home_scene.h"
#include "core/loading_scene.h"
#include "core/static_data/static_data_loader.h"
#include "localbackend/local_backend.h"
#include "localbackend/sql_database.h"
#include "support/temp_dir.h"
#include "tests/app/scripted_game.h"

namespace tri::test {
namespace {

// The display name the backend keeps for the one player of a database.
std::string StoredDisplayNameOfOnlyPlayer(const std::filesystem::path& database) {
  ManualClock clock;
  const std::unique_ptr<LocalBackend> backend = OpenStoredBackend(database, clock);
  if (!backend) return "<no backend>";
  SqlStatement row = backend->database().Query("SELECT display_name FROM players");
  if (!row.Next()) return "<no player>";
  return row.Text(0);
}

// An alias followed by more white space than the backend takes in a name: the game checks the
// trimmed alias and must send it trimmed, or the backend refuses it and the player has no name.
// (The script's lines lose their ASCII spaces at the end, so the spaces here are no-break ones.)
TEST(AliasScript, AnAliasWithWhiteSpaceAfterItIsStoredTrimmed) {
  std::string spaces;
  for (int i = 0; i < 130; ++i) spaces += "\u00A0";
  const std::string script =
      "frames 5\nclick Guess\nframes 2\ntype MainNameField Lucia" + spaces + "\nclick AliasButton\nframes 20\nquit\n";
  TempDir temp;
  const Options options = ScriptedRunOptions(temp, script);
  const SceneSetup setup = GameScenesSetup();
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunGame(options, setup, out, err), 0) << err.str() << out.str();
  EXPECT_EQ(StoredDisplayNameOfOnlyPlayer(temp / "data" / "backend.db"), "Lucia");
}

}  // namespace
}  // namespace tri::test
