#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/home_state.h"
#include "shop/equipment.h"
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
  // The chooser: the slot being changed and its kind, its mode, and the cell chosen last.
  std::int32_t SlotEquip = 0;
  std::int32_t EquipsType = 0;
  std::int32_t TypeCEquip = 0;
  std::int32_t iEquipID = 0;
  std::int32_t iEquipLevel = 0;
  EquipChooserWidgets chooser;
  // The item card template and the layer open cards lie on.
  GameObject* EquipCardPF = nullptr;
  GameObject* ECCanvas = nullptr;
  // The slot list of the equipment tab and the chooser grid.
  std::unique_ptr<EquipmentScroll> equipmentScroll;
  std::unique_ptr<EquipCScroll> equipCScroll;
  // The screen of the shop's list.
  std::unique_ptr<OneTiendaScroll> storeScroll = std::make_unique<OneTiendaScroll>();
};

}  // namespace tri
