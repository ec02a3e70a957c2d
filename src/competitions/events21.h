#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/home_state.h"
#include "core/static_data/catalogue_records.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// The special events listed for list kind `kind` on `day` of a month of `cycle` (1..4), by a
// player of general level `level`: the catalogue positions, from the last record to the first.
// Kind 0 takes only the events whose race day (the cycle's base day + 7) is `day`.
struct SpecialEventListBuild {
  std::vector<int> positions;
  bool below_level = false;  // under level 25: no special event at all
  int cycle = 1;             // the month cycle the race days were taken in
};
SpecialEventListBuild SpecialEventRows(int kind, int day, int cycle, double level,
                                       const RecordList<Events21Manager>& events);

// The race day of a special event in a month of `cycle`.
int SpecialRaceDay(const Events21Manager& event, int cycle);

// The gems of the next special run: the counter times 25, nothing while it is below 1.
std::int64_t SpecialRunPrice(std::int32_t counter);

// The row view of a special event, its widgets found by path in the row template.
struct MyItemViewsHolderEvent21 final : RowView {
  void CollectViews() override;
  Button* StartButton = nullptr;
  Button* ResButton = nullptr;
  Button* InfoButton = nullptr;
  Text* Titulo = nullptr;
  Text* Inscritos = nullptr;
  Image* EventImage = nullptr;
  Image* EventImage2 = nullptr;
  Text* EspecialText = nullptr;
  Image* EventosImage = nullptr;
  Text* DayText = nullptr;
  GameObject* DescripPanel = nullptr;
  Text* DescripText = nullptr;
  Text* CostText = nullptr;
  GameObject* StartPanel = nullptr;
  std::array<Button*, 5> star{};
  std::array<Button*, 5> trofie{};
};

// The special events of the last build on their list screen: copies of the catalogue records,
// each with its trial, the list kind and its race day in `dia1`.
class Event21Scroll final : public LinearListScreen<Events21Manager, MyItemViewsHolderEvent21> {
 public:
  Event21Scroll(HomeUI& home, RecycledListView& view);

  // The row's buttons, public for the console's and the tests' sake.
  void CheckLiga(MyItemViewsHolderEvent21& row, const Events21Manager& model);
  void ShowResult(MyItemViewsHolderEvent21& row, const Events21Manager& model);
  void MoreInfo(MyItemViewsHolderEvent21& row, const Events21Manager& model);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderEvent21& row, Events21Manager& model) override;
  void ConnectRow(MyItemViewsHolderEvent21& row) override;

 private:
  HomeUI& home_;
};

}  // namespace tri
