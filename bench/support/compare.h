#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace tri::bench {

// Runs `target` and `reference` one after the other in every iteration, so both meet the same
// machine state, and reports the time of each and their ratio (target over reference). The
// benchmark's own time is that of the target alone.
template <typename Target, typename Reference>
void CompareWithReference(benchmark::State& state, Target&& target, Reference&& reference) {
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double> target_time{0};
  std::chrono::duration<double> reference_time{0};
  for (auto _ : state) {
    const auto start = Clock::now();
    target();
    const auto middle = Clock::now();
    reference();
    const auto end = Clock::now();
    target_time += middle - start;
    reference_time += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations == 0 || reference_time.count() <= 0) return;
  state.counters["target_us"] = target_time.count() * 1e6 / iterations;
  state.counters["reference_us"] = reference_time.count() * 1e6 / iterations;
  state.counters["ratio"] = target_time.count() / reference_time.count();
}

}  // namespace tri::bench
