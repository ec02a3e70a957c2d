#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/items.h"

namespace tri {

int HomeUI::getinvtotal() const {
  if (!caches.itemdata) return 0;
  // An entry that is missing or not a number holds nothing.
  std::int64_t total = 0;
  for (int n = 1; n <= kItemKinds; ++n) total += ItemCount(*this, n).value_or(0);
  return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

int HomeUI::getinvEtotal() const {
  const std::size_t stored = caches.EquipsCData ? caches.EquipsCData->size() : 0;
  return static_cast<int>(caches.LEquipData.size() + stored);
}

void HomeUI::RefreshInvCounter(const std::string& cad, int type) {
  GameObject* object = FindObject(cad);
  Text* counter = object != nullptr ? object->GetComponent<Text>() : nullptr;
  if (counter == nullptr) return;
  const int used = type == 0 ? getinvtotal() : getinvEtotal();
  const int capacity = type == 0 ? caches.SAlm : caches.SEAlm;
  counter->text = ToText(used) + "/" + ToText(capacity);
  counter->color = used > capacity ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
}

}  // namespace tri
