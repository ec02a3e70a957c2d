/*
 * Drives the shop screen through HomeUI against a scripted backend and checks what the player
 * sees, pays and stores. The fixture fills StoreData directly, and the filters then build the rows
 * from it and from the purchase counters kept in the prefs. A purchase takes two calls: BuyGood
 * checks the balance and opens the confirmation, then ConfirmBuyGood pays, counts and sends any
 * delivery request. Those effects are visible before a frame runs, while a refusal is handled only
 * when frames deliver the reply.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/events/core.h"
#include "protocol/events/shop.h"
#include "shop/shop_purchases.h"
#include "shop/store_list.h"
#include "tests/support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// Builds a row with its fields as text; the defaults make it visible and priced 100. With update,
// extra can replace a default, as Hide does for a hidden row, or add a key such as Limit.
Json Row(const char* id, const char* tipo, const char* pago, Json extra = Json::object()) {
  Json row{{"IDItem", id}, {"Tipo", tipo}, {"Pago", pago}, {"Precio", "100"}, {"Cinta", "0"}, {"Hide", "0"}};
  row.update(extra);
  return row;
}

class Store : public HomeFixture {
 protected:
  Store() {
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"NoMoney", "Not enough [Money]."},
                                                                    {"Gemas", "gems"},
                                                                    {"Monedas", "coins"},
                                                                    {"RMoney", "club coins"},
                                                                    {"AskBuy", "Buy"},
                                                                    {"psuple0", "Small pack"},
                                                                    {"200KCoins", "A coin chest"},
                                                                    {"OkBuy", "Bought! [Mail]"},
                                                                    {"SendToMail", "Look in the mailbox."},
                                                                    {"Restantes", "Left:"},
                                                                    {"Suplementos", "Supplements"},
                                                                    {"BuyFailed", "The trade failed."},
                                                                    {"TodayVideo1", "Free coins"}}) {
      texts.Set(key, "English", text);
    }
  }

  // Level and balances are set after LoadPlayer, so each test starts from known values: at level
  // 37 the first psuple0 costs 37 x 2,000 = 74,000.
  HomeUI& Player(Json store) {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    home.player.lvNivel = "37";
    home.player.lvCoins = "0";
    home.player.lvPCoins = "0";
    home.player.lvRCoins = "0";
    DocumentList rows;
    for (const Json& row : store) rows.emplace_back(row);
    home.shop.StoreData = std::move(rows);
    return home;
  }

  // openstore resets the payment filter, so the panel is opened first and the filters are set
  // after it. A second call on an open panel only filters again, which redraws the rows from the
  // current counters and role. Results read id/TipoPago, so a/22 is row a with Tipo 2 and Pago 2.
  std::vector<std::string> Listed(HomeUI& home, int f1, int f2) {
    if (!Shown("StorePanel")) home.openstore(0);
    home.SetTiendaFilter1(f1);
    home.SetTiendaFilter2(f2);
    Frames(2);
    std::vector<std::string> ids;
    for (const auto& row : home.shop.storeScroll->results) ids.push_back(row->IDItem + "/" + row->Tipo + row->Pago);
    return ids;
  }

  std::string Row0(const std::string& part) { return TextOf("StoreRow[0]/" + part); }
  std::string Message() { return Shown("BackPanel") ? TextOf("BackMsg") : "<no message>"; }
};

TEST_F(Store, TheFiltersListByPackKindAndPayment) {
  HomeUI& home = Player(Json::array({Row("a", "2", "2"), Row("b", "2", "3"), Row("c", "6", "3"), Row("d", "6", "5"),
                                     Row("e", "1", "4"), Row("f", "5", "4"), Row("g", "4", "3")}));
  struct Case {
    int f1, f2;
    std::vector<std::string> ids;
  };
  // 0 leaves a filter open, and two set filters must both match: {1, 3} lists nothing although e
  // has Tipo 1 and c has Pago 3. Rows keep their order in StoreData.
  const Case cases[] = {
      {2, 0, {"a/22", "b/23"}},
      {0, 4, {"e/14", "f/54"}},
      {6, 3, {"c/63"}},
      {0, 0, {"a/22", "b/23", "c/63", "d/65", "e/14", "f/54", "g/43"}},
      {1, 3, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Listed(home, c.f1, c.f2), c.ids) << c.f1 << " " << c.f2;
}

TEST_F(Store, AHiddenRowIsListedOnlyForThePrivilegedRole) {
  settings.privilegedRoleCode = "4817";
  HomeUI& home = Player(Json::array({Row("open", "2", "2"), Row("secret", "2", "2", {{"Hide", "1"}})}));
  EXPECT_EQ(Listed(home, 0, 0), std::vector<std::string>{"open/22"});
  home.player.IsHappy = "4817";
  EXPECT_EQ(Listed(home, 0, 0), (std::vector<std::string>{"open/22", "secret/22"}));
}

TEST_F(Store, ALimitedGrowingProductAtItsLimitShowsNothingLeftAndNoPrice) {
  HomeUI& home = Player(Json::array({Row("psuple0", "2", "2", {{"Limit", 5}, {"NItems", 10}})}));
  Listed(home, 0, 0);
  EXPECT_EQ(Row0("GoodButton/GoodPriceText"), "74,000");
  EXPECT_EQ(Row0("PanelTitulo/Titulo"), "Small pack\n10 Supplements");
  // The counter reaches the row's Limit, so 5 - 5 = 0 are left. The dash comes from the product's
  // own rule, which for psuple0 also applies at 5.
  WriteKey(home.prefs(), keys::psuple0, 5);
  Listed(home, 0, 0);
  EXPECT_EQ(Row0("LimitText"), "Left: 0");
  EXPECT_EQ(Row0("GoodButton/GoodPriceText"), "-");
  EXPECT_FALSE(Find("StoreRow[0]/GoodButton")->GetComponent<Button>()->interactable);
}

TEST_F(Store, TheCoinsPerkDoublesBoughtCoinsButNotAVideosCoins) {
  HomeUI& home = Player(Json::array(
      {Row("chest", "1", "3", {{"Oro", "200000"}}), Row("TodayVideo", "1", "4", {{"Oro", "6000"}, {"Limit", 10}})}));
  // Bonus6 doubles the paid chest from 200,000 to 400,000. The video row, with Pago 4, keeps its
  // 6,000 and has 10 - 3 = 7 left.
  home.config.Bonus6 = true;
  WriteKey(home.prefs(), keys::TodayVideo, 3);
  Listed(home, 0, 0);
  EXPECT_EQ(TextOf("StoreRow[0]/ListItemPanel/TItem"), "400,000");
  EXPECT_EQ(TextOf("StoreRow[1]/ListItemPanel/TItem"), "6,000 +");
  EXPECT_EQ(TextOf("StoreRow[1]/PanelTitulo/Titulo"), "Free coins");
  EXPECT_EQ(TextOf("StoreRow[1]/LimitText"), "Left: 7");
  EXPECT_TRUE(Shown("StoreRow[1]/VideoButton"));
  EXPECT_FALSE(Shown("StoreRow[1]/GoodButton"));
}

TEST_F(Store, ARowWithMissingKeysOrATextPriceShowsWhatItCan) {
  // IDItem, Cinta and Hide are absent here. A price that is no number is shown as it stands, and a
  // Limit that is no number must not lock the button.
  HomeUI& home = Player(Json::array({Json{{"Tipo", "4"}, {"Pago", "3"}, {"Precio", "lots"}, {"Limit", "x"}}}));
  Listed(home, 0, 0);
  EXPECT_EQ(Row0("GoodButton/GoodPriceText"), "lots");
  EXPECT_TRUE(Find("StoreRow[0]/GoodButton")->GetComponent<Button>()->interactable);
  EXPECT_EQ(home.shop.StoreData->size(), 1u);
}

TEST_F(Store, OpenStoreAdTogglesTheShopAndTheNextOpeningDropsTheVideoFilter) {
  HomeUI& home = Player(Json::array({Row("a", "2", "2"), Row("TodayVideo", "5", "4")}));
  home.OpenStoreAd();
  Frames(2);
  EXPECT_TRUE(Shown("StorePanel"));
  EXPECT_EQ(home.shop.storeScroll->results.size(), 1u);
  // The same call closes an open shop. The video filter must not outlive it, or a normal opening
  // would list one row of the two.
  home.OpenStoreAd();
  EXPECT_FALSE(Shown("StorePanel"));
  home.openstore(0);
  EXPECT_EQ(home.shop.TiendaFilter2, 0);
}

TEST_F(Store, BuyingASupplementsPackPaysCountsCompletesTheTaskAndAsksForTheMail) {
  HomeUI& home = Player(Json::array());
  home.player.lvCoins = "74000";
  home.BuyGood("psuple0");
  ASSERT_TRUE(Shown("ConfirmBuyPanel"));
  EXPECT_EQ(TextOf("ConfirmBuyText"), "Buy Small pack?");
  home.ConfirmBuyGood();
  // No frame has run yet: payment, counter and task are booked before the backend answers, which
  // is why a refusal has to undo them.
  EXPECT_EQ(home.player.lvCoins, "0");
  EXPECT_EQ(ReadKey(home.prefs(), keys::psuple0), 1);
  EXPECT_EQ(ReadKey(home.prefs(), keys::DTask(6)), 1);
  const RecordedRequest* pack = backend.LastRequest(events::PackIt.key);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->Text("Type"), "1");
  EXPECT_EQ(pack->Int("Var"), 3);
  const RecordedRequest* log = backend.LastRequest(events::SeeCandy3.key);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->Text("Rec"), "GOOD74000");
  EXPECT_EQ(TextOf("RewardsText"), "Bought! Look in the mailbox.");
  EXPECT_TRUE(home.social.ForceLoadMail);
  // The second costs twice as much.
  home.player.lvCoins = "148000";
  home.BuyGood("psuple0");
  home.ConfirmBuyGood();
  EXPECT_EQ(home.player.lvCoins, "0");
}

TEST_F(Store, ShortagesAndUnknownProductsPayNothing) {
  HomeUI& home = Player(Json::array());
  home.player.lvPCoins = "99";
  home.BuyGood("200KCoins");
  EXPECT_EQ(Message(), "Not enough gems.");
  EXPECT_FALSE(Shown("ConfirmBuyPanel"));
  home.BuyGood("Gold900");
  EXPECT_EQ(Message(), "Not enough gems.");
  home.player.lvRCoins = "999999";
  home.BuyGood("pequip1");
  EXPECT_EQ(Message(), "Not enough club coins.");
  // The balance falls between the request and the confirmation: nothing is paid or sent.
  home.player.lvPCoins = "100";
  home.BuyGood("200KCoins");
  ASSERT_TRUE(Shown("ConfirmBuyPanel"));
  home.player.lvPCoins = "60";
  // The confirmation checks the price against the balance again: 60 is below 100, so the panel
  // closes without paying.
  home.ConfirmBuyGood();
  EXPECT_EQ(home.player.lvPCoins, "60");
  EXPECT_EQ(backend.Count(events::SeeCandy3.key), 0);
  EXPECT_FALSE(Shown("ConfirmBuyPanel"));
}

TEST_F(Store, TheCoinChestIsCreditedAtOnceAndMailsNothing) {
  HomeUI& home = Player(Json::array());
  home.config.Bonus6 = true;
  home.player.lvPCoins = "100";
  home.BuyGood("200KCoins");
  home.ConfirmBuyGood();
  EXPECT_EQ(home.player.lvPCoins, "0");
  EXPECT_EQ(home.player.lvCoins, "400000");
  EXPECT_EQ(backend.Count(events::PackIt.key) + backend.Count(events::EquipIt.key), 0);
  // Nothing goes by mail, so the [Mail] slot is filled with nothing and the space before it
  // remains.
  EXPECT_EQ(TextOf("RewardsText"), "Bought! ");
}

TEST_F(Store, TheThirdEquipmentPackAtLevel23CostsTheSinglePrecisionPrice) {
  HomeUI& home = Player(Json::array());
  home.player.lvNivel = "23";
  // The exact price, 23 x 15,000 x 3, is 1,035,000. The balance is one coin less, so the purchase
  // passes only if the shop truncates the single-precision result to 1,034,999.
  home.player.lvCoins = "1034999";
  WriteKey(home.prefs(), keys::pequip0, 2);
  home.BuyGood("pequip0");
  home.ConfirmBuyGood();
  EXPECT_EQ(home.player.lvCoins, "0");
  EXPECT_EQ(backend.LastRequest(events::EquipIt.key)->Text("Type"), "1");
  EXPECT_EQ(ReadKey(home.prefs(), keys::pequip0), 3);
}

TEST_F(Store, ARefusedPackGivesThePaymentTheCounterAndTheTaskBackOnce) {
  HomeUI& home = Player(Json::array());
  home.player.lvCoins = "80000";
  // Other requests succeed, so the refused pack is the only cause of the rollback.
  backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
  backend.ReplyError(events::PackIt.key);
  home.BuyGood("psuple0");
  home.ConfirmBuyGood();
  // 80,000 - 74,000 = 6,000 is left at once; the refund waits for the reply, which the frames
  // below deliver.
  EXPECT_EQ(home.player.lvCoins, "6000");
  // Counted after the purchase, so the one further save belongs to the refund.
  const int saves = backend.Count(events::SaveExits.key);
  Frames(2);
  EXPECT_EQ(home.player.lvCoins, "80000");
  EXPECT_EQ(ReadKey(home.prefs(), keys::psuple0), 0);
  EXPECT_EQ(ReadKey(home.prefs(), keys::DTask(6)), 0);
  EXPECT_EQ(Message(), "The trade failed.");
  EXPECT_EQ(backend.Count(events::SaveExits.key), saves + 1);
}

TEST_F(Store, ThePurchaseSnapshotIsJsonInItsKeyOrderWhateverTheValuesHold) {
  HomeUI& home = Player(Json::array());
  home.player.lvSpecial1 = "say \"hi\"\\";
  WriteKey(home.prefs(), keys::pequip1, 2);
  // Parsing proves that the quotes and the backslash in lvSpecial1 were escaped. The ordered Json
  // type keeps the keys as written; a sorting one would hide a change in their order. Counters are
  // numbers, while playerGold stays text.
  const Json dll = Json::parse(PurchaseSnapshot(home));
  std::vector<std::string> keys_in_order;
  for (const auto& [key, value] : dll.items()) keys_in_order.push_back(key);
  ASSERT_EQ(keys_in_order.size(), 29u);
  EXPECT_EQ(keys_in_order.front(), "playerXP");
  EXPECT_EQ(keys_in_order[22], "playerLang");
  EXPECT_EQ(keys_in_order[23], "psuple0");
  EXPECT_EQ(keys_in_order.back(), "DuID");
  EXPECT_EQ(dll["pequip1"], 2);
  EXPECT_EQ(dll["playerGold"], "0");
  EXPECT_EQ(dll["Special1"], "say \"hi\"\\");
}

}  // namespace
}  // namespace tri::test
