#pragma once

#include <array>
#include <cmath>
#include <cstdint>

// What an individual event is worth and who may enter it relaxed, as one table: the game shows
// the estimate and the allowance, the embedded backend grants the prizes and counts the entries.

namespace tri {

// How many relaxed entries a season allows an athlete of that age.
inline int RelaxAllowance(int age) {
  if (age < 19) return 28;
  static constexpr std::array<int, 5> kByAge{20, 16, 12, 8, 5};  // ages 19..23
  if (age <= 23) return kByAge[static_cast<std::size_t>(age - 19)];
  return 3;
}

struct EventPrizes {
  std::int64_t gold = 0, exp = 0, fans = 0, points = 0;
};

// The prizes of place `position` (1 = first) in an individual event of that prestige and level:
// single precision, the nearest integer with ties to even; all 0 for a place below 1.
inline EventPrizes IndividualEventPrizes(float prestige, float reputation, int position) {
  if (position <= 0) return {};
  const float x = (8.0f * prestige + 20.0f * reputation) * 0.001f + 1.0f;
  const float y = (8.0f * prestige + 26.0f * reputation - 2.0f) * 0.001f + 1.0f;
  const auto share = static_cast<float>(position + 5);
  auto nearest = [](float value) { return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value))); };
  return {nearest(std::pow(500000.0f, x) / share), nearest(std::pow(600.0f, x) / share),
          nearest(std::pow(800.0f, x) / share), nearest(std::pow(400.0f, y) / share)};
}

// What place `place` (1 = first) of a club event of that prestige is worth: the club coins each
// entrant of the placed team wins, and the club's points of the day and the season. Double
// precision, the nearest whole number; nothing for a place below 1.
struct ClubEventPrizes {
  std::int64_t coins = 0, points = 0;
};
inline ClubEventPrizes ClubEventPlacePrizes(double prestige, int place) {
  if (place <= 0) return {};
  return {std::llround(std::pow(600000.0, 1.0 + 35.0 * prestige * 0.001) / (place + 6)),
          std::llround(std::pow(prestige, 0.9) * 300.0 / (place + 5))};
}

// The league's prizes of place `position` (1 = first) in a group of league level `level` (4 the
// highest): the day's trophies, gems and coins, and the cycle's gems and coins. Places past 20
// and places below 1 win nothing.
struct LeaguePrizes {
  std::int64_t trophies = 0, gems = 0, coins = 0;
};
inline LeaguePrizes LeagueDailyPrizes(int level, int position) {
  if (position < 1 || position > 20) return {};
  static constexpr std::array<int, 12> kTrophies{25, 20, 16, 13, 11, 9, 7, 5, 4, 3, 2, 1};
  const std::int64_t g = level;
  const std::int64_t n = position;
  std::int64_t gems = 5 * g;
  if (n <= 5) gems = 10 * g * (6 - n);
  if (g == 4 && n <= 10) gems = 5 * g * (11 - n);
  const std::int64_t trophies = n <= 12 ? kTrophies[static_cast<std::size_t>(n - 1)] : 0;
  return {trophies, gems, 5000 * g * (21 - n)};
}
inline LeaguePrizes LeagueWeeklyPrizes(int level, int position) {
  if (position < 1 || position > 20) return {};
  const std::int64_t g = level;
  const std::int64_t n = position;
  std::int64_t gems = 15 * g;
  if (n <= 5) gems = 30 * g * (6 - n);
  if (g == 4 && n <= 10) gems = 15 * g * (11 - n);
  return {0, gems, 20000 * g * (21 - n)};
}

// The season points of place `position` of a special event's day: none past place 50.
inline std::int64_t SpecialEventPoints(int position) {
  if (position < 1 || position > 50) return 0;
  return 20 / position - 2 * position + 102;
}

}  // namespace tri
