#pragma once

#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"

namespace tri::test {

// An engine on a manual clock with an empty scene "Test" loaded. A plain struct, so a table
// of cases can make a fresh one per case.
struct EngineRig {
  EngineRig() : engine(clock, random) {
    engine.RegisterScene("Test", [](Scene&) {});
    engine.LoadScene("Test");
  }

  Scene& scene() { return *engine.activeScene(); }

  // Runs `n` frames of `seconds` each.
  void Frames(int n, double seconds = 0.1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(seconds);
  }

  ManualClock clock;
  RandomSource random{1};
  Engine engine;
};

class EngineTest : public ::testing::Test, public EngineRig {};

}  // namespace tri::test
