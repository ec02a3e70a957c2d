#pragma once

#include <cstdint>

#include "platform/prefs/prefs_store.h"

namespace tri {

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

class ImproveScroll {
 public:
  void Refresh();
  // Shows the improvements of tab 1..3 and the equipment slots.
  void ShowTab(int tab);
};

}  // namespace tri
