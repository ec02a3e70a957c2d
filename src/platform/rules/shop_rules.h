#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The shop's products and the exchange market's rates: what the game charges and what the
// backend agrees to deliver read the same table, so the two can never disagree on a pack.
namespace tri::shop_rules {

// The currency a product is paid with.
enum class Currency { Coins, Gems, ClubCoins };
// What a confirmed purchase gives: coins at once, a supplements pack or an equipment pack by mail.
enum class Delivery { Coins, SupplementPack, EquipmentPack };
// How the price is reckoned: fixed, or growing with the product's purchase counter.
enum class Pricing { Fixed, GrowingSupplements, GrowingEquipment, ClubEquipment };

struct Product {
  std::string_view id;
  Pricing pricing;
  std::int64_t price;  // the fixed price; the first one of a growing price
  Currency currency;
  std::string_view currencyWord;  // the text key that names the currency in the shortage message
  int spendingCode;               // the reward type code of the spending statistics
  Delivery delivery;
  std::string_view packCode;  // "Type" of the pack's event; empty for the coins
  int packSize;               // "Var" of a supplements pack: the supplements it holds
  bool counted;               // the purchases are counted (the price grows, the catalogue limits them)
};

inline constexpr std::array<Product, 11> kProducts{{
    {"200KCoins", Pricing::Fixed, 100, Currency::Gems, "Gemas", 5, Delivery::Coins, "", 0, false},
    {"psuple0", Pricing::GrowingSupplements, 0, Currency::Coins, "Monedas", 2, Delivery::SupplementPack, "1", 3, true},
    {"psuple1", Pricing::Fixed, 400, Currency::Gems, "Gemas", 5, Delivery::SupplementPack, "2", 10, false},
    {"psuple2", Pricing::Fixed, 800, Currency::Gems, "Gemas", 5, Delivery::SupplementPack, "3", 25, false},
    {"pequip0", Pricing::GrowingEquipment, 0, Currency::Coins, "Monedas", 2, Delivery::EquipmentPack, "1", 0, true},
    {"pequip1", Pricing::ClubEquipment, 1'000'000, Currency::ClubCoins, "RMoney", 35, Delivery::EquipmentPack, "2", 0,
     true},
    {"pequip2", Pricing::Fixed, 400, Currency::Gems, "Gemas", 5, Delivery::EquipmentPack, "3", 0, false},
    {"pequip3", Pricing::Fixed, 800, Currency::Gems, "Gemas", 5, Delivery::EquipmentPack, "4", 0, false},
    {"pequip4", Pricing::Fixed, 2'000, Currency::Gems, "Gemas", 5, Delivery::EquipmentPack, "5", 0, false},
    {"pequip5", Pricing::Fixed, 800, Currency::Gems, "Gemas", 5, Delivery::EquipmentPack, "6", 0, false},
    {"pequip6", Pricing::Fixed, 2'000, Currency::Gems, "Gemas", 5, Delivery::EquipmentPack, "7", 0, false},
}};

// Pieces of equipment the catalogue views never offer, so no pack draws them either.
inline constexpr std::array<int, 3> kUnlistedEquipment{20, 21, 37};

// The product of that id; nullptr for any other.
const Product* FindProduct(std::string_view id);
// The product a pack event names by its "Type": a supplements pack ("PackIt") or an equipment
// pack ("EquipIt"); nullptr for a code no product has.
const Product* FindPack(Delivery delivery, std::string_view pack_code);

// The level that prices count: the general level, at most 100 and at least 0.
int PricedLevel(int level);
// The price of the next purchase of `product` at general level `level`, after `bought`
// purchases of it; the growing ones in single precision, truncated, as the game has always
// charged them.
std::int64_t PriceOf(const Product& product, int level, int bought);
// The counters at which the catalogue row shows no price any more ("-").
bool PriceShownAsDash(const Product& product, int bought);

// --- The exchange market -------------------------------------------------------------------------

// Blue coins a sale never raises the balance above.
inline constexpr std::int64_t kBlueCoinCap = 100'000;

// One row of a rate table: the reward type code, blue coins per unit sold (tab 1) or per
// supplement sold (tab 2), and units per blue coin bought (tab 1) or blue coins per supplement
// bought (tab 2); the supporter's pair after the plain one.
struct ExchangeRate {
  std::string_view item;
  float sell, buy, supporterSell, supporterBuy;
  float Sell(bool supporter) const { return supporter ? supporterSell : sell; }
  float Buy(bool supporter) const { return supporter ? supporterBuy : buy; }
};

inline constexpr std::array<ExchangeRate, 2> kCurrencyRates{{
    {"2", 0.0005f, 500.0f, 0.00055f, 550.0f},
    {"35", 0.001f, 250.0f, 0.0011f, 275.0f},
}};
inline constexpr std::array<ExchangeRate, 8> kSupplementRates{{
    {"18", 100, 300, 110, 270},
    {"19", 500, 1200, 550, 1080},
    {"20", 1000, 2500, 1100, 2250},
    {"21", 1000, 2500, 1100, 2250},
    {"22", 2000, 5000, 2200, 4500},
    {"23", 400, 1000, 440, 900},
    {"24", 1500, 3000, 1650, 2700},
    {"25", 150, 400, 165, 360},
}};

// A piece of equipment at the market, by level: its price in blue coins, the days a bought one
// lasts and the credit for selling one with all its days left.
struct EquipmentTrade {
  std::int64_t price;
  int days;
  std::int64_t credit;
};
// Levels 1 to 5 have prices; any other level costs and credits 0 and lasts 5 days a level.
EquipmentTrade EquipmentTradeAt(int level);
// What a stored piece sells for: the credit of its level for the share of its days still left
// (days left clamped to 0 .. the level's days), truncated; 0 for a level without days.
std::int64_t SaleValue(int level, int days_left);
// The truncated product of a rate and an amount, in single precision as the rows show it.
std::int64_t RateTimes(float rate, std::int64_t amount);
// The blue coins after a sale credited `credit`: a balance above the cap stays as it is;
// otherwise the sum, cut to the cap.
std::int64_t CreditBlueCoins(std::int64_t balance, std::int64_t credit);

}  // namespace tri::shop_rules
