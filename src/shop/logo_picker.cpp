/*
 * Lets the player pick a logo for the club and saves it through the backend. The grid lists the
 * logos on offer; a tap changes the preview and CALogoTx and sends nothing. OKChangeLogo sends
 * that name, and the device's stored logo and the club screen's image change in the reply handler.
 * BuildLogoPicker has to run first, since it sets the preview image and the list that the handlers
 * use.
 */
#include "shop/logo_picker.h"

#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/rules/avatar_offer.h"
#include "protocol/events/shop.h"

namespace tri {

std::string ClubLogoSprite(std::string_view logo) { return "Kesu/Club/" + std::string(logo); }

namespace {

constexpr Tint kLogoCellTint{144, 144, 144, 255};

void SetLogoPreview(HomeUI& home, const std::string& logo) { SetSprite(home.shop.CLogoClub, ClubLogoSprite(logo)); }

}  // namespace

// --- The grid ------------------------------------------------------------------------------------

LogoScroll::LogoScroll(HomeUI& home, GridView& grid)
    : GridListScreen(home.engine(), grid, FetchTiming::NextFrame), home_(home) {}

void LogoScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  // The same offer the backend checks the choice against: his club's reserved logos, then the
  // common ones.
  results.clear();
  for (std::string& logo : OfferedClubLogos(DeviceAvatarOfferInputs(home_))) {
    results.push_back(std::make_shared<LogoElemManager>(LogoElemManager{std::move(logo)}));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void LogoScroll::UpdateViewsHolder(MyItemViewsHolderSE& cell, LogoElemManager& model) {
  cell.nombre = model.nombre;
  SetSprite(cell.LogoElem, ClubLogoSprite(model.nombre));
  if (cell.Background != nullptr) cell.Background->color = TintColor(kLogoCellTint);
  // The cell object shares ownership of the record it shows. The index is checked against results
  // before use, and one outside the list, such as -1, clears the link instead of keeping the
  // previous logo.
  if (cell.elem != nullptr) {
    const bool listed = cell.ItemIndex >= 0 && static_cast<std::size_t>(cell.ItemIndex) < results.size();
    cell.elem->TManager = listed ? results[static_cast<std::size_t>(cell.ItemIndex)] : nullptr;
  }
}

void LogoScroll::ConnectRow(MyItemViewsHolderSE& cell) {
  if (cell.button == nullptr) return;
  // The logo is found by the cell's index at the moment of the tap. The token guards this and
  // cell, which the handler holds without owning.
  cell.button->onClick.Add([this, &cell, alive = view().gameObject().aliveToken()] {
    if (alive.expired()) return;
    if (LogoElemManager* logo = ModelAt(cell.ItemIndex)) ChangeLogo(*logo);
  });
}

void LogoScroll::ChangeLogo(const LogoElemManager& logo) {
  SetLogoPreview(home_, logo.nombre);
  home_.shop.CALogoTx = logo.nombre;
}

// --- The handlers --------------------------------------------------------------------------------

void ShopUI::OpenChangeLogo() {
  HomeUI& home = this->home();
  home.OpenPanel("LogoPanel");
  if (home.FindObject("LogoListPanel", true) == nullptr) return;
  // The preview starts from the logo stored on the device, so a tap that was never saved does not
  // show when the panel is opened again.
  SetLogoPreview(home, ReadKey(home.prefs(), keys::ClubImg));
  if (shop.logoScroll) shop.logoScroll->OnItemCountChangeRequested(0);
}

void ShopUI::OKChangeLogo() {
  HomeUI& home = this->home();
  // The panel closes before the name is checked, so the button also works as a plain close when no
  // logo was tapped.
  home.ClosePanel("LogoPanel");
  // Without a logo tapped in this run there is nothing to change.
  const std::string logo = shop.CALogoTx;
  if (logo.empty()) return;
  BackendEvent event(events::SaveLogo);
  event.SetString(events::kSaveLogoAttributes[0].name, logo);
  // A refused logo is not the club's: the device keeps the one the backend has.
  home.SendEvent(event, ErrorReaction::Nothing, [&home, logo](const ScriptData&) {
    WriteKey(home.prefs(), keys::ClubImg, logo);
    if (GameObject* image = home.FindObject("ClubLogoImg", true)) {
      if (Image* sprite = image->GetComponent<Image>()) sprite->sprite = ClubLogoSprite(logo);
    }
    home.CheckClubChat();
  });
}

// --- The scene -----------------------------------------------------------------------------------

void BuildLogoPicker(GameObject& club_screen, HomeUI& home) {
  AddLabelledButton(club_screen, "ChangeLogoButton", home, "BtnChangeLogo", home.ButtonAction(&HomeUI::OpenChangeLogo));
  GameObject& panel = AddHidden(club_screen, "LogoPanel");
  home.shop.CLogoClub = &AddImage(panel, "CLogoClub");
  AddLabelledButton(panel, "OKChangeLogoButton", home, "BtnChoose", home.ButtonAction(&HomeUI::OKChangeLogo));
  AddLabelledButton(panel, "CloseLogoButton", home, "Cerrar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("LogoPanel"); }));

  GameObject& list = panel.AddChild("LogoListPanel");
  auto [grid, cell] = AddScrollingGrid(list, 5, "LogoCell");
  cell.AddComponent<Image>();
  cell.AddComponent<LogoElemUI>();
  cell.AddChild("Button").AddComponent<Button>();
  cell.AddChild("LogoElem").AddComponent<Image>();
  // The template cell is complete before Awake receives it. Its child names must stay those that
  // MyItemViewsHolderSE::CollectViews looks up, "Button" and "LogoElem", with the background image
  // and LogoElemUI on the cell itself.
  home.shop.logoScroll = std::make_shared<LogoScroll>(home, grid);
  home.shop.logoScroll->Awake(&cell);
}

}  // namespace tri
