#include "training/training_lists.h"

#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"

// Stand-ins: each logs that a run reached a list that is not built yet.

namespace tri {

void TrainingUI::StopListTimers() { NotBuiltYet("the training, trial and improvement lists stop their timers"); }

}  // namespace tri
