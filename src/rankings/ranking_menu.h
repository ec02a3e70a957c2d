#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// One row of the rankings menu: which opener its button calls and with what.
struct PListManager {
  int idTrial = 0;  // the action code of the row's tab
  int idEvent = 0;  // the row's position in its tab
  std::string titulo;
  bool isEvent = false;  // the row has a prize table
  int trialtype = 0;     // the opener's argument
  int Type = 0;          // the tab, 1 to 5
  std::string Day;
  std::string Image;
  std::string Image2;
};

struct MyItemViewsHolderPList : RowView {
  void CollectViews() override;
  Text* TrialNameText = nullptr;
  Image* TrialImage = nullptr;
  Image* TrialImage2 = nullptr;
  Button* Next = nullptr;
  Button* Table = nullptr;
};
using MyParamsPList = ListParams<PListManager>;

// What the information panel shows for a menu row's prize table.
struct MenuPrizeTable {
  int kind = 0;
  std::string_view caption;  // the column caption's key
  std::string_view dayKey;   // "Recibeel" or "Recibeend"
  std::string_view day;      // what replaces "[Day]"
};

// The prize table of row `row` of tab `tab` under age filter `filter`; none for most rows.
std::optional<MenuPrizeTable> MenuPrizeTableOf(int tab, int filter, int row);

// The first level of the rankings tab, on "IniRankListPanel": the fixed rows of the tab and
// filter the ranking context names, built at once from the tables below.
class PreListScroll final : public LinearListScreen<PListManager, MyItemViewsHolderPList> {
 public:
  PreListScroll(HomeUI& home, RecycledListView& view);

  // The rows of tab `tab` (1 to 5; any other none) under the age filter of tab 1.
  std::vector<PListManager> BuildRows(int tab, int filter) const;

  // A row's button: its opener; the menu closes except after the active-player lists.
  void LoadRank(const PListManager& row);
  // A row's prize table in the improvement information panel.
  void LoadTable(const PListManager& row);

  // The model a row view shows now (for tests and the front ends).
  const PListManager* Model(int index) { return ModelAt(index); }

  bool init = false;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderPList& row, PListManager& model) override;
  void ConnectRow(MyItemViewsHolderPList& row) override;

 private:
  HomeUI& home_;
};

// Builds the menu list under "IniRankListPanel" and the pick list under the tab's
// "TrialListPanel".
void BuildRankingMenu(HomeUI& home);

}  // namespace tri
