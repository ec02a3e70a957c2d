#include "training/training_lists.h"

#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"

// Stand-ins: each logs that a run reached a list that is not built yet.

namespace tri {

void ImproveScroll::Refresh() { NotBuiltYet("ImproveScroll.Refresh"); }
void ImproveScroll::ShowTab(int tab) {
  NotBuiltYet("ChangeImproveTab(" + std::to_string(tab) + "): the improvement lists and equipment slots");
}

void TrainingUI::StopListTimers() { NotBuiltYet("the training, trial and improvement lists stop their timers"); }

}  // namespace tri
