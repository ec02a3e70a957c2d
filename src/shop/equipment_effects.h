#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tri {

// Where an equipment effect works: in a training's gain or in one term of a race.
enum class EffectContext : std::int32_t { Training = 1, Race = 2 };

// Which training or trial ids an effect accepts.
enum class EffectIds { Any, AllBut57, Listed };

// One effect type: the context it works in and the conditions on the attribute, the type and
// the id of the training or trial. A 0 attribute or type sets no condition.
struct EffectType {
  std::int32_t code = 0;
  EffectContext context = EffectContext::Training;
  std::int32_t buff = 0;
  std::int32_t type = 0;
  EffectIds ids = EffectIds::Any;
  std::array<std::int32_t, 10> listed{};  // the accepted ids when `ids` is Listed, 0-padded
};

inline constexpr std::int32_t kEffectTypes = 27;

// The effect of that code, or none for 0, a negative code or one above 27.
const EffectType* FindEffectType(std::int32_t code);

// Whether effect `code` applies in context `type` to training or trial `idTT` of type `TTtype`
// and attribute `Buff`. An absent code never applies.
bool EffectApplies(std::int32_t type, std::int32_t idTT, std::int32_t TTtype, std::optional<std::int32_t> code,
                   std::int32_t Buff);

// An effect's strength at an item level: its level-1 strength × (0.5 × level + 0.5), in single
// precision (level 1 gives 1×, level 5 3×).
float EffectStrength(float strength, std::int32_t level);

}  // namespace tri
