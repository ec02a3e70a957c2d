/*
 * Exercises the buying and selling of equipment through player events, then compares the replies
 * with what the store holds. SetUp registers the scripts with three market offers, calls Open()
 * and then signs up two accounts on the opened backend. Tests put pieces in place with Give, which
 * writes to the store directly, trade through Buy and Sell, and count what is left with Owned.
 */
#include "localbackend/scripts/shop/market_scripts.h"

#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/shop/equipment_scripts.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "protocol/events/shop.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class MarketScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendConfig config;
    config.season.equipmentKinds = {1, 1, 2, 3, 4};
    // The entries pair up by their number into three offers: piece 1 at level 2, piece 3 at level
    // 5 and piece 4 at level 7. Tests that buy must name both values of one pair.
    config.season.market = {{"BMEID1", 1},   {"BMLevel1", 2}, {"BMEID2", 3},
                            {"BMLevel2", 5}, {"BMEID3", 4},   {"BMLevel3", 7}};
    RegisterMarketScripts(scripts, config);
    RegisterEquipmentScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    playerId = player->SignUp("ann");
    other = std::make_unique<TestConnection>(*backend);
    otherId = other->SignUp("bob");
  }

  // Bypasses the market, so a piece can have an id, level and number of days that no offer has.
  // The result is an empty string if the store refuses the piece.
  std::string Give(const std::string& owner, int id_equip, int level = 1, int days = 7) {
    std::string oid;
    backend->Transaction([&](ServerApi& server) {
      const ApiResult<std::string> added = AddStoredPiece(server, owner, id_equip, level, days);
      if (added) oid = added.value();
      return static_cast<bool>(added);
    });
    return oid;
  }
  // Counts worn pieces as well as stored ones. A failed read also gives 0.
  std::size_t Owned(const std::string& owner) {
    std::size_t count = 0;
    backend->Transaction([&](ServerApi& server) {
      const auto pieces = ReadOwnedPieces(server.db(), owner);
      if (pieces) count = pieces.value().size();
      return true;
    });
    return count;
  }
  Json Buy(int id, int level) {
    return player->Event(BackendEvent(events::BuyEquip).SetInt("EquipID", id).SetInt("Level", level));
  }
  Json Sell(const std::string& oid) { return player->Event(BackendEvent(events::SellEquip).SetString("OID", oid)); }

  std::unique_ptr<TestConnection> player, other;
  std::string playerId, otherId;
};

TEST_F(MarketScriptsTest, BuyingStoresTheOfferWithTheDaysOfItsLevel) {
  const std::string kept = Give(playerId, 2, 1, 4);
  const Json reply = Buy(3, 5);
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json list = reply["scriptData"]["player_EquipsData"];
  ASSERT_EQ(list.size(), 2u);
  // Both came in the same millisecond, so their order is the ids'.
  const bool kept_first = list[0]["_id"]["$oid"] == kept;
  const Json& bought = list[kept_first ? 1 : 0];
  EXPECT_EQ(list[kept_first ? 0 : 1]["_id"]["$oid"], kept);
  EXPECT_EQ(bought["IDEquip"], 3);
  EXPECT_EQ(bought["Level"], 5);
  EXPECT_EQ(bought["Time"], 30);
}

TEST_F(MarketScriptsTest, RefusedTradesChangeNothing) {
  const std::string worn = Give(playerId, 1);
  ASSERT_FALSE(IsError(player->Event(
      BackendEvent(events::ChangeEquip).SetInt("Slot", 1).SetString("Prev", "").SetString("Next", worn))));
  const std::string theirs = Give(otherId, 2);
  struct Case {
    const char* what;
    Json reply;
  };
  // The trades run in order while this table is built, so the loop below only inspects finished
  // replies. Buy(4, 7) matches an offer exactly and is refused for its level alone, while Buy(1,
  // 3) names an offered piece whose offer is at level 2.
  const Case cases[] = {
      {"an offer at another level", Buy(1, 3)},
      {"an id nobody offers", Buy(2, 2)},
      {"an offer past level 5", Buy(4, 7)},
      {"another player's piece", Sell(theirs)},
      {"a worn piece", Sell(worn)},
      {"no such piece", Sell("0123")},
  };
  for (const Case& c : cases) EXPECT_TRUE(IsError(c.reply)) << c.what;
  EXPECT_EQ(Owned(playerId), 1u);
  EXPECT_EQ(Owned(otherId), 1u);
}

TEST_F(MarketScriptsTest, SellingRemovesTheStoredPieceOnce) {
  const std::string piece = Give(playerId, 2, 3, 9);
  const Json reply = Sell(piece);
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["scriptData"]["player_EquipsData"], Json::array());
  // The id went with the piece, so a repeated sale finds nothing to sell.
  EXPECT_TRUE(IsError(Sell(piece)));
}

TEST_F(MarketScriptsTest, AFullStorageTakesNoMorePieces) {
  // Twenty places without the storage improvement: nineteen owned leave one free.
  for (int i = 0; i < 19; ++i) Give(playerId, 2);
  // Buying the same offer twice shows that the offer itself is good: 19 + 1 fills the twentieth
  // place, and the next purchase is refused with the count still at 20.
  EXPECT_FALSE(IsError(Buy(1, 2)));
  EXPECT_TRUE(IsError(Buy(1, 2)));
  EXPECT_EQ(Owned(playerId), 20u);
}

}  // namespace
}  // namespace tri::test
