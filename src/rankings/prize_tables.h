#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;
class GameObject;

// The table kinds of the prize table screen: what each position of a competition or ranking
// earns, or (kind 3) what each level of an improvement gives.
enum PrizeTableKind : int {
  kEventTable = 1,
  kClubEventTable = 2,
  kImprovementLevelsTable = 3,
  kSeasonPointsTable = 4,
  kAgeClassPointsTable = 5,
  kClubPointsTable = 6,
  kNationalTimesTable = 7,
  kWorldTimesTable = 8,
  kTrainingCountsTable = 9,
  kDailyLeagueTable = 10,
  kWeeklyLeagueTable = 11,
  kCategoryTable = 12,
  kSpecialSeasonTable = 13,
  kSpecialEventTable = 14,
};

// How many positions a table of `kind` lists; 0 for kind 3 (its rows are the levels) and for
// a kind that does not exist.
int PrizeTableRows(int kind);

// One row of a prize table. Position rows carry only the position and the opener's numbers:
// their amounts are computed when the row is drawn. Improvement rows carry a level with its
// duration and the value of up to three benefits.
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

// One drawn amount of a position row: its text and its icon.
struct PrizeCell {
  std::string text;
  std::string icon;
};
// The amounts a position row shows, Stat1 upwards, in the culture and with the league level of
// the player at the moment it is drawn; none for a kind that does not exist.
std::vector<PrizeCell> PositionPrizes(HomeUI& home, const OneInfoManager& row);

class OneInfoScroll final : public LinearListScreen<OneInfoManager, MyItemViewsHolderOInfo> {
 public:
  OneInfoScroll(HomeUI& home, RecycledListView& view);
  // Rebuilds the table of kind `type` one frame later, from its first row.
  void OnItemCountChangeRequested(int newCount, float prestige = 0, float reputation = 0,
                                  int type = kImprovementLevelsTable);

  // The attribute icons of the benefit slots, by attribute code 1 to 7.
  static constexpr std::array<const char*, 7> imgattr = {"Natacion2", "Ciclismo2",  "Running2",    "Fuerza2",
                                                         "Agilidad2", "Velocidad2", "Resistencia2"};

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderOInfo& row, OneInfoManager& model) override;

 private:
  void BuildImprovementRows();
  void DrawImprovementRow(MyItemViewsHolderOInfo& row, const OneInfoManager& model);

  HomeUI& home_;
  int type_ = kImprovementLevelsTable;
  float prestige_ = 0, reputation_ = 0;
};

// Adds the event information panel's table (`InfoContentPanel` under `InfoEPanel`), kept as
// `rankings.eventInfo`; the events, club events and special events open their tables in it.
void BuildEventPrizeTable(HomeUI& home);

}  // namespace tri
