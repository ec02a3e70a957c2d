#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/static_data/catalogue_records.h"
#include "platform/engine/routine.h"
#include "platform/lists/list_screen.h"
#include "training/pending_timer.h"
#include "training/race_time.h"

namespace tri {

class HomeUI;

// --- The rules of the list and its runs, apart from any screen ------------------------------

// The positions of TrialAData a discipline tab lists (1 swimming 0-13, 2 cycling 14-27,
// 3 running 28-41, 4 combined 42-58), those past the end of the catalogue left out; none for
// another tab.
std::vector<int> TrialTabRows(int trialType, std::size_t catalogueSize);

// The run's duration in seconds: the base of the trial's prestige, shortened below mastery
// level 20 (single precision).
float TrialDuration(float prestige, std::int32_t seconds, float masteryLevel);

// The gem price of finishing now with `remaining` seconds left at that mastery level: the time
// scaled back to the unmastered duration, halved under the perk, 70 gems per 3 hours and 1 more.
std::int64_t TrialGemPrice(double remaining, float masteryLevel, bool bonus3);

// The coins an unlock costs.
std::int64_t TrialUnlockPrice(float prestige);

// What the supplements a finish uses up: the base of the run, less for a gem finish that ended
// `forcefin` seconds early.
std::int32_t TrialSupplementUse(float prestige, std::int32_t seconds, std::int32_t forcefin);

// The time a finish sends to the records, in hundredths truncated toward zero; none for a time
// that is no finite positive number.
std::optional<std::int64_t> TrialHundredths(const std::string& seconds_text);

// The three-leg trials whose rows show more attribute icons: by id, the sprite names of icons 2
// to 6 ("" leaves the icon as the legs set it).
const std::array<std::string_view, 5>* TrialExtraIcons(int idTrial);

// The row view of a trial, its objects found by path under the row.
struct MyItemViewsHolderTrial final : RowView {
  void CollectViews() override;
  Button* StartButton = nullptr;
  Button* AccButton = nullptr;
  Button* BlockButton = nullptr;
  Button* AdButton = nullptr;
  Button* GemButton = nullptr;
  Button* InfoButton = nullptr;
  Text* TimeRemain = nullptr;
  Text* PTimeRemain = nullptr;
  Text* Titulo = nullptr;
  Image* Icono = nullptr;
  Image* Background = nullptr;
  Text* DescripText = nullptr;
  Text* ETAText = nullptr;
  Text* ETA = nullptr;
  Text* MMTText = nullptr;
  Text* MMPText = nullptr;
  Text* lvGenText = nullptr;
  Text* oroText = nullptr;
  std::array<Text*, 7> lvreqText{};
  Text* TextGem = nullptr;
  GameObject* AccPanel = nullptr;
  GameObject* DescripPanel = nullptr;
  GameObject* BlockPanel = nullptr;
  std::array<Image*, 6> Attr{};
  Text* Done = nullptr;
  Slider* MasExp = nullptr;
  Text* MasText = nullptr;
};

struct MyParamsTrial : ListParams<TrialManager> {};

// The trial list: the trials of one discipline tab with their requirements, unlocks, bests and
// countdowns, and the runs of every trial, in sight or not.
class TrialScroll final : public LinearListScreen<TrialManager, MyItemViewsHolderTrial> {
 public:
  TrialScroll(HomeUI& home, RecycledListView& view);

  // Rebuilds the rows of the current tab one frame later, keeping the scroll position.
  void Refresh();
  // After a video skip: the same.
  void RefreshPanel();

  // --- training/mastery.cpp ---
  float CalMasLvl(int idTrial);
  std::int32_t masnow = 0, masmax = 6;

  // --- training/trial_list.cpp ---
  // The row estimate: the trial at the middle of every draw.
  double PreviewTime(const TrialManager& row);
  // The rank thresholds of the record at `index`.
  void CalcStarTime(int index);
  void CheckRequire(MyItemViewsHolderTrial& row, const TrialManager& model);
  void RefreshUnlock(MyItemViewsHolderTrial& row, const TrialManager& model);
  void RefreshTime(MyItemViewsHolderTrial& row, const TrialManager& model);
  void UnlockTrial(const TrialManager& model);
  void SaveUnlock(int idTrial, std::int64_t price);
  void ShowHideAcc(MyItemViewsHolderTrial& row);
  void MoreInfo(const TrialManager& model);
  // Whether the trial at that position may be run: prestige 1, or unlocked.
  bool Unlocked(const TrialManager& record) const;

  // --- training/trial_runs.cpp ---
  void StartTrial(const TrialManager& model);
  void InstanFinish(const TrialManager& model);
  void ShowRewardedAd(const TrialManager& model);
  // Ends the run at `index`; `forcefin` the seconds a gem finish took off, 0 for a normal end.
  void FinishTime(int index, std::int32_t forcefin);
  // The resume check of the record at `index`.
  void ComprobarPendientes(int index);
  // Each frame: resumes the records not checked since the last reload, redraws the running rows
  // and keeps the start buttons to the rule.
  void Update();
  // Back in the foreground.
  void OnForeground();
  // Leaving: one end notification for the running trial.
  void SendEndNotifications();
  // Reports the finished time to the records and shows their lines on the result panel.
  void CheckAllTimes(int idTrial, const std::string& time, int index);
  // The logout: every tick stops.
  void StopTicks();
  std::size_t runningTicks() const { return ticks_.size(); }

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderTrial& row, TrialManager& model) override;
  void ConnectRow(MyItemViewsHolderTrial& row) override;

 private:
  TrialManager* RecordAt(int index) const;
  float Duration(const TrialManager& record);
  Routine decreaseTimeRemaining(int index, std::uint64_t serial);
  void StartTick(int index);
  void DrawRunningRows();
  void ShowResult(TrialManager& record, const RaceTime& race, int rank, std::int64_t gold, std::int64_t exp);

  PendingTicks ticks_;
  HomeUI& home_;
};

// The trial screen on the competitions panel, with the result panel's lines and the
// information panel's figures.
void BuildTrialScreen(GameObject& pruebas_panel, HomeUI& home);

}  // namespace tri
