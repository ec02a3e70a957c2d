#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/numbers.h"
#include "core/store_keys.h"

namespace tri {

bool HomeUI::haveLesion() const {
  return ReadKey(ctx_.prefs, keys::ActivateLesion(1)) > 0 || ReadKey(ctx_.prefs, keys::ActivateLesion(2)) > 0 ||
         ReadKey(ctx_.prefs, keys::ActivateLesion(3)) > 0;
}

bool HomeUI::haveHardLesion() const { return ReadKey(ctx_.prefs, keys::ActivateLesion(4)) > 0; }

void HomeUI::RemainLesion() {}

void HomeUI::RedTired(int seconds) { NotBuiltYet("RedTired(" + ToText(seconds) + ")"); }

int HomeUI::RestWithImprovementBonus(int seconds) const {
  // Improvement 21 is the entry at position 20 of the improvement levels. Entries are read by
  // position, so the raw list is used rather than a filtered one.
  if (!caches.ImproveUnlock) return seconds;
  const nlohmann::ordered_json& doc = caches.ImproveUnlock->json();
  if (!doc.is_object()) return seconds;
  const auto improves = doc.find("Improves");
  if (improves == doc.end() || !improves->is_array() || improves->size() <= 20) return seconds;
  const auto level = ScriptData((*improves)[20]).GetInt("Level");
  if (!level || *level < 0) return seconds;
  // Single precision, as the energy tick computes the same bonus.
  const float bonus = std::floor(static_cast<float>(*level) * 10.0f / 100.0f * static_cast<float>(seconds));
  constexpr std::int64_t kMost = std::numeric_limits<int>::max();
  if (!(bonus < static_cast<float>(kMost))) return static_cast<int>(kMost);
  return static_cast<int>(std::min<std::int64_t>(kMost, std::int64_t{seconds} + static_cast<std::int64_t>(bonus)));
}

}  // namespace tri
