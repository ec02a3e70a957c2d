#include "training/mastery.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/home_ui.h"

namespace tri {

MasteryLevel MasteryOf(std::int64_t count) {
  const std::int64_t n = std::max<std::int64_t>(count, 0);
  std::int64_t level = 1, threshold = 6, step = 12;
  while (threshold <= n) {
    ++level;
    threshold += step;
    step += 6;
  }
  MasteryLevel mastery;
  mastery.level = static_cast<std::int32_t>(level);
  mastery.masmax = static_cast<std::int32_t>(6 * level);
  mastery.masnow = static_cast<std::int32_t>(n - 3 * level * (level - 1));
  return mastery;
}

MasteryLevel MasteryOf(const PrefsStore& prefs, const StoreKeyFamily<std::int32_t>& counter, int id) {
  return MasteryOf(ReadKey(prefs, counter(id)));
}

float MasteryTotal(float lvl, int type) {
  // Compared this way a NaN level is below 1 too; a level past the int range sums to the int's
  // end rather than converting out of range.
  if (!(lvl >= 1.0f)) return 0;
  const std::int32_t k =
      lvl >= 2147483647.0f ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(lvl);
  const float numerator = 15.0f;
  const float offset = type == 1 ? 7.0f : 8.0f;
  const float scale = type == 1 ? 10.0f : 4.0f;
  float total = 0;
  for (std::int64_t i = 1; i <= k; ++i) {
    total += numerator / (static_cast<float>(i) + offset) * scale;
  }
  return total;
}

float TrainingUI::CalMasLvl(int idTrial) {
  return static_cast<float>(MasteryOf(home().prefs(), keys::FTrial, idTrial).level);
}

float TrainingUI::CalMasTotal(float lvl, int type) { return MasteryTotal(lvl, type); }

namespace {

// The level of a list row, leaving its bar on the list.
float MasteryWithBar(const PrefsStore& prefs, const StoreKeyFamily<std::int32_t>& counter, int id, std::int32_t& masnow,
                     std::int32_t& masmax) {
  const MasteryLevel mastery = MasteryOf(prefs, counter, id);
  masnow = mastery.masnow;
  masmax = mastery.masmax;
  return static_cast<float>(mastery.level);
}

}  // namespace

float TrainScroll::CalMasLvl(int idTrain) {
  return MasteryWithBar(home_.prefs(), keys::FTrain, idTrain, masnow, masmax);
}

float TrialScroll::CalMasLvl(int idTrial) {
  return MasteryWithBar(home_.prefs(), keys::FTrial, idTrial, masnow, masmax);
}

}  // namespace tri
