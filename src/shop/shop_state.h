#pragma once

#include <cstdint>
#include <string>

namespace tri {

// What the shop, market, equipment and avatar screens keep on the state holder (as
// `HomeUI::shop`): their caches, flags, hand-over values and screen pointers.
struct ShopState {
  // The shop's pack-kind filters.
  std::int32_t TiendaFilter1 = 0;
  std::int32_t TiendaFilter2 = 0;
  // The equipment swap the equipment chooser prepared: the piece taken off and the one put on.
  std::string PrevEquip, NextEquip;
};

}  // namespace tri
