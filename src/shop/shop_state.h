#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/home_state.h"
#include "shop/store_list.h"

namespace tri {

// What the shop, market, equipment and avatar screens keep on the state holder (as
// `HomeUI::shop`): their caches, flags, hand-over values and screen pointers.
struct ShopState {
  // The shop's pack-kind filters.
  std::int32_t TiendaFilter1 = 0;
  std::int32_t TiendaFilter2 = 0;
  // The equipment swap the equipment chooser prepared: the piece taken off and the one put on.
  std::string PrevEquip, NextEquip;
  // The shop's opening tab, and its rows sorted by their order, as the load brought them.
  std::int32_t WBStore = 2;
  std::optional<DocumentList> StoreData;
  // The equipment is read again at the next opening of its screen.
  bool ForceLoadEquip = false;
  // The screen of the shop's list.
  std::unique_ptr<OneTiendaScroll> storeScroll = std::make_unique<OneTiendaScroll>();
};

}  // namespace tri
