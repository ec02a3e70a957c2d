#pragma once

#include <array>
#include <cstdint>

namespace tri {

// What the training, trial and improvement screens keep on the state holder (as
// `HomeUI::training`): their caches, flags, hand-over values and screen pointers.
struct TrainingState {
  // The attribute set the training screens work on: 1 the general one, otherwise the Pro Series.
  std::int32_t typetrain = 1;
  // Trainings finished per tab, behind the badges NotiTrain1 to NotiTrain4.
  std::array<std::int32_t, 4> NotiCTrain{};
};

}  // namespace tri
