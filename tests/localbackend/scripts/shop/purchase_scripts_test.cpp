/*
 * Buys supplement and equipment packs through player events and checks the mail they produce, the
 * purchase counters and the purchase log. SetUp builds a small catalogue with limits, a hidden row
 * and level ranges, and the tests then use up or break one of these rules at a time. Replies show
 * whether a request was accepted, while Mails, Counters and direct queries show what was really
 * kept.
 */
#include "localbackend/scripts/shop/purchase_scripts.h"

#include <map>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/social/mail_store.h"
#include "protocol/events/shop.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// A limit of 0 does not block purchases: "psuple1" and "pequip4" are both bought with it. A hide
// value of "1" keeps the row from ordinary accounts.
Json Row(const std::string& product, int limit = 0, const std::string& hide = "0") {
  return Json{{"order", 1}, {"IDItem", product}, {"Pago", "2"}, {"Tipo", "2"}, {"Hide", hide}, {"Limit", limit}};
}

class PurchaseScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    config.privilegedRole = "Happy";
    config.season.store = Json::array(
        {Row("psuple0", 2), Row("psuple1"), Row("psuple2", 0, "1"), Row("pequip0", 1), Row("pequip4"), Row("pequip6")});
    config.season.info1 = Json::array({0, 0, 100, 0, 0, 0, 0, 0});
    config.season.info2 = Json::array({50, 0, 0, 0, 0, 0, 0, 50});
    // Every piece comes at levels 1-2 only but piece 3, at 3-5, and piece 21 (which the catalogue
    // never offers), at every level.
    config.season.equipmentMinLevels.assign(21, 1);
    config.season.equipmentMaxLevels.assign(21, 2);
    // The level vectors are indexed by piece id minus one, so index 2 is piece 3 and index 20 is
    // piece 21.
    config.season.equipmentMinLevels[2] = 3;
    config.season.equipmentMaxLevels[2] = 5;
    config.season.equipmentMaxLevels[20] = 5;
    Json packs = Json::array();
    for (int i = 0; i < 7; ++i) packs.push_back({{"pieces", 1}, {"minLevel", 1}, {"maxLevel", 2}});
    // Packs are indexed by the event's "Type" minus one: index 4 serves Type "5" and product
    // "pequip4". Index 6 asks for level 6, above the highest level of every piece, so Type "7" can
    // never be filled.
    packs[4] = {{"pieces", 3}, {"minLevel", 3}, {"maxLevel", 5}};
    packs[6] = {{"pieces", 1}, {"minLevel", 6}, {"maxLevel", 6}};
    config.season.equipmentPacks = packs;
    RegisterPurchaseScripts(scripts, config);
    RegisterStateScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    playerId = player->SignUp("ann");
  }

  // The type is one above the product's number, so "1" buys "psuple0". The var must fit the pack:
  // 3 for "1", 10 for "2" and 25 for "3".
  Json Pack(const std::string& type, int var) {
    return player->Event(
        BackendEvent(events::PackIt).SetString("Type", type).SetInt("Var", var).SetString("UserDev", "d"));
  }
  Json Equip(const std::string& type) {
    return player->Event(BackendEvent(events::EquipIt).SetString("Type", type).SetString("UserDev", "d"));
  }
  std::vector<Mail> Mails() {
    std::vector<Mail> mails;
    backend->Transaction([&](ServerApi& server) {
      mails = MailsOf(server, playerId);
      return true;
    });
    return mails;
  }
  // Reads the counters back through a reload, as the player would receive them. No row lists
  // "pequip1", so its counter should stay at 0 throughout.
  Json Counters() {
    const Json data = player->Event(ReloadEvent())["scriptData"]["player_Data"];
    return Json{{"psuple0", data["psuple0"]}, {"pequip0", data["pequip0"]}, {"pequip1", data["pequip1"]}};
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> player;
  std::string playerId;
};

TEST_F(PurchaseScriptsTest, ASupplementsPackIsMailedByItsPercentagesAndCounted) {
  ASSERT_FALSE(IsError(Pack("1", 3)));
  ASSERT_FALSE(IsError(Pack("2", 10)));
  const std::vector<Mail> mails = Mails();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0].kind, "2");
  EXPECT_EQ(mails[0].templateId, "15");
  EXPECT_EQ(mails[0].info, "1");
  // Pack "1" draws by "info1": all three are supplement 3.
  EXPECT_EQ(mails[0].prizes[2].type, "20");
  EXPECT_EQ(mails[0].prizes[2].amount, "3");
  EXPECT_EQ(mails[0].prizes[0].type, "0");
  // Pack "2" by "info2": supplements 1 and 8 only, ten in all.
  int total = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    if (mails[1].prizes[i].type == "0") continue;
    EXPECT_TRUE(i == 0 || i == 7) << i;
    total += std::stoi(mails[1].prizes[i].amount);
  }
  EXPECT_EQ(total, 10);
  // The counter goes up by one for a purchase, not by the three supplements in it.
  EXPECT_EQ(Counters(), (Json{{"psuple0", 1}, {"pequip0", 0}, {"pequip1", 0}}));
}

TEST_F(PurchaseScriptsTest, RefusalsMailNothingAndCountNothing) {
  ASSERT_FALSE(IsError(Pack("1", 3)));
  ASSERT_FALSE(IsError(Pack("1", 3)));
  ASSERT_FALSE(IsError(Equip("1")));
  struct Case {
    const char* what;
    Json reply;
  };
  // The purchases above use up both limits, 2 for "psuple0" and 1 for "pequip0", and leave three
  // mails. Each case below should fail for its own reason: Pack("2", 3) names an open row and only
  // its Var is wrong, and Type "5" without "UserDev" would otherwise be a valid purchase.
  const Case cases[] = {
      {"the row's limit reached", Pack("1", 3)},
      {"a wrong Var", Pack("2", 3)},
      {"a hidden row for an ordinary account", Pack("3", 25)},
      {"no such pack", Pack("4", 3)},
      {"the equipment row's limit", Equip("1")},
      {"no row lists the product", Equip("2")},
      {"no catalogue piece at the pack's level", Equip("7")},
      {"a missing attribute", player->Event(BackendEvent(events::EquipIt).SetString("Type", "5"))},
  };
  for (const Case& c : cases) EXPECT_TRUE(IsError(c.reply)) << c.what;
  EXPECT_EQ(Mails().size(), 3u);
  EXPECT_EQ(Counters(), (Json{{"psuple0", 2}, {"pequip0", 1}, {"pequip1", 0}}));
}

TEST_F(PurchaseScriptsTest, TheHiddenRowServesThePrivilegedRole) {
  // The role matches config.privilegedRole, and the request below is the same one an ordinary
  // account is refused.
  ASSERT_TRUE(backend->Transaction([this](ServerApi& server) { return server.AssignRole("Happy", {playerId}).ok(); }));
  EXPECT_FALSE(IsError(Pack("3", 25)));
}

TEST_F(PurchaseScriptsTest, AnEquipmentPackMailsCataloguePiecesWithTheirDays) {
  ASSERT_FALSE(IsError(Equip("5")));
  const std::vector<Mail> mails = Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].kind, "3");
  EXPECT_EQ(mails[0].templateId, "35");
  std::vector<MailPiece> pieces;
  backend->Transaction([&](ServerApi& server) {
    // The column time_ms is read into the piece's days and holds a number of days here, such as 15
    // for level 3, not milliseconds.
    SqlStatement rows =
        server.db().Query("SELECT id_equip, level, time_ms FROM mail_pieces WHERE mail_id = $1", mails[0].mailId);
    while (rows.Next()) pieces.push_back(MailPiece{rows.Int(0), rows.Int(1), rows.Int(2)});
    return true;
  });
  ASSERT_EQ(pieces.size(), 3u);
  const std::map<std::int64_t, std::int64_t> days{{3, 15}, {4, 20}, {5, 30}};
  for (const MailPiece& piece : pieces) {
    // Levels 3 to 5 hold piece 3 alone: piece 21 is one the catalogue never offers.
    EXPECT_EQ(piece.idEquip, 3);
    // The draw may give any level from 3 to 5, so the test looks up the days by the level it
    // finds. Stopping here on an unknown level keeps days.at() from throwing.
    ASSERT_TRUE(days.contains(piece.level)) << piece.level;
    EXPECT_EQ(piece.days, days.at(piece.level));
  }
}

TEST_F(PurchaseScriptsTest, TheDayEndStartsTheCountersAgain) {
  ASSERT_FALSE(IsError(Pack("1", 3)));
  ASSERT_FALSE(IsError(Pack("1", 3)));
  ASSERT_TRUE(IsError(Pack("1", 3)));
  // Less than 24 hours is enough, so the limit follows the end of a day and not the time passed
  // since a purchase. The next purchase then counts as 1, not 3.
  clock.Advance(std::chrono::hours(23));
  ASSERT_FALSE(IsError(Pack("1", 3)));
  EXPECT_EQ(Counters()["psuple0"], 1);
}

TEST_F(PurchaseScriptsTest, SeeCandy3LogsAndSavesThePlayerValuesButNotTheCounters) {
  ASSERT_FALSE(IsError(Pack("1", 3)));
  // The counters sent here differ from the stored 1 and 0 on purpose: if the player's own values
  // were saved, the checks below would find 7 and 4.
  const Json dll{{"playerGold", "26000"}, {"psuple0", 7}, {"pequip1", 4}};
  const Json reply = player->Event(BackendEvent(events::SeeCandy3)
                                       .SetString("Type", "psuple0")
                                       .SetString("Rec", "GOOD74000")
                                       .SetString("Dll", dll.dump())
                                       .SetString("All", "{}"));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json data = player->Event(ReloadEvent())["scriptData"]["player_Data"];
  EXPECT_EQ(data["playerGold"], "26000");
  EXPECT_EQ(data["psuple0"], 1);
  EXPECT_EQ(data["pequip1"], 0);
  std::vector<std::string> logged;
  backend->Transaction([&](ServerApi& server) {
    SqlStatement rows = server.db().Query("SELECT product, receipt FROM shop_purchases WHERE player_id = $1", playerId);
    while (rows.Next()) logged.push_back(rows.Text(0) + " " + rows.Text(1));
    return true;
  });
  EXPECT_EQ(logged, std::vector<std::string>{"psuple0 GOOD74000"});

  // An unknown product, or a "Dll" that is no object, is refused and keeps nothing.
  for (const auto& [type, text] : {std::pair{"Gold9", dll.dump()}, std::pair{"psuple1", std::string("[1")}}) {
    // Each pair breaks one thing: "Gold9" comes with a good "Dll", and "psuple1" is a listed
    // product whose "Dll" is cut off after "[1".
    EXPECT_TRUE(IsError(player->Event(BackendEvent(events::SeeCandy3)
                                          .SetString("Type", type)
                                          .SetString("Rec", "GOOD1")
                                          .SetString("Dll", text)
                                          .SetString("All", "{}"))))
        << type;
  }
  backend->Transaction([&](ServerApi& server) {
    // The count covers the whole table, so it would also show a refused purchase logged under
    // another player. COUNT(*) gives one row even for an empty table, which is why Next() must
    // succeed.
    SqlStatement rows = server.db().Query("SELECT COUNT(*) FROM shop_purchases");
    EXPECT_TRUE(rows.Next());
    EXPECT_EQ(rows.Int(0), 1);
    return true;
  });
}

}  // namespace
}  // namespace tri::test
