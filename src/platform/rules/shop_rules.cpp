/*
 * Looks up shop products and computes prices, equipment sale values and blue coin balances from
 * the constant tables and the caller's numbers. The functions keep no state: the purchase counter,
 * level and balance come in as arguments, and storing the results is left to the caller. Lookups
 * return pointers into the static product table, which the caller must not free.
 */
#include "platform/rules/shop_rules.h"

#include <algorithm>

namespace tri::shop_rules {

const Product* FindProduct(std::string_view id) {
  const auto found = std::ranges::find(kProducts, id, &Product::id);
  return found != kProducts.end() ? &*found : nullptr;
}

const Product* FindPack(Delivery delivery, std::string_view pack_code) {
  if (pack_code.empty()) return nullptr;
  for (const Product& product : kProducts) {
    // Both fields must match, because pack codes repeat between deliveries: "1" is psuple0 as a
    // supplements pack and pequip0 as an equipment pack.
    if (product.delivery == delivery && product.packCode == pack_code) return &product;
  }
  return nullptr;
}

int PricedLevel(int level) { return std::clamp(level, 0, 100); }

std::int64_t PriceOf(const Product& product, int level, int bought) {
  const float L = static_cast<float>(PricedLevel(level));
  // The counter holds past purchases, so the next one is number bought + 1. At level 50 after 2
  // purchases, supplements cost 5 * 20,000 * 3 = 300,000.
  const float n1 = static_cast<float>(std::max(bought, 0)) + 1.0f;
  switch (product.pricing) {
    case Pricing::Fixed:
      return product.price;
    case Pricing::GrowingSupplements: {
      // Each step rounds to single precision, in the order the price has always been written.
      float price = L / 10.0f;
      price *= 20'000.0f;
      price *= n1;
      return static_cast<std::int64_t>(price);
    }
    case Pricing::GrowingEquipment: {
      float price = L / 100.0f;
      price *= n1;
      price *= 1.5f;
      price *= 1'000'000.0f;
      return static_cast<std::int64_t>(price);
    }
    case Pricing::ClubEquipment:
      // Only the second purchase costs more; from the third on the first price holds again.
      return bought == 1 ? 3'000'000 : product.price;
  }
  return product.price;
}

bool PriceShownAsDash(const Product& product, int bought) {
  switch (product.pricing) {
    case Pricing::GrowingSupplements:
      return bought == 5;
    case Pricing::GrowingEquipment:
      return bought == 3;
    case Pricing::ClubEquipment:
      return bought == 2;
    case Pricing::Fixed:
      return false;
  }
  return false;
}

EquipmentTrade EquipmentTradeAt(int level) {
  switch (level) {
    case 1:
      return {1'650, 5, 412};
    case 2:
      return {4'950, 10, 1'237};
    case 3:
      return {11'550, 15, 2'887};
    case 4:
      return {24'750, 20, 6'187};
    case 5:
      return {49'500, 30, 12'375};
    default:
      return {0, 5 * level, 0};
  }
}

std::int64_t SaleValue(int level, int days_left) {
  const EquipmentTrade trade = EquipmentTradeAt(level);
  // Levels of 0 or below have no days; returning here avoids a division by zero and a clamp with
  // reversed bounds.
  if (trade.days <= 0) return 0;
  const std::int64_t left = std::clamp(days_left, 0, trade.days);
  // Multiplying before dividing keeps the precision: level 3 with 5 days left gives 2,887 * 5 / 15
  // = 962, while dividing first would give 960.
  return trade.credit * left / trade.days;
}

std::int64_t RateTimes(float rate, std::int64_t amount) {
  return static_cast<std::int64_t>(rate * static_cast<float>(amount));
}

std::int64_t CreditBlueCoins(std::int64_t balance, std::int64_t credit) {
  if (balance > kBlueCoinCap) return balance;
  // A negative credit counts as 0. A balance of 99,900 credited with 250 ends at 100,000.
  return std::min(balance + std::max<std::int64_t>(credit, 0), kBlueCoinCap);
}

}  // namespace tri::shop_rules
