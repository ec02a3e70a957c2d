#pragma once

#include <functional>
#include <memory>

#include "core/static_data/catalogue_records.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// The widgets of a flag cell: its button, with the flag's short name and picture inside.
struct MyItemViewsHolderFlag final : RowView {
  void CollectViews() override {
    ButtonF1 = Find<Button>("ButtonF1");
    FlagText = Find<Text>("ButtonF1/FlagText");
    FlagImage = Find<Image>("ButtonF1/FlagImage");
  }
  Button* ButtonF1 = nullptr;
  Text* FlagText = nullptr;
  Image* FlagImage = nullptr;
};

// The one-time flag choice: one cell per flag of the catalogue, in its order.
class FlagScroll final : public GridListScreen<FlagManager, MyItemViewsHolderFlag> {
 public:
  FlagScroll(HomeUI& home, GridView& grid);
  // A cell was tapped: the flag waits for the player's confirmation.
  void SelectFlag(const FlagManager& flag);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderFlag& cell, FlagManager& model) override;
  void ConnectRow(MyItemViewsHolderFlag& cell) override;

 private:
  HomeUI& home_;
};

// The grid of the flag choice inside `flags` ("FlagsPanel").
void BuildFlagPicker(GameObject& flags, HomeUI& home);

}  // namespace tri
