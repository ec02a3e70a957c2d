// The estimate of one trial row, as each visible row computes it on every refresh: a three-leg
// trial, its fifteen terms read through the value function.
#include <benchmark/benchmark.h>

#include "training/race_time.h"

namespace tri {
namespace {

void BM_TrialRowEstimate(benchmark::State& state) {
  TrialManager trial;
  trial.part = true;
  trial.mediatime = trial.p2mediatime = trial.p3mediatime = 1500;
  trial.factor = trial.p2factor = trial.p3factor = 20;
  std::int32_t* codes[] = {&trial.datafor1, &trial.datafor2, &trial.datafor3, &trial.p2datafor1, &trial.p3datafor1};
  for (std::int32_t* code : codes) *code = 1;
  trial.porcfor1 = trial.porcfor2 = trial.porcfor3 = trial.p2porcfor1 = trial.p3porcfor1 = 20;
  RaceConditions conditions;
  conditions.hap = 1.03f;
  conditions.tired = 1500;
  conditions.mastery = 93.75f;
  const RaceTermValue value = [](int index) { return 10 + index; };
  const RaceDraw draw = [](int lo, int) { return lo; };
  for (auto _ : state) {
    benchmark::DoNotOptimize(RaceTimeFormula(trial, RaceVariant::TrialEstimate, conditions, value, draw).total);
  }
}
BENCHMARK(BM_TrialRowEstimate)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tri
