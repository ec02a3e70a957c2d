#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/static_data/catalogue_records.h"
#include "platform/backend/script_data.h"
#include "platform/lists/list_screen.h"
#include "platform/rules/shop_rules.h"

namespace tri {

class HomeUI;

// The kind of piece each of the five slots wears; the last two share the accessories' kind.
inline constexpr std::array<int, 5> kSlotKinds{1, 2, 3, 4, 4};
inline constexpr int kSharedSlotKind = 4;
// The catalogue pieces the catalogue view never shows.
inline constexpr auto& kUnlistedEquipment = shop_rules::kUnlistedEquipment;
// The levels a catalogue piece can have.
inline constexpr int kEquipmentLevels = 5;
// The stored list is read again once it is older than this.
inline constexpr std::int64_t kStoredEquipmentMaxAgeMs = 3'600'000;
// The chooser's modes, the values of `TypeCEquip`.
inline constexpr int kChooserChange = 0;
inline constexpr int kChooserCatalogue = 1;

// A piece's three effects, as its catalogue record has them.
struct EquipEffects {
  std::int32_t typereward1 = 0, typereward2 = 0, typereward3 = 0;
  float pointreward1 = 0, pointreward2 = 0, pointreward3 = 0;
};

// A piece as a slot row or a chooser cell shows it: its catalogue id (0 for none), kind and
// picture, its level (0 for none), its days left and the object id of its owned record.
struct EquipPiece : EquipEffects {
  std::int32_t idEquip = 0;
  std::int32_t EquipType = 0;
  std::string titulo;
  std::string EquipImg = "Default";
  std::int32_t Level = 0;
  std::int32_t duracion = 0;
  std::optional<std::string> oid;
};

// One slot row of the equipment tab.
struct EquipmentManager : EquipPiece {
  std::int32_t apos = 0;
  std::int32_t slot = 0;
};

// One cell of the chooser grid; the cell with id 0 chooses no piece.
struct EquipCElemManager : EquipPiece {
  bool block = false;
};

// The object id of an owned piece's record ("_id": {"$oid"}), when it has one.
std::optional<std::string> EquipmentOid(const ScriptData& record);

// The effect lines of a piece at `level`: each present effect as its strength, a blank and its
// name, the first after `bullet`, each further one after `separator` (which carries its bullet).
std::string EffectLines(const HomeUI& home, const EquipEffects& effects, int level, const std::string& bullet,
                        const std::string& separator);

// The five slot rows from the worn list: each slot shows the first worn piece whose "Use" is it.
std::vector<EquipmentManager> SlotRows(HomeUI& home);
// The chooser's cells for its mode and the slot being changed.
std::vector<EquipCElemManager> ChooserCells(HomeUI& home);

struct MyItemViewsHolderEquipment : RowView {
  void CollectViews() override;
  Button* EquipButton = nullptr;
  Image* EquipImage = nullptr;
  Image* Panel = nullptr;
  Text* TitleText = nullptr;
  Text* ClassText = nullptr;
  Text* LifeText = nullptr;
  Text* EffectText = nullptr;
  Image* TypeImage = nullptr;
  Image* Star = nullptr;
  Button* InfoButton = nullptr;
  Button* ChangerButton = nullptr;
};
using MyParamsEquipment = ListParams<EquipmentManager>;

// The slot list of the equipment tab.
class EquipmentScroll final : public LinearListScreen<EquipmentManager, MyItemViewsHolderEquipment> {
 public:
  EquipmentScroll(HomeUI& home, RecycledListView& view);
  // Rebuilds the five rows one frame later, from the top.
  void ShowFromTop();
  // Rebuilds them keeping the scroll position.
  void Refresh();
  // The card of a slot's piece; nothing for an empty slot.
  void MoreInfo(const EquipmentManager& row);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderEquipment& row, EquipmentManager& model) override;
  void ConnectRow(MyItemViewsHolderEquipment& row) override;
  void AfterNewModels() override;

 private:
  HomeUI& home_;
  bool fromTop_ = false;
};

struct MyItemViewsHolderSEq : RowView {
  void CollectViews() override;
  Button* Changer = nullptr;
  Image* Background = nullptr;
  Image* LogoImg = nullptr;
  Image* Star = nullptr;
  Text* nombre = nullptr;
};

// The chooser grid: the stored pieces that fit the slot, or the whole catalogue by level.
class EquipCScroll final : public GridListScreen<EquipCElemManager, MyItemViewsHolderSEq> {
 public:
  EquipCScroll(HomeUI& home, GridView& grid);
  // A cell was pressed: the header shows it, and it becomes the piece to put on.
  void ChangeLogo(const EquipCElemManager& cell);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderSEq& cell, EquipCElemManager& model) override;
  void ConnectRow(MyItemViewsHolderSEq& cell) override;

 private:
  HomeUI& home_;
};

// The piece an item card shows.
class EquipCardManager final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<EquipCardManager>(*this); }
  std::string Title;
  std::int32_t Type = 0;
  std::int32_t EquipID = 0;
  std::int32_t Level = 0;
};

// An open item card: its close button and one button per effect, which lists where it works.
class EquipCardUI final : public Component {
 public:
  explicit EquipCardUI(HomeUI& home) : home_(home) {}
  EquipCardUI(const EquipCardUI& other) : Component(other), home_(other.home_) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<EquipCardUI>(*this); }

  // Wires the buttons and shows the piece of the card's EquipCardManager.
  void Start();
  void CloseWindow();
  // Effect `tipo` (1 to 3) of the card's piece: the help list of where it works.
  void openEfect(int tipo);

 private:
  HomeUI& home_;
};

// The chooser's header and buttons.
struct EquipChooserWidgets {
  GameObject* EquipCPanel = nullptr;
  Text* EquipsTitleText = nullptr;
  Image* EquipBg = nullptr;
  Image* EquipStar = nullptr;
  Image* EquipType = nullptr;
  Image* EquipC = nullptr;
  Text* EquipTitle = nullptr;
  Text* EquipExp = nullptr;
  GameObject* EquipOkButton = nullptr;
  GameObject* EquipCancelButton = nullptr;
};

// Builds the equipment tab's slot list and buttons on the improvements' "EquipmentPanel", and
// the chooser, the card template, the card layer and the effect help under `root`.
void BuildEquipmentScreen(GameObject& root, HomeUI& home);

}  // namespace tri
