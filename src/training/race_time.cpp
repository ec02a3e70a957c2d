/*
 * Computes race times leg by leg with one formula for the different kinds of race. The variant
 * picks a row of kRaceVariants, which sets the attribute offset, the mood and additive terms, and
 * whether injury and mastery count. Attribute values and random draws are passed in as functions,
 * so RaceTimeFormula itself reads no game state; TrialConditions and TermsOf collect that from
 * HomeUI for the estimates. The TrainingUI methods at the end look up a trial record and hand it
 * on.
 */
#include "training/race_time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/home_ui.h"
#include "platform/text/numbers.h"
#include "training/mastery.h"
#include "training/race_reward.h"

namespace tri {

namespace {

// The exponent as the single-precision constant it is, not the decimal 0.33.
constexpr double kRaceExponent = static_cast<double>(0.33f);

enum class Mood { Trial, Event, League, Special, Plain };
// Names the term added to the weighted sum before the power is taken. Drawn5, Drawn5Plus500 and
// ByEntryMode are worked out anew for each leg, while FirstEntryDraw, OneDraw10 and TaskDraw share
// one draw across the race.
enum class Additive { Drawn5, Fixed500, Fixed1000, Drawn5Plus500, ByEntryMode, FirstEntryDraw, OneDraw10, TaskDraw };

struct VariantRow {
  int set;  // offset of the attribute codes: 0 general, 10 league, 20 Pro Series
  Mood mood;
  bool injury;
  Additive additive;
  bool mastery;
  bool taskArithmetic;  // whole-number sum, single-precision power and leg time
};

// The enum value of RaceVariant is the index into this table, so the rows must keep the order of
// the enum, and a new variant needs its row at the same place.
constexpr VariantRow kRaceVariants[] = {
    /* TrialFinish     */ {0, Mood::Trial, true, Additive::Drawn5, true, false},
    /* TrialEstimate   */ {0, Mood::Trial, true, Additive::Fixed500, true, false},
    /* RecordsEstimate */ {0, Mood::Trial, true, Additive::Fixed500, true, false},
    /* LeagueEstimate  */ {10, Mood::League, true, Additive::Fixed1000, false, false},
    /* LeagueRace      */ {10, Mood::League, true, Additive::Drawn5Plus500, false, false},
    /* EventRace       */ {0, Mood::Event, false, Additive::ByEntryMode, true, false},
    /* ClubEventRace   */ {0, Mood::Event, false, Additive::ByEntryMode, true, false},
    /* ClubEventPlaces */ {0, Mood::Event, false, Additive::FirstEntryDraw, false, false},
    /* SpecialEvent    */ {20, Mood::Special, false, Additive::OneDraw10, false, false},
    /* TaskTarget      */ {0, Mood::Plain, false, Additive::TaskDraw, false, true},
};

// Tiredness lowers the factor: with hap 1 and tired 5000, Trial gives 1 - 0.05 · 16 = 0.2 and
// Event 0.6. Past 6250 the Trial factor at hap 1 turns negative. League counts half of what hap
// has above 1, so 1.2 enters as 1.1, and Special leaves hap out.
double MoodOf(Mood mood, float hap, double tired) {
  const double h = hap;
  switch (mood) {
    case Mood::Trial:
      return h + (tired / -100000) * 16;
    case Mood::Event:
      return h + (tired / -100000) * 8;
    case Mood::League:
      return h + (h - 1) * (-0.5) + (tired / -100000) * 16;
    case Mood::Special:
      return 1 + (tired / -100000) * 8;
    case Mood::Plain:
      break;
  }
  return 1;
}

// An event's draw of r by its entry mode; a mode outside 1..3 takes the middle, 100.
int EntryDraw(int mode, const RaceDraw& draw) {
  switch (mode) {
    case 3:
      return draw(201, 300);
    case 2:
      return draw(81, 200);
    case 1:
      return draw(1, 100);
    default:
      return 100;
  }
}

// The codes and weights of one leg as pointers into the trial record, so a LegData must not
// outlive the record it was made from.
struct LegData {
  const std::int32_t* codes[5];
  const std::int32_t* weights[5];
  std::int32_t mediatime;
  float factor;
};

// Legs 2 and 3 read the p2 and p3 fields; any other number reads the first leg's.
LegData LegOf(const TrialManager& t, int leg) {
  switch (leg) {
    case 2:
      return {{&t.p2datafor1, &t.p2datafor2, &t.p2datafor3, &t.p2datafor4, &t.p2datafor5},
              {&t.p2porcfor1, &t.p2porcfor2, &t.p2porcfor3, &t.p2porcfor4, &t.p2porcfor5},
              t.p2mediatime,
              t.p2factor};
    case 3:
      return {{&t.p3datafor1, &t.p3datafor2, &t.p3datafor3, &t.p3datafor4, &t.p3datafor5},
              {&t.p3porcfor1, &t.p3porcfor2, &t.p3porcfor3, &t.p3porcfor4, &t.p3porcfor5},
              t.p3mediatime,
              t.p3factor};
    default:
      return {{&t.datafor1, &t.datafor2, &t.datafor3, &t.datafor4, &t.datafor5},
              {&t.porcfor1, &t.porcfor2, &t.porcfor3, &t.porcfor4, &t.porcfor5},
              t.mediatime,
              t.factor};
  }
}

// v·w as the 32-bit product it is, wrapping rather than overflowing on absurd data.
std::int32_t TermProduct(int v, std::int32_t w) {
  // Multiplied as unsigned because signed overflow is undefined behaviour, while unsigned
  // arithmetic wraps.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * static_cast<std::uint32_t>(w));
}

}  // namespace

RaceTime RaceTimeFormula(const TrialManager& trial, RaceVariant variant, const RaceConditions& conditions,
                         const RaceTermValue& value, const RaceDraw& draw) {
  const VariantRow& row = kRaceVariants[static_cast<int>(variant)];
  const double mood = MoodOf(row.mood, conditions.hap, conditions.tired);
  const double injury = row.injury ? conditions.injury : 1.0;
  const double mastery = row.mastery ? static_cast<double>(conditions.mastery) : 0.0;

  int firstLeg = 1, lastLeg = trial.part ? 3 : 1;
  if (row.additive == Additive::FirstEntryDraw) {
    // A place without a leg returns a total of 0 and no legs. As lower times are better, a caller
    // has to check legCount before it takes that 0 for a result.
    if (conditions.place < 1 || conditions.place > 3) return RaceTime{0, {}, 0};
    firstLeg = lastLeg = conditions.place;
  }
  // The draws that serve every leg come first.
  int shared = 0;
  if (row.additive == Additive::OneDraw10) shared = draw(1, 200);
  if (row.additive == Additive::TaskDraw) shared = draw(50, 74);
  if (row.additive == Additive::FirstEntryDraw) shared = EntryDraw(conditions.entryMode, draw);

  RaceTime result;
  // Reset from its default of 1, because it serves as the write index into legs below.
  result.legCount = 0;
  for (int leg = firstLeg; leg <= lastLeg; ++leg) {
    double additive = 0;
    switch (row.additive) {
      case Additive::Drawn5:
        additive = 5.0 * draw(1, 200);
        break;
      case Additive::Fixed500:
        additive = 500;
        break;
      case Additive::Fixed1000:
        additive = 500 + 500;
        break;
      case Additive::Drawn5Plus500:
        additive = 5.0 * draw(1, 200) + 500;
        break;
      case Additive::ByEntryMode:
        // Mode 2 adds 405 to 1000, mode 3 adds 1005 to 1500, and an unknown mode a flat 500.
        additive = 5.0 * EntryDraw(conditions.entryMode, draw);
        break;
      case Additive::FirstEntryDraw:
        additive = 5.0 * shared;
        break;
      case Additive::OneDraw10:
        additive = 10.0 * shared;
        break;
      case Additive::TaskDraw:
        additive = 5.0 * shared + 50;
        break;
    }
    const LegData data = LegOf(trial, leg);
    double time = 0;
    if (row.taskArithmetic) {
      std::int64_t sum = 0;
      // Mood, injury and mastery play no part in this branch. The drawn 50 to 74 adds 300 to 420
      // to the whole-number sum.
      for (int k = 0; k < 5; ++k) sum += TermProduct(value(*data.codes[k] + row.set), *data.weights[k]);
      sum += static_cast<std::int64_t>(additive);
      const float s = static_cast<float>(std::max<std::int64_t>(sum, 0));
      time = static_cast<float>(static_cast<float>(data.mediatime) - std::pow(s, 0.33f) * data.factor);
    } else {
      double s = 0;
      for (int k = 0; k < 5; ++k) {
        // Mood and injury scale the attribute terms only; the additive term and mastery join
        // afterwards at full size. With a negative mood, stronger attributes pull the sum down.
        s += mood * static_cast<double>(TermProduct(value(*data.codes[k] + row.set), *data.weights[k])) * injury;
      }
      s += additive;
      s += mastery;
      // A NaN sum (a NaN tiredness read from a damaged store) counts as no strength either.
      if (!(s > 0)) s = 0;
      // S = 1000 gives a power of about 9.77, so mediatime 1200 and factor 20 make about 1004.6
      // seconds. The check above is written as a negated comparison because NaN fails s > 0,
      // whereas s <= 0 would let it through.
      time = data.mediatime - std::pow(s, kRaceExponent) * static_cast<double>(data.factor);
    }
    result.legs[static_cast<std::size_t>(result.legCount++)] = time;
    result.total += time;
  }
  return result;
}

// Tested from the third indicator down, so if the first and third both show, 0.6 applies. The
// factors are floats widened to double, so they differ slightly from the decimals.
double RaceInjuryFactor(bool injured, bool shown1, bool shown2, bool shown3) {
  if (!injured) return 1;
  if (shown3) return 0.6f;
  if (shown2) return 0.7f;
  if (shown1) return 0.9f;
  return 1;
}

namespace {

bool IndicatorShown(const HomeUI& home, const char* name) {
  const GameObject* object = home.FindObject(name, true);
  return object != nullptr && object->activeSelf();
}

}  // namespace

RaceConditions TrialConditions(HomeUI& home, const TrialManager& trial) {
  RaceConditions conditions;
  conditions.hap = home.getHap(2);
  // A missing or unreadable tiredness counts as 0, which is a rested athlete.
  conditions.tired = TryParseDouble(home.player.lvTired.value_or("0")).value_or(0);
  conditions.injury = RaceInjuryFactor(home.haveLesion(), IndicatorShown(home, "LesionButton1"),
                                       IndicatorShown(home, "LesionButton2"), IndicatorShown(home, "LesionButton3"));
  // At mastery level 1 the sum is 15 ÷ 8 · 10 = 18.75, so 93.75 joins S.
  conditions.mastery = 5.0f * MasteryTotal(home.CalMasLvl(trial.idTrial), 1);
  return conditions;
}

namespace {

RaceTermValue TermsOf(HomeUI& home, const TrialManager& trial) {
  // The id and type are copied but home is held by reference, so the function may outlive the
  // trial but not home.
  return [&home, id = trial.idTrial, type = trial.trialtype](int index) { return home.ValFormula(index, id, type); };
}

// The estimates draw nothing; a draw asked for all the same takes the middle.
int MiddleDraw(int lo, int hi) { return lo + (hi - lo) / 2; }

}  // namespace

double PreviewTime(HomeUI& home, const TrialManager& trial) {
  return RaceTimeFormula(trial, RaceVariant::TrialEstimate, TrialConditions(home, trial), TermsOf(home, trial),
                         MiddleDraw)
      .total;
}

// TrialConditions fills in the mastery here too, and the variant's row drops it. The row's offset
// of 10 turns attribute codes 1..7 into 11..17, which ValFormula reads from the league bars.
double PreviewTimeLiga(HomeUI& home, const TrialManager& trial) {
  return RaceTimeFormula(trial, RaceVariant::LeagueEstimate, TrialConditions(home, trial), TermsOf(home, trial),
                         MiddleDraw)
      .total;
}

double TrainingUI::PreviewTime(int index) {
  HomeUI& home = this->home();
  const auto& records = home.catalogues.TrialAData;
  // The index is a position in TrialAData and not a trial id. A position out of range or an empty
  // slot yields 0, which means no estimate.
  if (index < 0 || static_cast<std::size_t>(index) >= records.size() ||
      records[static_cast<std::size_t>(index)] == nullptr) {
    return 0;
  }
  return tri::PreviewTime(home, *records[static_cast<std::size_t>(index)]);
}

double TrainingUI::PreviewTimeLiga() {
  HomeUI& home = this->home();
  return tri::PreviewTimeLiga(home, *getTrial(home.config.LigaTrial));
}

// Takes a trial id, unlike PreviewTime above; the thresholds end up in the record's own fields and
// the returned copy is dropped.
void TrainingUI::CalcStarTime(int idTrial) { tri::CalcStarTime(*getTrial(idTrial)); }

}  // namespace tri
