/*
 * Counts what the player's two stores hold, items and equipment, and writes each count against its
 * capacity into a text of the scene.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/items.h"

namespace tri {

int ShopUI::getinvtotal() const {
  if (!home().caches.itemdata) return 0;
  // An entry that is missing or not a number holds nothing.
  std::int64_t total = 0;
  // The sum is kept in 64 bits and clamped before the cast, so large item counts cannot overflow
  // the int result.
  for (int n = 1; n <= kItemKinds; ++n) total += ItemCount(home(), n).value_or(0);
  return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

int ShopUI::getinvEtotal() const {
  const HomeUI& home = this->home();
  const std::size_t stored = home.caches.EquipsCData ? home.caches.EquipsCData->size() : 0;
  return static_cast<int>(home.caches.LEquipData.size() + stored);
}

void ShopUI::RefreshInvCounter(const std::string& cad, int type) {
  HomeUI& home = this->home();
  GameObject* object = home.FindObject(cad);
  Text* counter = object != nullptr ? object->GetComponent<Text>() : nullptr;
  if (counter == nullptr) return;
  const int used = type == 0 ? getinvtotal() : getinvEtotal();
  // Type 0 means items and any other value equipment. A full store stays white: 50/50 is white,
  // 51/50 is red.
  const int capacity = type == 0 ? home.caches.SAlm : home.caches.SEAlm;
  counter->text = ToText(used) + "/" + ToText(capacity);
  counter->color = used > capacity ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
}

}  // namespace tri
