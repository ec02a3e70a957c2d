/*
 * Loads the game data documents and the backend's config from the source tree and checks what the
 * code that reads them relies on. The catalogues are loaded once for the suite and shared by the
 * tests through a const reference. The earlier tests check ids, positions, counts and ranges, and
 * hold the catalogues against the backend's lists. The last two work out race times, for the
 * strongest attributes and for a newcomer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/static_data/static_data_loader.h"
#include "localbackend/backend_config.h"
#include "platform/engine/debug_log.h"
#include "support/temp_dir.h"
#include "training/mastery.h"
#include "training/race_reward.h"
#include "training/race_time.h"

namespace tri {
namespace {

// Every shipped document, read the way the home scene reads it.
class ShippedGameData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    catalogues_ = new StaticCatalogues;
    GameObject holder("StaticData");
    AddStaticDataLoaders(holder, ReadStaticDocuments(test::SourceDir() / "data" / "gamedata"));
    // Capture begins after the loaders are added, so the lines checked below come from LoadInto. A
    // document that loads but logs a line is a failure as well.
    ScopedLogCapture log;
    for (const auto& component : holder.components()) {
      const auto& loader = dynamic_cast<const StaticDataLoader&>(*component);
      EXPECT_TRUE(loader.LoadInto(*catalogues_)) << loader.documentName;
    }
    // front() is evaluated only when the check fails, and then there is a line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
  static void TearDownTestSuite() { delete catalogues_; }

  static StaticCatalogues* catalogues_;
  // GoogleTest builds a new fixture per test, after the suite set-up, so the pointer is set when
  // this reference is bound.
  const StaticCatalogues& c = *catalogues_;
};
StaticCatalogues* ShippedGameData::catalogues_ = nullptr;

// As many distinct ids as records, the lowest 1 and the highest n, leave no room for a gap or a
// repeat: ids 1, 2, 4 fail because 4 is not 3. The list must not be empty, since both ends of the
// set are read.
template <typename Record, typename Id>
void ExpectIdsOneToN(const RecordList<Record>& records, Id Record::*id) {
  std::set<int> ids;
  for (const auto& r : records) ids.insert((*r).*id);
  EXPECT_EQ(ids.size(), records.size()) << "ids repeat";
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), static_cast<int>(records.size()));
}

TEST_F(ShippedGameData, TrialsFillTheFourTabsOfTheTrialScreen) {
  // Stops the test on a wrong count, since the positions below run up to 58.
  ASSERT_EQ(c.trialCounter, 59);
  ExpectIdsOneToN(c.TrialAData, &TrialManager::idTrial);
  // The tabs cut the list by position into 14, 14, 14 and 17 trials. Type 4 alone has part set,
  // which marks a trial with three legs.
  const struct { int first, last, type; } tabs[] = {{0, 13, 1}, {14, 27, 2}, {28, 41, 3}, {42, 58, 4}};
  for (const auto& tab : tabs) {
    for (int i = tab.first; i <= tab.last; ++i) {
      EXPECT_EQ(c.TrialAData[i]->trialtype, tab.type) << "position " << i;
      EXPECT_EQ(c.TrialAData[i]->part, tab.type == 4) << "position " << i;
    }
  }
}

TEST_F(ShippedGameData, ImprovementsSitAtTheirFixedPositions) {
  ASSERT_EQ(c.improveCounter, 23);
  for (int i = 0; i < 23; ++i) {
    const ImproveManager& improve = *c.ImproveAData[i];
    EXPECT_EQ(improve.idImprove, i + 1);
    // Tab 1 (coins) shows positions 0-5 and 10-16, tab 2 (club coins) the others.
    const bool coins = i <= 5 || (i >= 10 && i <= 16);
    EXPECT_EQ(improve.ImproveType, coins ? 1 : 2) << "position " << i;
    EXPECT_GT(improve.lvmax, improve.lvstart);
  }
}

TEST_F(ShippedGameData, TheBackendStartsEveryPlayerAtTheCataloguesStartLevels) {
  const BackendConfigLoad load = LoadBackendConfig(test::SourceDir() / "data" / "backend" / "config.json");
  ASSERT_TRUE(load.ok()) << load.error;
  const std::vector<int>& start = load.config.season.improvementStart;
  // Levels are matched by position, so the sizes must agree before one index can serve both lists.
  ASSERT_EQ(start.size(), c.ImproveAData.size());
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(start[i], c.ImproveAData[i]->lvstart) << "position " << i;
}

// Improvements are matched by position, equipment by id: the piece with id 1 has its kind at
// kinds[0].
TEST_F(ShippedGameData, TheBackendKnowsEveryImprovementsHighestLevelAndEveryPiecesSlotKind) {
  const BackendConfigLoad load = LoadBackendConfig(test::SourceDir() / "data" / "backend" / "config.json");
  ASSERT_TRUE(load.ok()) << load.error;
  const std::vector<int>& highest = load.config.season.improvementMax;
  ASSERT_EQ(highest.size(), c.ImproveAData.size());
  for (std::size_t i = 0; i < highest.size(); ++i) EXPECT_EQ(highest[i], c.ImproveAData[i]->lvmax) << "position " << i;
  const std::vector<int>& kinds = load.config.season.equipmentKinds;
  ASSERT_EQ(kinds.size(), c.EquipAData.size());
  for (const auto& piece : c.EquipAData) {
    // Both bounds are asserted before the id becomes an index; an id of 0 would wrap to a huge
    // unsigned value.
    ASSERT_GE(piece->idEquip, 1);
    ASSERT_LE(static_cast<std::size_t>(piece->idEquip), kinds.size());
    EXPECT_EQ(kinds[static_cast<std::size_t>(piece->idEquip - 1)], piece->EquipType) << "id " << piece->idEquip;
  }
}

// The backend lets a player choose only the flags it is configured with: the catalogue's.
TEST_F(ShippedGameData, TheBackendOffersExactlyTheCataloguesFlags) {
  const BackendConfigLoad load = LoadBackendConfig(test::SourceDir() / "data" / "backend" / "config.json");
  ASSERT_TRUE(load.ok()) << load.error;
  std::vector<std::string> codes;
  for (const auto& f : c.FlagData) codes.push_back(f->SName);
  // Comparing vectors makes the order count too, not just the set of codes.
  EXPECT_EQ(load.config.season.flags.get<std::vector<std::string>>(), codes);
}

TEST_F(ShippedGameData, TrainingsCoverEveryTrialAndImprovementId) {
  ExpectIdsOneToN(c.TrainAData, &TrainManager::idTrain);
  // The save writes its per-index keys in a loop over the trainings. With fewer trainings than
  // trials or improvements, the start times of the last ones would not be sent.
  EXPECT_GE(c.trainCounter, c.trialCounter);
  EXPECT_GE(c.trainCounter, c.improveCounter);
  EXPECT_EQ(c.trainCounter, static_cast<int>(c.TrainAData.size()));
  EXPECT_FALSE(c.Train21AData.empty());
  std::set<int> groups;
  for (const auto& t : c.Train21AData) groups.insert(t->traintype);
  EXPECT_EQ(groups, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(ShippedGameData, EveryCompetitionDayHasItsEventsOnExistingTrials) {
  std::set<int> trials;
  for (const auto& t : c.TrialAData) trials.insert(t->idTrial);
  for (const auto* list : {&c.EventsListData, &c.EventsListDataOld}) {
    std::map<int, int> per_day;
    for (const auto& e : *list) {
      ++per_day[e->dia];
      EXPECT_TRUE(trials.count(e->idTrial)) << "event " << e->idEvent;
    }
    // 28 distinct days, each within 1 to 28, mean that no day is missing; five events on each make
    // 140 per list.
    ASSERT_EQ(per_day.size(), 28u);
    for (const auto& [day, count] : per_day) {
      EXPECT_GE(day, 1);
      EXPECT_LE(day, 28);
      EXPECT_EQ(count, 5) << "day " << day;
    }
  }
  std::map<int, int> club_per_day;
  for (const auto& e : c.EventClubsListData) {
    ++club_per_day[e->date];
    EXPECT_TRUE(trials.count(e->idTrial)) << "club event " << e->idClubTrial;
    EXPECT_GE(e->athletes, 1);
    EXPECT_LE(e->athletes, 8);
  }
  ASSERT_EQ(club_per_day.size(), 28u);
  for (const auto& [day, count] : club_per_day) EXPECT_EQ(count, 3) << "day " << day;
  ASSERT_FALSE(c.Events21ListData.empty());
  for (const auto& e : c.Events21ListData) {
    EXPECT_TRUE(trials.count(e->idTrial)) << "special event " << e->idEvent;
    // With seven days to run, the latest base day that fits is 21.
    for (int day : {e->dia1, e->dia2, e->dia3, e->dia4}) {
      EXPECT_GE(day, 1);
      EXPECT_LE(day + 7, 28);  // the event runs seven days after its base day
    }
  }
}

TEST_F(ShippedGameData, TheListsOfTheRankingsReadTheirCataloguesByPosition) {
  // The club-event list and the calendar read the club events by position: three a day in day
  // order, each titled by its place in the document.
  ASSERT_EQ(c.EventClubsListData.size(), 84u);
  // Integer division gives the day: positions 3 to 5 fall on day 2, and position 5 holds id 6.
  for (std::size_t i = 0; i < c.EventClubsListData.size(); ++i) {
    const EventClubsManager& e = *c.EventClubsListData[i];
    EXPECT_EQ(e.date, static_cast<int>(i / 3) + 1) << "position " << i;
    EXPECT_EQ(e.idEvent, static_cast<int>(i) + 1) << "position " << i;
    EXPECT_EQ(e.idClubTrial, static_cast<int>(i) + 1) << "position " << i;
  }
  EXPECT_EQ(c.EventsListData.size(), 140u);
  EXPECT_EQ(c.EventsListDataOld.size(), 140u);
  EXPECT_EQ(c.Events21ListData.size(), 8u);
  EXPECT_EQ(c.FlagData.size(), 44u);
  // Events of one day keep their document order too.
  for (const auto* list : {&c.EventsListData, &c.EventsListDataOld}) {
    for (std::size_t i = 1; i < list->size(); ++i) {
      EXPECT_LT((*list)[i - 1]->idEvent, (*list)[i]->idEvent) << "position " << i;
    }
  }
}

TEST_F(ShippedGameData, EquipmentFitsEverySlotKindAndFlagsAreUnique) {
  std::set<int> kinds, ids;
  for (const auto& e : c.EquipAData) {
    kinds.insert(e->EquipType);
    ids.insert(e->idEquip);
    for (int effect : {e->typereward1, e->typereward2, e->typereward3}) {
      EXPECT_GE(effect, 0);
      EXPECT_LE(effect, 27);
    }
    EXPECT_LE(1, e->EquipMin);
    EXPECT_LE(e->EquipMin, e->EquipMax);
    EXPECT_LE(e->EquipMax, 5);
  }
  // Equal sets fail on a missing kind as well as on an unknown one.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(ids.size(), c.EquipAData.size());
  std::set<std::string> codes;
  std::set<int> flag_ids;
  for (const auto& f : c.FlagData) {
    codes.insert(f->SName);
    flag_ids.insert(f->idFlag);
    EXPECT_FALSE(f->Flag.empty());
  }
  EXPECT_EQ(codes.size(), c.FlagData.size());
  EXPECT_EQ(flag_ids.size(), c.FlagData.size());
}

// The race time of a leg is its reference time minus its factor times a weighted attribute sum
// to the power 0.33. Over the whole range of play a leg must stay a positive time, and the
// rating thresholds must fall from the reference towards the best time.
TEST_F(ShippedGameData, EveryTrialLegGivesAPositiveTimeAndFallingThresholds) {
  for (const auto& t : c.TrialAData) {
    struct Leg {
      int time;
      float best, factor;
      int weights;
    };
    std::vector<Leg> legs{
        {t->mediatime, t->Time5star, t->factor, t->porcfor1 + t->porcfor2 + t->porcfor3 + t->porcfor4 + t->porcfor5}};
    if (t->part) {
      legs.push_back({t->p2mediatime, t->p2Time5star, t->p2factor,
                      t->p2porcfor1 + t->p2porcfor2 + t->p2porcfor3 + t->p2porcfor4 + t->p2porcfor5});
      legs.push_back({t->p3mediatime, t->p3Time5star, t->p3factor,
                      t->p3porcfor1 + t->p3porcfor2 + t->p3porcfor3 + t->p3porcfor4 + t->p3porcfor5});
    }
    for (const Leg& leg : legs) {
      // Attribute level 250 with both specialities, the highest random term and mastery 30.
      const double strongest = leg.weights * 270.0 + 1000 + 1200;
      // With a positive factor a larger sum means a shorter time, so the strongest sum is the
      // hardest case. Weights adding up to 10 give 2700 + 1000 + 1200 = 4900, whose power 0.33 is
      // about 16.5, so the reference time must exceed 16.5 factors.
      EXPECT_GT(leg.time - std::pow(strongest, 0.33f) * leg.factor, 0) << "trial " << t->idTrial;
      EXPECT_GT(leg.factor, 0) << "trial " << t->idTrial;
      // The best time lies more than four factors below the reference: with a time of 100 and a
      // factor of 5 it must be under 80.
      EXPECT_LT(leg.best, leg.time - 4 * leg.factor) << "trial " << t->idTrial;
      EXPECT_GT(leg.best, 0) << "trial " << t->idTrial;
    }
  }
}

}  // namespace
}  // namespace tri

namespace tri {
namespace {

// A newcomer, every attribute at level 0 or 1 and nothing else, races the four trials of prestige 1
// unlocked: from the middle draw (the estimate) up it ranks 1 to 3, the worst draw may miss the
// time, and no leg takes less than no time.
TEST_F(ShippedGameData, ANewPlayerRanksOneToThreeInTheFreeTrials) {
  int free_trials = 0;
  for (const auto& trial : c.TrialAData) {
    if (trial->prestige != 1.0f) continue;
    ++free_trials;
    const StarTimes st = StarTimesOf(*trial);
    RaceConditions conditions;
    conditions.mastery = 5 * MasteryTotal(1, 1);
    for (int level : {0, 1}) {
      for (int r : {1, 100, 200}) {
        // Attributes 1 to 7 get the tested level and other indices 0. A fixed draw takes the place
        // of the random source, so the result is the same on each run.
        const RaceTime race = RaceTimeFormula(
            *trial, RaceVariant::TrialFinish, conditions,
            [level](int index) { return index >= 1 && index <= 7 ? level : 0; }, [r](int, int) { return r; });
        for (int leg = 0; leg < race.legCount; ++leg) EXPECT_GT(race.legs[leg], 0) << trial->idTrial;
        const int rank = RaceRank(st, race.total);
        // Rank 0 is a missed time, allowed for the lowest draw; draws of 100 and 200 must rank at
        // least 1.
        EXPECT_GE(rank, r == 1 ? 0 : 1) << trial->idTrial << " level " << level << " draw " << r << ": " << race.total;
        EXPECT_LE(rank, 3) << trial->idTrial << " level " << level << " draw " << r << ": " << race.total;
      }
    }
  }
  // Without this count a catalogue with no trials of prestige 1 would skip the checks and pass.
  EXPECT_EQ(free_trials, 4);
}

}  // namespace
}  // namespace tri
