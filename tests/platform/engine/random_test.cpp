/*
 * Checks the contract of RandomSource's draws: integer ranges include both ends, float ranges
 * exclude the upper one, and a seed fixes the whole sequence. Fixed seeds keep every run
 * repeatable.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <set>

namespace tri {
namespace {

TEST(RandomSource, RangeIncludesBothEndsAndNothingOutside) {
  RandomSource random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomSource, AnEmptyOrReversedRangeGivesItsLowEnd) {
  RandomSource random(7);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(9, 3), 9);
  // The low end doesn't fit in 32 bits, so a narrowed bound would show here.
  EXPECT_EQ(random.Range64(10'000'000'000, 1), 10'000'000'000);
  EXPECT_EQ(random.RangeFloat(2.0, 2.0), 2.0);
  EXPECT_EQ(random.RangeFloat(3.0, 1.0), 3.0);
}

TEST(RandomSource, FloatsStayInTheHalfOpenRange) {
  RandomSource random(3);
  for (int i = 0; i < 1000; ++i) {
    // 1.0 is the only double in this range, so a scaled draw that rounds up would hit the excluded
    // end.
    const double v = random.RangeFloat(1.0, 1.0000000000000002);  // the next double after 1
    ASSERT_GE(v, 1.0);
    ASSERT_LT(v, 1.0000000000000002);
    const double u = random.Value();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(RandomSource, TheSameSeedGivesTheSameDraws) {
  RandomSource a(42);
  RandomSource b(1);
  // Starting from seed 1 shows that Seed replaces the earlier state.
  b.Seed(42);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(a.Range(0, 1'000'000), b.Range(0, 1'000'000));
    EXPECT_EQ(a.Range64(0, 1LL << 40), b.Range64(0, 1LL << 40));
    EXPECT_EQ(a.RangeFloat(-1, 1), b.RangeFloat(-1, 1));
  }
}

}  // namespace
}  // namespace tri
