/*
 * Runs the avatar editor, where the player browses seven families of parts, tries them on a
 * preview and confirms the result. The family on show is `CAMenu`, narrowed by `CAFilter1` and
 * `CAFilter2`, and a change to one of these asks the grid to rebuild its cells from the offer
 * rule. ShowCA copies the saved parts into the edited values, a tap on a cell changes one edited
 * value and its preview image, and OKChangeAvatar writes the edited values to the player record,
 * the home header and the backend. The widgets and the grid come from BuildAvatarEditor; until it
 * has run, the handlers skip the missing grid and preview images.
 */
#include "shop/avatar_editor.h"

#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/attribute_bars.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/shop.h"

namespace tri {

std::string AvatarSprite(const std::string& name) { return std::string(kAvatarSpriteFolder) + name; }

// Divides each 0-255 channel by 255 as a float, so 255 becomes 1.0 and 51 becomes 0.2.
Color TintColor(const Tint& tint) {
  return Color{static_cast<float>(tint.r) / 255.0f, static_cast<float>(tint.g) / 255.0f,
               static_cast<float>(tint.b) / 255.0f, static_cast<float>(tint.a) / 255.0f};
}

namespace {

// What one family's part touches: its saved player field, its edited value, its home image.
struct AvatarLayerSlots {
  // Member pointers let one loop over the families reach fields that sit in three different
  // structures; each is applied to the live object at the moment of use.
  MaybeText PlayerRecord::*saved;
  std::string ShopState::*edited;
  Image* HomeHeader::*homeImage;
  std::string_view previewName;
};
// The order is the contract: family number N is found at index N - 1, so type 4 reaches
// `lvFacAvatar`, `CAFacAvatarTx` and `FacAvatarImg`. Moving a row would make a family read and
// save another one's part.
constexpr std::array<AvatarLayerSlots, 7> kAvatarLayerSlots{{
    {&PlayerRecord::lvAvatar, &ShopState::CAAvatarTx, &HomeHeader::AvatarImg, "CAAvatarImg"},
    {&PlayerRecord::lvFAvatar, &ShopState::CAFAvatarTx, &HomeHeader::FAvatarImg, "CAFAvatarImg"},
    {&PlayerRecord::lvPAvatar, &ShopState::CAPAvatarTx, &HomeHeader::PAvatarImg, "CAPAvatarImg"},
    {&PlayerRecord::lvFacAvatar, &ShopState::CAFacAvatarTx, &HomeHeader::FacAvatarImg, "CAFacAvatarImg"},
    {&PlayerRecord::lvCAvatar, &ShopState::CACAvatarTx, &HomeHeader::CAvatarImg, "CACAvatarImg"},
    {&PlayerRecord::lvAccAvatar, &ShopState::CAAccAvatarTx, &HomeHeader::AccAvatarImg, "CAAccAvatarImg"},
    {&PlayerRecord::lvBAvatar, &ShopState::CABAvatarTx, &HomeHeader::BAvatarImg, "CABAvatarImg"},
}};

// The filter buttons of each group and the values they pass: body type and build, hair colour,
// face colour. 0 shows everything.
struct FilterButtons {
  std::string_view group;
  std::string_view first_name;
  // The highest value, not the number of buttons: 6 gives seven buttons, 0 to 6.
  int first_max;
  std::string_view second_name;
  // 0 means that the group has no second filter, and then not even its "all" button is built.
  int second_max;
};
// BuildAvatarEditor assigns the groups to `Filtros1`, `Filtros2` and `Filtros3` by position, so
// the rows must stay in this order.
constexpr FilterButtons kFilterGroups[] = {{"Filtros1", "BodyTypeFilter", 6, "BodyBuildFilter", 2},
                                           {"Filtros2", "HairColourFilter", 5, "", 0},
                                           {"Filtros3", "FaceColourFilter", 4, "", 0}};

// A filter button is named by its value; the values above 0 show themselves, 0 ("all") is
// labelled by the layout.
void AddFilterButton(GameObject& group, std::string_view name, int value, std::function<void()> on_click) {
  // The value is appended to the name: "BodyTypeFilter" with 3 gives the button "BodyTypeFilter3".
  Button& button = AddButton(group, std::string(name) + std::to_string(value), std::move(on_click));
  if (value > 0) AddText(button.gameObject(), "Text", std::to_string(value));
}

// A layer without a part shows its family's blank part.
std::string LayerSprite(int type, const std::string& name) {
  const AvatarFamily* family = FindAvatarFamily(type);
  // The blank part is the family's layer key followed by "0". With a type that has no family, an
  // empty name falls through and yields the bare sprite folder.
  if (name.empty() && family != nullptr) return AvatarSprite(std::string(family->layerKey) + "0");
  return AvatarSprite(name);
}

void SetPreview(HomeUI& home, int type, const std::string& sprite) {
  // Family numbers start at 1 and the array at 0, so the range is checked before the subtraction;
  // a type outside 1 to 7 is ignored.
  if (type < 1 || type > 7) return;
  if (Image* image = home.shop.avatarEditor.preview[static_cast<std::size_t>(type - 1)]) image->sprite = sprite;
}

// The filter group a family shows, or null.
GameObject* FilterGroupOf(AvatarEditorWidgets& w, int type) {
  // Families 1, 3 and 4 are the ones with filters: body, hair colour and face colour in turn.
  switch (type) {
    case 1:
      return w.Filtros1;
    case 3:
      return w.Filtros2;
    case 4:
      return w.Filtros3;
    default:
      return nullptr;
  }
}

}  // namespace

MaybeText& SavedAvatarLayer(PlayerRecord& player, int type) {
  // Returns a reference, so there is no way to report a bad number: the type is clamped instead, 0
  // giving family 1 and 9 giving family 7. EditedAvatarLayer returns null for the same input.
  return player.*kAvatarLayerSlots[static_cast<std::size_t>(std::clamp(type, 1, 7) - 1)].saved;
}

AvatarOfferInputs DeviceAvatarOfferInputs(const HomeUI& home) {
  const PlayerRecord& p = home.player;
  AvatarOfferTexts texts;
  texts.level = p.lvNivel;
  texts.supporterEnd = p.IsSupX;
  texts.rankFlags = {p.lvRank1, p.lvRank2, p.lvRank3};
  // Attributes 1 to 3 fill indexes 0 to 2. An attribute without an experience text is passed on as
  // absent rather than as zero.
  for (int i = 1; i <= 3; ++i) {
    const MaybeText* experience = AttributeExperience(home, i);
    texts.attributeExperience[static_cast<std::size_t>(i - 1)] = experience != nullptr ? *experience : std::nullopt;
  }
  // The club is read from the stored preferences, not from the player record, and a configuration
  // without `LExcl` counts as an empty list.
  return AvatarOfferFromTexts(texts, ReadKey(home.prefs(), keys::ClubID),
                              home.config.LExcl.value_or(std::vector<std::string>{}));
}

std::string* ShopUI::EditedAvatarLayer(int type) {
  if (type < 1 || type > 7) return nullptr;
  // Points into the live shop state, so a write through the result is what OKChangeAvatar later
  // saves.
  return &(shop.*kAvatarLayerSlots[static_cast<std::size_t>(type - 1)].edited);
}

// --- The grid ------------------------------------------------------------------------------------

AvatarScroll::AvatarScroll(HomeUI& home, GridView& grid)
    : GridListScreen(home.engine(), grid, FetchTiming::NextFrame), home_(home) {}

void AvatarScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  AvatarEditorWidgets& w = home_.shop.avatarEditor;
  // All the groups are hidden first, so that paging from one family to the next leaves at most the
  // new family's group visible.
  for (GameObject* group : {w.Filtros1, w.Filtros2, w.Filtros3}) Show(group, false);
  const int type = home_.handover.CAMenu;
  if (const AvatarFamily* family = FindAvatarFamily(type)) {
    SetKeyedText(home_, w.AvatarText, std::string(family->titleKey));
  }
  Show(FilterGroupOf(w, type), true);
  results.clear();
  // The part texts are moved into the grid's models; `part` must not be read again after the push.
  for (AvatarPart& part :
       OfferedAvatarParts(type, DeviceAvatarOfferInputs(home_), home_.shop.CAFilter1, home_.shop.CAFilter2)) {
    results.push_back(std::make_shared<AvatarElemManager>(
        AvatarElemManager{std::move(part.nombre), std::move(part.filter1), std::move(part.filter2), part.type}));
  }
  // The count comes from the list just built, whatever count the caller asked for; it has to be
  // set before `onDone` reports that the models are ready.
  totalitems = static_cast<int>(results.size());
  onDone();
}

void AvatarScroll::UpdateViewsHolder(MyItemViewsHolderAE& cell, AvatarElemManager& model) {
  cell.type = model.type;
  cell.nombre = model.nombre;
  if (cell.AvatarElem != nullptr) cell.AvatarElem->sprite = AvatarSprite(model.nombre);
  if (cell.Background != nullptr) cell.Background->color = TintColor(AvatarPartTint(model.filter1));
  if (cell.elem != nullptr) {
    // The index is checked against `results` before the shared model is handed to the cell's
    // component; a cell outside the list gets null instead of keeping its former part.
    const bool listed = cell.ItemIndex >= 0 && static_cast<std::size_t>(cell.ItemIndex) < results.size();
    cell.elem->TManager = listed ? results[static_cast<std::size_t>(cell.ItemIndex)] : nullptr;
  }
}

void AvatarScroll::ConnectRow(MyItemViewsHolderAE& cell) {
  if (cell.button == nullptr) return;
  // The handler holds `this` and a reference to the cell, and both are used only after the token
  // shows that the grid's object still exists. The model is looked up by `ItemIndex` at the tap,
  // not captured here, because a cell can be given another part later.
  cell.button->onClick.Add([this, &cell, alive = view().gameObject().aliveToken()] {
    if (alive.expired()) return;
    if (AvatarElemManager* part = ModelAt(cell.ItemIndex)) ChangeAvatar(*part);
  });
}

// Only the preview and the edited value change; the player record stays as it is until
// OKChangeAvatar. A part with a type outside 1 to 7 is ignored.
void AvatarScroll::ChangeAvatar(const AvatarElemManager& part) {
  std::string* edited = home_.EditedAvatarLayer(part.type);
  if (edited == nullptr) return;
  SetPreview(home_, part.type, AvatarSprite(part.nombre));
  *edited = part.nombre;
}

// --- The handlers --------------------------------------------------------------------------------

void ShopUI::ShowCA() {
  HomeUI& home = this->home();
  Show(home.progression.AvatarPanel, true);
  // Every family is reset from the saved record, so choices left unconfirmed from an earlier
  // opening are dropped. The edited value keeps an empty text for a missing part, while the
  // preview shows the family's blank sprite.
  for (int type = 1; type <= 7; ++type) {
    const std::string saved = SavedAvatarLayer(home.player, type).value_or("");
    *EditedAvatarLayer(type) = saved;
    SetPreview(home, type, LayerSprite(type, saved));
  }
  if (shop.avatarScroll) shop.avatarScroll->OnItemCountChangeRequested(0);
}

void ShopUI::CAAdelante() {
  int& menu = home().handover.CAMenu;
  // Pages forward in a ring: 3 goes to 4 and 7 to 1. A number outside 1 to 7 also lands on 1.
  menu = menu >= 7 || menu < 1 ? 1 : menu + 1;
  // The filter values mean something different in each family, so both return to 0 before the grid
  // is rebuilt.
  shop.CAFilter1 = shop.CAFilter2 = 0;
  if (shop.avatarScroll) shop.avatarScroll->OnItemCountChangeRequested(0);
}

void ShopUI::CAAtras() {
  int& menu = home().handover.CAMenu;
  // The ring backwards: 4 goes to 3 and 1 to 7, and a number outside the range lands on 7.
  menu = menu <= 1 || menu > 7 ? 7 : menu - 1;
  shop.CAFilter1 = shop.CAFilter2 = 0;
  if (shop.avatarScroll) shop.avatarScroll->OnItemCountChangeRequested(0);
}

void ShopUI::SetCAFilter1(int filter) {
  shop.CAFilter1 = filter;
  if (shop.avatarScroll) shop.avatarScroll->OnItemCountChangeRequested(0);
}

void ShopUI::SetCAFilter2(int filter) {
  shop.CAFilter2 = filter;
  if (shop.avatarScroll) shop.avatarScroll->OnItemCountChangeRequested(0);
}

// Draws the blank part of each family; it touches the preview images only.
void ShopUI::ClearAvatar() {
  for (const AvatarFamily& family : kAvatarFamilies) {
    SetPreview(home(), family.type, AvatarSprite(std::string(family.layerKey) + "0"));
  }
}

// Draws the saved parts again, with the blank sprite for a family that has none; like ClearAvatar,
// it touches the preview images only.
void ShopUI::RestoreAvatar() {
  for (int type = 1; type <= 7; ++type)
    SetPreview(home(), type, LayerSprite(type, SavedAvatarLayer(home().player, type).value_or("")));
}

void ShopUI::OKChangeAvatar() {
  HomeUI& home = this->home();
  for (int type = 1; type <= 7; ++type) {
    const std::string& edited = *EditedAvatarLayer(type);
    // An empty edited value is stored as a present but empty text, which LayerSprite treats like a
    // missing part. The home image is changed only for a non-empty name.
    SavedAvatarLayer(home.player, type) = edited;
    Image* image = home.progression.header.*kAvatarLayerSlots[static_cast<std::size_t>(type - 1)].homeImage;
    if (!edited.empty() && image != nullptr) image->sprite = AvatarSprite(edited);
  }
  // The backend answers in order and checks the parts against the stored state, so the state
  // the player sees goes first.
  home.SaveExits("NoExit", "");
  BackendEvent event(events::SaveAvatar);
  // The event's attributes are matched to the families by layer key, so the specification decides
  // which values are sent and in what order; an attribute that matches no family is not set here.
  for (const events::AttributeSpec& attribute : events::kSaveAvatarAttributes) {
    for (const AvatarFamily& family : kAvatarFamilies) {
      if (family.layerKey == attribute.name) event.SetString(attribute.name, *EditedAvatarLayer(family.type));
    }
  }
  // The reply needs no handling, as the record and the home images were updated above; the popup
  // closes without waiting for it.
  home.SendEvent(event, ErrorReaction::NoConnectionMessage, [](const ScriptData&) {});
  home.closechangeavatar();
  home.CheckTuto("8");
}

// --- The scene -----------------------------------------------------------------------------------

void BuildAvatarEditor(GameObject& panel, HomeUI& home) {
  AvatarEditorWidgets& w = home.shop.avatarEditor;
  GameObject& preview = panel.AddChild("CAPreview");
  for (std::size_t i = 0; i < kAvatarLayerSlots.size(); ++i) {
    // Filled in slot order, which gives SetPreview its type - 1 index.
    w.preview[i] = &AddImage(preview, std::string(kAvatarLayerSlots[i].previewName));
  }
  w.AvatarText = &AddText(panel, "AvatarText");
  AddButton(panel, "CAAtrasButton", home.ButtonAction(&HomeUI::CAAtras));
  AddButton(panel, "CAAdelanteButton", home.ButtonAction(&HomeUI::CAAdelante));
  std::array<GameObject*, 3> groups{};
  for (std::size_t g = 0; g < std::size(kFilterGroups); ++g) {
    const FilterButtons& filters = kFilterGroups[g];
    GameObject& group = AddHidden(panel, std::string(filters.group));
    groups[g] = &group;
    // Starts at 0 to include the "all" button. Each handler captures its own copy of `value`, so a
    // button keeps its number after the loop has moved on.
    for (int value = 0; value <= filters.first_max; ++value) {
      AddFilterButton(group, filters.first_name, value,
                      home.ButtonAction([value](HomeUI& h) { h.SetCAFilter1(value); }));
    }
    for (int value = 0; filters.second_max > 0 && value <= filters.second_max; ++value) {
      AddFilterButton(group, filters.second_name, value,
                      home.ButtonAction([value](HomeUI& h) { h.SetCAFilter2(value); }));
    }
  }
  w.Filtros1 = groups[0];
  w.Filtros2 = groups[1];
  w.Filtros3 = groups[2];
  AddButton(panel, "ClearAvatarButton", home.ButtonAction(&HomeUI::ClearAvatar));
  AddButton(panel, "RestoreAvatarButton", home.ButtonAction(&HomeUI::RestoreAvatar));
  AddButton(panel, "OKChangeAvatarButton", home.ButtonAction(&HomeUI::OKChangeAvatar));

  GameObject& list = panel.AddChild("AvatarListPanel");
  w.AvatarListPanel = &list;
  auto [grid, cell] = AddScrollingGrid(list, 5, "AvatarCell");
  // The cell's child names and components must match what MyItemViewsHolderAE::CollectViews looks
  // up; a renamed child would leave its pointer unset. The template is completed before it is
  // passed to Awake.
  cell.AddComponent<Image>();
  cell.AddComponent<AvatarElemUI>();
  cell.AddChild("Button").AddComponent<Button>();
  cell.AddChild("AvatarElem").AddComponent<Image>();
  home.shop.avatarScroll = std::make_shared<AvatarScroll>(home, grid);
  home.shop.avatarScroll->Awake(&cell);
}

}  // namespace tri
