#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "training/training_lists.h"
#include "training/trial_list.h"

namespace tri {

// What the training, trial and improvement screens keep on the state holder (as
// `HomeUI::training`): their caches, flags, hand-over values and screen pointers.
struct TrainingState {
  // The training list's view: 0 the normal trainings, 1 the Pro Series.
  std::int32_t typetrain = 0;
  // Trainings finished per tab, behind the badges NotiTrain1 to NotiTrain4.
  std::array<std::int32_t, 4> NotiCTrain{};
  // The training list's tab: 1 swimming, 2 cycling, 3 running, 4 gym, 5 favourites.
  std::int32_t TrainType = 1;
  // The tab the training list was last left on, 0..4, which the main menu opens it with.
  std::int32_t tabtrainactive = 0;
  // The improvement screen's tab, 1..3.
  std::int32_t tabimproveactive = 1;
  // Trainings that may run at once, and those running.
  std::int32_t SimTrain = 1;
  std::int32_t activetrains = 0;
  // A trial or an improvement runs; the state save stops them.
  bool TrialActive = false, ImproveActive = false, ImproveActive2 = false;
  // The trial list's tab (1 swimming, 2 cycling, 3 running, 4 combined) and the sub-tab last
  // shown (0..3).
  std::int32_t TrialType = 1;
  std::int32_t tabtrialactive = 0;
  // Positions in TrialAData and TrainAData of the trial and the training a video skips.
  std::int32_t TempTrial = -1, TempSTrain = -1;
  // The screens of the three lists.
  // Built with the training panel of the home scene; none before.
  std::unique_ptr<TrainScroll> trainScroll;
  std::unique_ptr<TrialScroll> trialScroll;
  std::unique_ptr<ImproveScroll> improveScroll = std::make_unique<ImproveScroll>();
};

}  // namespace tri
