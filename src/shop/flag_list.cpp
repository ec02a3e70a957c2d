/*
 * Fills a grid with the flags of the catalogue and turns a tap into a pending choice.
 * BuildFlagPicker makes the cell template and the list, RefreshFlagList asks for a fetch, and the
 * fetch copies the catalogue's pointers into results, which the cells then read by index. A tapped
 * flag goes through the home screen to the confirmation panel, and its short name is put in the
 * player record before that panel is answered.
 */
#include "shop/flag_list.h"

#include <memory>
#include <string>

#include "core/home_ui.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

FlagScroll::FlagScroll(HomeUI& home, GridView& grid)
    : GridListScreen(home.engine(), grid, FetchTiming::NextFrame), home_(home) {}

void FlagScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  // Null entries are skipped, so a cell's ItemIndex is a position in results and can differ from
  // the position in FlagData.
  for (const std::shared_ptr<FlagManager>& flag : home_.catalogues.FlagData) {
    if (flag != nullptr) results.push_back(flag);
  }
  totalitems = static_cast<int>(results.size());
  onDone();
  // The level-up cover stays over the home screen until the choice is shown.
  Show(home_.progression.levelUp.LvlHiderPanel, false);
}

void FlagScroll::UpdateViewsHolder(MyItemViewsHolderFlag& cell, FlagManager& model) {
  // The short name reads the same in every language, unlike the catalogue's English name.
  SetText(cell.FlagText, model.SName);
  SetSprite(cell.FlagImage, "Kesu/Flags/" + model.Flag);
}

void FlagScroll::ConnectRow(MyItemViewsHolderFlag& cell) {
  if (cell.ButtonF1 == nullptr) return;
  // The index is looked up at the tap, not when connecting, so the cell acts on the flag it holds
  // then. The token is tested first because this and cell are unusable once the grid's object is
  // gone.
  cell.ButtonF1->onClick.Add([this, &cell, alive = view().gameObject().aliveToken()] {
    if (alive.expired()) return;
    if (FlagManager* flag = ModelAt(cell.ItemIndex)) SelectFlag(*flag);
  });
}

void FlagScroll::SelectFlag(const FlagManager& flag) { home_.SelectFlag(flag); }

void ShopUI::RefreshFlagList() {
  if (shop.flagScroll) shop.flagScroll->OnItemCountChangeRequested(0);
}

void ShopUI::SelectFlag(const FlagManager& flag) {
  HomeUI& home = this->home();
  ProfileWidgets& w = home.progression.profile;
  if (w.ConfirmText != nullptr) {
    w.ConfirmText->text = home.Traductor("MsgConfirm1") + "\n" + flag.SName + "\n" + home.Traductor("MsgConfirm2");
  }
  if (w.ConfirmPanel != nullptr) w.ConfirmPanel->SetActive(true);
  home.player.lvFlag = flag.SName;
}

void BuildFlagPicker(GameObject& flags, HomeUI& home) {
  // Six a line show the whole catalogue at once.
  auto [grid, cell] = AddScrollingGrid(flags, 6, "FlagCell");
  GameObject& button = cell.AddChild("ButtonF1");
  button.AddComponent<Button>();
  button.AddChild("FlagImage").AddComponent<Image>();
  button.AddChild("FlagText").AddComponent<Text>();
  home.shop.flagScroll = std::make_shared<FlagScroll>(home, grid);
  home.shop.flagScroll->Awake(&cell);
}

}  // namespace tri
