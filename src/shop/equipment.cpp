#include "shop/equipment.h"

#include <algorithm>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "home/labels.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/shop.h"
#include "rankings/pick_list.h"
#include "shop/equipment_effects.h"

namespace tri {
namespace {

constexpr const char* kEquipSprites = "Kesu/Equip/";
// Where the equipment tab's slot panel stands when it is shown.
constexpr Vec2 kEquipmentPanelShown{0, -50};

std::string EquipSprite(const std::string& name) { return kEquipSprites + name; }
std::string LevelSprite(const char* what, int level) { return EquipSprite(what + ToText(level)); }

int SlotKind(int slot) {
  return slot >= 1 && slot <= static_cast<int>(kSlotKinds.size()) ? kSlotKinds[static_cast<std::size_t>(slot - 1)] : 0;
}

void CopyEffects(const EquipManager& item, EquipEffects& to) {
  to.typereward1 = item.typereward1;
  to.typereward2 = item.typereward2;
  to.typereward3 = item.typereward3;
  to.pointreward1 = item.pointreward1;
  to.pointreward2 = item.pointreward2;
  to.pointreward3 = item.pointreward3;
}

// The title of a piece with its days left, as the chooser's header shows it.
std::string DaysTitle(const HomeUI& home, int id, int days) {
  return home.Traductor("Equip" + ToText(id)) + " - " + ToText(days) + home.Traductor("dias");
}

std::shared_ptr<EquipManager> CatalogueItem(HomeUI& home, const ScriptData& record) {
  return home.SeekEquip(record.GetInt(doc_keys::IDEquip));
}

// What the catalogue says of a piece: its kind, picture and effects.
void FillFromCatalogue(const EquipManager& item, EquipPiece& piece) {
  piece.EquipType = item.EquipType;
  piece.EquipImg = item.EquipImg;
  CopyEffects(item, piece);
}

// What an owned record adds: the piece's id, level, days left and object id.
void FillFromRecord(const ScriptData& record, EquipPiece& piece) {
  piece.idEquip = record.GetInt(doc_keys::IDEquip).value_or(0);
  piece.Level = record.GetInt(doc_keys::Level).value_or(0);
  piece.duracion = record.GetInt(doc_keys::Time).value_or(0);
  piece.oid = EquipmentOid(record);
}

// Installs a stored list from a reply.
void TakeStoredList(HomeUI& home, DocumentList stored) {
  home.caches.EquipsCData = stored;
  home.caches.EquipsCDataList = std::move(stored);
}

// Fills the chooser's header with one piece: its level pictures, kind, picture, title and
// effects; a piece of level 0 (an empty slot, the "none" cell) shows no star and no effects.
void ShowHeaderPiece(HomeUI& home, const EquipPiece& piece, bool with_kind) {
  EquipChooserWidgets& w = home.shop.chooser;
  Show(w.EquipStar, true);
  SetSprite(w.EquipBg, LevelSprite("EquipBg", piece.Level));
  SetSprite(w.EquipStar, LevelSprite("EquipStar", piece.Level));
  if (with_kind) SetSprite(w.EquipType, LevelSprite("EquipType", piece.EquipType));
  SetSprite(w.EquipC, EquipSprite(piece.EquipImg));
  SetText(w.EquipTitle, DaysTitle(home, piece.idEquip, piece.duracion));
  SetText(w.EquipExp, EffectLines(home, piece, piece.Level, "• ", "\n• "));
  if (piece.Level == 0) {
    SetText(w.EquipExp, "");
    Show(w.EquipStar, false);
  }
}

}  // namespace

std::optional<std::string> EquipmentOid(const ScriptData& record) {
  if (std::optional<ScriptData> id = record.GetObject(doc_keys::_id)) return id->GetString(doc_keys::oid);
  return std::nullopt;
}

std::string EffectLines(const HomeUI& home, const EquipEffects& effects, int level, const std::string& bullet,
                        const std::string& separator) {
  const std::pair<std::int32_t, float> each[] = {{effects.typereward1, effects.pointreward1},
                                                 {effects.typereward2, effects.pointreward2},
                                                 {effects.typereward3, effects.pointreward3}};
  std::string lines;
  for (const auto& [code, strength] : each) {
    if (code == 0) continue;
    lines += lines.empty() ? bullet : separator;
    lines += FixedText(EffectStrength(strength, level)) + " " + home.Traductor("EffectType" + ToText(code));
  }
  return lines;
}

std::vector<EquipmentManager> SlotRows(HomeUI& home) {
  std::vector<EquipmentManager> rows;
  for (int slot = 1; slot <= static_cast<int>(kSlotKinds.size()); ++slot) {
    EquipmentManager row;
    row.slot = slot;
    row.EquipType = SlotKind(slot);
    const auto worn = std::ranges::find_if(
        home.caches.LEquipData, [slot](const ScriptData& record) { return record.GetInt(doc_keys::Use) == slot; });
    if (worn != home.caches.LEquipData.end()) {
      const std::shared_ptr<EquipManager> item = CatalogueItem(home, *worn);
      FillFromCatalogue(*item, row);
      FillFromRecord(*worn, row);
      row.apos = item->apos;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<EquipCElemManager> ChooserCells(HomeUI& home) {
  std::vector<EquipCElemManager> cells;
  const ShopState& shop = home.shop;
  if (shop.TypeCEquip == kChooserCatalogue) {
    for (int level = 1; level <= kEquipmentLevels; ++level) {
      for (const std::shared_ptr<EquipManager>& item : home.catalogues.EquipAData) {
        if (item == nullptr || level < item->EquipMin || level > item->EquipMax ||
            std::ranges::find(kUnlistedEquipment, item->idEquip) != kUnlistedEquipment.end()) {
          continue;
        }
        EquipCElemManager cell;
        FillFromCatalogue(*item, cell);
        cell.idEquip = item->idEquip;
        cell.Level = level;
        cells.push_back(std::move(cell));
      }
    }
    return cells;
  }
  if (home.caches.EquipsCDataList) {
    // The same accessory cannot be worn in both accessory slots: the one the other slot wears
    // is offered blocked.
    std::optional<int> blocked;
    for (const ScriptData& worn : home.caches.LEquipData) {
      if (CatalogueItem(home, worn)->EquipType != kSharedSlotKind) continue;
      const std::optional<int> use = worn.GetInt(doc_keys::Use);
      if (!use || *use != shop.SlotEquip) blocked = worn.GetInt(doc_keys::IDEquip);
    }
    for (const ScriptData& stored : *home.caches.EquipsCDataList) {
      const std::shared_ptr<EquipManager> item = CatalogueItem(home, stored);
      if (item->EquipType != shop.EquipsType) continue;
      EquipCElemManager cell;
      FillFromCatalogue(*item, cell);
      FillFromRecord(stored, cell);
      cell.block = blocked && cell.idEquip == *blocked;
      cells.push_back(std::move(cell));
    }
  }
  cells.emplace_back();
  return cells;
}

// --- The slot list ---------------------------------------------------------------------------

void MyItemViewsHolderEquipment::CollectViews() {
  EquipButton = Find<Button>("Panel/Button");
  EquipImage = Find<Image>("Panel/Button");
  Panel = Find<Image>("Panel");
  TitleText = Find<Text>("TitleText");
  ClassText = Find<Text>("ClassText");
  LifeText = Find<Text>("LifeText");
  EffectText = Find<Text>("EffectText");
  TypeImage = Find<Image>("TypeImage");
  Star = Find<Image>("Panel/Star");
  InfoButton = Find<Button>("InfoButton");
  ChangerButton = Find<Button>("ChangerButton");
}

EquipmentScroll::EquipmentScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

void EquipmentScroll::ShowFromTop() {
  fromTop_ = true;
  OnItemCountChangeRequested(0);
}

void EquipmentScroll::Refresh() {
  fromTop_ = false;
  OnItemCountChangeRequested(0);
}

void EquipmentScroll::AfterNewModels() {
  if (fromTop_) view().ScrollTo(0);
  fromTop_ = false;
}

void EquipmentScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  for (EquipmentManager& row : SlotRows(home_)) results.push_back(std::make_shared<EquipmentManager>(std::move(row)));
  totalitems = static_cast<int>(results.size());
  onDone();
}

void EquipmentScroll::UpdateViewsHolder(MyItemViewsHolderEquipment& row, EquipmentManager& model) {
  SetSprite(row.TypeImage, LevelSprite("EquipType", model.EquipType));
  SetSprite(row.EquipImage, EquipSprite(model.EquipImg));
  if (model.Level == 0) {
    SetKeyedText(home_, row.TitleText, "Equip0");
    if (row.Panel != nullptr) {
      row.Panel->sprite = LevelSprite("EquipBg", 0);
      row.Panel->color = kWhite;
    }
    SetKeyedText(home_, row.ClassText, "Nivel", ": - ");
    SetKeyedText(home_, row.LifeText, "Duracion", ": - ");
    Show(row.Star, false);
    SetPlainText(row.EffectText, "");
    Show(row.InfoButton, false);
    return;
  }
  SetKeyedText(home_, row.TitleText, "Equip" + ToText(model.idEquip));
  SetKeyedText(home_, row.ClassText, "Nivel", ": " + ToText(model.Level));
  SetPlainText(row.LifeText, home_.Traductor("Duracion") + ": " + ToText(model.duracion) + home_.Traductor("dias"));
  SetPlainText(row.EffectText, EffectLines(home_, model, model.Level, "- ", "\n- "));
  Show(row.Star, true);
  SetSprite(row.Star, LevelSprite("EquipStar", model.Level));
  SetSprite(row.Panel, LevelSprite("EquipBg", model.Level));
  Show(row.InfoButton, true);
}

void EquipmentScroll::ConnectRow(MyItemViewsHolderEquipment& row) {
  auto on_row = [this, &row,
                 alive = view().gameObject().aliveToken()](void (*action)(EquipmentScroll&, const EquipmentManager&)) {
    return [this, &row, alive, action] {
      if (alive.expired()) return;
      if (const EquipmentManager* model = ModelAt(row.ItemIndex)) action(*this, *model);
    };
  };
  auto change = [](EquipmentScroll& self, const EquipmentManager& model) { self.home_.OpenChanger(model); };
  if (row.EquipButton != nullptr) row.EquipButton->onClick.Add(on_row(change));
  if (row.ChangerButton != nullptr) row.ChangerButton->onClick.Add(on_row(change));
  if (row.InfoButton != nullptr) {
    row.InfoButton->onClick.Add(
        on_row([](EquipmentScroll& self, const EquipmentManager& model) { self.MoreInfo(model); }));
  }
}

void EquipmentScroll::MoreInfo(const EquipmentManager& row) {
  if (row.idEquip == 0) return;
  home_.OpenCard(row.idEquip, row.Level, 0);
}

// --- The chooser -----------------------------------------------------------------------------

void MyItemViewsHolderSEq::CollectViews() {
  Changer = Find<Button>("Button");
  Background = Find<Image>("Button");
  LogoImg = Find<Image>("LogoElem");
  Star = Find<Image>("Star");
  nombre = Find<Text>("Nombre");
}

EquipCScroll::EquipCScroll(HomeUI& home, GridView& grid)
    : GridListScreen(home.engine(), grid, FetchTiming::NextFrame), home_(home) {}

void EquipCScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  for (EquipCElemManager& cell : ChooserCells(home_)) {
    results.push_back(std::make_shared<EquipCElemManager>(std::move(cell)));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void EquipCScroll::UpdateViewsHolder(MyItemViewsHolderSEq& cell, EquipCElemManager& model) {
  SetSprite(cell.LogoImg, EquipSprite(model.EquipImg));
  SetSprite(cell.Star, LevelSprite("EquipStar", model.Level));
  Show(cell.Star, model.Level != 0);
  SetKeyedText(home_, cell.nombre, model.Level == 0 ? "Equip0" : "Equip" + ToText(model.idEquip));
  if (cell.Background != nullptr) {
    cell.Background->sprite = model.block ? LevelSprite("EquipBg", 1) : LevelSprite("EquipBg", model.Level);
    cell.Background->color = model.block ? Rgb(255, 0, 0) : kWhite;
  }
}

void EquipCScroll::ConnectRow(MyItemViewsHolderSEq& cell) {
  if (cell.Changer == nullptr) return;
  cell.Changer->onClick.Add([this, &cell, alive = view().gameObject().aliveToken()] {
    if (alive.expired()) return;
    const EquipCElemManager* model = ModelAt(cell.ItemIndex);
    if (model != nullptr && !model->block) ChangeLogo(*model);
  });
}

void EquipCScroll::ChangeLogo(const EquipCElemManager& cell) {
  ShowHeaderPiece(home_, cell, cell.idEquip != 0);
  ShopState& shop = home_.shop;
  if (cell.idEquip != 0) {
    shop.NextEquip = cell.oid.value_or("");
  } else {
    SetText(shop.chooser.EquipTitle, home_.Traductor("Equip0"));
    SetText(shop.chooser.EquipExp, "");
    Show(shop.chooser.EquipStar, false);
    shop.NextEquip.clear();
  }
  shop.iEquipLevel = cell.Level;
  shop.iEquipID = cell.idEquip;
}

// --- The item card ---------------------------------------------------------------------------

void EquipCardUI::Start() {
  GameObject& card = gameObject();
  const EquipCardManager* data = card.GetComponent<EquipCardManager>();
  if (data == nullptr) return;
  const std::shared_ptr<EquipManager> item = home_.SeekEquip(data->EquipID);
  auto image = [&card](const char* name) -> Image* {
    GameObject* object = card.FindChild(name);
    return object != nullptr ? object->GetComponent<Image>() : nullptr;
  };
  auto text = [&card](const char* name) -> Text* {
    GameObject* object = card.FindChild(name);
    return object != nullptr ? object->GetComponent<Text>() : nullptr;
  };
  SetSprite(image("EquipBg"), LevelSprite("EquipBg", data->Level));
  SetSprite(image("EquipStar"), LevelSprite("EquipStar", data->Level));
  SetSprite(image("EquipType"), LevelSprite("EquipType", item->EquipType));
  SetSprite(image("EquipC"), EquipSprite(item->EquipImg));
  SetKeyedText(home_, text("EquipTitle"), "Equip" + ToText(data->EquipID));
  EquipEffects effects;
  CopyEffects(*item, effects);
  SetPlainText(text("EquipExp"), EffectLines(home_, effects, data->Level, "• ", "\n\n• "));
  auto wire = [&card, this](const std::string& name, std::function<void()> action) {
    GameObject* object = card.FindChild(name);
    if (Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr) {
      button->onClick.Add([action = std::move(action), alive = card.aliveToken()] {
        if (!alive.expired()) action();
      });
    }
  };
  wire("EquipCardCloseButton", [this] { CloseWindow(); });
  for (int tipo = 1; tipo <= 3; ++tipo) wire("EfectButton" + ToText(tipo), [this, tipo] { openEfect(tipo); });
}

void EquipCardUI::CloseWindow() {
  GameObject& card = gameObject();
  card.SetActive(false);
  GameObject* canvas = card.parent();
  if (canvas != nullptr && canvas == home_.shop.ECCanvas) {
    const auto open = std::ranges::count_if(canvas->children(), [](const auto& child) { return !child->destroyed(); });
    if (open == 1) canvas->localPosition = Vec2{-kOffScreenDistance, 0};
  }
  card.Destroy();
}

void EquipCardUI::openEfect(int tipo) {
  const EquipCardManager* data = gameObject().GetComponent<EquipCardManager>();
  if (data == nullptr) return;
  const std::shared_ptr<EquipManager> item = home_.SeekEquip(data->EquipID);
  const std::int32_t codes[] = {item->typereward1, item->typereward2, item->typereward3};
  if (tipo < 1 || tipo > 3) return;
  home_.rankings.idTrial = codes[tipo - 1];
  if (home_.rankings.idTrial == 0) return;
  home_.OpenEquipHelp(kEffectUsesList);
}

// --- The entry points ------------------------------------------------------------------------

void ShopUI::RefreshEquipmentSlots() {
  if (shop.equipmentScroll) shop.equipmentScroll->ShowFromTop();
}

void ShopUI::OpenChanger(const EquipmentManager& row) {
  HomeUI& home = this->home();
  auto open = [&home, row] {
    home.shop.EquipsType = row.EquipType;
    home.OpenPanel("EquipCPanel");
    home.ChangeEData(row);
    if (home.shop.equipCScroll) home.shop.equipCScroll->OnItemCountChangeRequested(0);
  };
  const std::int64_t now_ms = home.Current() * 1000;
  if (home.caches.EquipsCData && ReadKey(home.prefs(), keys::lastEquip) >= now_ms - kStoredEquipmentMaxAgeMs &&
      !shop.ForceLoadEquip) {
    open();
    return;
  }
  home.SendEvent(BackendEvent(events::LoadEquips), ErrorReaction::Nothing, [&home, open](const ScriptData& data) {
    WriteKey(home.prefs(), keys::lastEquip, home.Current() * 1000 + 1000);
    home.prefs().Save();
    TakeStoredList(home, data.GetObjectList(doc_keys::Equips));
    home.shop.ForceLoadEquip = false;
    open();
  });
}

void ShopUI::ChangeEData(const EquipmentManager& row) {
  HomeUI& home = this->home();
  EquipChooserWidgets& w = shop.chooser;
  shop.TypeCEquip = kChooserChange;
  SetKeyedText(home, w.EquipsTitleText, "CambiarEquip");
  Show(w.EquipOkButton, true);
  Show(w.EquipCancelButton, true);
  ShowHeaderPiece(home, row, true);
  shop.SlotEquip = row.slot;
  shop.PrevEquip = row.oid.value_or("");
}

void ShopUI::WarmEquip() {
  HomeUI& home = this->home();
  home.handover.cusew = kConfirmEquipChange;
  if (shop.PrevEquip.empty()) {
    ChangeEquip();
    home.handover.cusew = kConfirmNone;
    return;
  }
  ItemWidgets& w = home.progression.items;
  SetKeyedText(home, w.ConfirmItemUseText, "ConfirmEquip");
  Show(w.ConfirmUse, true);
}

void ShopUI::ChangeEquip() {
  HomeUI& home = this->home();
  BackendEvent event(events::ChangeEquip);
  event.SetInt(events::kChangeEquipAttributes[0].name, shop.SlotEquip)
      .SetString(events::kChangeEquipAttributes[1].name, shop.PrevEquip)
      .SetString(events::kChangeEquipAttributes[2].name, shop.NextEquip);
  home.SendEvent(event, ErrorReaction::Nothing, [&home](const ScriptData& data) {
    // A reply without the worn list would leave the slots empty: it is taken as no answer.
    if (!data.Has(doc_keys::player_EquipsData)) {
      Log("equipment: the swap's reply carries no worn list; the slots stay as they were");
      return;
    }
    home.ClosePanel("EquipCPanel");
    home.caches.LEquipData = data.GetObjectList(doc_keys::player_EquipsData);
    if (data.Has(doc_keys::EquipsData)) TakeStoredList(home, data.GetObjectList(doc_keys::EquipsData));
    home.RefreshEquipmentSlots();
    if (GameObject* panel = home.FindObject("EquipmentPanel", true)) panel->localPosition = kEquipmentPanelShown;
  });
}

void ShopUI::ListEquips() {
  HomeUI& home = this->home();
  EquipChooserWidgets& w = shop.chooser;
  home.OpenPanel("EquipCPanel");
  SetKeyedText(home, w.EquipsTitleText, "ListEquip");
  Show(w.EquipOkButton, false);
  Show(w.EquipCancelButton, false);
  SetSprite(w.EquipBg, LevelSprite("EquipBg", 0));
  SetSprite(w.EquipType, LevelSprite("EquipType", 1));
  SetSprite(w.EquipC, EquipSprite("Default"));
  SetText(w.EquipTitle, "");
  SetText(w.EquipExp, "");
  Show(w.EquipStar, false);
  shop.TypeCEquip = kChooserCatalogue;
  if (shop.equipCScroll) shop.equipCScroll->OnItemCountChangeRequested(0);
}

void ShopUI::PreOpenCard() { OpenCard(shop.iEquipID, shop.iEquipLevel, 0); }

void ShopUI::OpenCard(int ID, int Level, int Sound) {
  HomeUI& home = this->home();
  if (ID == 0) return;
  if (Sound == 1) home.ClickFXEquip(Level);
  GameObject* canvas = shop.ECCanvas;
  const GameObject* prefab = shop.EquipCardPF;
  if (canvas == nullptr || prefab == nullptr) return;
  GameObject& card = prefab->Instantiate(*canvas);
  if (EquipCardManager* data = card.GetComponent<EquipCardManager>()) {
    data->EquipID = ID;
    data->Level = Level;
  }
  canvas->localPosition = Vec2{0, 0};
  // The cards already open stay in front of the new one.
  card.SetAsFirstSibling();
  card.localPosition = Vec2{0, 0};
  if (RectOffsets* rect = card.GetComponent<RectOffsets>()) {
    // The card leaves the banner's strip free while one shows.
    const Screen& screen = home.engine().screen();
    const BannerAd* banner = home.handles.bannerView.get();
    const int banner_height = banner != nullptr && banner->IsVisible() ? banner->HeightInPixels() : 0;
    rect->offsetMin = Vec2{0, 0};
    rect->offsetMax = Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height - banner_height)};
  }
  card.SetActive(true);
  if (EquipCardUI* ui = card.GetComponent<EquipCardUI>()) ui->Start();
}

void ShopUI::OpenEquip() {
  home().ChangeContent(4);
  home().ChangeImproveTab(2);
}

// --- The scene -------------------------------------------------------------------------------

void BuildEquipmentScreen(GameObject& root, HomeUI& home) {
  ShopState& shop = home.shop;
  GameObject* equipment = home.FindObject("EquipmentPanel", true);
  GameObject& panel = equipment != nullptr ? *equipment : AddHidden(root, "EquipmentPanel");
  RecycledListView& slots = AddListObject<RecycledListView>(
      panel, "EquipmentScroll", "EquipRow", {"TitleText", "ClassText", "LifeText", "EffectText"},
      {"Panel", "Panel/Button", "Panel/Star", "TypeImage"}, {"Panel/Button", "InfoButton", "ChangerButton"});
  shop.equipmentScroll = std::make_unique<EquipmentScroll>(home, slots);
  shop.equipmentScroll->Parameters.ItemPrefab = slots.gameObject().FindChild("EquipRow");
  shop.equipmentScroll->Start();
  AddLabelledButton(panel, "TotalEquipButton", home, "EquipTotal", home.ButtonAction(&HomeUI::TotalEquip));
  AddLabelledButton(panel, "EquipHelpButton", home, "Efectos", home.ButtonAction(&HomeUI::CreateListEquipType));
  AddLabelledButton(panel, "ListEquipButton", home, "ListEquip", home.ButtonAction(&HomeUI::ListEquips));

  GameObject& chooser = AddHidden(root, "EquipCPanel");
  EquipChooserWidgets& w = shop.chooser;
  w.EquipCPanel = &chooser;
  w.EquipsTitleText = &AddText(chooser, "EquipsTitleText");
  w.EquipBg = &AddImage(chooser, "EquipBg");
  w.EquipStar = &AddImage(chooser, "EquipStar");
  w.EquipType = &AddImage(chooser, "EquipType");
  w.EquipC = &AddImage(chooser, "EquipC");
  w.EquipTitle = &AddText(chooser, "EquipTitle");
  w.EquipExp = &AddText(chooser, "EquipExp");
  w.EquipOkButton =
      &AddLabelledButton(chooser, "EquipOkButton", home, "Aceptar", home.ButtonAction(&HomeUI::WarmEquip)).gameObject();
  w.EquipCancelButton =
      &AddLabelledButton(chooser, "EquipCancelButton", home, "Cancelar", home.ButtonAction([](HomeUI& h) {
         h.ClosePanel("EquipCPanel");
       })).gameObject();
  AddButton(chooser, "EquipCardButton", home.ButtonAction(&HomeUI::PreOpenCard), "Kesu/Botones/Info");
  AddButton(chooser, "EquipCCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("EquipCPanel"); }),
            "Kesu/Cerrar");
  GridView& grid = AddListObject<GridView>(chooser, "EquipCScroll", "EquipCell", {"Nombre"},
                                           {"Button", "LogoElem", "Star"}, {"Button"});
  shop.equipCScroll = std::make_unique<EquipCScroll>(home, grid);
  shop.equipCScroll->Awake(grid.gameObject().FindChild("EquipCell"));

  GameObject& canvas = root.AddChild("ECCanvas");
  canvas.localPosition = Vec2{-kOffScreenDistance, 0};
  shop.ECCanvas = &canvas;
  GameObject& card = AddHidden(root, "EquipCardPF");
  card.AddComponent<RectOffsets>();
  card.AddComponent<EquipCardManager>();
  card.AddComponent<EquipCardUI>(home);
  for (const char* image : {"EquipBg", "EquipStar", "EquipType", "EquipC"}) AddImage(card, image);
  AddText(card, "EquipTitle");
  AddText(card, "EquipExp");
  AddLabelledButton(card, "EquipCardCloseButton", home, "Cerrar");
  // The card's buttons are wired when a copy of it starts.
  for (int tipo = 1; tipo <= 3; ++tipo) {
    GameObject& effect = card.AddChild("EfectButton" + ToText(tipo));
    effect.AddComponent<Image>("Kesu/Botones/Info");
    effect.AddComponent<Button>();
  }
  shop.EquipCardPF = &card;

  BuildEquipmentHelp(root, home);
}

}  // namespace tri
