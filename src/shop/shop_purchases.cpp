/*
 * Charges a shop product to the balance kept on the device before the backend answers, and gives
 * the charge back if the backend refuses. `BuyGood` checks the price and leaves the product id in
 * `shop.BType`; `ConfirmBuyGood` picks it up there, checks again and pays. What it moved travels
 * in a `TradeUndo` through `PackAdd` or `PackEAdd` to `SendTrade`, whose error branch runs
 * `UndoTrade`. The purchase counters feed the price, so the order in which they are read and
 * raised matters throughout.
 */
#include "shop/shop_purchases.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/state_save.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/rules/shop_rules.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

using shop_rules::Currency;
using shop_rules::Delivery;
using shop_rules::Product;

// Upper clamp for a refund, 2,147,483,647. Balances are kept as texts, so their type sets no limit
// of its own.
constexpr std::int64_t kLargestBalance = std::numeric_limits<std::int32_t>::max();
// The daily task a bought supplements pack completes.
constexpr int kShopDailyTask = 6;
// Coins credited for a product delivered as coins; with `Bonus6` set, `ConfirmBuyGood` credits
// 400,000 instead.
constexpr std::int64_t kCoinsProduct = 200'000;

// A key's name is the product id itself, so a new counted product needs its key in this list;
// otherwise its counter reads 0 and is never raised.
constexpr const StoreKey<std::int32_t>* kCounterKeys[] = {&keys::psuple0,    &keys::pequip0,     &keys::pequip1,
                                                          &keys::TodayVideo, &keys::TodayVideo1, &keys::TodayVideo2,
                                                          &keys::TodayVideo3};

// Returns nullptr for an id without a counter, which callers have to test before reading or
// writing.
const StoreKey<std::int32_t>* CounterKey(std::string_view product) {
  for (const StoreKey<std::int32_t>* key : kCounterKeys) {
    if (key->name == product) return key;
  }
  return nullptr;
}

// Gives a pointer to member, not a reference, so that a `TradeUndo` can carry it until the reply
// and apply it to the player as it is then. The return after the switch covers a value outside the
// enum.
MaybeText PlayerRecord::*BalanceOf(Currency currency) {
  switch (currency) {
    case Currency::Coins:
      return &PlayerRecord::lvCoins;
    case Currency::Gems:
      return &PlayerRecord::lvPCoins;
    case Currency::ClubCoins:
      return &PlayerRecord::lvRCoins;
  }
  return &PlayerRecord::lvCoins;
}

// Depends on the player's level and the purchase counter, so it is worked out afresh at the
// request and at the confirmation, and the two may differ.
std::int64_t PriceNow(const HomeUI& home, const Product& product) {
  return shop_rules::PriceOf(product, ParseInt(home.player.lvNivel), PurchaseCounter(home.prefs(), product.id));
}

// The currency word is a translation key too: it is translated first, then put in place of
// [Money].
void ShowShortage(HomeUI& home, std::string_view currency_word) {
  ShowMessage(home, ReplaceAll(home.Traductor("NoMoney"), "[Money]", home.Traductor(currency_word)));
}

}  // namespace

int PurchaseCounter(const PrefsStore& prefs, std::string_view product) {
  const StoreKey<std::int32_t>* key = CounterKey(product);
  return key != nullptr ? ReadKey(prefs, *key) : 0;
}

std::string PurchaseSnapshot(const HomeUI& home) {
  const PlayerRecord& p = home.player;
  // The ordered type keeps the keys in the order they are added, so moving a statement below
  // changes the text that is sent.
  nlohmann::ordered_json dll = nlohmann::ordered_json::object();
  namespace k = doc_keys;
  const std::pair<std::string_view, const MaybeText*> values[] = {{k::playerXP, &p.lvGen_xp},
                                                                  {k::playerGold, &p.lvCoins},
                                                                  {k::playerEnergy, &p.lvEnergy},
                                                                  {k::playerPEnergy, &p.lvPEnergy},
                                                                  {k::playerMaxEnergia, &p.lvMaxEnergy},
                                                                  {k::playerPremium, &p.lvPCoins},
                                                                  {k::playerRGold, &p.lvRCoins},
                                                                  {k::playerBGold, &p.lvBCoins},
                                                                  {k::playerTickets, &p.lvTickets},
                                                                  {k::playerNivel, &p.lvNivel},
                                                                  {k::playerAttr1, &p.lvAttr1_xp},
                                                                  {k::playerAttr2, &p.lvAttr2_xp},
                                                                  {k::playerAttr3, &p.lvAttr3_xp},
                                                                  {k::playerAttr4, &p.lvAttr4_xp},
                                                                  {k::playerAttr5, &p.lvAttr5_xp},
                                                                  {k::playerAttr6, &p.lvAttr6_xp},
                                                                  {k::playerAttr7, &p.lvAttr7_xp},
                                                                  {k::playerMusic, &p.lvMusic},
                                                                  {k::playerFxSound, &p.lvFxSound},
                                                                  {k::playerNotifications, &p.lvNotications},
                                                                  {k::playerNotificationsE, &p.lvNoticationsE},
                                                                  {k::playerNotificationsP, &p.lvNoticationsP}};
  // An absent value is written as an empty text, so its key is still in the document.
  for (const auto& [key, value] : values) dll[key] = value->value_or("");
  dll[k::playerLang] = home.GetLang();
  // Counters go in as numbers under their store names, unlike the player values above, which are
  // texts.
  for (const StoreKey<std::int32_t>* counter : {&keys::psuple0, &keys::pequip0, &keys::pequip1}) {
    dll[counter->name] = ReadKey(home.prefs(), *counter);
  }
  dll[k::Special1] = p.lvSpecial1.value_or("");
  dll[k::Special2] = p.lvSpecial2.value_or("");
  dll["DuID"] = home.backend().deviceId();
  return SaveDocumentText(dll);
}

void UndoTrade(HomeUI& home, const TradeUndo& undo) {
  if (undo.balance != nullptr) {
    MaybeText& balance = home.player.*undo.balance;
    // Adds to the balance as it stands now instead of restoring an old one, so trades made since
    // are kept. With 500 taken and 1,200 held it becomes 1,700; with -300 taken (a credit) and 100
    // held, the sum of -200 is raised to 0.
    balance = ToText(std::clamp<std::int64_t>(SaturatingAdd(ParseLong(balance), undo.taken), 0, kLargestBalance));
  }
  if (undo.spent != 0) home.spendMoney(-undo.spent, undo.spendingCode);
  // Lowers the counter by one for this purchase alone, leaving other purchases counted, and never
  // below 0.
  if (const StoreKey<std::int32_t>* key = CounterKey(undo.counter)) {
    WriteKey(home.prefs(), *key, std::max(0, ReadKey(home.prefs(), *key) - 1));
  }
  // The task is reopened only if this trade completed it and it still reads 1.
  if (undo.dailyTask && ReadKey(home.prefs(), keys::DTask(kShopDailyTask)) == 1) {
    WriteKey(home.prefs(), keys::DTask(kShopDailyTask), 0);
    home.CheckNotiTask();
  }
  home.ShowBalances();
}

void SendTrade(HomeUI& home, const BackendEvent& event, TradeUndo undo,
               std::function<void(const ScriptData& data)> on_success, std::function<void()> after) {
  // Shared because the handler may be copied and called more than once: the copies see one undo,
  // and resetting it marks it as used. `home` is held by reference and has to outlive the reply.
  auto pending = std::make_shared<std::optional<TradeUndo>>(std::move(undo));
  home.SendEvent(
      event, [&home, pending, on_success = std::move(on_success), after = std::move(after)](const BackendReply& reply) {
        if (reply.hasErrors) {
          // Given back once, whatever else answers later.
          if (!pending->has_value()) return;
          UndoTrade(home, **pending);
          pending->reset();
          ShowMessage(home, home.Traductor("BuyFailed"));
          // Saved after the undo, so the state that is stored already holds the refund.
          home.SaveExits("NoExit", "");
        } else if (on_success) {
          on_success(reply.scriptData);
        }
        // Comes after the undo, so a shop refreshed here shows the restored counter and price.
        if (after) after();
      });
}

// --- The shop's purchase steps ---------------------------------------------------------------------

void ShopUI::BuyGood(const std::string& Type) {
  HomeUI& home = this->home();
  const Product* product = shop_rules::FindProduct(Type);
  // An id outside the product table is answered as a shortage of gems, as the game always has.
  if (product == nullptr) return ShowShortage(home, "Gemas");
  const std::int64_t price = PriceNow(home, *product);
  // Nothing is paid yet; a balance equal to the price is enough.
  if (ParseLong(home.player.*BalanceOf(product->currency)) < price) return ShowShortage(home, product->currencyWord);
  shop.BType = Type;
  SetText(shop.ConfirmBuyText, home.Traductor("AskBuy") + " " + home.Traductor(Type) + "?");
  Show(shop.ConfirmBuyPanel, true);
}

void ShopUI::CancelConfirmBuy() {
  Show(shop.ConfirmBuyPanel, false);
  shop.BType.clear();
}

void ShopUI::ConfirmBuyGood() {
  HomeUI& home = this->home();
  const Product* product = shop_rules::FindProduct(shop.BType);
  if (product == nullptr) return CancelConfirmBuy();
  // Read before the counter is raised below, since the counter can change the price: the payment,
  // the undo and the log all have to carry this same amount.
  const std::int64_t price = PriceNow(home, *product);
  MaybeText& balance = home.player.*BalanceOf(product->currency);
  const std::int64_t held = ParseLong(balance);
  // The balance moved since the request (another purchase, a reload): nothing is paid.
  if (held < price || held < 1) {
    CancelConfirmBuy();
    return ShowShortage(home, product->currencyWord);
  }
  balance = ToText(held - price);
  home.spendMoney(price, product->spendingCode);
  // The price fills both `taken` and `spent`: one returns to the balance, the other cancels the
  // recorded spending.
  TradeUndo undo{BalanceOf(product->currency), price, price, product->spendingCode, {}, false};
  if (product->counted) {
    const StoreKey<std::int32_t>* key = CounterKey(product->id);
    if (key != nullptr) WriteKey(home.prefs(), *key, ReadKey(home.prefs(), *key) + 1);
    undo.counter = std::string(product->id);
  }
  if (product->delivery == Delivery::SupplementPack && product->counted) {
    // Has to be read before the task is completed on the next line; afterwards a task finished
    // earlier could not be told from one finished by this purchase.
    undo.dailyTask = ReadKey(home.prefs(), keys::DTask(kShopDailyTask)) == 0;
    home.CompleteDTask(kShopDailyTask);
    home.CheckNotiTask();
  }
  switch (product->delivery) {
    case Delivery::Coins:
      // Credited on the device at once. No pack event is sent for this delivery, so `undo` goes
      // unused.
      home.getTypeVal("2", ToText(home.config.Bonus6 ? 2 * kCoinsProduct : kCoinsProduct));
      break;
    case Delivery::SupplementPack:
      // The undo is moved into the send here, so it must not be read after this switch.
      PackAdd(std::string(product->packCode), product->packSize, std::move(undo));
      break;
    case Delivery::EquipmentPack:
      PackEAdd(std::string(product->packCode), std::move(undo));
      break;
  }
  home.ShowBalances();
  // Called after the payment and the counter, so the snapshot it logs shows the state after the
  // purchase. A price of 250 is logged as "GOOD250".
  CandyCalls(shop.BType, "GOOD" + ToText(price));
  Show(shop.ConfirmBuyPanel, false);
  Show(home.progression.RewardsExtraText, false);
  home.social.ForceLoadMail = true;
  // Coins are already on the balance, so the mail phrase is blanked for them.
  const std::string mail_word = product->delivery == Delivery::Coins ? "" : home.Traductor("SendToMail");
  SetText(home.progression.RewardsText, ReplaceAll(home.Traductor("OkBuy"), "[Mail]", mail_word));
  SetSprite(home.progression.RewardsButton, "Kesu/Confirmacion-de-compra");
  Show(home.scene.RewardPanel, true);
  SetKeyedText(home, "RewardTituloText", "Genial");
}

void ShopUI::PackAdd(const std::string& TypePa, int Var, TradeUndo undo) {
  HomeUI& home = this->home();
  Show(home.progression.header.NotiMail, true);
  // Attributes are taken by position, so the order of this table has to match the values set
  // below.
  const auto& names = events::kPackItAttributes;
  BackendEvent event(events::PackIt);
  event.SetString(names[0].name, TypePa).SetInt(names[1].name, Var).SetString(names[2].name, home.backend().deviceId());
  // The refresh runs after an acceptance and after a refusal alike.
  SendTrade(home, event, std::move(undo), {}, [&home] { home.RefreshStore(); });
}

void ShopUI::PackEAdd(const std::string& TypePa, TradeUndo undo) {
  HomeUI& home = this->home();
  Show(home.progression.header.NotiMail, true);
  const auto& names = events::kEquipItAttributes;
  BackendEvent event(events::EquipIt);
  event.SetString(names[0].name, TypePa).SetString(names[1].name, home.backend().deviceId());
  // Same path as `PackAdd`, but the event carries no pack size.
  SendTrade(home, event, std::move(undo), {}, [&home] { home.RefreshStore(); });
}

void ShopUI::CandyCalls(const std::string& TypeCa, const std::string& Rec) {
  HomeUI& home = this->home();
  const auto& names = events::kSeeCandy3Attributes;
  BackendEvent event(events::SeeCandy3);
  event.SetString(names[0].name, TypeCa)
      .SetString(names[1].name, Rec)
      .SetString(names[2].name, PurchaseSnapshot(home))
      .SetString(names[3].name, "{}");
  // A log: its answer changes nothing on the device.
  home.SendEvent(event, [](const BackendReply&) {});
  // Does not wait for the log's answer.
  RefreshStore();
  // The save's own reply shows the no-connection message when it fails.
  home.SaveExits("NoExit", "");
}

}  // namespace tri
