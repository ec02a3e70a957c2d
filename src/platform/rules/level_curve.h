#pragma once

#include <cstdint>
#include <string_view>

namespace tri {

// The experience curve of the general level and of the attribute bars. The experience needed to
// leave level L is 1 for level 1 and, from level 2 on, the integer nearest to L^a / 10^b + L^c
// (halves to the even integer), every step in single precision, as the stored values were
// always computed that way.
struct LevelCurveParams {
  float a = 6;
  float b = 8.5f;
  float c = 1.8f;
};

inline constexpr LevelCurveParams kGeneralLevelCurve{6, 8.5f, 1.8f};
inline constexpr LevelCurveParams kSwimCycleRunCurve{6, 8.6f, 1.25f};  // bars 1, 2 and 3
inline constexpr LevelCurveParams kOtherAttributeCurve{6, 9, 1.2f};    // every other bar

// E(level); 1 for every level up to 1.
float ExperienceToLeave(int level, const LevelCurveParams& curve);

// The curve of a bar by its attribute number: only the general set's swimming, cycling and
// running (1 to 3) use their own row; the league and Pro Series bars of those attributes use the
// last one.
LevelCurveParams CurveOfAttribute(int id_attr);

// Where a whole experience lands on the curve: the level (at least 1), the experience gathered
// inside it and the experience needed to leave it. The walk runs one pass per level and has no
// upper bound. An experience of 0 or below (or not a number) stays at level 1 with 0 of 1.
template <typename Number>
struct LevelPosition {
  int level = 1;
  Number currentExp = 0;
  Number expToLevel = 1;
};

LevelPosition<float> WalkLevelCurve(float total_exp, const LevelCurveParams& curve);
LevelPosition<double> WalkLevelCurve(double total_exp, const LevelCurveParams& curve);

// The prizes of reaching `new_level`: item numbers 1 to 8 (0 for none) and gems, from the two
// draws r1 and r2 (each 1 to 99). `old_level_text` is the level text before the change: a jump
// from level 1 straight to 3 gives a better second item and doubled gems.
struct LevelUpPrize {
  int firstItem = 0;
  int secondItem = 0;
  int gems = 0;
};
LevelUpPrize LevelUpRewards(int new_level, int r1, int r2, std::string_view old_level_text);

}  // namespace tri
