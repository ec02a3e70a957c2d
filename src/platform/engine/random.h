#pragma once

#include <cstdint>
#include <random>

namespace tri {

// The one source of random draws in the game. Seedable, so a test can fix every draw.
class RandomSource {
 public:
  RandomSource();  // seeded from the operating system
  explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // A uniform integer in [lo, hi], both ends included; lo > hi gives lo.
  int Range(int lo, int hi);
  std::int64_t Range64(std::int64_t lo, std::int64_t hi);
  // A uniform float in [lo, hi).
  double RangeFloat(double lo, double hi);
  // A uniform float in [0, 1).
  double Value() { return RangeFloat(0.0, 1.0); }

  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tri
