#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/home_state.h"

namespace tri {

class HomeUI;

// The attribute set a training reward is gained on.
enum class GainSet { General, Youth, ProSeries };

// The improvement shares of a training's gains: A by attribute code and B by discipline, both in
// percent, and P, the pay percentage of paid trainings. Codes and disciplines absent here get 0.
struct GainTables {
  std::map<std::int32_t, float> A;
  std::map<std::int32_t, std::int32_t> B;
  std::int32_t P = 0;
};

// The tables of the improvement records and their levels, both by position. A position without a
// record or a level counts as no improvement. `mastery` (M, a percentage) is the training's mastery
// bonus, which reaches only the codes an improvement names.
GainTables BuildGainTables(const RecordList<ImproveManager>& records,
                           const std::vector<std::optional<std::int32_t>>& levels, float mastery);

// The improvement levels of the player by position ("Improves" of the improvement document):
// empty without the document; a missing or negative level is empty.
std::vector<std::optional<std::int32_t>> ImproveLevels(const HomeUI& home);

// The level at position 18, which raises the youth gain of paid trainings.
std::optional<std::int32_t> YouthPayLevel(const std::vector<std::optional<std::int32_t>>& levels);

// The factor of a training's base points under an injury: by the indicator shown, the worst first;
// an injury with no indicator shown leaves nothing. Without an injury the points stay whole.
double TrainingInjuryFactor(bool injured, bool shown1, bool shown2, bool shown3);
// The same for the athlete now: an ordinary injury and the indicators the home screen shows.
double TrainingInjuryFactor(const HomeUI& home);

// The supplement multiplier: type 1 (trainings) from protein and creatine, type 2 (races) from
// the drink and creatine; 1 for any other type.
float SupplementFactor(int type, bool protein, bool drink, bool creatine);

// Whether an attribute code is one of the athlete's specialities; codes 5 and 8 always count, and
// code 4 counts with speciality 6.
bool IsSpeciality(std::string_view code, const MaybeText& lvSpecial1, const MaybeText& lvSpecial2);

// The level factors: the share of a gain kept on an attribute that is no speciality, and the
// multiplier of the level perk.
double ModSpec(int attrlv, double points);
double ModBonos(int attrlv, double points);

// Everything one reward's gain depends on at a given moment.
struct GainInputs {
  GainSet set = GainSet::General;
  std::int32_t kind = 1;                // 1 plain, 2 paid, 3 rest, 4 ticket
  std::int32_t discipline = 1;          // 1-4
  std::int32_t code = 0;                // attribute code, 8 tiredness
  double points = 0;                    // base points
  double tired = 0;                     // tiredness
  double injury = 1;                    // TrainingInjuryFactor
  float hap = 1;                        // SupplementFactor of type 1
  float equipment = 0;                  // equipment bonus in percent (General set)
  std::optional<std::int32_t> level18;  // improvement level at position 18 (youth set, kind 2)
  bool bonus = false;                   // the level perk
  std::int32_t level = 0;               // the attribute's level in the set (0 for tiredness)
  bool speciality = false;
};

// The gain of one reward: the same figure for the list's preview and the finish. It is not
// clamped; tiredness can make it negative.
double TrainingGain(const GainInputs& in, const GainTables& tables);

// The coins a paid training pays: its price's opposite plus P percent of it, that share rounded to
// the nearest (halves to even), doubled under the coins perk.
std::int64_t PaidTrainingPay(std::int32_t cost, std::int32_t P, bool bonus4);

// The level text of the bar of attribute number `attr` (1-7, 11-17, 21-27), "0" otherwise.
std::string GetLevelAttr(const HomeUI& home, int attr);
// The experience text of attribute number `attr`, "0" outside the 21 numbers.
std::string GetCurrentExp(const HomeUI& home, int attr);

}  // namespace tri
