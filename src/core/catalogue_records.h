#pragma once

namespace tri {

// Records of the static game data, one per element of the XML documents read when the home
// scene starts. The loaders give them their fields; the training, trial and improvement records
// also carry the state of their running timer, which the lists change while they count down.
struct TrainManager {};
struct TrialManager {};
struct ImproveManager {};
struct EquipManager {};
struct FlagManager {};
struct EventsManager {};
struct Events21Manager {};
struct EventClubsManager {};

}  // namespace tri
