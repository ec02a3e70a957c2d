#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// The pick list kinds built so far: the equipment effect types, and the trainings or trials
// one effect type changes.
inline constexpr int kEffectTypesList = 8;
inline constexpr int kEffectUsesList = 9;

// One row of the pick list.
struct ListTrialManager {
  std::int32_t idTrial = 0;
  std::int32_t idEvent = 0;
  std::string titulo;
  bool isEvent = false;
  std::int32_t trialtype = 0;
  std::int32_t Type = 0;
  std::string Day;
};

struct MyItemViewsHolderList : RowView {
  void CollectViews() override;
  Text* TrialNameText = nullptr;
  Image* TrialImage = nullptr;
  Button* Next = nullptr;
};
using MyParamsList = ListParams<ListTrialManager>;

// The pick list of the equipment help panel: what `rankings.ListType` names, built at once from
// the catalogues, without a request.
class ListScroll final : public LinearListScreen<ListTrialManager, MyItemViewsHolderList> {
 public:
  ListScroll(HomeUI& home, RecycledListView& view);

  // A row's button: an effect type row lists where that effect works; the other rows lead
  // nowhere here.
  void LoadRank(const ListTrialManager& row);

  // The rows of list kind `type` as the ranking context stands.
  std::vector<ListTrialManager> BuildRows(int type);

  // The last season picked; nothing reads it.
  std::string TTemp = "0";

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderList& row, ListTrialManager& model) override;
  void ConnectRow(MyItemViewsHolderList& row) override;

 private:
  HomeUI& home_;
};

// The discipline pictures of the pick list's rows: the small icons of the trials (1 swimming,
// 2 cycling, 3 running, 4 combined) and the large pictures of the trainings (4 gym).
std::string TrialIconSprite(int trialtype);
std::string TrainingPictureSprite(int traintype);

// Builds the equipment help panel "EquipHelpPanel", hidden, with its title and pick list.
void BuildEquipmentHelp(GameObject& root, HomeUI& home);

}  // namespace tri
