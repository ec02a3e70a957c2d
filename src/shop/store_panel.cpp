#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void HomeUI::openstore(int tab) {
  shop.TiendaFilter1 = tab;
  shop.TiendaFilter2 = 0;
  ClickFX();
  if (GameObject* store = FindObject("StorePanel", true)) {
    store->SetActive(!store->activeSelf());
  }
  ClosePanel("NotiStore");
  NotBuiltYet("openstore(" + std::to_string(tab) + "): the shop list");
}

void HomeUI::closestore() {
  ClickFX();
  ClosePanel("StorePanel");
}

}  // namespace tri
