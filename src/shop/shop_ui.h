#pragma once

#include <string>

#include "core/facet.h"
#include "core/static_data/catalogue_records.h"
#include "shop/shop_state.h"

namespace tri {

// The entry points of the shop, the market, the equipment and the avatar, members of the state
// holder `HomeUI`, which derives from this facet and the six others. `HomeUI::shop` is this
// subsystem's state.
class ShopUI : public Facet<ShopUI> {
 public:
  // --- shop/store_panel.cpp -------------------------------------------------------------------
  void openstore(int tab);
  void closestore();
  // Called by the rewarded video of the shop list: not built yet, it only logs.
  void RefreshStore();

  // --- shop/equipment.cpp: not built yet, it only logs ----------------------------------------
  // Run by the shared confirmation panel.
  void ChangeEquip();

  // --- shop/inventory.cpp ---------------------------------------------------------------------
  // The items held, summed over the eight counts, and the pieces of equipment owned.
  int getinvtotal() const;
  int getinvEtotal() const;
  // Writes "used/capacity" into the shown text object `cad`: kind 0 items, otherwise equipment.
  void RefreshInvCounter(const std::string& cad, int type);

  // --- shop/flag_list.cpp: the one-time flag choice's grid -------------------------------------
  // Rebuilds the grid, one cell per flag of the catalogue, in the next frame.
  void RefreshFlagList();
  // A cell was chosen: the flag waits for the player's confirmation.
  void SelectFlag(const FlagManager& flag);

  ShopState shop;
};

}  // namespace tri
