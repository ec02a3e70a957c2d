#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// The market's tabs and modes.
inline constexpr int kMarketCurrencies = 1;
inline constexpr int kMarketSupplements = 2;
inline constexpr int kMarketEquipment = 3;
inline constexpr int kMarketSell = 1;
inline constexpr int kMarketBuy = 2;

// One row of the exchange market: a currency, a supplement or a piece of equipment.
struct TavroManager {
  std::string ItemA;  // reward type code of the currency or supplement; the equipment id
  float BaseA = 0;    // sell rate
  float BaseB = 0;    // buy rate
  std::int32_t toChange = 0;
  std::int32_t type = kMarketSell;
  std::int32_t Level = 0;
  std::int32_t Time = 0;  // days left of a stored piece
  std::string eid;        // object id of a stored piece
};

struct MyItemViewsHolderTavro final : RowView {
  void CollectViews() override;
  Text *Titulo = nullptr, *Prize = nullptr, *ItemAText = nullptr, *ItemBText = nullptr, *ItemTText = nullptr,
       *ItemUText = nullptr;
  Image *ItemA = nullptr, *ItemB = nullptr;
  Button *MaxButton = nullptr, *ZeroButton = nullptr, *MinusButton = nullptr, *PlusButton = nullptr,
         *BuyButton = nullptr, *SellButton = nullptr, *InfoButton = nullptr;
  Image *PanelBS = nullptr, *ItemBS = nullptr, *StarBS = nullptr, *TypeBS = nullptr;
};

struct MyParamsTavro : ListParams<TavroManager> {};

// The exchange market's list, rebuilt from the tab, the mode and the amounts at every re-list.
class TavroScroll final : public LinearListScreen<TavroManager, MyItemViewsHolderTavro> {
 public:
  TavroScroll(HomeUI& home, RecycledListView& view);

  // Steps the row's amount: 1 plus, 2 minus, 3 zero, 4 max.
  void ChangeItem(const TavroManager& row, int Type);
  // Stages an equipment trade and asks for confirmation.
  void BuySellEquip(const TavroManager& row);
  // The item card of the row's piece.
  void OpenInfo(const TavroManager& row);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderTavro& row, TavroManager& model) override;
  void ConnectRow(MyItemViewsHolderTavro& row) override;

 private:
  HomeUI& home_;
};

// The position of a currency or supplement row in the amounts; -1 for an equipment row.
int MarketSlot(int tab, const std::string& item);

// Builds the market panel and its confirmation under `root`.
void BuildMarketScreen(GameObject& root, HomeUI& home);

}  // namespace tri
