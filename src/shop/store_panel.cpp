/*
 * Opens and closes the shop panel and keeps its two filters. A new filter is stored first, then
 * RefreshStore has the list rebuild itself from it.
 */
#include "core/home_ui.h"

namespace tri {

void ShopUI::openstore(int tab) {
  HomeUI& home = this->home();
  shop.TiendaFilter1 = tab;
  shop.TiendaFilter2 = 0;
  home.ClickFX();
  home.ClosePanel("ItemsPanel");
  // This toggles: with the panel already open it hides it, and RefreshStore below then returns
  // early because the panel is inactive.
  if (GameObject* store = home.FindObject("StorePanel", true)) {
    store->SetActive(!store->activeSelf());
  }
  home.ClosePanel("NotiStore");
  RefreshStore();
}

void ShopUI::RefreshStore() {
  GameObject* store = home().FindObject("StorePanel", true);
  if (store == nullptr || !store->activeInHierarchy() || !shop.storeScroll) return;
  shop.storeScroll->OnItemCountChangeRequested(0);
}

void ShopUI::SetTiendaFilter1(int filter) {
  shop.TiendaFilter1 = filter;
  RefreshStore();
}

void ShopUI::SetTiendaFilter2(int filter) {
  shop.TiendaFilter2 = filter;
  RefreshStore();
}

void ShopUI::OpenStoreAd() {
  openstore(0);
  shop.TiendaFilter2 = kVideoPaymentFilter;
  RefreshStore();
}

void ShopUI::ChangeStoreTab(int /*tab*/) {}

void ShopUI::closestore() {
  home().ClickFX();
  home().ClosePanel("StorePanel");
}

}  // namespace tri
