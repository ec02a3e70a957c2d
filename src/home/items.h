#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The player's eight consumable items.
inline constexpr int kItemKinds = 8;

// The newbie gift can be claimed up to this level.
inline constexpr int kNewbieGiftLastLevel = 40;

// The confirm actions of the shared confirmation panel, the values of `cusew`.
enum ConfirmAction : std::int32_t {
  kConfirmNone = 0,
  kConfirmItemUse = 1,
  kConfirmTaskReset = 2,
  kConfirmLeaderChange = 3,
  kConfirmClaimAllMails = 4,
  kConfirmEquipChange = 5,
};

// The item an inventory slot shows, 1 to 8.
class ItemManager final : public Component {
 public:
  explicit ItemManager(int item = 0) : itemid(item) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ItemManager>(*this); }
  int itemid = 0;
};

// The items panel, the shared confirmation panel and the gift panel's message.
struct ItemWidgets {
  GameObject* ItemsPanel = nullptr;
  std::array<Text*, kItemKinds> counts{};        // "CantidadText1" to "CantidadText8"
  std::array<Button*, kItemKinds> useButtons{};  // "UseItem1" to "UseItem8"
  Text* InvDescripPanelText = nullptr;
  ScrollView* ScrollbarDescItem = nullptr;
  GameObject* ConfirmUse = nullptr;
  Text* ConfirmItemUseText = nullptr;
  Text* PromoErrorMsg = nullptr;
  GameObject* NotiGift = nullptr;
  // A gift claim waits for the backend; another press must not claim it twice.
  bool giftPending = false;
};

// The count of item `item` (1 to 8) in the loaded record: 0 for an absent or empty entry, no
// value while no record is loaded or when the stored text is not a whole number.
std::optional<std::int32_t> ItemCount(const HomeUI& home, int item);

// Adds `amount` of item `item` through SaveItem. Refused (false) while no record is loaded, when
// the stored count is negative or not a number; the sum stops at the largest count.
bool AddItems(HomeUI& home, int item, std::int32_t amount);

// Gives every item without a count in the record a count of 0, and starts a record when none is
// loaded; counts held are kept.
void StartItemCounts(HomeUI& home);

// Builds the items panel, the confirmation panel and the gift badge under `root`, hidden, and
// wires the gift panel's two buttons.
void BuildItemPanels(GameObject& root, HomeUI& home);

}  // namespace tri
