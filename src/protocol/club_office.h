#pragma once

#include <cstdint>

// The club office's figures, as one table: the game shows the amounts, targets and the bonus
// price, the embedded backend checks a donation and the bonus purchase against them and raises
// the levels. Every figure is 64-bit: a reward line of a high level passes 2^31 long before its
// bonus price does.

namespace tri {

// Line 1 carries the club's expansion and stops at this level; line 2 has no top.
inline constexpr int kTopMembersLineLevel = 11;
// The reward line level from which the club bonus can be bought, and how often a season.
inline constexpr int kClubBonusLevel = 5;
inline constexpr int kClubBonusesPerSeason = 2;

// The amount of button k (1..4) of an office line at `level`: 0, then 12,500, 25,000 and 50,000
// times the level.
inline std::int64_t OfficeAmount(int level, int k) {
  if (k <= 1 || k > 4) return 0;
  return std::int64_t{level} * (std::int64_t{1} << (k - 1)) * 6250;
}

// The total at which a line of `line` (1 or 2) at `level` rises to the next level.
inline std::int64_t OfficeTarget(int line, int level) {
  const std::int64_t square = std::int64_t{level} * level;
  return line == 1 ? square * 600'000 : square * 1'500'000 - 500'000;
}

// Whether `amount` is one a line at `level` offers; line 1 at its top takes nothing but 0.
inline bool OfficeAmountOffered(int line, int level, std::int64_t amount) {
  if (line == 1 && level >= kTopMembersLineLevel) return amount == 0;
  for (int k = 1; k <= 4; ++k) {
    if (OfficeAmount(level, k) == amount) return true;
  }
  return false;
}

struct OfficeLine {
  int level = 1;
  std::int64_t total = 0;
};

// A donation of `amount` to a line: each target the total reaches is given up and the level
// rises, line 1 no further than its top.
inline OfficeLine DonateToLine(int line, OfficeLine state, std::int64_t amount) {
  state.total += amount;
  while (state.level >= 1 && !(line == 1 && state.level >= kTopMembersLineLevel) &&
         state.total >= OfficeTarget(line, state.level)) {
    state.total -= OfficeTarget(line, state.level);
    ++state.level;
  }
  return state;
}

// The bonus price of a reward line at level n: 3 % of the sum of the targets of levels 1..n,
// S = 250,000 n (n + 1)(2n + 1) - 500,000 n, cut to a whole number.
inline std::int64_t ClubBonusPrice(int n) {
  const std::int64_t m = n;
  const std::int64_t sum = 250'000 * m * (m + 1) * (2 * m + 1) - 500'000 * m;
  return sum * 3 / 100;
}

}  // namespace tri
