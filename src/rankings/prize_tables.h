#pragma once

#include <functional>
#include <string>

#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// The table kinds the prize table screen shows. Only the improvement levels are built.
inline constexpr int kImprovementLevelsTable = 3;

// One row of a prize table: for the improvement levels, a level with its duration and the value
// of up to three benefits.
struct OneInfoManager {
  int id = 0;
  float pointrew1 = 0, pointrew2 = 0, pointrew3 = 0;
  int lvl = 0;
  std::string imgattr1, imgattr2, imgattr3;  // empty: the slot is not shown
  int time = 0;
  float basemoney = 0, exp = 0, basefans = 0, basepoints = 0;
  float prestige = 0, reputation = 0;
  int pos = 0;
  int type = 0;
};

struct MyItemViewsHolderOInfo : RowView {
  void CollectViews() override;
  Text* TimeText = nullptr;
  Text* Pos = nullptr;
  Image* PosImg = nullptr;
  std::array<Text*, 6> Stat{};
  std::array<Image*, 6> ImgStat{};
};
using MyParamsOInfo = ListParams<OneInfoManager>;

// The step of a per-level value: L × x up to level 10, then half the step per level above it.
float LevelStepValue(float x, int level);
// The value of the improvement's own prize of `prizetype` (1-14) at `level`, P its amount.
float PrizeValue(int prizetype, int P, int level, int id_improve);

class OneInfoScroll final : public LinearListScreen<OneInfoManager, MyItemViewsHolderOInfo> {
 public:
  OneInfoScroll(HomeUI& home, RecycledListView& view);
  // Rebuilds the table of kind `type` one frame later, from its first row.
  void OnItemCountChangeRequested(int newCount, float prestige = 0, float reputation = 0,
                                  int type = kImprovementLevelsTable);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderOInfo& row, OneInfoManager& model) override;

 private:
  HomeUI& home_;
  int type_ = kImprovementLevelsTable;
};

}  // namespace tri
