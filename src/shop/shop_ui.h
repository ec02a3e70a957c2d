#pragma once

#include <memory>
#include <optional>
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
  // Whether the equipment storage has room for one more piece (it shows its message when not).
  bool CheckEUse();
  // Opens the card of a piece of equipment at a level; `sound` 0 plays none.
  void OpenCard(int IDEquip, int Level, int sound);
  // The equipment tab of the improvements screen.
  void OpenEquip();

  // --- shop/equipment_effects.cpp: the worn equipment's bonus ---------------------------------
  // The bonus of the worn equipment for a training gain (`type` 1: training id, training type,
  // attribute) or one race term (`type` 2: trial id, trial type, attribute of the term): the
  // strengths of every effect of every worn piece that applies there, summed, unrounded.
  float CheckEquips(int type, int idTT, int TTtype, int Buff);
  // Whether effect type `EType` applies there; an absent code, 0 or one above 27 never does.
  bool CheckEUse(int type, int idTT, int TTtype, std::optional<int> EType, int Buff);
  // The catalogue item of that id, or a fresh empty one (no effects) when there is none.
  std::shared_ptr<EquipManager> SeekEquip(std::optional<int> IDEquip);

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
