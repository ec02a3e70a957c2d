#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/static_data/catalogue_records.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/routine.h"
#include "platform/lists/list_screen.h"
#include "platform/prefs/prefs_store.h"
#include "training/training_gain.h"

namespace tri {

class HomeUI;

// The training list: the trainings of one discipline tab (or the favourites) in the normal or the
// Pro Series view, with their previews, prices and running countdowns, and the runs themselves.
struct MyItemViewsHolderTrain final : RowView {
  void CollectViews() override;
  Button* StartButton = nullptr;
  Button* SkipButton = nullptr;
  Button* FavButton = nullptr;
  Button* NoFavButton = nullptr;
  Image* EnergiaButton = nullptr;  // the price icon
  Text* TimeRemain = nullptr;
  Text* Done = nullptr;
  Text* TotalTime = nullptr;
  Text* Titulo = nullptr;
  std::array<Text*, 3> Premio{};
  std::array<Image*, 3> ImgPremio{};
  Text* Energia = nullptr;
  Text* Cost = nullptr;
  GameObject* BlockPanel = nullptr;
  Text* BlockText = nullptr;
  Image* Icono = nullptr;
  Image* Background = nullptr;  // the row's own image
  Slider* MasExp = nullptr;
  Text* MasText = nullptr;
};

// The list's parameters; the list screen's own are all it needs.
struct MyParamsTrain : ListParams<TrainManager> {};

class TrainScroll final : public LinearListScreen<TrainManager, MyItemViewsHolderTrain> {
 public:
  TrainScroll(HomeUI& home, RecycledListView& view);

  // Fills the rows again from the last rebuild, without a new one.
  void Refresh();

  // --- training/train_list.cpp ---
  // The start button of a row: pays and starts the run, or in the Pro Series view grants at once.
  void StartTraining(const TrainManager& row);
  // The favourite buttons of a row.
  void ActiveFav(const TrainManager& row);
  void DesactiveFav(const TrainManager& row);
  // The sprite names by attribute code 1-8 and by discipline 1-4; "" for a code outside them.
  static std::string_view AttrSprite(int code);
  static std::string_view BackgroundSprite(int discipline);
  static std::string_view IconSprite(int discipline);

  // The gain figures of the row being filled and of the finish, at this moment.
  std::string GetLevelAttr(int attr) const;
  std::string GetCurrentExp(int attr) const;
  bool IsSpeciality(std::string_view code) const;
  static double ModSpec(int attrlv, double points);
  static double ModBonos(int attrlv, double points);
  // The gain of reward `code` with base `points` of a training on one set, as the row shows it.
  double PreviewGain(const TrainManager& training, GainSet set, int code, double points);

  // --- training/mastery.cpp ---
  // The mastery level of training `idTrain` by its completions, leaving the row's bar in
  // `masnow` and `masmax`.
  float CalMasLvl(int idTrain);
  std::int32_t masnow = 0, masmax = 6;

  // --- training/train_runs.cpp ---
  // Adds one gain to a set (0 General, 1 youth or league, 2 Pro Series) and returns what it added.
  double AddAttr(int typereward, double pointreward, int type, int idTrain, int traintype, int TipoEntreno);
  // The skip button of a running row: a rewarded video ends the run.
  void SkipTrain(const TrainManager& row);
  // The Pro Series grant of a training, at its start.
  void FinishTime21(const TrainManager& row);

  // --- training/train_timers.cpp ---
  // The running timers of every training of `TrainAData`, addressed by array position.
  // Starts a run of the training's seconds (after the start's own checks and payments).
  void StartRun(HomeUI& home, int index);
  // Resumes the training at `index` from its stored start second.
  void ComprobarPendientes(HomeUI& home, int index);
  // The once-a-second countdown of one run; its first pass runs at once.
  Routine decreaseTimeRemaining(HomeUI& home, int index, float repeatRate, std::uint64_t serial = 0);
  // The timer's part of a finish, then the gains.
  void FinishTime(HomeUI& home, int index);
  // Each frame: resumes the trainings not checked since the last reload, and redraws the
  // countdowns of the running rows in sight.
  void Update(HomeUI& home);
  // Back in the foreground: the ticks stop until the next resume.
  void OnForeground(HomeUI& home);
  // Leaving (background, quit, the scene's end): one end notification per running training.
  void SendEndNotifications(HomeUI& home);
  // The logout: every tick stops.
  void StopTicks(HomeUI& home);
  // Ticks running now, one per record at most.
  std::size_t runningTicks() const { return ticks_.size(); }

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderTrain& row, TrainManager& model) override;
  void ConnectRow(MyItemViewsHolderTrain& row) override;

 private:
  void FillNormalRow(MyItemViewsHolderTrain& row, TrainManager& model);
  void FillProSeriesRow(MyItemViewsHolderTrain& row, TrainManager& model);
  void FillGainLines(MyItemViewsHolderTrain& row, const TrainManager& model, GainSet set, bool rest);
  void StartNormal(TrainManager& record);
  void StartProSeries(const TrainManager& row);
  // The gains of a finished normal run (after the timer's part).
  void GrantFinish(int index);
  void PlayTrainingSound(const TrainManager& training);
  // The row in sight that shows the training at catalogue position `apos`, if any.
  MyItemViewsHolderTrain* VisibleRowOf(int apos);
  void DrawCountdowns();
  void StartTick(HomeUI& home, int index);
  struct Tick {
    RoutineId id = 0;
    std::uint64_t serial = 0;  // which start it belongs to, so that an ended one forgets only itself
  };
  std::map<int, Tick> ticks_;
  std::uint64_t serials_ = 0;
  HomeUI& home_;
};

}  // namespace tri
