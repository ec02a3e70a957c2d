#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"

namespace tri::test {

// An engine on a manual clock, driven the way the front end drives it: time passes on the
// device clock, a frame runs when the application is in front, and the services are polled
// when it is not.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() : engine(clock, random) {}

  // One turn of the front end's loop lasting `seconds`. Returns whether a frame ran.
  template <typename Poller>
  bool Turn(double seconds, Poller&& poll) {
    clock.AdvanceSeconds(seconds);
    const bool ran = engine.RunFrame(seconds);
    if (!ran) poll();
    return ran;
  }
  bool Turn(double seconds = 0.1) {
    return Turn(seconds, [] {});
  }
  void Frames(int count, double seconds = 0.1) {
    for (int i = 0; i < count; ++i) Turn(seconds);
  }

  ManualClock clock;
  RandomSource random{7};
  Engine engine;
  std::vector<std::string> journal;  // what the handlers saw, in order
};

}  // namespace tri::test
