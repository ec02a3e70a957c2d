#pragma once

#include <cstdint>

#include "core/store_keys.h"
#include "platform/prefs/prefs_store.h"

namespace tri {

// The mastery of a training or a trial, from how many times the player completed it: the level
// and the bar towards the next one. Level L is reached at 3·L·(L − 1) completions (0, 6, 18,
// 36, ...) and spans 6·L of them; there is no highest level.
struct MasteryLevel {
  std::int32_t level = 1;
  std::int32_t masnow = 0;  // completions inside the current level
  std::int32_t masmax = 6;  // completions the current level spans
};

// A count below 0 (a damaged store value) counts as none.
MasteryLevel MasteryOf(std::int64_t count);

// The level of the record `id` by its completion counter ("FTrain" or "FTrial" + id).
MasteryLevel MasteryOf(const PrefsStore& prefs, const StoreKeyFamily<std::int32_t>& counter, int id);

// The mastery sum of a level, as a bonus: type 1 (races) Σ (15 ÷ (i + 7)) × 10, any other type
// (training gains) Σ (15 ÷ (i + 8)) × 4, for i = 1 up to the level truncated to a whole number,
// in single precision and in order; 0 below level 1.
float MasteryTotal(float lvl, int type);

}  // namespace tri
