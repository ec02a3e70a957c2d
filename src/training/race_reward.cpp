/*
 * Turns a race time into a rank, a score and pay, by plain arithmetic on the arguments. The
 * thresholds come first, since both the rank and the score are read from them; the score also
 * needs the rank, and RaceReward takes a score. RewardPreview works without a race and uses
 * tabulated powers for the whole scores 1 to 10. CalcStarTime also stores the thresholds in the
 * trial record.
 */
#include "training/race_reward.h"

#include <cmath>

namespace tri {

namespace {

// A leg's thresholds: from four factors under its reference time down to its best time.
void AddLegStarTimes(StarTimes& st, std::int32_t mediatime, float factor, float time5star) {
  // With mediatime 1000, factor 10 and best time 860 the base is 960 and the step 10, so the
  // thresholds run 950, 940, ... 860. The base itself is no threshold, as k starts at 1.
  const float base = static_cast<float>(mediatime) + factor * -4.0f;
  for (int k = 1; k <= 10; ++k) {
    const float threshold = base - (base - time5star) * static_cast<float>(k) / 10.0f;
    // Added and not assigned, so that the legs of one trial sum up; the array has to start at
    // zero.
    st[static_cast<std::size_t>(k - 1)] += static_cast<double>(threshold);
  }
}

// The nearest whole number, halves to the even one (the default rounding mode).
std::int64_t Nearest(float value) { return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value))); }

// The power of RaceReward, 1000^(0.05·k + 1), for k = 1..10; the last is 1000^1.5. A change to the
// exponent there has to be made here too.
constexpr std::array<float, 10> kPreviewGoldPowers{1412.5371f, 1995.2627f, 2818.3826f, 3981.073f,  5623.413f,
                                                   7943.28f,   11220.187f, 15848.93f,  22387.219f, 31622.777f};
// Likewise 3^(0.25·k + 0.7), the experience power.
constexpr std::array<float, 10> kPreviewExpPowers{2.8396525f, 3.737193f,  4.9184227f, 6.473008f,  8.518958f,
                                                  11.211579f, 14.755268f, 19.419025f, 25.556873f, 33.63474f};

}  // namespace

StarTimes StarTimesOf(const TrialManager& trial) {
  StarTimes st{};
  AddLegStarTimes(st, trial.mediatime, trial.factor, trial.Time5star);
  if (trial.part) {
    AddLegStarTimes(st, trial.p2mediatime, trial.p2factor, trial.p2Time5star);
    AddLegStarTimes(st, trial.p3mediatime, trial.p3factor, trial.p3Time5star);
  }
  return st;
}

StarTimes CalcStarTime(TrialManager& trial) {
  const StarTimes st = StarTimesOf(trial);
  double* fields[] = {&trial.startime1, &trial.startime2, &trial.startime3, &trial.startime4, &trial.startime5,
                      &trial.startime6, &trial.startime7, &trial.startime8, &trial.startime9, &trial.startime10};
  for (std::size_t k = 0; k < st.size(); ++k) *fields[k] = st[k];
  return st;
}

int RaceRank(const StarTimes& st, double T) {
  // Each test stands alone; with falling thresholds exactly one of them holds.
  int rank = 0;
  // With thresholds 950, 940, ... a time of 945 lies between the first two and ranks 1. A time
  // equal to a threshold gets the better rank: 950 ranks 1, 950.1 ranks 0.
  for (int k = 1; k <= 9; ++k) {
    if (st[static_cast<std::size_t>(k - 1)] >= T && T > st[static_cast<std::size_t>(k)]) rank = k;
  }
  if (T <= st[9]) rank = 10;
  return rank;
}

float RaceScore(const StarTimes& st, int rank, double T) {
  // Has to come before the lookup, since index 10 is past the end of the array.
  if (rank >= 10) return 10;
  if (rank < 0) rank = 0;
  // Rank 1 at T = 945 with next threshold 940 scores 940 · 2 / 945, about 1.99; the score nears
  // rank + 1 as T nears that threshold.
  return static_cast<float>(st[static_cast<std::size_t>(rank)] * (rank + 1) / T);
}

RacePercents RacePercentsOf(const RecordList<ImproveManager>& records,
                            const std::vector<std::optional<std::int32_t>>& levels) {
  RacePercents percents;
  for (std::size_t i = 0; i < levels.size() && i < records.size(); ++i) {
    const ImproveManager* record = records[i].get();
    if (record == nullptr || record->ImproveType != 1) continue;
    const std::int32_t level = levels[i].value_or(0);
    if (record->Prizetype == 1) percents.gold = record->PorcPrize * level;
    if (record->Prizetype == 2) percents.exp = record->PorcPrize * level;
  }
  return percents;
}

RacePay RaceReward(float prestige, std::int32_t basemoney, std::int32_t exp, float r, const RacePercents& percents,
                   bool bonus2) {
  // Prestige 0, basemoney 1 and r = 10 give (31622.777 + 3000) · 1.5, floored to 51934. Ten
  // percent adds 5193, making 57127, and bonus2 then doubles the whole, percentage included, to
  // 114254. Experience is not doubled.
  const float power = std::pow(1000.0f, 0.05f * r + 1.0f);
  const float base = ((prestige + 1.0f) * power + static_cast<float>(basemoney * 3000)) * 1.5f;
  std::int64_t gold = static_cast<std::int64_t>(std::floor(base));
  gold += Nearest(static_cast<float>(percents.gold) / 100.0f * static_cast<float>(gold));
  if (bonus2) gold *= 2;
  const float expBase = std::pow(3.0f, 0.25f * r + 0.7f) * (prestige / 3.0f + static_cast<float>(exp));
  std::int64_t experience = static_cast<std::int64_t>(expBase);
  experience += Nearest(static_cast<float>(percents.exp) / 100.0f * static_cast<float>(experience));
  return RacePay{gold, experience};
}

std::array<RacePay, 10> RewardPreview(float prestige, std::int32_t basemoney, std::int32_t exp,
                                      const RacePercents& percents, bool bonus2) {
  const float goldFactor = (bonus2 ? 2.0f : 1.0f) * (1.0f + static_cast<float>(percents.gold) / 100.0f);
  const float expFactor = 1.0f + static_cast<float>(percents.exp) / 100.0f;
  std::array<RacePay, 10> preview{};
  for (std::size_t k = 0; k < preview.size(); ++k) {
    const float gold =
        std::floor((prestige + 1.0f) * kPreviewGoldPowers[k] * 1.5f + static_cast<float>(basemoney * 3000));
    preview[k].gold = static_cast<std::int64_t>(goldFactor * gold);
    preview[k].exp =
        static_cast<std::int64_t>(expFactor * (prestige / 3.0f + static_cast<float>(exp)) * kPreviewExpPowers[k]);
  }
  return preview;
}

RankDisplay RankDisplayOf(int rank) {
  RankDisplay display;
  display.fullStars = rank / 2;
  display.halfStar = rank % 2 == 1;
  // Ranks 0 to 3 get sound 1, 4 to 7 sound 2 and 8 up sound 3; rank 7 shows three full stars and a
  // half.
  display.sound = rank <= 3 ? 1 : rank <= 7 ? 2 : 3;
  return display;
}

}  // namespace tri
