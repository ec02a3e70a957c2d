/*
 * Decides which equipment effects count in a given training or race term and adds up their bonus.
 * A constant table describes each effect code by context, attribute, type and accepted ids, and
 * EffectApplies tests a situation against one row of it. CheckEquips walks the worn pieces in the
 * caches, finds each one's catalogue record with SeekEquip and sums the effects that apply, scaled
 * by the piece's level.
 */
#include "shop/equipment_effects.h"

#include <algorithm>

#include "core/home_ui.h"

namespace tri {

namespace {

using C = EffectContext;
using I = EffectIds;

// The effect types by code. Attributes: 1 swimming, 2 cycling, 3 running, 4 strength,
// 5 agility, 6 speed, 7 endurance. Types: 1 swimming, 2 cycling, 3 running, 4 other (trainings)
// or combined (trials).
constexpr std::array<EffectType, kEffectTypes> kEffects{{
    {1, C::Training, 0, 1, I::Any, {}},
    {2, C::Training, 0, 2, I::Any, {}},
    {3, C::Training, 0, 3, I::Any, {}},
    {4, C::Training, 0, 4, I::Any, {}},
    {5, C::Race, 1, 0, I::AllBut57, {}},
    {6, C::Race, 1, 1, I::Listed, {1, 2, 3, 4, 5, 6, 33}},
    {7, C::Race, 1, 1, I::Listed, {7, 8, 34, 35, 45, 46, 47}},
    {8, C::Race, 1, 4, I::AllBut57, {}},
    {9, C::Race, 2, 0, I::Any, {}},
    {10, C::Race, 2, 2, I::Listed, {9, 10, 11, 48}},
    {11, C::Race, 2, 2, I::Listed, {12, 13, 14, 36, 37, 49}},
    {12, C::Race, 2, 2, I::Listed, {15, 16, 38, 50}},
    {13, C::Race, 2, 4, I::Listed, {25, 26, 27, 29, 30, 31, 32, 43, 44, 56}},
    {14, C::Race, 2, 4, I::Listed, {54, 55, 58, 59}},
    {15, C::Race, 3, 0, I::AllBut57, {}},
    {16, C::Race, 3, 4, I::AllBut57, {}},
    {17, C::Race, 6, 3, I::Any, {}},
    {18, C::Race, 7, 3, I::Any, {}},
    {19, C::Training, 4, 0, I::Any, {}},
    {20, C::Training, 5, 0, I::Any, {}},
    {21, C::Training, 6, 0, I::Any, {}},
    {22, C::Training, 7, 0, I::Any, {}},
    {23, C::Training, 0, 0, I::Listed, {43, 44}},
    {24, C::Race, 0, 4, I::AllBut57, {}},
    {25, C::Race, 0, 2, I::Listed, {50}},
    {26, C::Race, 0, 4, I::Listed, {57}},
    {27, C::Race, 0, 3, I::Listed, {51, 52, 53}},
}};

// Only `Listed` reads the `listed` array; for the other two rules it stays all zeros and plays no
// part.
bool IdAccepted(const EffectType& effect, std::int32_t id) {
  switch (effect.ids) {
    case EffectIds::Any:
      return true;
    case EffectIds::AllBut57:
      return id != 57;
    case EffectIds::Listed:
      // The padding zeros are no id: an effect with a list never applies to id 0.
      return id != 0 && std::find(effect.listed.begin(), effect.listed.end(), id) != effect.listed.end();
  }
  return false;
}

}  // namespace

// The code is used as a position, so the table must keep its rows in code order without gaps. The
// pointer refers to the constant table and is not to be freed.
const EffectType* FindEffectType(std::int32_t code) {
  if (code < 1 || code > kEffectTypes) return nullptr;
  return &kEffects[static_cast<std::size_t>(code - 1)];
}

bool EffectApplies(std::int32_t type, std::int32_t idTT, std::int32_t TTtype, std::optional<std::int32_t> code,
                   std::int32_t Buff) {
  if (!code) return false;
  const EffectType* effect = FindEffectType(*code);
  // Every condition must hold. Code 6, for example, needs context 2, attribute 1, type 1 and a
  // listed id: trial 33 passes and trial 7 does not.
  if (effect == nullptr || static_cast<std::int32_t>(effect->context) != type) return false;
  if (effect->buff != 0 && effect->buff != Buff) return false;
  if (effect->type != 0 && effect->type != TTtype) return false;
  return IdAccepted(*effect, idTT);
}

float EffectStrength(float strength, std::int32_t level) {
  // A strength of 4 at level 3 gives 4 × (1.5 + 0.5) = 8.
  return strength * (0.5f * static_cast<float>(level) + 0.5f);
}

bool ShopUI::CheckEUse(int type, int idTT, int TTtype, std::optional<int> EType, int Buff) {
  return EffectApplies(type, idTT, TTtype, EType, Buff);
}

// Never returns null: an absent or unknown id gets a newly made record, so callers can read its
// fields directly. The first catalogue entry with the id wins, and null entries are skipped.
std::shared_ptr<EquipManager> ShopUI::SeekEquip(std::optional<int> IDEquip) {
  if (IDEquip) {
    for (const std::shared_ptr<EquipManager>& item : home().catalogues.EquipAData) {
      if (item != nullptr && item->idEquip == *IDEquip) return item;
    }
  }
  return std::make_shared<EquipManager>();
}

// `type` is the numeric value of an EffectContext, 1 for a training and 2 for a race.
float ShopUI::CheckEquips(int type, int idTT, int TTtype, int Buff) {
  float bonus = 0;
  for (const ScriptData& worn : home().caches.LEquipData) {
    // The backend always sends both; a record without them is taken as no equipment rather
    // than as an item of level 0.
    const std::optional<int> id = worn.GetInt("IDEquip");
    const std::optional<int> level = worn.GetInt("Level");
    if (!id || !level) continue;
    const std::shared_ptr<EquipManager> item = SeekEquip(id);
    const std::array<std::pair<std::int32_t, float>, 3> effects{{{item->typereward1, item->pointreward1},
                                                                 {item->typereward2, item->pointreward2},
                                                                 {item->typereward3, item->pointreward3}}};
    // A piece's three effects are tested one by one and simply added. Two matching effects of
    // strengths 2 and 1 on a level 3 piece give 4 + 2 = 6.
    for (const auto& [code, strength] : effects) {
      if (CheckEUse(type, idTT, TTtype, code, Buff)) bonus += EffectStrength(strength, *level);
    }
  }
  return bonus;
}

}  // namespace tri
