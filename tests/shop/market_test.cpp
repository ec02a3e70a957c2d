/*
 * Checks trades against blue coins on the market's tabs: 1 for coins, 2 for supplements, 3 for
 * equipment, each with mode 1 to sell and mode 2 to buy. Amounts for the first two tabs live in
 * the handover's toChange array, indexed by row, and are filled by row buttons or written directly
 * before the confirmation. Equipment is picked from a row instead, and its price moves at
 * confirmation, before the backend answers; a refusal then reverses it. Balances are kept as
 * strings, which is why the expectations compare text.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "protocol/events/shop.h"
#include "shop/market.h"
#include "tests/support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

class Market : public HomeFixture {
 protected:
  Market() {
    texts.Set("BuyFailed", "English", "The trade failed.");
    texts.Set("LimitEOut", "English", "Equipment storage full");
  }

  // The zero balances are set after LoadPlayer so that they override whatever it loaded. With
  // every item count at "0" as well, what a test finds afterwards comes from its own trade.
  HomeUI& Player() {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
    home.player.lvCoins = "0";
    home.player.lvRCoins = "0";
    home.player.lvBCoins = "0";
    home.player.IsSup = "0";
    home.caches.itemdata = ScriptData(Json{{"Item1", "0"},
                                           {"Item2", "0"},
                                           {"Item3", "0"},
                                           {"Item4", "0"},
                                           {"Item5", "0"},
                                           {"Item6", "0"},
                                           {"Item7", "0"},
                                           {"Item8", "0"}});
    return home;
  }

  // Opens the market on a tab and mode, its rows listed.
  void Open(HomeUI& home, int tab, int mode) {
    home.OpenTavro();
    home.ChWStore(tab);
    home.ChTStore(mode);
    Frames(2);
  }
  // Type 1 is plus, 2 is minus and 4 is the maximum. The row must already be listed, so Open has
  // to come first.
  void Step(HomeUI& home, int row, int type) {
    home.shop.tavroScroll->ChangeItem(*home.shop.tavroScroll->results[static_cast<std::size_t>(row)], type);
    Frames(2);
  }
  // Follows the two stages of a trade of amounts: ask, then confirm. Equipment tests skip the
  // first call, since picking the row takes its place.
  void Confirm(HomeUI& home) {
    home.ChangeInvItem();
    home.ConfirmChangeInv();
  }
  // The placeholder lets a failed comparison tell a hidden panel from a wrong text.
  std::string Message() { return Shown("BackPanel") ? TextOf("BackMsg") : "<no message>"; }
};

// The third plus would reach 3,000,000 but stops at the 2,500,000 held; a minus from 500,000 stops
// at 0 instead of going negative.
TEST_F(Market, TheCoinsRowStepsByMillionsUpToWhatIsHeld) {
  HomeUI& home = Player();
  home.player.lvCoins = "2500000";
  Open(home, 1, 1);
  const int expected_plus[] = {1'000'000, 2'000'000, 2'500'000};
  for (int amount : expected_plus) {
    Step(home, 0, 1);
    EXPECT_EQ(home.handover.toChange[0], amount);
  }
  Step(home, 0, 2);
  EXPECT_EQ(home.handover.toChange[0], 1'500'000);
  home.handover.toChange[0] = 500'000;
  Step(home, 0, 2);
  EXPECT_EQ(home.handover.toChange[0], 0);
}

TEST_F(Market, SalesCreditTruncatedUpToTheCapAndRemoveTheGoods) {
  struct Case {
    const char* what;
    const char* supporter;
    int row;  // 0 coins, 1 club coins
    const char* held;
    int amount;
    const char* blue_before;
    const char* blue_after;
  };
  const Case cases[] = {
      {"1,000 coins give half a blue coin", "0", 0, "1000", 1'000, "0", "0"},
      {"999,999 coins", "0", 0, "999999", 999'999, "0", "499"},
      {"a supporter's million coins", "1", 0, "1000000", 1'000'000, "0", "550"},
      {"two million up to the cap", "0", 0, "2000000", 2'000'000, "99500", "100000"},
      {"above the cap nothing is credited", "0", 0, "5000", 5'000, "100500", "100500"},
      {"a supporter's 999,999 club coins", "1", 1, "999999", 999'999, "99000", "100000"},
  };
  HomeUI& home = Player();
  for (const Case& c : cases) {
    home.player.IsSup = c.supporter;
    // All cases share one home, so both coin balances are reset each time and only the row being
    // sold holds anything.
    home.player.lvCoins = c.row == 0 ? c.held : "0";
    home.player.lvRCoins = c.row == 1 ? c.held : "0";
    home.player.lvBCoins = c.blue_before;
    Open(home, 1, 1);
    home.handover.toChange[static_cast<std::size_t>(c.row)] = c.amount;
    Confirm(home);
    EXPECT_EQ(home.player.lvBCoins, c.blue_after) << c.what;
    EXPECT_EQ(c.row == 0 ? home.player.lvCoins : home.player.lvRCoins, "0") << c.what;
  }
}

// When buying, the amount counts blue coins spent, not coins received: 1,001 x 500 x 1.1 = 550,550
// coins, and 5,000 - 1,001 leaves 3,999.
TEST_F(Market, BuyingCoinsPaysTheAmountInBlueCoinsAtTheSupportersRate) {
  HomeUI& home = Player();
  home.player.IsSup = "1";
  home.player.lvBCoins = "5000";
  Open(home, 1, 2);
  home.handover.toChange[0] = 1'001;
  Confirm(home);
  EXPECT_EQ(home.player.lvCoins, "550550");
  EXPECT_EQ(home.player.lvBCoins, "3999");
  // Plus steps by a thousand blue coins, up to those held.
  Step(home, 0, 1);
  Step(home, 0, 1);
  Step(home, 0, 1);
  Step(home, 0, 1);
  // Four steps of 1,000 would pass the balance, so the last one stops at the 3,999 held.
  EXPECT_EQ(home.handover.toChange[0], 3'999);
}

// The maximum takes all 999,999 club coins, worth 999,999 / 1,000 x 1.1 = 1,099.9989 blue coins.
// The row rounds this to 1,100, unlike the credit of a sale, which is truncated.
TEST_F(Market, TheSupportersClubCoinRowShowsTheRoundedProduct) {
  HomeUI& home = Player();
  home.player.IsSup = "1";
  home.player.lvRCoins = "999999";
  Open(home, 1, 1);
  Step(home, 1, 4);
  EXPECT_EQ(TextOf("TavroRow[1]/ItemBText"), "1,100");
}

// A supporter pays nine tenths: 15,800 x 0.9 = 14,220, leaving 5,780 of 20,000 instead of 4,200.
// Amount index 4 belongs to Item5 and index 7 to Item8, one less than the number in the key.
TEST_F(Market, BuyingSupplementsCostsTheSumOfTruncatedProducts) {
  for (const auto& [supporter, cost] : {std::pair{"0", 15'800}, std::pair{"1", 14'220}}) {
    HomeUI& home = Player();
    home.player.IsSup = supporter;
    home.player.lvBCoins = "20000";
    Open(home, 2, 2);
    home.handover.toChange[4] = 3;
    home.handover.toChange[7] = 2;
    Confirm(home);
    EXPECT_EQ(home.player.lvBCoins, std::to_string(20'000 - cost)) << supporter;
    EXPECT_EQ(home.caches.itemdata->GetString("Item5"), "3");
    EXPECT_EQ(home.caches.itemdata->GetString("Item8"), "2");
    // Loading the scene again gives the second pass a fresh home; the reference held in this pass
    // must not be used afterwards.
    engine.LoadScene(kHomeSceneName);
    Frame();
  }
}

TEST_F(Market, AnUnaffordableBuyTurnsTheBalanceRedAndDoesNothing) {
  HomeUI& home = Player();
  home.player.lvBCoins = "15000";
  Open(home, 2, 2);
  home.handover.toChange[4] = 3;
  Step(home, 7, 1);
  // By this second plus the total cost exceeds the 15,000 held, which is what disables the button.
  Step(home, 7, 1);
  EXPECT_EQ(home.progression.header.BCoins->color, Rgb(255, 0, 0));
  EXPECT_FALSE(Find("ChangeInvButton")->GetComponent<Button>()->interactable);
  // Pressed anyway, the confirmation reads the balance again and buys nothing.
  home.ConfirmChangeInv();
  EXPECT_EQ(home.player.lvBCoins, "15000");
  EXPECT_EQ(home.caches.itemdata->GetString("Item5"), "0");
}

// 2,500 blue coins pay for two of Item2 but not a third. In the sale, 9 are asked for and 3 held,
// so 3 go at 100 each: 2,500 + 300 = 2,800.
TEST_F(Market, MaxBuysWhatTheBlueCoinsPayAndASaleTakesOnlyWhatIsHeld) {
  HomeUI& home = Player();
  home.player.lvBCoins = "2500";
  Open(home, 2, 2);
  Step(home, 1, 4);
  EXPECT_EQ(home.handover.toChange[1], 2);
  // A sale of more than is held (the amount outlived the panel) sells what there is.
  home.caches.itemdata = ScriptData(Json{{"Item1", "3"}});
  Open(home, 2, 1);
  home.handover.toChange[0] = 9;
  Confirm(home);
  EXPECT_EQ(home.caches.itemdata->GetString("Item1"), "0");
  EXPECT_EQ(home.player.lvBCoins, "2800");
}

// The level 5 piece costs 49,500, so 50,000 drops to 500 at confirmation and returns to 50,000
// once the refusal is handled. Each balance is checked both before and after the frames, because
// only the first check shows that the price moves ahead of the reply.
TEST_F(Market, EquipmentTradesAndTheirRefusals) {
  HomeUI& home = Player();
  home.config.BMEID1 = 2;
  home.config.BMLevel1 = 5;
  home.player.lvBCoins = "49500";
  Open(home, 3, 2);
  home.shop.tavroScroll->BuySellEquip(*home.shop.tavroScroll->results[0]);
  home.ConfirmChangeInv();
  EXPECT_EQ(home.player.lvBCoins, "0");
  const RecordedRequest* buy = backend.LastRequest(events::BuyEquip.key);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->Int("EquipID"), 2);
  EXPECT_EQ(buy->Int("Level"), 5);
  // A refused purchase gives the price back.
  Frames(2);
  home.player.lvBCoins = "50000";
  backend.ReplyError(events::BuyEquip.key);
  home.shop.tavroScroll->BuySellEquip(*home.shop.tavroScroll->results[0]);
  home.ConfirmChangeInv();
  EXPECT_EQ(home.player.lvBCoins, "500");
  Frames(2);
  EXPECT_EQ(home.player.lvBCoins, "50000");
  EXPECT_EQ(Message(), "The trade failed.");
  // Closing the message here ensures that the later check sees the one raised by the refused sale.
  home.closemsg();
  home.player.lvBCoins = "0";

  // A stored piece of level 3 with 9 days left sells for 1,732; a refusal takes the credit back.
  home.caches.EquipsCData =
      DocumentList{ScriptData(Json{{"IDEquip", 4}, {"Level", 3}, {"Time", 9}, {"_id", {{"$oid", "abc"}}}})};
  Open(home, 3, 1);
  EXPECT_EQ(TextOf("TavroRow[0]/ItemBText"), "1,732");
  backend.ReplyError(events::SellEquip.key);
  home.shop.tavroScroll->BuySellEquip(*home.shop.tavroScroll->results[0]);
  home.ConfirmChangeInv();
  EXPECT_EQ(home.player.lvBCoins, "1732");
  EXPECT_EQ(backend.LastRequest(events::SellEquip.key)->Text("OID"), "abc");
  Frames(2);
  EXPECT_EQ(home.player.lvBCoins, "0");
  EXPECT_EQ(Message(), "The trade failed.");
  // The refused sale must leave the piece in the stored list as well as take back the credit.
  EXPECT_EQ(home.caches.EquipsCData->size(), 1u);
}

// The reply carries the whole equipment list, which becomes the stored one, and the reload flag is
// raised. The level 1 piece costs 1,650, leaving 350 of 2,000.
TEST_F(Market, ABoughtPieceTheBackendStoresReplacesTheStoredList) {
  HomeUI& home = Player();
  home.config.BMEID1 = 2;
  home.config.BMLevel1 = 1;
  home.player.lvBCoins = "2000";
  backend.Reply(
      events::BuyEquip.key,
      {{"player_EquipsData", Json::array({{{"IDEquip", 2}, {"Level", 1}, {"Time", 5}, {"_id", {{"$oid", "n1"}}}}})}});
  Open(home, 3, 2);
  home.shop.tavroScroll->BuySellEquip(*home.shop.tavroScroll->results[0]);
  home.ConfirmChangeInv();
  Frames(3);
  ASSERT_TRUE(home.caches.EquipsCData.has_value());
  EXPECT_EQ(home.caches.EquipsCData->size(), 1u);
  EXPECT_TRUE(home.shop.ForceLoadEquip);
  EXPECT_EQ(home.player.lvBCoins, "350");
}

}  // namespace
}  // namespace tri::test
