/*
 * Checks that a player's document is read and changed as a whole: an edit is stored when the
 * callback accepts it, and a stored text that is no JSON object is refused before the callback
 * sees it. The tests call the document functions inside InTransaction, for the player signed up in
 * SetUp. Damaged texts are planted with plain SQL and read back raw through StoredText, since
 * UpdatePlayerDocument answers them with an error.
 */
#include <functional>
#include <string>

#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/sql_database.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class PlayerDocumentTest : public BackendTest {
 protected:
  void SetUp() override {
    Open();
    TestConnection client(*backend);
    player = client.SignUp("ann");
  }

  // Runs `work` in one backend transaction, committed when it returns true.
  bool InTransaction(const std::function<bool(ServerApi&)>& work) { return backend->Transaction(work); }

  std::string StoredText() {
    SqlStatement row = backend->database().Query("SELECT player_values FROM player_state WHERE player_id = $1", player);
    return row.Next() ? row.Text(0) : std::string("(none)");
  }

  std::string player;
};

TEST_F(PlayerDocumentTest, ReadModifyWriteKeepsOnlyAcceptedChanges) {
  ASSERT_TRUE(InTransaction([&](ServerApi& server) {
    // A player with nothing stored reads as an empty object, not as an error, so the first change
    // needs no separate creation.
    const auto empty = ReadPlayerDocument(server, player);
    EXPECT_TRUE(empty && empty.value() == BackendJson::object());
    const auto written = UpdatePlayerDocument(server, player, [](BackendJson& doc) -> ApiStatus {
      doc["playerGold"] = "100";
      return Done{};
    });
    EXPECT_TRUE(written) << written.errors().dump();
    return true;
  }));

  // A refused change writes nothing, even what it edited before refusing.
  ASSERT_TRUE(InTransaction([&](ServerApi& server) {
    const auto refused = UpdatePlayerDocument(server, player, [](BackendJson& doc) -> ApiStatus {
      doc["playerGold"] = "999";
      return ApiError::Field("playerGold", "INSUFFICIENT");
    });
    EXPECT_EQ(refused.errors(), (BackendJson{{"playerGold", "INSUFFICIENT"}}));
    // Read in the same transaction as the refusal: a write made before it would already show here
    // as 999.
    const auto read = ReadPlayerDocument(server, player);
    EXPECT_EQ(read.value(), (BackendJson{{"playerGold", "100"}}));
    return true;
  }));
}

TEST_F(PlayerDocumentTest, ADamagedDocumentIsRefusedAndLeftAsItWas) {
  // An object cut off before its brace, valid JSON that is an array, and no JSON at all: parsing
  // alone does not make a document.
  for (const std::string damaged : {"{\"playerGold\": \"10\"", "[1, 2]", "not json"}) {
    backend->database().Execute(
        "INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms) "
        "VALUES ($1, '{}', $2, '{}', '{}', 0) ON CONFLICT (player_id) DO UPDATE SET player_values = "
        "excluded.player_values",
        player, damaged);
    bool changed = false;
    InTransaction([&](ServerApi& server) {
      const auto update = UpdatePlayerDocument(server, player, [&](BackendJson&) -> ApiStatus {
        changed = true;
        return Done{};
      });
      EXPECT_EQ(update.errors(), (BackendJson{{"error", "the player document is damaged"}})) << damaged;
      // Returning true commits, so anything the refused update had written would show in
      // StoredText below.
      return true;
    });
    EXPECT_FALSE(changed) << damaged;
    EXPECT_EQ(StoredText(), damaged);
  }
}

}  // namespace
}  // namespace tri::test
