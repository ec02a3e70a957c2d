#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// One cell of the club logo grid: the logo's name, which is also its sprite under "Kesu/Club/".
struct LogoElemManager {
  std::string nombre;
};

// Keeps the logo a cell object shows; it draws nothing.
class LogoElemUI final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LogoElemUI>(*this); }
  std::shared_ptr<LogoElemManager> TManager;
};

// The widgets of a logo cell.
struct MyItemViewsHolderSE final : RowView {
  void CollectViews() override {
    Background = root->GetComponent<Image>();
    button = Find<Button>("Button");
    LogoElem = Find<Image>("LogoElem");
    elem = root->GetComponent<LogoElemUI>();
  }
  Image* Background = nullptr;
  Button* button = nullptr;
  Image* LogoElem = nullptr;
  LogoElemUI* elem = nullptr;
  std::int32_t type = 0;
  std::string nombre;
};

// The logos the player's club may wear: its reserved ones, then the common ones, built from the
// configuration without any request.
class LogoScroll final : public GridListScreen<LogoElemManager, MyItemViewsHolderSE> {
 public:
  LogoScroll(HomeUI& home, GridView& grid);
  // A cell was tapped: its logo goes into the preview and becomes the one to save.
  void ChangeLogo(const LogoElemManager& logo);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderSE& cell, LogoElemManager& model) override;
  void ConnectRow(MyItemViewsHolderSE& cell) override;

 private:
  HomeUI& home_;
};

// The sprite of a club logo name.
std::string ClubLogoSprite(std::string_view logo);

// The logo picker "LogoPanel" inside the club screen `club_screen`, with the screen's
// "ChangeLogoButton" that opens it.
void BuildLogoPicker(GameObject& club_screen, HomeUI& home);

}  // namespace tri
