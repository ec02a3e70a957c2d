#include <memory>
#include <string>

#include "core/home_ui.h"
#include "platform/engine/routine.h"

namespace tri {
namespace {

// The grid's cells under "FlagsPanel" of the flag choice, one button per flag of the catalogue.
void BuildFlagCells(HomeUI& home) {
  GameObject* grid = home.FindObject("FlagsPanel", true);
  if (grid == nullptr) return;
  home.DestroyChilds(*grid);
  for (const std::shared_ptr<FlagManager>& flag : home.catalogues.FlagData) {
    if (flag == nullptr) continue;
    GameObject& cell = grid->AddChild("Flag_" + flag->SName);
    cell.AddComponent<Image>("Kesu/Flags/" + flag->Flag);
    // The row names its country by code, the same in every language.
    cell.AddChild("FlagName").AddComponent<Text>(flag->SName);
    cell.AddComponent<Button>().onClick.Add([&home, flag, alive = home.gameObject().aliveToken()] {
      if (!alive.expired()) home.SelectFlag(*flag);
    });
  }
}

Routine RebuildNextFrame(HomeUI& home) {
  co_await WaitFrame{};
  BuildFlagCells(home);
}

}  // namespace

void ShopUI::RefreshFlagList() { home().engine().StartRoutine(home().gameObject(), RebuildNextFrame(home())); }

void ShopUI::SelectFlag(const FlagManager& flag) {
  HomeUI& home = this->home();
  ProfileWidgets& w = home.progression.profile;
  if (w.ConfirmText != nullptr) {
    w.ConfirmText->text = home.Traductor("MsgConfirm1") + "\n" + flag.SName + "\n" + home.Traductor("MsgConfirm2");
  }
  if (w.ConfirmPanel != nullptr) w.ConfirmPanel->SetActive(true);
  home.player.lvFlag = flag.SName;
}

}  // namespace tri
