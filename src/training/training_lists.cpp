#include "training/training_lists.h"

#include "core/home_ui.h"
#include "training/improvement_list.h"
#include "training/trial_list.h"

namespace tri {

// The countdowns of the three lists run as routines of the home object, which the logout stops
// as a whole; each list forgets its ticks here, so that the next player's runs start their own.
void TrainingUI::StopListTimers() {
  HomeUI& home = this->home();
  if (training.trainScroll != nullptr) training.trainScroll->StopTicks(home);
  if (training.trialScroll != nullptr) training.trialScroll->StopTicks();
  if (training.improveScroll != nullptr) training.improveScroll->StopTicks();
}

}  // namespace tri
