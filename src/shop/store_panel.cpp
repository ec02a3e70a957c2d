#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void ShopUI::openstore(int tab) {
  HomeUI& home = this->home();
  shop.TiendaFilter1 = tab;
  shop.TiendaFilter2 = 0;
  home.ClickFX();
  home.ClosePanel("ItemsPanel");
  if (GameObject* store = home.FindObject("StorePanel", true)) {
    store->SetActive(!store->activeSelf());
  }
  home.ClosePanel("NotiStore");
  shop.storeScroll->Refresh(tab);
}

void ShopUI::RefreshStore() { NotBuiltYet("RefreshStore"); }

void ShopUI::closestore() {
  home().ClickFX();
  home().ClosePanel("StorePanel");
}

}  // namespace tri
