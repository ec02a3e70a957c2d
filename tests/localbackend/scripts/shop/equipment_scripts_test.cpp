/*
 * Checks how equipment pieces are stored, listed, worn and used up. Give puts pieces straight into
 * a player's storage, Change moves them with the ChangeEquip event, and Slots reads back where
 * each one is. Two players share the backend so that a piece of one can be tried by the other.
 * Slot 0 means storage; slots 1 to 5 are worn, and the last two both take accessories.
 */
#include "localbackend/scripts/shop/equipment_scripts.h"

#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "protocol/events/shop.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono;

class EquipmentScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendConfig config;
    // Ids 1-2 swimming, 3 cycling, 4 running, 5-7 accessories.
    config.season.equipmentKinds = {1, 1, 2, 3, 4, 4, 4};
    RegisterEquipmentScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    playerId = player->SignUp("ann");
    other = std::make_unique<TestConnection>(*backend);
    otherId = other->SignUp("bob");
  }

  // Adds a piece in its own transaction and returns its id. A failed add returns false from the
  // transaction, so it is not committed, and leaves the id empty.
  std::string Give(const std::string& owner, int id_equip, int level = 1, int days = 7) {
    std::string oid;
    backend->Transaction([&](ServerApi& server) {
      const ApiResult<std::string> added = AddStoredPiece(server, owner, id_equip, level, days);
      if (added) oid = added.value();
      return static_cast<bool>(added);
    });
    EXPECT_FALSE(oid.empty());
    return oid;
  }

  // Prev is the piece the caller believes is in the slot and Next the one to put there. An empty
  // Prev stands for an empty slot, an empty Next takes the piece off.
  Json Change(int slot, const std::string& prev, const std::string& next) {
    return player->Event(
        BackendEvent(events::ChangeEquip).SetInt("Slot", slot).SetString("Prev", prev).SetString("Next", next));
  }

  // The slot each of the player's pieces is in, by its id; 0 in storage.
  std::map<std::string, int> Slots(const std::string& owner) {
    std::map<std::string, int> slots;
    backend->Transaction([&](ServerApi& server) {
      const auto pieces = ReadOwnedPieces(server.db(), owner);
      if (pieces) {
        for (const OwnedPiece& piece : pieces.value()) slots[piece.oid] = piece.slot;
      }
      return true;
    });
    return slots;
  }

  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }

  std::unique_ptr<TestConnection> player, other;
  std::string playerId, otherId;
};

TEST_F(EquipmentScriptsTest, LoadEquipsListsOnlyTheCallersStoredPiecesInTheRecordShape) {
  const std::string suit = Give(playerId, 1, 3, 12);
  const std::string bike = Give(playerId, 3);
  Give(otherId, 2);
  ASSERT_FALSE(IsError(Change(1, "", suit)));

  const Json reply = player->Event(BackendEvent(events::LoadEquips));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  // The suit is worn and the third piece is Bob's, so the bike is left, with Give's default level
  // 1 and 7 days.
  EXPECT_EQ(Data(reply)["Equips"],
            Json::array({Json{{"IDEquip", 3}, {"Level", 1}, {"Time", 7}, {"_id", {{"$oid", bike}}}}}));
}

// Pieces that come in one request share its time; the list still keeps the order they came in.
TEST_F(EquipmentScriptsTest, PiecesAddedInOneMillisecondAreListedInTheOrderTheyCameIn) {
  std::vector<std::string> added;
  // One transaction adds all six pieces, and a failed add gives up the whole batch.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    for (int id = 1; id <= 6; ++id) {
      const ApiResult<std::string> oid = AddStoredPiece(server, playerId, id, 1, 7);
      if (!oid) return false;
      added.push_back(oid.value());
    }
    return true;
  }));
  std::vector<std::string> listed;
  const Json reply = Data(player->Event(BackendEvent(events::LoadEquips)));
  for (const Json& piece : reply["Equips"]) {
    listed.push_back(piece["_id"]["$oid"]);
  }
  // With equal times, a sort by time alone could return the pieces in any order, so the list needs
  // something more to keep this one.
  EXPECT_EQ(listed, added);
}

TEST_F(EquipmentScriptsTest, WearingAndSwappingMovesThePiecesAndAnswersBothLists) {
  const std::string first = Give(playerId, 1, 3, 12);
  const std::string second = Give(playerId, 2);

  const Json worn = Change(1, "", first);
  ASSERT_FALSE(IsError(worn)) << worn.dump();
  // A worn piece is listed with its slot as "Use", which the storage list leaves out. The second
  // piece is still in storage, hence the one entry in EquipsData.
  EXPECT_EQ(Data(worn)["player_EquipsData"],
            Json::array({Json{{"IDEquip", 1}, {"Level", 3}, {"Time", 12}, {"_id", {{"$oid", first}}}, {"Use", 1}}}));
  EXPECT_EQ(Data(worn)["EquipsData"].size(), 1u);

  const Json swapped = Change(1, first, second);
  ASSERT_FALSE(IsError(swapped)) << swapped.dump();
  // One request does both moves: the first piece goes back to storage as the second takes its
  // slot.
  EXPECT_EQ(Slots(playerId), (std::map<std::string, int>{{first, 0}, {second, 1}}));

  const Json emptied = Change(1, second, "");
  ASSERT_FALSE(IsError(emptied)) << emptied.dump();
  EXPECT_EQ(Data(emptied)["player_EquipsData"], Json::array());
  EXPECT_EQ(Data(emptied)["EquipsData"].size(), 2u);
}

// Each case breaks one condition, and the error must be under the attribute at fault. The
// accessory of id 5 is worn in slot 4 beforehand, so the cases can try a twin of it in slot 5, the
// worn piece itself, and a Prev that does not match the slot: empty while slot 4 is taken, or
// naming slot 4's piece for slot 5.
TEST_F(EquipmentScriptsTest, RefusalsMoveNothing) {
  const std::string suit = Give(playerId, 1);
  const std::string accessory = Give(playerId, 5);
  const std::string same_accessory = Give(playerId, 5);
  const std::string another_accessory = Give(playerId, 6);
  const std::string foreign = Give(otherId, 1);
  ASSERT_FALSE(IsError(Change(4, "", accessory)));
  const auto before = Slots(playerId);

  struct Case {
    const char* what;
    int slot;
    std::string prev, next;
    const char* attribute;
  };
  const Case cases[] = {
      {"slot 0", 0, "", suit, "Slot"},
      {"slot 6", 6, "", suit, "Slot"},
      {"another player's piece", 1, "", foreign, "Next"},
      {"an unknown id", 1, "", "000000000000000000000000", "Next"},
      {"a piece of another kind", 2, "", suit, "Next"},
      {"the accessory slot 4 wears, again in slot 5", 5, "", same_accessory, "Next"},
      {"a piece worn already", 5, "", accessory, "Next"},
      {"a stale previous piece", 4, "", another_accessory, "Prev"},
      {"a previous piece of another slot", 5, accessory, another_accessory, "Prev"},
  };
  for (const Case& c : cases) {
    const Json reply = Change(c.slot, c.prev, c.next);
    ASSERT_TRUE(IsError(reply)) << c.what;
    EXPECT_TRUE(Errors(reply).contains(c.attribute)) << c.what << ": " << reply.dump();
    // All cases share this one starting state, so a piece moved by a refused request would also
    // spoil the cases after it.
    EXPECT_EQ(Slots(playerId), before) << c.what;
  }
  EXPECT_EQ(Slots(otherId).at(foreign), 0);
  // Another accessory of the same kind fits the second accessory slot.
  EXPECT_FALSE(IsError(Change(5, "", another_accessory)));
}

TEST_F(EquipmentScriptsTest, EachDaysEndTakesADayOffAndAPieceWithNoneLeftIsGone) {
  const std::string lasting = Give(playerId, 1, 1, 3);
  const std::string ending = Give(playerId, 2, 1, 1);
  ASSERT_FALSE(IsError(Change(1, "", ending)));

  // The clock starts at midnight UTC, so this lands exactly on the first day's end: the piece with
  // 3 days has 2 left, and the one with 1 has none.
  clock.Advance(22h);  // the game day ends at 22:00 UTC
  const Json reply = player->Event(BackendEvent(events::LoadEquips));
  EXPECT_EQ(Data(reply)["Equips"],
            Json::array({Json{{"IDEquip", 1}, {"Level", 1}, {"Time", 2}, {"_id", {{"$oid", lasting}}}}}));
  // Being worn does not save a piece: the one in slot 1 is gone from the player's pieces too, not
  // just from the storage list.
  EXPECT_EQ(Slots(playerId), (std::map<std::string, int>{{lasting, 0}}));

  // Two days with nobody playing count twice.
  clock.Advance(48h);
  // The load after two more day ends takes both off at once, 2 - 2 = 0, so the last piece is gone
  // as well.
  EXPECT_EQ(Data(player->Event(BackendEvent(events::LoadEquips)))["Equips"], Json::array());
}

}  // namespace
}  // namespace tri::test
