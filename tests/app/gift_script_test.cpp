#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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

using Json = nlohmann::ordered_json;

// A new guest claims the newbie gift before choosing a flag, then chooses one and quits.
constexpr const char* kGiftBeforeFlagScript = R"(frames 5
click Guess
frames 2
type MainNameField Lucia
click AliasButton
frames 20
click TopBar/GiftOpenButton
click PromoPanel/WGiftButton
frames 4
click LvlPanel/CloseLvlButton
click FlagPanel/FlagsPanel/Content/FlagCell[34]/ButtonF1
click ConfirmPanel/OkFlagButton
frames 3
quit
)";

struct StoredPlayerState {
  Json items;
  Json values;
};

// The item record and the player values the backend keeps for the one player of a database.
StoredPlayerState StoredStateOfOnlyPlayer(const std::filesystem::path& database) {
  ManualClock clock;
  const std::unique_ptr<LocalBackend> backend = OpenStoredBackend(database, clock);
  StoredPlayerState state;
  if (!backend) return state;
  SqlStatement row = backend->database().Query("SELECT items, player_values FROM player_state");
  EXPECT_TRUE(row.Next());
  state.items = Json::parse(row.Text(0), nullptr, false);
  state.values = Json::parse(row.Text(1), nullptr, false);
  EXPECT_FALSE(row.Next()) << "one player";
  return state;
}

// The gift comes before the flag, when the account has held no item yet: its items are kept,
// and the flag's confirmation that follows takes none of them.
TEST(GiftScript, TheNewbieGiftBeforeTheFlagIsKeptWholeInTheBackend) {
  TempDir temp;
  const Options options = ScriptedRunOptions(temp, kGiftBeforeFlagScript);
  const SceneSetup setup = GameScenesSetup();
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunGame(options, setup, out, err), 0) << err.str() << out.str();

  const StoredPlayerState stored = StoredStateOfOnlyPlayer(temp / "data" / "backend.db");
  EXPECT_EQ(stored.items, (Json{{"Item1", "0"},
                                {"Item2", "3"},
                                {"Item3", "0"},
                                {"Item4", "0"},
                                {"Item5", "0"},
                                {"Item6", "0"},
                                {"Item7", "0"},
                                {"Item8", "0"}}));
  EXPECT_EQ(stored.values["playerPremium"], "120");
  EXPECT_EQ(stored.values["ClaimNoob"], "1");
  EXPECT_EQ(stored.values["Supporter"], "1");
  EXPECT_EQ(stored.values["playerFlag"], "ES");
}

}  // namespace
}  // namespace tri::test
