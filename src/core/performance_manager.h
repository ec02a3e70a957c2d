#pragma once

#include <memory>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/services/performance_tuner.h"

namespace tri {

// Holds the platform's performance tuner for the home scene: starts it once per scene start and
// writes what it reports to the debug log. Nothing it reports changes the game.
class GamePerformanceManager {
 public:
  explicit GamePerformanceManager(PerformanceTuner& tuner) : tuner_(tuner) {}
  GamePerformanceManager(const GamePerformanceManager&) = delete;
  GamePerformanceManager& operator=(const GamePerformanceManager&) = delete;

  // The start, as a routine for the controller's object: it waits for the end of the frame
  // (the scene's first frame settles first), starts the tuner and subscribes to its uploads.
  Routine Initialize();

  PerformanceTuner& tuner() const { return tuner_; }

 private:
  PerformanceTuner& tuner_;
  bool subscribed_ = false;
  // The tuner may outlive this holder (it belongs to the platform); its upload handler checks
  // this token instead of being removed, so the order of tear-down does not matter.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tri
