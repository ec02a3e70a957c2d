#include "platform/rules/level_curve.h"

#include <cmath>

namespace tri {
namespace {

template <typename Number>
LevelPosition<Number> Walk(Number total_exp, const LevelCurveParams& curve) {
  LevelPosition<Number> position;
  Number remaining = total_exp;
  // However large the experience, the loop ends: E grows without bound and becomes infinite in
  // single precision (near level 2.6 million), which no remainder reaches.
  while (remaining > 0) {
    if (remaining < position.expToLevel) {
      position.currentExp = remaining;
      return position;
    }
    const Number need = position.expToLevel;
    ++position.level;
    position.expToLevel = static_cast<Number>(ExperienceToLeave(position.level, curve));
    remaining -= need;
    position.currentExp = remaining;
  }
  return position;
}

// The first item's number for a draw in 1..99, given the upper end of each item's range.
int ItemByDraw(int draw, const int (&upper)[4]) {
  for (int item = 0; item < 4; ++item) {
    if (draw <= upper[item]) return item + 1;
  }
  return 4;
}

}  // namespace

float ExperienceToLeave(int level, const LevelCurveParams& curve) {
  if (level <= 1) return 1.0f;
  const float l = static_cast<float>(level);
  const float sum = std::pow(l, curve.a) / std::pow(10.0f, curve.b) + std::pow(l, curve.c);
  // rint rounds halves to the even integer in the default rounding mode.
  return std::rint(sum);
}

LevelCurveParams CurveOfAttribute(int id_attr) {
  return id_attr >= 1 && id_attr <= 3 ? kSwimCycleRunCurve : kOtherAttributeCurve;
}

LevelPosition<float> WalkLevelCurve(float total_exp, const LevelCurveParams& curve) { return Walk(total_exp, curve); }

LevelPosition<double> WalkLevelCurve(double total_exp, const LevelCurveParams& curve) { return Walk(total_exp, curve); }

LevelUpPrize LevelUpRewards(int new_level, int r1, int r2, std::string_view old_level_text) {
  static constexpr int kTens[4] = {30, 90, 95, 99};
  static constexpr int kFives[4] = {70, 90, 95, 99};
  LevelUpPrize prize;
  if (new_level == 50) {
    prize.firstItem = r1 <= 20 ? 2 : r1 <= 60 ? 3 : 4;
    prize.secondItem = 5;
    prize.gems = 100;
  } else if (new_level % 10 == 0) {
    prize.firstItem = ItemByDraw(r1, kTens);
    prize.secondItem = ItemByDraw(r2, kTens);
    prize.gems = 40;
  } else if (new_level % 5 == 0) {
    prize.firstItem = ItemByDraw(r1, kFives);
    prize.secondItem = ItemByDraw(r2, kFives);
    prize.gems = 20;
  } else {
    prize.firstItem = r1 <= 80 ? 1 : 2;
    prize.gems = 10;
  }
  if (new_level == 3 && old_level_text == "1") {
    prize.secondItem = 2;
    prize.gems *= 2;
  }
  return prize;
}

}  // namespace tri
