/*
 * Works out what a training yields: attribute gains, tiredness and coins. Most of the functions
 * are plain calculations on their arguments, with a few that read the player, the improvement
 * document or the screen through HomeUI. ImproveLevels supplies the levels that BuildGainTables
 * combines with the improvement records, and TrainingGain applies the resulting shares to one
 * reward. Injury and tiredness come first there, the level factors last. No state is kept between
 * calls.
 */
#include "training/training_gain.h"

#include <array>
#include <cfenv>
#include <cmath>

#include "core/home_ui.h"
#include "home/attribute_bars.h"
#include "home/improvement_level.h"
#include "platform/text/numbers.h"

namespace tri {

namespace {

// Improvement records whose levels feed the two tables.
constexpr std::int32_t kAttributeImprovement = 1;
constexpr std::int32_t kDisciplineImprovement = 2;
// An attribute improvement with this prize type also sets the pay percentage.
constexpr std::int32_t kPayPrize = 1;
// The discipline improvements sit at the discipline's number plus this position.
constexpr std::int32_t kDisciplineOffset = 5;
// Up to this level an improvement adds its full step; beyond, half steps.
constexpr std::int32_t kFullSteps = 10;

// Levels up to `upTo` get the factors beside them; the last row holds for every higher level.
struct LevelFactor {
  // Inclusive upper bound. The rows must stay in ascending order, since the first one that fits is
  // taken.
  std::int32_t upTo;
  // `spec` is the factor of ModSpec and `bonos` that of ModBonos.
  double spec, bonos;
};
// Values with an f are rounded to float before they widen to double, so 0.9f is held as about
// 0.89999998. Dropping the suffix would change results slightly.
constexpr std::array<LevelFactor, 10> kLevelFactors{{
    {50, 0.9f, 2.5},
    {60, 0.9f, 2},
    {80, 0.8f, 2},
    {100, 0.6f, 2},
    {120, 0.4f, 1.8f},
    {130, 0.2f, 1.5},
    {140, 0.2f, 1.3f},
    {150, 0.2f, 1.15f},
    {160, 0.2f, 1.1f},
    {INT32_MAX, 0.1f, 1.05f},
}};

// Level 50 takes the first row and level 51 the second. Zero and negative levels fall in the first
// row as well.
const LevelFactor& FactorOfLevel(int attrlv) {
  for (const LevelFactor& row : kLevelFactors) {
    if (attrlv <= row.upTo) return row;
  }
  return kLevelFactors.back();
}

// With q 2, level 14 and mastery 3, the ten full steps give 20, the four half steps 4, and the
// result is 27. At level 0 only the mastery remains.
float AttributeShare(float q, std::int32_t level, float mastery) {
  const float steps = level > kFullSteps ? q * kFullSteps + q * 0.5f * static_cast<float>(level - kFullSteps)
                                         : q * static_cast<float>(level);
  return mastery + steps;
}

// All in integers, so the half step is cut down: Q 5 at level 12 gives 50 + 2 * 2 = 54, and with Q
// 1 the levels past ten add nothing.
std::int32_t DisciplineShare(std::int32_t Q, std::int32_t level) {
  return level > kFullSteps ? Q * kFullSteps + (level - kFullSteps) * (Q / 2) : Q * level;
}

// A supplement stock runs unless it is "0"; an absent or empty stock runs neither.
bool Held(const MaybeText& stock) { return stock && !stock->empty() && *stock != "0"; }

// A missing object counts as not shown.
bool Shown(const HomeUI& home, const char* name) {
  const GameObject* object = home.FindObject(name, true);
  return object != nullptr && object->activeSelf();
}

}  // namespace

GainTables BuildGainTables(const RecordList<ImproveManager>& records,
                           const std::vector<std::optional<std::int32_t>>& levels, float mastery) {
  GainTables tables;
  // The lists are matched by position and may differ in length; what lies beyond the shorter one
  // is ignored.
  for (std::size_t i = 0; i < levels.size() && i < records.size(); ++i) {
    if (!levels[i] || records[i] == nullptr) continue;
    const ImproveManager& record = *records[i];
    const std::int32_t level = *levels[i];
    if (record.ImproveType == kAttributeImprovement) {
      const std::array<std::int32_t, 3> codes{record.typereward1, record.typereward2, record.typereward3};
      const std::array<float, 3> points{record.pointreward1, record.pointreward2, record.pointreward3};
      for (std::size_t k = 0; k < codes.size(); ++k) {
        // This assigns and does not add: if two improvements name the same code, the later one
        // replaces the earlier, and the mastery is included once. Codes of 0 or less mark an
        // unused reward slot.
        if (codes[k] > 0) tables.A[codes[k]] = AttributeShare(points[k], level, mastery);
      }
      // The pay percentage grows by the full step at every level, without the half steps above
      // ten.
      if (record.Prizetype == kPayPrize) tables.P = record.PorcPrize * level;
    }
    // Position 6 is discipline 1 and position 9 is discipline 4. Positions up to 5 give 0 or less
    // and are left out.
    const std::int32_t discipline = static_cast<std::int32_t>(i) - kDisciplineOffset;
    if (discipline >= 1 && record.ImproveType == kDisciplineImprovement) {
      tables.B[discipline] = DisciplineShare(record.PorcPrize, level);
    }
  }
  return tables;
}

std::optional<std::int32_t> YouthPayLevel(const std::vector<std::optional<std::int32_t>>& levels) {
  // Positions count from 0, so this is the improvement that ImproveLevels asks for as number 19.
  constexpr std::size_t kYouthPayPosition = 18;
  return kYouthPayPosition < levels.size() ? levels[kYouthPayPosition] : std::nullopt;
}

std::vector<std::optional<std::int32_t>> ImproveLevels(const HomeUI& home) {
  std::vector<std::optional<std::int32_t>> levels;
  if (!home.caches.ImproveUnlock) return levels;
  const nlohmann::ordered_json& doc = home.caches.ImproveUnlock->json();
  if (!doc.is_object()) return levels;
  const auto improves = doc.find("Improves");
  if (improves == doc.end() || !improves->is_array()) return levels;
  // ImprovementLevel is asked by number from 1, while the result is filled from 0. Empty levels
  // are pushed too, so that later ones keep their position.
  for (std::size_t i = 1; i <= improves->size(); ++i) levels.push_back(ImprovementLevel(home, i));
  return levels;
}

double TrainingInjuryFactor(bool injured, bool shown1, bool shown2, bool shown3) {
  if (!injured) return 1;
  if (shown3) return 0.5;
  if (shown2) return 0.6f;
  if (shown1) return 0.7f;
  return 0;
}

float SupplementFactor(int type, bool protein, bool drink, bool creatine) {
  // One of the two supplements gives 1.5 and both give 1.75; the drink has no effect on this type.
  if (type == 1) return protein && creatine ? 1.75f : protein || creatine ? 1.5f : 1.0f;
  if (type == 2) return drink && creatine ? 1.045f : drink || creatine ? 1.03f : 1.0f;
  return 1.0f;
}

bool IsSpeciality(std::string_view code, const MaybeText& lvSpecial1, const MaybeText& lvSpecial2) {
  if (lvSpecial1 && *lvSpecial1 == code) return true;
  if (lvSpecial2 && *lvSpecial2 == code) return true;
  // Only the second speciality is compared with "6" here.
  if (lvSpecial2 && *lvSpecial2 == "6" && code == "4") return true;
  return code == "5" || code == "8";
}

double ModSpec(int attrlv, double points) { return points * FactorOfLevel(attrlv).spec; }

double ModBonos(int attrlv, double points) { return points * FactorOfLevel(attrlv).bonos; }

double TrainingGain(const GainInputs& in, const GainTables& tables) {
  const double p = in.points * in.injury;
  // Tiredness takes 2 percent of the points per 100: at 1000 a fifth is lost, and at 5000 all of
  // them.
  const double t = p * (2 * in.tired / 10000);
  double g = 0;
  switch (in.set) {
    case GainSet::General: {
      const auto a = tables.A.find(in.code);
      const auto b = tables.B.find(in.discipline);
      const double A = a != tables.A.end() ? a->second : 0;
      const double B = b != tables.B.end() ? b->second : 0;
      // Both shares are taken from the points before tiredness. With p 100, A 10, B 20 and tired
      // 1000 the sum is 100 + 10 - 20 + 20 = 110; a `hap` of 1.5 and 10 percent equipment add up
      // to 1.6, which makes 176.
      g = (p + p * A / 100 - t + p * B / 100) * static_cast<double>(in.hap + in.equipment / 100.0f);
      break;
    }
    case GainSet::Youth: {
      // Only half of the supplement's extra counts for this set: 1.5 becomes 1.25 and 1.75 becomes
      // 1.375.
      const float h = in.hap <= 1 ? in.hap : in.hap - (in.hap - 1) * 0.5f;
      g = (p - t) * h;
      // Each level adds a tenth, so level 3 multiplies by 1.3.
      if (in.kind == 2 && in.level18 && *in.level18 >= 0) g *= 1 + 0.1 * *in.level18;
      break;
    }
    case GainSet::ProSeries:
      g = p - t;
      break;
  }
  // The Pro Series set never gets the level perk, but the reduction for a code that is no
  // speciality applies to every set.
  if (in.set != GainSet::ProSeries && in.bonus) g = ModBonos(in.level, g);
  if (!in.speciality) g = ModSpec(in.level, g);
  return g;
}

std::int64_t PaidTrainingPay(std::int32_t cost, std::int32_t P, bool bonus4) {
  // The cost is stored as a negative number. Widening it before the sign change keeps even the
  // lowest 32-bit value from overflowing.
  const std::int64_t price = -std::int64_t{cost};
  const float share = static_cast<float>(P) / 100.0f * static_cast<float>(price);
  // The default rounding mode sends halves to the even neighbour.
  const std::int64_t pay = price + static_cast<std::int64_t>(std::nearbyint(share));
  return bonus4 ? pay * 2 : pay;
}

std::string GetLevelAttr(const HomeUI& home, int attr) {
  const AttributeBars& bars = home.progression.bars;
  const PlayerUI* bar = nullptr;
  // Each range maps to indexes 0 to 6, so 23 reads PSAttr[2]. Numbers in the gaps, such as 8 or
  // 18, leave the bar null and give "0".
  if (attr >= 1 && attr <= 7) bar = bars.Attr[static_cast<std::size_t>(attr - 1)];
  if (attr >= 11 && attr <= 17) bar = bars.LAttr[static_cast<std::size_t>(attr - 11)];
  if (attr >= 21 && attr <= 27) bar = bars.PSAttr[static_cast<std::size_t>(attr - 21)];
  if (bar == nullptr || bar->LvlText == nullptr) return "0";
  return bar->LvlText->text;
}

std::string GetCurrentExp(const HomeUI& home, int attr) {
  const MaybeText* experience = AttributeExperience(home, attr);
  // Two things can be absent, the pointer for an unknown number and the text itself; both give
  // "0".
  return experience != nullptr && *experience ? **experience : "0";
}

float TrainingUI::getHap(int type) {
  const PlayerRecord& player = home().player;
  return SupplementFactor(type, Held(player.lvIPro), Held(player.lvIBeb), Held(player.lvICre));
}

double TrainingInjuryFactor(const HomeUI& home) {
  // The severity is read from the indicator objects on the screen, so they must be up to date
  // before a gain is worked out.
  return TrainingInjuryFactor(home.haveLesion(), Shown(home, "LesionButton1"), Shown(home, "LesionButton2"),
                              Shown(home, "LesionButton3"));
}

}  // namespace tri
