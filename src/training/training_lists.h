#pragma once

namespace tri {

// The training, trial and improvement lists. Not built yet: each intent only logs, so the debug log
// shows where a run reached the list.
class TrainScroll {
 public:
  // Rebuilds the rows (they show whether the energy suffices).
  void Refresh();
  // Rebuilds the list for `count` rows (0: as many as the catalogue's tab has).
  void OnItemCountChangeRequested(int count);
};

class TrialScroll {
 public:
  void Refresh();
  // The refresh of the trial panel after a trial was skipped by a video.
  void RefreshPanel();
};

class ImproveScroll {
 public:
  void Refresh();
  // Shows the improvements of tab 1..3 and the equipment slots.
  void ShowTab(int tab);
};

}  // namespace tri
