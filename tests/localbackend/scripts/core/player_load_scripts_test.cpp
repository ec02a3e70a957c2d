/*
 * Checks how a player record is created, loaded, blocked and protected when damaged. SetUp signs
 * an account up without creating its record, so tests send SavePlayer themselves and then look at
 * the answer to LoadPlayer2. Where requests cannot produce or show a state, tests go to the
 * database or assign a role directly. Creating is expected to be repeatable: a second SavePlayer
 * must neither reset values nor hand out the starting equipment again.
 */
#include "localbackend/scripts/core/player_load_scripts.h"

#include <algorithm>

#include "localbackend/scripts/shop/equipment_store.h"
#include "localbackend/sql_database.h"
#include "protocol/events/core.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class PlayerLoadScripts : public BackendTest {
 protected:
  void SetUp() override {
    // Must equal the role that Block assigns, or the accounts would not count as blocked.
    config.blockedRole = "9352";
    config.season.store = Json::array({Json{{"order", 2}, {"IDItem", "b"}}, Json{{"order", 1}, {"IDItem", "a"}}});
    config.season.newPlayer = Json{{"playerGold", "750"}};
    RegisterPlayerLoadScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1", "Ana");
  }

  // For loads that should succeed. Tests that expect an error send the event themselves.
  Json Load() {
    const Json reply = player->Event(BackendEvent(events::LoadPlayer2));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply.value("scriptData", Json::object());
  }

  // A failed assertion in here leaves only this helper; the calling test goes on.
  void Block(const std::string& player_id) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return server.AssignRole("9352", {player_id}).ok(); }));
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> player;
};

TEST_F(PlayerLoadScripts, ANewAccountHasNoRecordUntilItIsCreatedAtTheStartingValues) {
  Json data = Load();
  // The missing key, not an empty document, tells the game that no record exists yet. The shared
  // data comes with the reply all the same.
  EXPECT_FALSE(data.contains("player_Data"));
  EXPECT_TRUE(data.contains("TriData"));
  EXPECT_EQ(data["StoreData"].size(), 2u);

  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  data = Load();
  ASSERT_TRUE(data.contains("player_Data"));
  const Json& doc = data["player_Data"];
  EXPECT_EQ(doc["playerID"], player->playerId());
  EXPECT_EQ(doc["displayName"], "Ana");
  // Most starting numbers are stored as text, while TodayVideo is a real number. The JSON
  // comparison is strict about that, so changing a type fails here too.
  EXPECT_EQ(doc["playerNivel"], "1");
  EXPECT_EQ(doc["playerXP"], "0");
  EXPECT_EQ(doc["playerGold"], "750");  // the configuration's value
  EXPECT_EQ(doc["playerEnergy"], "10");
  EXPECT_EQ(doc["playerMaxEnergia"], "10");
  EXPECT_EQ(doc["playerFlag"], "");
  EXPECT_EQ(doc["Avatar"], "Avatar0");
  EXPECT_EQ(doc["LigaStat7"], "0");
  EXPECT_EQ(doc["CALL1"], "0");
  EXPECT_EQ(doc["TodayVideo"], 0);
  EXPECT_EQ(doc["isHappy"], "");
}

TEST_F(PlayerLoadScripts, CreatingTheRecordAgainKeepsThePlayer) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    // No WHERE is needed because this test has a single record. The 9000 differs from the
    // configured 750, so a reset by the second creation would show.
    return server.db().Execute("UPDATE player_state SET player_values = '{\"playerGold\": \"9000\"}'");
  }));
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  EXPECT_EQ(Load()["player_Data"]["playerGold"], "9000");
}

TEST_F(PlayerLoadScripts, ANewAccountFindsTheConfiguredPiecesInItsStorageOnce) {
  config.season.newPlayerEquipment =
      Json::array({Json{{"IDEquip", 7}, {"Level", 2}, {"Time", 30}}, Json{{"IDEquip", 18}, {"Level", 1}, {"Time", 5}}});
  // SetUp has already registered the scripts with the earlier configuration, so the backend is
  // built again with a fresh table. The connection goes first because it was made from the backend
  // that is about to be destroyed.
  player.reset();
  backend.reset();
  scripts = ScriptTable();
  RegisterPlayerLoadScripts(scripts, config);
  Open();
  TestConnection fresh(*backend);
  fresh.SignUp("linux-dev3", "Cai");
  auto pieces = [&] {
    std::vector<OwnedPiece> owned;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      ApiResult<std::vector<OwnedPiece>> read = ReadOwnedPieces(server.db(), fresh.playerId());
      if (read) owned = read.value();
      return read.ok();
    }));
    return owned;
  };
  // Sent twice on purpose: both requests succeed, but only the first may add the two pieces.
  ASSERT_FALSE(IsError(fresh.Event(BackendEvent(events::SavePlayer))));
  ASSERT_FALSE(IsError(fresh.Event(BackendEvent(events::SavePlayer))));
  std::vector<OwnedPiece> owned = pieces();
  ASSERT_EQ(owned.size(), 2u) << "a repeated creation adds none";
  // Pieces stored in the same millisecond come in no fixed order.
  std::ranges::sort(owned, {}, &OwnedPiece::idEquip);
  // After sorting, piece 7 comes before piece 18. Its configured Time of 30 is read back as the
  // days left.
  EXPECT_EQ(owned[0].idEquip, 7);
  EXPECT_EQ(owned[0].level, 2);
  EXPECT_EQ(owned[0].daysLeft, 30);
  EXPECT_EQ(owned[1].slot, kStorageSlot);
}

TEST_F(PlayerLoadScripts, ABlockedAccountLearnsOnlyThatItIsBlocked) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  Block(player->playerId());
  const Json data = Load();
  // Compares the whole reply, so neither the existing record nor the store data may come along
  // with the role.
  EXPECT_EQ(data, (Json{{"player_Data", {{"isHappy", "9352"}}}}));

  TestConnection other(*backend);
  other.SignUp("linux-dev2", "Bo");
  Block(other.playerId());
  // An account blocked before it has a record cannot create one, and loading still answers with
  // the role and not with a missing record.
  EXPECT_TRUE(IsError(other.Event(BackendEvent(events::SavePlayer))));
  const Json reply = other.Event(BackendEvent(events::LoadPlayer2));
  EXPECT_EQ(reply["scriptData"]["player_Data"], (Json{{"isHappy", "9352"}}));
}

TEST_F(PlayerLoadScripts, ADamagedRecordIsAnErrorAndStaysAsItIs) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  ASSERT_TRUE(backend->Transaction(
      [&](ServerApi& server) { return server.db().Execute("UPDATE player_state SET player_values = 'not json'"); }));
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::LoadPlayer2))));
  // Creation must fail here as well; taking the unreadable record for a missing one would
  // overwrite it with starting values.
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  bool kept = false;
  // Reads the table directly, since loading refuses this record. The flag starts as false, so a
  // deleted row fails the test just like a changed one.
  backend->Transaction([&](ServerApi& server) {
    SqlStatement row = server.db().Query("SELECT player_values FROM player_state");
    kept = row.Next() && row.Text(0) == "not json";
    return true;
  });
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace tri::test
