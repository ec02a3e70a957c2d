#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/home_state.h"
#include "core/static_data/catalogue_records.h"

namespace tri {

// The ten rank thresholds of a trial in seconds, falling from the first towards the best time.
using StarTimes = std::array<double, 10>;

// The thresholds by the trial's reference times, factors and best times (every leg of a three-leg
// trial added), in single precision.
StarTimes StarTimesOf(const TrialManager& trial);
// The same, also written to the record's startime1..startime10.
StarTimes CalcStarTime(TrialManager& trial);

// The rank 0..10 of race time `T`: 0 slower than the first threshold, 10 at the last or faster.
int RaceRank(const StarTimes& st, double T);
// The score: 10 at rank 10, else the next threshold times (rank + 1) over T, narrowed to a float.
float RaceScore(const StarTimes& st, int rank, double T);

// The improvement percentages of race rewards, by the catalogue and the player's levels by
// position; a later improvement of a kind replaces an earlier one.
struct RacePercents {
  std::int32_t gold = 0;
  std::int32_t exp = 0;
};
RacePercents RacePercentsOf(const RecordList<ImproveManager>& records,
                            const std::vector<std::optional<std::int32_t>>& levels);

struct RacePay {
  std::int64_t gold = 0;
  std::int64_t exp = 0;
};

// The reward of a race of score `r`.
RacePay RaceReward(float prestige, std::int32_t basemoney, std::int32_t exp, float r, const RacePercents& percents,
                   bool bonus2);

// The preview of the information panel for rank 1..10 (index 0..9), the score taken as the rank.
std::array<RacePay, 10> RewardPreview(float prestige, std::int32_t basemoney, std::int32_t exp,
                                      const RacePercents& percents, bool bonus2);

// How a rank shows: its stars (full ones, and whether a half follows) and its sound 1..3.
struct RankDisplay {
  int fullStars = 0;
  bool halfStar = false;
  int sound = 1;
};
RankDisplay RankDisplayOf(int rank);

}  // namespace tri
