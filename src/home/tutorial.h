#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/script_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"
#include "protocol/tutorial_missions.h"

namespace tri {

class HomeUI;
class ItemScroll;

// A row of the tutorial list: the mission's id, its title and its kind (0 main, 1 recommended,
// 2 optional).
struct TutoManager {
  std::string IdTuto;
  std::string NameTuto;
  int type = 0;
};

// The widgets of a tutorial row, found by name under the row when it is made; the row's own
// image is its background.
struct MyItemViewsHolderTuto final : RowView {
  void CollectViews() override;
  Image* background = nullptr;
  Text* NumText = nullptr;
  Text* NameText = nullptr;
  GameObject* NextImage = nullptr;
  Button* button = nullptr;
};

using MyParamsTuto = ListParams<TutoManager>;

// The mission panel's prize rows of a mission: one place per prize slot, filled in slot order
// with [icon, amount] for each slot whose amount is not "0" and whose code has an icon (as
// `icon_of` gives it); the places left over stay empty.
using MissionPrizeRow = std::array<std::string, 2>;
std::array<std::optional<MissionPrizeRow>, 3> MissionPrizeRows(
    const TutorialMission& mission, const std::function<std::string(const std::string& code)>& icon_of);

// Whether the main mission of a row can be chosen: mission 1 always, any other once the mission
// it opens after is finished in the mission document; without a document only mission 1.
bool MissionOpen(const TutorialMission& mission, const std::optional<ScriptData>& missions);

// The tutorial badge stays until both ends of the chain's branches, missions 10 and 22, are
// finished.
bool TutorialBadgeDue(const std::optional<ScriptData>& missions);

// The tutorial's list of missions and the mission panel it fills. The list sits on the
// tutorial screen; a row's button shows its mission on the panel, whose start button starts
// the mission.
class TutorialScroll final : public Component, public LinearListScreen<TutoManager, MyItemViewsHolderTuto> {
 public:
  TutorialScroll(HomeUI& home, RecycledListView& view);
  // The screen is bound to the list view and panel it was built with; a copy keeps them.
  std::unique_ptr<Component> Clone() const override;

  // Fills the mission panel with the mission of a row and shows it.
  void LoadTuto(const TutoManager& row);
  // The start button while a start waits for its reply (it comes back with the next filling).
  void DisableStart();

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderTuto& row, TutoManager& model) override;
  void ConnectRow(MyItemViewsHolderTuto& row) override;

 private:
  friend TutorialScroll& BuildTutorialScreen(GameObject& root, HomeUI& home);

  HomeUI& home_;
  Text* title_ = nullptr;
  Text* explain_ = nullptr;
  Text* status_ = nullptr;
  Button* start_ = nullptr;
  std::shared_ptr<ItemScroll> rewards_;  // the mission's prizes
};

// Builds the tutorial screen (`TutorialPanel`, with the list on `TutorialContentPanel`), the
// mission panel (`TutorialPlusPanel`) and the home screen's tutorial button, and hands the list
// to the holder.
TutorialScroll& BuildTutorialScreen(GameObject& root, HomeUI& home);

}  // namespace tri
