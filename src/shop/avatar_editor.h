#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/home_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"
#include "platform/rules/avatar_offer.h"

namespace tri {

class HomeUI;

// One cell of the part grid.
struct AvatarElemManager {
  std::string nombre;
  std::string filter1;
  std::string filter2;
  std::int32_t type = 0;
};

// Keeps the part a cell object shows; it draws nothing.
class AvatarElemUI final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<AvatarElemUI>(*this); }
  std::shared_ptr<AvatarElemManager> TManager;
};

// The widgets of a part cell.
struct MyItemViewsHolderAE final : RowView {
  void CollectViews() override {
    Background = root->GetComponent<Image>();
    button = Find<Button>("Button");
    AvatarElem = Find<Image>("AvatarElem");
    elem = root->GetComponent<AvatarElemUI>();
  }
  Image* Background = nullptr;
  Button* button = nullptr;
  Image* AvatarElem = nullptr;
  AvatarElemUI* elem = nullptr;
  std::int32_t type = 0;
  std::string nombre;
};

// The grid of the parts of the family shown, built from the offer rule without any request.
class AvatarScroll final : public GridListScreen<AvatarElemManager, MyItemViewsHolderAE> {
 public:
  AvatarScroll(HomeUI& home, GridView& grid);
  // A cell was tapped: its part goes into the preview and the edited values.
  void ChangeAvatar(const AvatarElemManager& part);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderAE& cell, AvatarElemManager& model) override;
  void ConnectRow(MyItemViewsHolderAE& cell) override;

 private:
  HomeUI& home_;
};

// The editor's widgets: the seven preview images by family, the title, the filter groups.
struct AvatarEditorWidgets {
  std::array<Image*, 7> preview{};  // CAAvatarImg, CAFAvatarImg, ... by family number - 1
  Text* AvatarText = nullptr;
  GameObject* AvatarListPanel = nullptr;
  GameObject* Filtros1 = nullptr;
  GameObject* Filtros2 = nullptr;
  GameObject* Filtros3 = nullptr;
};

// The player field holding a family's saved part, by family number (1 to 7).
MaybeText& SavedAvatarLayer(PlayerRecord& player, int type);
// The offer inputs as the player sees them: level, supporter date, club, the configuration's
// clubs, ranking flags and the general levels of swimming, cycling and running.
AvatarOfferInputs DeviceAvatarOfferInputs(const HomeUI& home);
// The sprite of a part name.
std::string AvatarSprite(const std::string& name);
// The colour of a cell tint given in 0-255 channels.
Color TintColor(const Tint& tint);

// Builds the editor's contents in its popup: preview, paging, filters, grid and buttons.
void BuildAvatarEditor(GameObject& panel, HomeUI& home);

}  // namespace tri
