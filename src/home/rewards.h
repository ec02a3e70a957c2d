#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/home_state.h"
#include "home/home_header.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// One prize or price: a reward type code and an amount, both texts. "0" in either half means
// no prize.
struct PrizePair {
  std::string code;
  std::string amount;
  bool operator==(const PrizePair&) const = default;
};

// What a reward type code changes.
enum class RewardTarget {
  PlayerValue,      // a decimal-text value of the player record
  Experience,       // the general experience, after which the level is recomputed
  Item,             // one of the eight item counts
  SupporterDays,    // granted by the backend
  ProSeriesEnergy,  // a player value whose display is found in the scene by name
};

// A row of the reward code table: the code, what it grants and its icon (empty when the code has
// none). A granted currency is shown by the header's ShowBalances.
struct RewardTypeCode {
  std::string_view code;
  RewardTarget target;
  MaybeText PlayerRecord::*field = nullptr;  // PlayerValue, Experience and ProSeriesEnergy
  int item = 0;                              // Item: 1 to 8
  std::string_view icon;
};

// The codes that grants outside a prize list name directly.
inline constexpr std::string_view kEnergyCode = "1";
inline constexpr std::string_view kCoinsCode = "2";
inline constexpr std::string_view kGemsCode = "5";

inline constexpr RewardTypeCode RewardTypeCodes[] = {
    {"1", RewardTarget::PlayerValue, &PlayerRecord::lvEnergy, 0, "Kesu/Botones/Energia"},
    {"2", RewardTarget::PlayerValue, &PlayerRecord::lvCoins, 0, "Kesu/Money"},
    {"3", RewardTarget::Experience, &PlayerRecord::lvGen_xp, 0, "Kesu/Exp"},
    {"5", RewardTarget::PlayerValue, &PlayerRecord::lvPCoins, 0, "Kesu/Botones/Billete"},
    {"18", RewardTarget::Item, nullptr, 1, "Kesu/Items/Item1"},
    {"19", RewardTarget::Item, nullptr, 2, "Kesu/Items/Item2"},
    {"20", RewardTarget::Item, nullptr, 3, "Kesu/Items/Item3"},
    {"21", RewardTarget::Item, nullptr, 4, "Kesu/Items/Item4"},
    {"22", RewardTarget::Item, nullptr, 5, "Kesu/Items/Item5"},
    {"23", RewardTarget::Item, nullptr, 6, "Kesu/Items/Item6"},
    {"24", RewardTarget::Item, nullptr, 7, "Kesu/Items/Item7"},
    {"25", RewardTarget::Item, nullptr, 8, "Kesu/Items/Item8"},
    {"35", RewardTarget::PlayerValue, &PlayerRecord::lvRCoins, 0, "Kesu/Moneda-clubes"},
    {"36", RewardTarget::PlayerValue, &PlayerRecord::lvBCoins, 0, "Kesu/Moneda-azul"},
    // "37" and "41" both grant tickets; only "41" has an icon.
    {"37", RewardTarget::PlayerValue, &PlayerRecord::lvTickets, 0, ""},
    {"40", RewardTarget::SupporterDays, nullptr, 0, "Kesu/Tienda/Supporter"},
    {"41", RewardTarget::PlayerValue, &PlayerRecord::lvTickets, 0, "Kesu/Botones/Tickets"},
    {"42", RewardTarget::ProSeriesEnergy, &PlayerRecord::lvPEnergy, 0, "Kesu/Botones/Energia-PRO"},
};

// The table row of a code, or null for a code that grants nothing.
const RewardTypeCode* FindRewardCode(std::string_view code);

// The reward code of item n (1 to 8): "18" to "25".
std::string ItemRewardCode(int item);

// A prize panel row: the icon path and the amount text.
using PrizeRow = std::array<std::string, 2>;
// The rows of the open prize panel; a missing row is skipped.
using PrizeRows = std::vector<std::optional<PrizeRow>>;

// A cell of the prize grid: its sprite and its amount (or an equipment level).
struct ItemElemManager {
  std::string Imagen;
  std::string Cantidad;
};

// The widgets of a prize grid cell.
struct MyItemViewsHolderIS final : RowView {
  void CollectViews() override {
    Background = Find<Image>("views");
    ItemImg = Find<Image>("views/ItemImage");
    ItemText = Find<Text>("views/ItemText");
  }
  Image* Background = nullptr;
  Image* ItemImg = nullptr;
  Text* ItemText = nullptr;
};

// The grid of the prize panel. A rebuild waits one frame, takes its cells from the prize rows
// of the holder and then removes the cover that hid the grid while it filled.
class ItemScroll final : public GridListScreen<ItemElemManager, MyItemViewsHolderIS> {
 public:
  ItemScroll(HomeUI& home, GridView& grid);
  void OnReceivedNewModels(int newCount) override;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderIS& cell, ItemElemManager& model) override;

 private:
  HomeUI& home_;
};

// Sends supporter days to the backend, which alone grants them, each `source` (the gift or
// prize that pays them) once; a good reply shows the new supporter period, a reply that the
// source was paid before changes nothing, any other error reply shows the no-connection message.
// `on_reply`, when given, learns whether the days are granted (now or before).
void GrantSupporterDays(HomeUI& home, const std::string& days, const std::string& source,
                        std::function<void(bool granted)> on_reply = {});

// Whether a reward code grants supporter days.
bool IsSupporterDays(std::string_view code);

// Grants every pair of a prize list and gives the prize panel's rows for them, at most 20.
// `AlreadyGranted` leaves the supporter days out of the grant, for a caller that had the
// backend grant them first; their rows are still shown.
enum class SupporterDays { Send, AlreadyGranted };
PrizeRows GrantPrizes(HomeUI& home, const std::vector<PrizePair>& items,
                      SupporterDays supporter_days = SupporterDays::Send);

// Shows prize rows on the level panel's reward grid under a title; the grid rebuilds from them
// in the next frame.
void ShowPrizeGrid(HomeUI& home, const std::string& title, PrizeRows rows);

// Builds a grid of the prize rows, named `name`, with its cell template under `parent`.
std::shared_ptr<ItemScroll> BuildRewardGrid(GameObject& parent, std::string name, HomeUI& home);
// Builds the prize grid under the level panel's `BigPrizePanel` and hands it to the holder.
void BuildPrizeGrid(GameObject& big_prize_panel, HomeUI& home);

}  // namespace tri
