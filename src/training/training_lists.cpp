#include "training/training_lists.h"

#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"

// Stand-ins: each logs that a run reached a list that is not built yet.

namespace tri {

void TrainScroll::Refresh() { NotBuiltYet("TrainScroll.Refresh"); }
void TrainScroll::OnItemCountChangeRequested(int count) {
  NotBuiltYet("TrainScroll.OnItemCountChangeRequested(" + std::to_string(count) + ")");
}
void TrialScroll::Refresh() { NotBuiltYet("TrialScroll.Refresh"); }
void TrialScroll::RefreshPanel() { NotBuiltYet("AllTrialsPanel: the trial list refresh"); }

void TrainingUI::StopListTimers() { NotBuiltYet("the training, trial and improvement lists stop their timers"); }

}  // namespace tri
