#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/static_data/catalogue_records.h"
#include "platform/engine/routine.h"
#include "platform/lists/list_screen.h"
#include "training/pending_timer.h"

namespace tri {

class HomeUI;

inline constexpr PendingKind kImprovementTimer{
    keys::ImproveStart, keys::NotImprove, "Improve",
    "ImproveEndN",      "[Improve]",      {"Mejora128.png", "Mejora128.png", "Mejora128.png", "Mejora128.png"}};

// The improvement currencies, the values of `ImproveType`.
inline constexpr int kCoinsImprovement = 1;
inline constexpr int kClubCoinsImprovement = 2;

// The positions in ImproveAData each tab lists, in their order: coins, then club coins.
inline constexpr std::array<int, 13> kCoinsTabPositions{0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16};
inline constexpr std::array<int, 10> kClubCoinsTabPositions{6, 7, 8, 9, 17, 18, 19, 20, 21, 22};

// The full price of the next level from level `level`, single precision, truncated.
int ImprovementCost(int improve_type, int basemoney, int level);
// What a price costs while the 25 % perk is on or off.
int DiscountedPrice(int lvlcost, bool bonus6);
// The seconds a raise from level `level` takes.
int ImprovementSeconds(int basetime, int level);

// The row of the improvement list.
struct MyItemViewsHolderImprove : RowView {
  void CollectViews() override;
  Button* StartButton = nullptr;
  Button* InfoButton = nullptr;
  Button* CanButton = nullptr;
  Text* Titulo = nullptr;
  Text* DescripText = nullptr;
  Text* TimeRemain = nullptr;
  Text* CurrentLvl = nullptr;
  Text* CostLvl = nullptr;
  Image* ImproveImage = nullptr;
  Image* Money = nullptr;
};
// The list's parameters add nothing to those of every list.
using MyParamsImprove = ListParams<ImproveManager>;

// The improvements of one currency tab, with the runs of all 23 improvements, listed or not.
class ImproveScroll final : public LinearListScreen<ImproveManager, MyItemViewsHolderImprove> {
 public:
  ImproveScroll(HomeUI& home, RecycledListView& view);

  // Rebuilds the rows of the tab shown, from the top.
  void ShowFromTop();
  // Rebuilds the rows keeping the scroll position.
  void Refresh();

  void StartImprove(const ImproveManager& row);
  void Cancel(const ImproveManager& row);
  void FinishTime(int index);
  void SaveImprove(int index);
  void MoreInfo(const ImproveManager& row);
  void ComprobarPendientes(int index);

  // Each frame: the countdowns and buttons of the rows in sight, then the resumes.
  void Update();
  // Back in the foreground: the ticks stop until the next resume (or resume at once after an
  // advertisement).
  void OnForeground();
  // Leaving: one end notification per running improvement.
  void SendEndNotifications();
  // The logout: every tick stops.
  void StopTicks();
  std::size_t runningTicks() const { return ticks_.size(); }

  // The live record at an array position; nullptr outside ImproveAData.
  ImproveManager* LiveAt(int index) const;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderImprove& row, ImproveManager& model) override;
  void ConnectRow(MyItemViewsHolderImprove& row) override;
  void AfterNewModels() override;

 private:
  void RefreshUnlock(MyItemViewsHolderImprove& row, ImproveManager& live);
  void CalcCost(int nivel, MyItemViewsHolderImprove& row, ImproveManager& live);
  void StartTick(int index);
  Routine decreaseTimeRemaining(int index, float repeatRate, std::uint64_t serial);
  void ShowResult(const ImproveManager& live, int before);
  void Refund(const ImproveManager& live, int level);
  bool& BusyFlag(int improve_type);
  std::optional<std::string> Countdown(ImproveManager& live);

  HomeUI& home_;
  bool fromTop_ = false;
  std::vector<MyItemViewsHolderImprove*> rows_;
  struct Tick {
    RoutineId id = 0;
    std::uint64_t serial = 0;
  };
  std::map<int, Tick> ticks_;
  std::uint64_t serials_ = 0;
};

// Builds the improvements content on the panel "UpgradePanel": the three tabs, the list of
// improvements and the equipment panel.
void BuildImprovementScreen(HomeUI& home);

}  // namespace tri
