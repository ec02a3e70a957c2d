#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/home_state.h"
#include "shop/avatar_editor.h"
#include "shop/equipment.h"
#include "shop/flag_list.h"
#include "shop/logo_picker.h"
#include "shop/market.h"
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
  // The market's mode (1 sell, 2 buy), its equipment trade awaiting confirmation and its list.
  std::int32_t TBStore = 1;
  std::int32_t TEID = 0;
  std::string TEOID;
  std::int32_t TELevel = 0;
  std::int64_t TEPrice = 0;
  std::unique_ptr<TavroScroll> tavroScroll;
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
  // The screen of the shop's list, and the product waiting for the player's confirmation ("" after
  // a cancel) with its panel.
  std::unique_ptr<OneTiendaScroll> storeScroll;
  std::string BType;
  GameObject* ConfirmBuyPanel = nullptr;
  Text* ConfirmBuyText = nullptr;
  // The avatar editor: its filters (0: none), the working copy of the seven parts, its widgets
  // and its grid. The family shown is the hand-over's `CAMenu`.
  std::int32_t CAFilter1 = 0;
  std::int32_t CAFilter2 = 0;
  std::string CAAvatarTx, CAFAvatarTx, CAPAvatarTx, CAFacAvatarTx, CACAvatarTx, CAAccAvatarTx, CABAvatarTx;
  AvatarEditorWidgets avatarEditor;
  std::shared_ptr<AvatarScroll> avatarScroll;
  // The club logo last tapped in the logo picker, kept for the rest of the run; the picker's
  // preview and grid.
  std::string CALogoTx;
  Image* CLogoClub = nullptr;
  std::shared_ptr<LogoScroll> logoScroll;
  // The grid of the one-time flag choice.
  std::shared_ptr<FlagScroll> flagScroll;
};

}  // namespace tri
