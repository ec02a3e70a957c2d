#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/static_data/catalogue_records.h"

namespace tri {

class HomeUI;

// The users of the race-time model, one per way a race of the game is run. They differ in the
// attribute set they read, their mood term, whether an injury slows the athlete, their additive
// term and whether mastery counts (kRaceVariants below).
enum class RaceVariant {
  TrialFinish,      // a finished trial
  TrialEstimate,    // the estimate on a trial row
  RecordsEstimate,  // the estimate of the records table
  LeagueEstimate,   // today's league trial, before it is run
  LeagueRace,       // a league day
  EventRace,        // a regular event
  ClubEventRace,    // a club event
  ClubEventPlaces,  // a club event run by places: one leg
  SpecialEvent,     // a Pro Series event
  TaskTarget,       // the target time of the timed-trial task
};

// What the athlete brings to a race at the moment it is computed.
struct RaceConditions {
  float hap = 1;      // the race supplement multiplier (getHap of type 2)
  double tired = 0;   // tiredness
  double injury = 1;  // the race injury factor (RaceInjuryFactor)
  float mastery = 0;  // five times the race mastery sum of the trial (MasteryTotal of type 1)
  int entryMode = 0;  // event races: the entry mode 1..3
  int place = 1;      // club events by places: the leg (1..3) the place runs
};

// The value of one term, given the attribute code with the set's offset added (ValFormula).
using RaceTermValue = std::function<int(int index)>;
// A uniform whole number in lo..hi, both ends included.
using RaceDraw = std::function<int(int lo, int hi)>;

struct RaceTime {
  double total = 0;              // seconds; lower is better
  std::array<double, 3> legs{};  // the leg times, `legCount` of them
  int legCount = 1;
};

// One race by the model: per leg, its reference time minus its factor times S^0.33, S the
// weighted attribute terms with the mood and the injury, then the additive term and the mastery.
// S is never taken below 0, so that a very tired athlete gets the leg's reference time and not a
// time that is no number.
RaceTime RaceTimeFormula(const TrialManager& trial, RaceVariant variant, const RaceConditions& conditions,
                         const RaceTermValue& value, const RaceDraw& draw);

// The injury factor of races: by the worst injury indicator shown while an ordinary injury runs;
// 1 without one.
double RaceInjuryFactor(bool injured, bool shown1, bool shown2, bool shown3);

// The conditions of the athlete now, for a trial of the general set: supplements, tiredness,
// injury and the trial's mastery.
RaceConditions TrialConditions(HomeUI& home, const TrialManager& trial);

// The estimate of a trial row and of the records table: the trial at the middle of every draw.
double PreviewTime(HomeUI& home, const TrialManager& trial);
// The estimate of the league trial `trial`, on the league set without mastery.
double PreviewTimeLiga(HomeUI& home, const TrialManager& trial);

// The race result panel of a finished race: the legs (a three-leg race only), the total, the
// rank with its stars and sound, and the pay.
void ShowRaceResult(HomeUI& home, const RaceTime& race, int rank, std::int64_t gold, std::int64_t exp);

}  // namespace tri
