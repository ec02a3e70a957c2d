#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/home_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// Payment kinds of a catalogue row ("Pago").
inline constexpr std::string_view kPaidInCoins = "2";
inline constexpr std::string_view kPaidInGems = "3";
inline constexpr std::string_view kPaidByVideo = "4";
inline constexpr std::string_view kPaidInClubCoins = "5";
// The payment filter that lists the video rows.
inline constexpr int kVideoPaymentFilter = 4;

// One row of the shop: a catalogue document as the row shows it. Missing keys read empty, a
// missing or non-numeric "Limit" or "NItems" 0.
struct OneTiendaManager {
  std::string Titulo, Title, Titre, TituloP, Titolo, Titel;
  std::string IDItem, Pago, Tipo, Oferta;
  bool Azar = false;
  std::string Precio, Oro, Billetes, Energia;
  std::string Item1, Item2, Item3, Item4, Item5, Item6, Item7, Item8;
  std::string Cinta;
  std::int32_t Limit = 0;
  std::string RPrecio;  // the price shown, the row's "Precio"
  std::string Image;
  std::int32_t NItems = 0;

  // Count k (1 to 8) of the pack's contents.
  const std::string& Item(int k) const;
};

OneTiendaManager StoreRecord(const ScriptData& doc);
// Whether the filters list the row: by pack kind `f1` and payment `f2`, 0 meaning any.
bool StoreRowListed(const ScriptData& doc, int f1, int f2);
// The sprite of a shop art code; "" for a code the shop has no picture for.
std::string GetImgRoute(std::string_view code);

struct MyItemViewsHolderOT final : RowView {
  void CollectViews() override;
  Image* ItemImg = nullptr;
  Image* BG = nullptr;
  Image* Cinta = nullptr;
  Button* GoodButton = nullptr;
  Text* GoodPriceText = nullptr;
  Image* GoodPriceImage = nullptr;
  Button* VideoButton = nullptr;
  Image* Items[8] = {};
  Text* TItems[8] = {};
  Image* Item = nullptr;
  Text* TItem = nullptr;
  Text* Titulo = nullptr;
  Image* Azar = nullptr;
  Text* LimitText = nullptr;
  Button* InfoButton = nullptr;
};

struct MyParamsOT : ListParams<OneTiendaManager> {};

// The shop's list of packs inside StorePanel, rebuilt from the catalogue, the filters and the
// purchase counters at every refresh.
class OneTiendaScroll final : public LinearListScreen<OneTiendaManager, MyItemViewsHolderOT> {
 public:
  OneTiendaScroll(HomeUI& home, RecycledListView& view);

  // The row's buttons: the help topic of a random pack, the purchase and the video.
  void OpenInfo(const OneTiendaManager& row);
  void BuyGood(const OneTiendaManager& row);
  void BuyVideo(const OneTiendaManager& row);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderOT& row, OneTiendaManager& model) override;
  void ConnectRow(MyItemViewsHolderOT& row) override;

 private:
  HomeUI& home_;
};

// Builds the shop's filters and list under the shop panel `store`, and the purchase
// confirmation under `root`.
void BuildStoreScreen(GameObject& root, GameObject& store, HomeUI& home);

}  // namespace tri
