/*
 * Runs the market where blue coins are traded for currencies, supplements and equipment. WBStore
 * holds the tab and TBStore the mode; TavroScroll builds its rows from them, and the row buttons
 * change the shared amounts in handover.toChange or put one piece of equipment in the TE fields of
 * the shop state. ChangeInvItem then asks for confirmation, and ConfirmChangeInv reads that same
 * state again to make the trade. Currency and supplement trades change the balances directly,
 * while equipment trades also send an event together with the data to undo them.
 */
#include "shop/market.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/rules/shop_rules.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/shop.h"
#include "shop/shop_purchases.h"

namespace tri {
namespace {

using shop_rules::ExchangeRate;

// Amounts are kept as 32-bit integers, so this is the cap that makes narrowing from 64 bits
// lossless.
constexpr std::int64_t kLargestAmount = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view kBlueCoinCode = "36";
constexpr int kBlueCoinSpending = 36;
// One press of plus or minus moves a currency row by this much when selling. When buying, the row
// counts blue coins and moves by kBlueCoinStep.
constexpr std::int64_t kCurrencyStep = 1'000'000;
constexpr std::int64_t kBlueCoinStep = 1'000;
const Color kTabChosen = Rgb(255, 246, 128);
const Color kModeChosen = Rgb(91, 184, 79);
const Color kUnaffordable = Rgb(255, 0, 0);

bool Supporter(const HomeUI& home) { return home.player.IsSup == "1"; }

// Negative values become 0 and large ones stop at 2147483647, so a damaged balance can neither go
// below zero nor wrap.
std::int64_t Clamped(std::int64_t value) { return std::clamp<std::int64_t>(value, 0, kLargestAmount); }

// The balance a currency row trades: coins or club coins.
MaybeText PlayerRecord::*CurrencyOf(const std::string& item) {
  return item == "35" ? &PlayerRecord::lvRCoins : &PlayerRecord::lvCoins;
}

// Missing item data, a missing entry and text that is not a number all count as none held.
std::int64_t SupplementsHeld(const HomeUI& home, int n) {
  if (!home.caches.itemdata) return 0;
  return Clamped(TryParseLong(home.caches.itemdata->GetString("Item" + std::to_string(n)).value_or("")).value_or(0));
}

std::int64_t BlueCoins(const HomeUI& home) { return Clamped(ParseLong(home.player.lvBCoins)); }

// What a row's amount is bounded by: the goods held when selling, the blue coins when buying.
std::int64_t Stock(const HomeUI& home, int tab, const TavroManager& row) {
  if (row.type == kMarketBuy) return BlueCoins(home);
  if (tab == kMarketCurrencies) return Clamped(ParseLong(home.player.*CurrencyOf(row.ItemA)));
  // Supplement codes start at 18 while the stored items start at 1: code "18" is Item1 and "25" is
  // Item8.
  return SupplementsHeld(home, ParseInt(row.ItemA) - 17);
}

// The slot is used as an index without a check, so callers must pass one below the size of the
// tab's table.
const ExchangeRate& RateOf(int tab, int slot) {
  return tab == kMarketCurrencies ? shop_rules::kCurrencyRates[static_cast<std::size_t>(slot)]
                                  : shop_rules::kSupplementRates[static_cast<std::size_t>(slot)];
}

// What the chosen amounts cost in blue coins when buying.
std::int64_t TotalToPay(const HomeUI& home, int tab) {
  const auto& amounts = home.handover.toChange;
  std::int64_t total = 0;
  if (tab == kMarketCurrencies) {
    // In the currency tab an amount already is the blue coins to pay, so amounts of 2000 and 3000
    // cost 5000. In the supplement tab it is a number of units and has to be multiplied by the
    // price.
    for (std::size_t i = 0; i < shop_rules::kCurrencyRates.size(); ++i) total += std::max(amounts[i], 0);
    return total;
  }
  for (std::size_t i = 0; i < shop_rules::kSupplementRates.size(); ++i) {
    if (amounts[i] > 0)
      total += shop_rules::RateTimes(shop_rules::kSupplementRates[i].Buy(Supporter(home)), amounts[i]);
  }
  return total;
}

void Credit(HomeUI& home, std::int64_t credit) {
  home.player.lvBCoins = ToText(shop_rules::CreditBlueCoins(BlueCoins(home), credit));
}

// ChangeItem bounds each row on its own, but the rows share one balance. With 5000 blue coins, two
// currency rows can both be set to 5000; the total of 10000 then turns the balance red and
// disables the exchange button. A total equal to the balance is still affordable.
void ColourAffordability(HomeUI& home) {
  const bool affordable = TotalToPay(home, home.shop.WBStore) <= BlueCoins(home);
  if (Text* blue = home.progression.header.BCoins) blue->color = affordable ? kWhite : kUnaffordable;
  if (GameObject* exchange = home.FindObject("ChangeInvButton", true)) {
    if (Button* button = exchange->GetComponent<Button>()) button->interactable = affordable;
  }
}

void Colour(HomeUI& home, const std::string& name, Color color) {
  if (GameObject* object = home.FindObject(name, true)) {
    if (Image* image = object->GetComponent<Image>()) image->color = color;
  }
}

}  // namespace

// Gives the index of an item in both the tab's rate table and handover.toChange, or -1 when it has
// none. Supplement "18" gives 0 and "25" gives 7, while "26" gives 8 and is rejected. Text that is
// not a number becomes 0 - 18 and is rejected too, and so is any item of the equipment tab.
int MarketSlot(int tab, const std::string& item) {
  if (tab == kMarketCurrencies) return item == "2" ? 0 : item == "35" ? 1 : -1;
  if (tab == kMarketSupplements) {
    const int n = TryParseInt(item).value_or(0) - 18;
    return n >= 0 && n < 8 ? n : -1;
  }
  return -1;
}

// These paths must match the names that BuildMarketScreen gives the template row; the piece's
// picture and star sit below PanelBS.
void MyItemViewsHolderTavro::CollectViews() {
  Titulo = Find<Text>("Titulo");
  Prize = Find<Text>("Prize");
  ItemAText = Find<Text>("ItemAText");
  ItemBText = Find<Text>("ItemBText");
  ItemTText = Find<Text>("ItemTText");
  ItemUText = Find<Text>("ItemUText");
  ItemA = Find<Image>("ItemA");
  ItemB = Find<Image>("ItemB");
  MaxButton = Find<Button>("MaxButton");
  ZeroButton = Find<Button>("ZeroButton");
  MinusButton = Find<Button>("MinusButton");
  PlusButton = Find<Button>("PlusButton");
  BuyButton = Find<Button>("BuyButton");
  SellButton = Find<Button>("SellButton");
  InfoButton = Find<Button>("InfoButton");
  PanelBS = Find<Image>("PanelBS");
  ItemBS = Find<Image>("PanelBS/ItemBS");
  StarBS = Find<Image>("PanelBS/StarBS");
  TypeBS = Find<Image>("TypeBS");
}

TavroScroll::TavroScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

// Rebuilds the rows from the current tab and mode. Rows hold copies of the amounts, prices and
// mode, so a change to any of these shows after another fetch.
void TavroScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  HomeUI& home = home_;
  const int tab = home.shop.WBStore;
  const int mode = home.shop.TBStore;
  const bool supporter = Supporter(home);
  results.clear();
  // The mode is stamped on the row, and the row handlers later use it to tell a sale from a
  // purchase.
  auto add = [this, mode](TavroManager row) {
    row.type = mode;
    results.push_back(std::make_shared<TavroManager>(std::move(row)));
  };
  if (tab == kMarketEquipment) {
    home.RefreshInvCounter("ItemStock", 1);
    if (mode == kMarketSell) {
      // Stored equipment that has not been loaded counts as an empty list, so the sale tab simply
      // has no rows.
      for (const ScriptData& piece : home.caches.EquipsCData.value_or(DocumentList{})) {
        TavroManager row;
        row.ItemA = ToText(piece.GetInt(doc_keys::IDEquip).value_or(0));
        row.Level = piece.GetInt(doc_keys::Level).value_or(0);
        row.Time = piece.GetInt(doc_keys::Time).value_or(0);
        const std::optional<ScriptData> id = piece.GetObject(doc_keys::_id);
        // The piece's own id is what SellEquip sends, since two pieces can share the same
        // equipment number and level.
        row.eid = id ? id->GetString(doc_keys::oid).value_or("") : "";
        add(std::move(row));
      }
    } else {
      const ServerConfig& c = home.config;
      // The configuration offers three pieces for sale. They have no id or remaining time of their
      // own; the duration shown comes from EquipmentTradeAt for their level.
      for (const auto& [id, level] :
           {std::pair{c.BMEID1, c.BMLevel1}, std::pair{c.BMEID2, c.BMLevel2}, std::pair{c.BMEID3, c.BMLevel3}}) {
        TavroManager row;
        row.ItemA = ToText(id);
        row.Level = level;
        add(std::move(row));
      }
    }
  } else {
    home.RefreshInvCounter("ItemStock", 0);
    SetKeyedText(home, "ChangeInvText", mode == kMarketBuy ? "Comprar" : "Vender");
    const std::size_t rows =
        tab == kMarketCurrencies ? shop_rules::kCurrencyRates.size() : shop_rules::kSupplementRates.size();
    // The row number is also the slot, so the rate and the amount are taken at the same index. The
    // order must agree with MarketSlot, which finds the slot again from the item code.
    for (std::size_t i = 0; i < rows; ++i) {
      const ExchangeRate& rate = RateOf(tab, static_cast<int>(i));
      TavroManager row;
      row.ItemA = std::string(rate.item);
      row.BaseA = rate.Sell(supporter);
      row.BaseB = rate.Buy(supporter);
      row.toChange = home.handover.toChange[i];
      add(std::move(row));
    }
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

// Draws one row in one of two layouts, equipment or amounts. Both layouts show and hide their
// widgets explicitly, because the same row may have been drawn for another tab before.
void TavroScroll::UpdateViewsHolder(MyItemViewsHolderTavro& row, TavroManager& model) {
  HomeUI& home = home_;
  auto T = [&home](std::string_view key) { return home.Traductor(key); };
  auto N0 = [&home](double value) { return home.FormatN(value, 0); };
  const int tab = home.shop.WBStore;
  const bool buying = model.type == kMarketBuy;
  // Clears the red that an unaffordable piece may have left on this text.
  if (row.ItemBText != nullptr) row.ItemBText->color = kWhite;
  if (tab == kMarketEquipment) {
    // Both trade buttons are hidden here, and the branch for the mode below shows just the one
    // that applies.
    for (Component* hidden :
         std::initializer_list<Component*>{row.BuyButton, row.SellButton, row.MaxButton, row.ZeroButton,
                                           row.MinusButton, row.PlusButton, row.ItemA, row.ItemAText}) {
      Show(hidden, false);
    }
    for (Component* shown : std::initializer_list<Component*>{row.PanelBS, row.InfoButton, row.TypeBS}) {
      Show(shown, true);
    }
    SetText(row.Titulo, T("Equip" + model.ItemA));
    SetText(row.ItemTText, "");
    SetText(row.ItemUText, "");
    SetSprite(row.ItemBS, "Kesu/Equip/Equip" + model.ItemA);
    SetSprite(row.PanelBS, "Kesu/Equip/EquipBg" + ToText(model.Level));
    SetSprite(row.StarBS, "Kesu/Equip/EquipStar" + ToText(model.Level));
    SetSprite(row.ItemB, home.GetRoute(std::string(kBlueCoinCode)));
    SetSprite(row.TypeBS, "Kesu/Equip/EquipType" + ToText(home.SeekEquip(TryParseInt(model.ItemA))->EquipType));
    const shop_rules::EquipmentTrade trade = shop_rules::EquipmentTradeAt(model.Level);
    if (!buying) {
      // A sale is valued by the level and the time the piece has left, while a purchase has the
      // price and duration fixed by its level.
      SetText(row.ItemBText, N0(static_cast<double>(shop_rules::SaleValue(model.Level, model.Time))));
      SetText(row.Prize, T("Duracion") + ": " + ToText(model.Time) + T("dias"));
      Show(row.SellButton, true);
    } else {
      const bool affordable = trade.price <= BlueCoins(home);
      SetText(row.ItemBText, N0(static_cast<double>(trade.price)));
      SetText(row.Prize, T("Duracion") + ": " + ToText(trade.days) + T("dias"));
      Show(row.BuyButton, true);
      if (row.BuyButton != nullptr) row.BuyButton->interactable = affordable;
      if (row.ItemBText != nullptr && !affordable) row.ItemBText->color = kUnaffordable;
    }
    return;
  }
  for (Component* hidden :
       std::initializer_list<Component*>{row.InfoButton, row.PanelBS, row.BuyButton, row.SellButton, row.TypeBS}) {
    Show(hidden, false);
  }
  for (Component* shown : std::initializer_list<Component*>{row.ItemA, row.ItemAText, row.MaxButton, row.ZeroButton,
                                                            row.MinusButton, row.PlusButton}) {
    Show(shown, true);
  }
  if (tab == kMarketCurrencies) {
    const bool coins = model.ItemA == "2";
    SetText(row.Titulo, T(coins ? "Money" : "RMoney"));
    SetText(row.ItemTText, N0(static_cast<double>(ParseLong(home.player.*CurrencyOf(model.ItemA)))));
  } else {
    const int n = ParseInt(model.ItemA) - 17;
    SetText(row.Titulo, T("Item" + ToText(n)));
    SetText(row.ItemTText, ToText(SupplementsHeld(home, n)));
  }
  const std::string own_icon = home.GetRoute(model.ItemA);
  const std::string blue_icon = home.GetRoute(std::string(kBlueCoinCode));
  const double amount = model.toChange;
  if (!buying) {
    SetText(row.Prize, T("Precio") + " " + home.FormatN(model.BaseA, tab == kMarketCurrencies ? 5 : 0));
    SetSprite(row.ItemA, own_icon);
    SetSprite(row.ItemB, blue_icon);
    // When selling, the left side is what the player gives and the right side the blue coins for
    // it: 3 units at a rate of 10 show 3 and 30.
    SetText(row.ItemAText, N0(amount));
    SetText(row.ItemBText, N0(static_cast<double>(model.BaseA * static_cast<float>(model.toChange))));
  } else {
    SetText(row.Prize, T("Precio") + " " + N0(model.BaseB));
    SetSprite(row.ItemA, blue_icon);
    SetSprite(row.ItemB, own_icon);
    // The amount means different things when buying. For a currency it is the blue coins paid, so
    // at a rate of 500 an amount of 1000 shows 1000 on the left and 500000 on the right. For a
    // supplement it is the units received, so at a price of 500 an amount of 3 shows 1500 on the
    // left and 3 on the right.
    const double product = static_cast<double>(model.BaseB * static_cast<float>(model.toChange));
    SetText(row.ItemAText, N0(tab == kMarketCurrencies ? amount : product));
    SetText(row.ItemBText, N0(tab == kMarketCurrencies ? product : amount));
  }
  SetText(row.ItemUText, N0(amount));
  // Currency rows show no unit price, so the text set by either branch above is emptied.
  if (tab == kMarketCurrencies) SetText(row.Prize, "");
}

void TavroScroll::ConnectRow(MyItemViewsHolderTavro& row) {
  // The action gets its own copy of the row, because ChangeItem asks for a refresh and a fetch
  // clears the results that own the model.
  auto bind = [this, &row](Button* button, std::function<void(TavroScroll&, const TavroManager&)> action) {
    if (button == nullptr) return;
    button->onClick.Add([this, &row, action = std::move(action)] {
      if (const TavroManager* model = ModelAt(row.ItemIndex)) action(*this, TavroManager(*model));
    });
  };
  bind(row.PlusButton, [](TavroScroll& s, const TavroManager& m) { s.ChangeItem(m, 1); });
  bind(row.MinusButton, [](TavroScroll& s, const TavroManager& m) { s.ChangeItem(m, 2); });
  bind(row.ZeroButton, [](TavroScroll& s, const TavroManager& m) { s.ChangeItem(m, 3); });
  bind(row.MaxButton, [](TavroScroll& s, const TavroManager& m) { s.ChangeItem(m, 4); });
  bind(row.SellButton, [](TavroScroll& s, const TavroManager& m) { s.BuySellEquip(m); });
  bind(row.BuyButton, [](TavroScroll& s, const TavroManager& m) { s.BuySellEquip(m); });
  bind(row.InfoButton, [](TavroScroll& s, const TavroManager& m) { s.OpenInfo(m); });
}

// Changes the shared amount of one row: Type 1 raises it, 2 lowers it, 3 empties it and 4 sets the
// largest amount. Another Type, or a row without a slot, changes nothing.
void TavroScroll::ChangeItem(const TavroManager& row, int Type) {
  HomeUI& home = home_;
  const int tab = home.shop.WBStore;
  const int slot = MarketSlot(tab, row.ItemA);
  if (slot < 0) return;
  std::int32_t& amount = home.handover.toChange[static_cast<std::size_t>(slot)];
  // The bound is in blue coins when buying and in units of the goods when selling, so supplement
  // purchases have to bring in the price before comparing with it.
  const std::int64_t b = Stock(home, tab, row);
  const bool buying = row.type == kMarketBuy;
  const std::int64_t current = amount;
  std::int64_t next = current;
  switch (Type) {
    case 1:
      if (tab == kMarketCurrencies) {
        // The last step is cut to what is held: selling from 2,500,000 coins goes 1,000,000,
        // 2,000,000, 2,500,000.
        next = std::min(current + (buying ? kBlueCoinStep : kCurrencyStep), b);
      } else if (!buying) {
        if (current < b) next = current + 1;
      } else if (static_cast<double>(b) >= static_cast<double>(row.BaseB) * static_cast<double>(current + 1)) {
        next = current + 1;
      }
      break;
    case 2:
      if (tab == kMarketCurrencies) {
        next = current - (buying ? kBlueCoinStep : kCurrencyStep);
        // A step below 1 stops at zero: 500,000 less 1,000,000 gives 0, not a negative amount.
        if (next < 1) next = 0;
      } else if (current > 0) {
        next = current - 1;
      }
      break;
    case 3:
      next = 0;
      break;
    case 4:
      // The cast drops the fraction, so 100 blue coins at a price of 30 give 3 units. The price is
      // tested first to avoid dividing by zero. In the other cases the bound itself is the largest
      // amount.
      next = tab == kMarketSupplements && buying && row.BaseB > 0
                 ? static_cast<std::int64_t>(static_cast<double>(b) / static_cast<double>(row.BaseB))
                 : b;
      break;
    default:
      return;
  }
  amount = static_cast<std::int32_t>(Clamped(next));
  if (buying) ColourAffordability(home);
  OnItemCountChangeRequested(0);
}

// Records the tapped piece in the shop state, since the confirmation panel is answered later and
// ConfirmChangeInv no longer has the row. The price is settled here from the row's level and, for
// a sale, its time.
void TavroScroll::BuySellEquip(const TavroManager& row) {
  ShopState& shop = home_.shop;
  const bool buying = row.type == kMarketBuy;
  shop.TEID = TryParseInt(row.ItemA).value_or(0);
  shop.TEOID = row.eid;
  shop.TELevel = row.Level;
  shop.TEPrice = buying ? shop_rules::EquipmentTradeAt(row.Level).price : shop_rules::SaleValue(row.Level, row.Time);
  home_.ChangeInvItem();
}

void TavroScroll::OpenInfo(const TavroManager& row) {
  home_.OpenCard(TryParseInt(row.ItemA).value_or(0), row.Level, 0);
}

// --- The market's panel and its confirmation -------------------------------------------------------

void ShopUI::OpenTavro() {
  HomeUI& home = this->home();
  home.OpenPanel("ChangeInvPanel");
  GameObject* list = home.FindObject("ChangeInvListPanel", true);
  // A list that is not visible is not refreshed.
  if (list != nullptr && list->activeInHierarchy() && shop.tavroScroll) shop.tavroScroll->OnItemCountChangeRequested(0);
}

void ShopUI::ChWStore(int num) {
  HomeUI& home = this->home();
  shop.WBStore = num;
  // Equipment is traded one piece at a time with the buttons of its rows, so the shared exchange
  // button is hidden in that tab.
  Show(home, "ChangeInvButton", num != kMarketEquipment);
  for (int i = 1; i <= 3; ++i) Colour(home, "G" + std::to_string(i) + "InvButton", kWhite);
  Colour(home, "G" + std::to_string(num) + "InvButton", kTabChosen);
  // The tabs share the slots: slot 0 is currency "2" in one and supplement "18" in another. The
  // amounts are emptied before the refresh so that none carries over to other goods.
  home.handover.toChange.fill(0);
  if (shop.tavroScroll) shop.tavroScroll->OnItemCountChangeRequested(0);
}

void ShopUI::ChTStore(int num) {
  HomeUI& home = this->home();
  shop.TBStore = num;
  for (int i = 1; i <= 2; ++i) Colour(home, "T" + std::to_string(i) + "InvButton", kWhite);
  Colour(home, "T" + std::to_string(num) + "InvButton", kModeChosen);
  // Changing the mode also changes the unit of a currency amount, from the currency sold to the
  // blue coins paid, so old amounts cannot be kept.
  home.handover.toChange.fill(0);
  if (shop.tavroScroll) shop.tavroScroll->OnItemCountChangeRequested(0);
}

void ShopUI::ChangeInvItem() {
  HomeUI& home = this->home();
  const int tab = shop.WBStore;
  const bool buying = shop.TBStore == kMarketBuy;
  if (tab == kMarketSupplements && buying && !home.CheckUse()) return;
  if (tab == kMarketEquipment && buying && !CheckEUse()) return;
  // With no positive amount there is nothing to confirm, and the market closes instead. Equipment
  // skips this test because its choice is in the TE fields, not in the amounts.
  if (tab != kMarketEquipment && std::ranges::none_of(home.handover.toChange, [](std::int32_t n) { return n > 0; })) {
    home.ClosePanel("ChangeInvPanel");
    return;
  }
  home.OpenPanel("ConfirmChInv");
  const char* what = tab == kMarketCurrencies ? "Monedas" : tab == kMarketSupplements ? "Suplementos" : "Equipacion";
  SetText(
      home, "ConfirmChInvText",
      ReplaceAll(ReplaceAll(home.Traductor("ConfirmSpend"), "[Type]", home.Traductor(buying ? "Comprar" : "Vender")),
                 "[What]", home.Traductor(what)));
}

void ShopUI::CancelChangeInv() { home().ClosePanel("ConfirmChInv"); }

// Carries out the confirmed trade from the state as it is now, checking balances and holdings
// again because they may have changed since the amounts were chosen.
void ShopUI::ConfirmChangeInv() {
  HomeUI& home = this->home();
  home.ClosePanel("ConfirmChInv");
  const int tab = shop.WBStore;
  const bool buying = shop.TBStore == kMarketBuy;
  const bool supporter = Supporter(home);
  auto& amounts = home.handover.toChange;
  if (tab == kMarketEquipment) {
    if (!buying) {
      const std::int64_t before = BlueCoins(home);
      Credit(home, shop.TEPrice);
      // The undo uses the measured change of the balance rather than TEPrice, so it matches what
      // Credit really added. Going from 1000 to 1300 gives -300; a purchase passes its price as a
      // positive number.
      SellEquip(TradeUndo{&PlayerRecord::lvBCoins, before - BlueCoins(home), 0, 0, {}, false});
    } else if (shop.TEPrice <= BlueCoins(home)) {
      // The blue coins are read again: a price over what is held now buys nothing.
      home.player.lvBCoins = ToText(BlueCoins(home) - shop.TEPrice);
      home.spendMoney(shop.TEPrice, kBlueCoinSpending);
      BuyEquip(TradeUndo{&PlayerRecord::lvBCoins, shop.TEPrice, shop.TEPrice, kBlueCoinSpending, {}, false});
    }
    home.ShowBalances();
  } else if (!buying || TotalToPay(home, tab) <= BlueCoins(home)) {
    const std::size_t rows =
        tab == kMarketCurrencies ? shop_rules::kCurrencyRates.size() : shop_rules::kSupplementRates.size();
    for (std::size_t i = 0; i < rows; ++i) {
      if (amounts[i] <= 0) continue;
      const ExchangeRate& rate = RateOf(tab, static_cast<int>(i));
      const int n = static_cast<int>(i) + 1;
      if (tab == kMarketSupplements) {
        const std::int64_t held = SupplementsHeld(home, n);
        if (!buying) {
          // The amounts outlive the panel: a sale takes at most what is held now.
          const std::int64_t sold = std::min<std::int64_t>(amounts[i], held);
          home.SaveItem(n, static_cast<int>(held - sold));
          Credit(home, shop_rules::RateTimes(rate.Sell(supporter), sold));
        } else {
          const std::int64_t cost = shop_rules::RateTimes(rate.Buy(supporter), amounts[i]);
          home.SaveItem(n, static_cast<int>(Clamped(held + amounts[i])));
          home.player.lvBCoins = ToText(Clamped(BlueCoins(home) - cost));
          home.spendMoney(cost, kBlueCoinSpending);
        }
      } else {
        MaybeText& balance = home.player.*CurrencyOf(std::string(rate.item));
        const std::int64_t held = Clamped(ParseLong(balance));
        if (!buying) {
          // With 2,000,000 chosen but 1,500,000 held now, 1,500,000 are sold, and the credit is
          // worked out from that number.
          const std::int64_t sold = std::min<std::int64_t>(amounts[i], held);
          balance = ToText(held - sold);
          Credit(home, shop_rules::RateTimes(rate.Sell(supporter), sold));
        } else {
          // Here the amount is blue coins: the rate turns it into the currency received, and the
          // amount itself is what leaves the blue balance.
          balance = ToText(Clamped(held + shop_rules::RateTimes(rate.Buy(supporter), amounts[i])));
          home.player.lvBCoins = ToText(Clamped(BlueCoins(home) - amounts[i]));
          home.spendMoney(amounts[i], kBlueCoinSpending);
        }
      }
    }
    home.ShowBalances();
    OpenTavro();
    home.CheckNotiTask();
  }
  // Reached on each path, a refused purchase included, so no currency or supplement amount is left
  // for a second confirmation to trade.
  amounts.fill(0);
}

void ShopUI::BuyEquip(TradeUndo undo) {
  const auto& names = events::kBuyEquipAttributes;
  BackendEvent event(events::BuyEquip);
  event.SetInt(names[0].name, shop.TEID).SetInt(names[1].name, shop.TELevel);
  SendEquipmentTrade(event, std::move(undo));
}

void ShopUI::SellEquip(TradeUndo undo) {
  BackendEvent event(events::SellEquip);
  event.SetString(events::kSellEquipAttributes[0].name, shop.TEOID);
  SendEquipmentTrade(event, std::move(undo));
}

// Sends either kind of equipment trade with its undo data. The reply replaces the stored equipment
// if it carries a list; otherwise the cached one stays.
void ShopUI::SendEquipmentTrade(const BackendEvent& event, TradeUndo undo) {
  HomeUI& home = this->home();
  SendTrade(
      home, event, std::move(undo),
      [&home](const ScriptData& data) {
        home.shop.ForceLoadEquip = true;
        if (data.Has(doc_keys::player_EquipsData)) {
          DocumentList stored = data.GetObjectList(doc_keys::player_EquipsData);
          // The first cache takes a copy and the second takes the list itself. The move has to
          // come last, as it leaves stored without dependable contents.
          home.caches.EquipsCData = stored;
          home.caches.EquipsCDataList = std::move(stored);
        }
      },
      [&home] { home.OpenTavro(); });
}

void BuildMarketScreen(GameObject& root, HomeUI& home) {
  ShopState& s = home.shop;
  GameObject& panel = AddHidden(root, "ChangeInvPanel");
  AddButton(panel, "ChangeInvPanelCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("ChangeInvPanel"); }),
            "Kesu/Cerrar");
  GameObject& tabs = panel.AddChild("MarketTabs");
  // The number is both part of the button's name and the value given to ChWStore, which builds the
  // name again from it to colour the chosen tab. The mode buttons below work the same way with
  // ChTStore.
  for (const auto& [num, key] : {std::pair{1, "Money"}, std::pair{2, "Suplementos"}, std::pair{3, "Equipment"}}) {
    AddLabelledButton(tabs, "G" + std::to_string(num) + "InvButton", home, key,
                      home.ButtonAction([num = num](HomeUI& h) { h.ChWStore(num); }));
  }
  GameObject& modes = panel.AddChild("MarketModes");
  for (const auto& [num, key] : {std::pair{1, "Vender"}, std::pair{2, "Comprar"}}) {
    AddLabelledButton(modes, "T" + std::to_string(num) + "InvButton", home, key,
                      home.ButtonAction([num = num](HomeUI& h) { h.ChTStore(num); }));
  }
  AddText(panel, "ItemStock");
  AddText(panel, "ChangeInvText");
  RecycledListView& view = AddListObject<RecycledListView>(
      panel, "ChangeInvListPanel", "TavroRow", {"Titulo", "Prize", "ItemAText", "ItemBText", "ItemTText", "ItemUText"},
      {"ItemA", "ItemB", "PanelBS", "PanelBS/ItemBS", "PanelBS/StarBS", "TypeBS"},
      {"MaxButton", "ZeroButton", "MinusButton", "PlusButton", "BuyButton", "SellButton", "InfoButton"});
  GameObject& row = *view.gameObject().FindChild("TavroRow");
  for (const auto& [button, key] : {std::pair{"MaxButton", "BtnMax"}, std::pair{"BuyButton", "Comprar"},
                                    std::pair{"SellButton", "Vender"}, std::pair{"InfoButton", "Info"}}) {
    AddKeyedText(*row.FindChild(button), "Text", home, key);
  }
  for (const auto& [button, mark] :
       {std::pair{"ZeroButton", "0"}, std::pair{"MinusButton", "-"}, std::pair{"PlusButton", "+"}}) {
    AddText(*row.FindChild(button), "Text", mark);
  }
  s.tavroScroll = std::make_unique<TavroScroll>(home, view);
  // The list needs its template row before Start, and the row already has its captions by then.
  s.tavroScroll->Parameters.ItemPrefab = &row;
  s.tavroScroll->Start();
  AddLabelledButton(panel, "ChangeInvButton", home, "Intercambiar", home.ButtonAction(&HomeUI::ChangeInvItem));

  // The confirmation hangs from the root and not from the market's panel, so each can be opened
  // and closed without the other.
  GameObject& confirm = AddHidden(root, "ConfirmChInv");
  AddText(confirm, "ConfirmChInvText");
  AddLabelledButton(confirm, "ConfirmChInvButton", home, "Aceptar", home.ButtonAction(&HomeUI::ConfirmChangeInv));
  AddLabelledButton(confirm, "CancelChInvButton", home, "Cancelar", home.ButtonAction(&HomeUI::CancelChangeInv));
}

}  // namespace tri
