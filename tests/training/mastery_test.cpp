#include "training/mastery.h"

#include <gtest/gtest.h>

#include "competitions/event_list.h"
#include "core/store_keys.h"
#include "support/temp_dir.h"
#include "training/training_lists.h"

namespace tri {
namespace {

TEST(Mastery, LevelAndBarFromACount) {
  struct Case {
    std::int64_t count;
    int level, masnow, masmax;
  };
  const Case cases[] = {
      {0, 1, 0, 6},
      {5, 1, 5, 6},
      {6, 2, 0, 12},
      {17, 2, 11, 12},
      {18, 3, 0, 18},
      {35, 3, 17, 18},
      {36, 4, 0, 24},
      {60, 5, 0, 30},
      {90, 6, 0, 36},
      {126, 7, 0, 42},
      {168, 8, 0, 48},
      {216, 9, 0, 54},
      {269, 9, 53, 54},
      {270, 10, 0, 60},
      {1800, 25, 0, 150},
      // A damaged negative count is no completion; the largest count still ends.
      {-4, 1, 0, 6},
      {2147483647, 26755, 2147483647 - 3LL * 26755 * 26754, 160530},
  };
  for (const Case& c : cases) {
    const MasteryLevel m = MasteryOf(c.count);
    EXPECT_EQ(m.level, c.level) << c.count;
    EXPECT_EQ(m.masnow, c.masnow) << c.count;
    EXPECT_EQ(m.masmax, c.masmax) << c.count;
  }
}

TEST(Mastery, TotalsForRacesAndTrainings) {
  struct Case {
    float lvl;
    float races, trainings;
  };
  const Case cases[] = {
      {1, 18.75f, 6.6667f},
      {2, 35.4167f, 12.6667f},
      {3, 50.4167f, 18.1212f},
      {5, 76.553f, 27.7366f},
      {10, 127.0043f, 46.6351f},
      {20, 194.7899f, 72.5588f},
      // A level is taken whole: 2.9 sums two steps.
      {2.9f, 35.4167f, 12.6667f},
      // Below level 1 nothing is summed.
      {0.99f, 0, 0},
      {0, 0, 0},
      {-3, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MasteryTotal(c.lvl, 1), c.races, 5e-4) << c.lvl;
    EXPECT_NEAR(MasteryTotal(c.lvl, 2), c.trainings, 5e-4) << c.lvl;
    // Every type but 1 is the training sum.
    EXPECT_EQ(MasteryTotal(c.lvl, 0), MasteryTotal(c.lvl, 2)) << c.lvl;
  }
  // The race mastery term is five times the race sum, not capped at level 20.
  EXPECT_NEAR(5 * MasteryTotal(1, 1), 93.75, 1e-4);
  EXPECT_NEAR(5 * MasteryTotal(20, 1), 973.95, 5e-3);
  EXPECT_GT(MasteryTotal(25, 1), MasteryTotal(20, 1));
}

// Every list reads the counter of the record id it is given, trainings theirs and trials and
// events the trial's.
TEST(Mastery, ListsReadTheirRecordsCounter) {
  test::TempDir dir;
  PrefsStore prefs{dir / "prefs.db"};
  WriteKey(prefs, keys::FTrain(34), 20);
  WriteKey(prefs, keys::FTrial(34), 6);
  WriteKey(prefs, keys::FPSTrain(7), 500);

  // The training and trial lists read "FTrain" and "FTrial" (their tests are with the lists, on
  // the home scene).
  EventScroll events;
  EXPECT_EQ(events.CalMasLvl(prefs, 34), 2.0f);
  EXPECT_EQ(events.CalMasLvl(prefs, 35), 1.0f);
}

}  // namespace
}  // namespace tri
