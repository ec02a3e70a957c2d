#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// The pick list kinds (`rankings.ListType`).
inline constexpr int kTrialsList = 1;
inline constexpr int kEventsList = 2;
inline constexpr int kSeasonsList = 3;
inline constexpr int kClubEventsList = 4;
inline constexpr int kCategoriesList = 5;
inline constexpr int kDaysList = 6;
inline constexpr int kCountriesList = 7;
inline constexpr int kEffectTypesList = 8;
inline constexpr int kEffectUsesList = 9;
inline constexpr int kEventTypeList = 10;
inline constexpr int kSpecialEventsList = 11;

// One row of the pick list.
struct ListTrialManager {
  std::int32_t idTrial = 0;
  std::int32_t idEvent = 0;
  std::string titulo;
  bool isEvent = false;
  std::int32_t trialtype = 0;
  std::int32_t Type = 0;
  std::string Day;
};

struct MyItemViewsHolderList : RowView {
  void CollectViews() override;
  Text* TrialNameText = nullptr;
  Image* TrialImage = nullptr;
  Button* Next = nullptr;
};
using MyParamsList = ListParams<ListTrialManager>;

// The month cycle (1 to 4) of the season viewed: the server clock's month, moved by the viewed
// season's distance from the current one. A season that does not read as a whole number gives
// the current month's cycle.
int ViewedSeasonCycle(const HomeUI& home);

// The pick list: what `rankings.ListType` names (trials, events, seasons, club events,
// categories, days, countries, equipment effects, one event type's events, special events),
// built at once from the catalogues and the ranking context, without a request. The rankings
// tab has one on "TrialListPanel", the equipment help one on "EHPreRankListPanel".
class ListScroll final : public LinearListScreen<ListTrialManager, MyItemViewsHolderList> {
 public:
  ListScroll(HomeUI& home, RecycledListView& view);

  // A row's button: the ranking it picks, or a deeper pick list.
  void LoadRank(const ListTrialManager& row);

  // The rows of list kind `type` as the ranking context stands.
  std::vector<ListTrialManager> BuildRows(int type);

  // The model a row view shows now (for tests and the front ends).
  const ListTrialManager* Model(int index) { return ModelAt(index); }

  // The last season picked; nothing reads it.
  std::string TTemp = "0";
  bool init = false;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderList& row, ListTrialManager& model) override;
  void ConnectRow(MyItemViewsHolderList& row) override;

 private:
  void AddTrials(std::vector<ListTrialManager>& rows);
  void AddEvents(std::vector<ListTrialManager>& rows, int type, bool this_season);
  void AddSeasons(std::vector<ListTrialManager>& rows);
  void AddClubEvents(std::vector<ListTrialManager>& rows);
  void AddEffectUses(std::vector<ListTrialManager>& rows);
  void AddSpecialEvents(std::vector<ListTrialManager>& rows);

  void PickSeason(const ListTrialManager& row);
  void PickClubEvent(const ListTrialManager& row);
  void PickCategory(const ListTrialManager& row);
  void PickCountry(const ListTrialManager& row);

  HomeUI& home_;
};

// A row object of its own whose button opens the ranking of the trial or event it names.
class ListTrialUI final : public Component {
 public:
  explicit ListTrialUI(HomeUI& home) : home_(&home) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ListTrialUI>(*this); }

  // Draws the record.
  void Start();
  // The row's button: the ranking of the trial (kind 6) or event (kind 5), once.
  void LoadTrialTime();

  ListTrialManager TManager;
  Text* TituloText = nullptr;
  Image* TrialImage = nullptr;
  Image* GoImage = nullptr;

 private:
  HomeUI* home_;
};

// The discipline pictures of the pick list's rows: the small icons of the trials (1 swimming,
// 2 cycling, 3 running, 4 combined) and the large pictures of the trainings (4 gym).
std::string TrialIconSprite(int trialtype);
std::string TrainingPictureSprite(int traintype);

// Builds the equipment help panel "EquipHelpPanel", hidden, with its title and pick list.
void BuildEquipmentHelp(GameObject& root, HomeUI& home);

}  // namespace tri
