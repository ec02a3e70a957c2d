#pragma once

namespace tri {

// What the training, trial and improvement screens keep on the state holder (as
// `HomeUI::training`): their caches, flags, hand-over values and screen pointers.
struct TrainingState {};

}  // namespace tri
