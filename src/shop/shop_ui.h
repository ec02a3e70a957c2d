#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/facet.h"
#include "core/static_data/catalogue_records.h"
#include "shop/shop_purchases.h"
#include "shop/shop_state.h"

namespace tri {

// The entry points of the shop, the market, the equipment and the avatar, members of the state
// holder `HomeUI`, which derives from this facet and the six others. `HomeUI::shop` is this
// subsystem's state.
class ShopUI : public Facet<ShopUI> {
 public:
  // --- shop/store_panel.cpp: the shop panel and its filters ---------------------------------
  // Shows the shop on pack kind `tab` (0: every kind), or hides it when it is shown.
  void openstore(int tab);
  void closestore();
  // Rebuilds the shop's rows when the shop is shown.
  void RefreshStore();
  void SetTiendaFilter1(int filter);
  void SetTiendaFilter2(int filter);
  // The videos shortcut: the shop's video rows, toggling the shop as openstore does.
  void OpenStoreAd();
  // A tab button that has never done anything.
  void ChangeStoreTab(int tab);

  // --- shop/shop_purchases.cpp: buying a product of the shop ---------------------------------
  // The request: the price and the balance, then the confirmation panel.
  void BuyGood(const std::string& Type);
  void CancelConfirmBuy();
  // The confirmation: pays, has the pack mailed, counts, logs, saves and shows the result.
  void ConfirmBuyGood();
  // Ask the backend to mail a supplements pack and an equipment pack; a refusal gives `undo`
  // back.
  void PackAdd(const std::string& TypePa, int Var, TradeUndo undo = {});
  void PackEAdd(const std::string& TypePa, TradeUndo undo = {});
  // Logs the purchase with the player's values, then refreshes the shop and saves.
  void CandyCalls(const std::string& TypeCa, const std::string& Rec);

  // --- shop/market.cpp: the exchange market ---------------------------------------------------
  // Opens the market and lists it again; also after a confirmation and the equipment replies.
  void OpenTavro();
  // The tab (1 currencies, 2 supplements, 3 equipment) and the mode (1 sell, 2 buy) buttons.
  void ChWStore(int num);
  void ChTStore(int num);
  // The exchange button: the storage checks, then the confirmation.
  void ChangeInvItem();
  // The confirmation: applies the exchange to the holdings as they are now.
  void ConfirmChangeInv();
  void CancelChangeInv();
  // Send the staged equipment trade; a refusal gives `undo` back.
  void BuyEquip(TradeUndo undo = {});
  void SellEquip(TradeUndo undo = {});

  // --- shop/equipment.cpp: the slots, the chooser and the item cards --------------------------
  // Sends the swap the chooser prepared; also run by the shared confirmation panel.
  void ChangeEquip();
  // The five slot rows of the equipment tab, rebuilt from the worn list, from the top.
  void RefreshEquipmentSlots();
  // A slot's change button: the chooser of the pieces that fit it, with the stored list read
  // again when it is older than an hour or the market changed it.
  void OpenChanger(const EquipmentManager& row);
  // The chooser's header in change mode, from the slot row.
  void ChangeEData(const EquipmentManager& row);
  // The chooser's confirm button: at once for an empty slot, after a question otherwise.
  void WarmEquip();
  // The chooser in catalogue mode: every piece at every level it comes in.
  void ListEquips();
  // The card of the chosen cell, and the card of piece `ID` at `Level` (`Sound` 1 clicks).
  void PreOpenCard();
  void OpenCard(int ID, int Level, int Sound);
  // The improvements content on its equipment tab.
  void OpenEquip();

  // --- shop/equipment_help.cpp: the storage check and the effect help -------------------------
  // Whether trial `idTrial` weighs attribute `Type` in one of its terms.
  bool CheckTrialUseType(int idTrial, int Type);
  // Whether effect type `EType` belongs in the help list of a training (`type` 1) or a trial (2).
  bool CheckEUseList(int type, int idTT, int TTtype, std::optional<int> EType);
  // The storage check before a piece is added: false, with the message, while no place is free.
  bool CheckEUse();
  // The help text of the worn pieces' effects, summed per effect type.
  std::string WornEffectsText();
  void TotalEquip();
  // The help list of the effect types.
  void CreateListEquipType();
  // Opens the equipment help panel on pick list kind `list_type`.
  void OpenEquipHelp(int list_type);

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
  // Rebuilds the grid, one cell per flag of the catalogue, in the next frame, and takes the
  // level-up cover away.
  void RefreshFlagList();
  // A cell was chosen: the flag waits for the player's confirmation.
  void SelectFlag(const FlagManager& flag);

  // --- shop/avatar_editor.cpp: the avatar editor ---------------------------------------------
  // Opens the editor on the saved parts, the family and the filters last shown.
  void ShowCA();
  // Next and previous family (after 7 comes 1); both clear the filters.
  void CAAdelante();
  void CAAtras();
  // The filter buttons: 0 for all, or a filter value.
  void SetCAFilter1(int filter);
  void SetCAFilter2(int filter);
  // The preview only: blank parts, or the saved ones. The edited values stay as they are.
  void ClearAvatar();
  void RestoreAvatar();
  // Saves the edited parts: the state first, so the backend checks the level the player sees.
  void OKChangeAvatar();
  // The edited value of a family (1 to 7); nullptr outside.
  std::string* EditedAvatarLayer(int type);

  // --- shop/logo_picker.cpp: the club logo picker ---------------------------------------------
  // Opens the picker on the club's logo, its grid rebuilt in the next frame.
  void OpenChangeLogo();
  // Saves the logo last tapped in this run; the device takes it once the backend accepted it.
  // Without a tap it only closes the picker.
  void OKChangeLogo();

  ShopState shop;

 private:
  void SendEquipmentTrade(const BackendEvent& event, TradeUndo undo);
};

}  // namespace tri
