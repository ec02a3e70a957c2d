#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/engine_core.h"
#include "platform/engine/routine.h"
#include "platform/prefs/prefs_store.h"

namespace tri {

class HomeUI;

// The training, trial and improvement lists. Not built yet: each intent only logs, so the debug log
// shows where a run reached the list.
class TrainScroll {
 public:
  // Rebuilds the rows (they show whether the energy suffices).
  void Refresh();
  // Rebuilds the list for `count` rows (0: as many as the catalogue's tab has).
  void OnItemCountChangeRequested(int count);

  // --- training/mastery.cpp ---
  // The mastery level of training `idTrain` by its completions, leaving the row's bar in
  // `masnow` and `masmax`.
  float CalMasLvl(const PrefsStore& prefs, int idTrain);
  std::int32_t masnow = 0, masmax = 6;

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
  // The gains of a finished run.
  void GrantFinish(int index);
  // Each frame: resumes the trainings not checked since the last reload.
  void Update(HomeUI& home);
  // Back in the foreground: the ticks stop until the next resume.
  void OnForeground(HomeUI& home);
  // Leaving (background, quit, destruction): one end notification per running training.
  void SendEndNotifications(HomeUI& home);
  // Ticks running now, one per record at most.
  std::size_t runningTicks() const { return ticks_.size(); }

 private:
  void StartTick(HomeUI& home, int index);
  void StopTicks(HomeUI& home);
  struct Tick {
    RoutineId id = 0;
    std::uint64_t serial = 0;  // which start it belongs to, so that an ended one forgets only itself
  };
  std::map<int, Tick> ticks_;
  std::uint64_t serials_ = 0;
};

class TrialScroll {
 public:
  void Refresh();
  // The refresh of the trial panel after a trial was skipped by a video.
  void RefreshPanel();

  // --- training/mastery.cpp ---
  // The mastery level of trial `idTrial` by its completions, leaving the row's bar in `masnow`
  // and `masmax`.
  float CalMasLvl(const PrefsStore& prefs, int idTrial);
  std::int32_t masnow = 0, masmax = 6;
};

}  // namespace tri
