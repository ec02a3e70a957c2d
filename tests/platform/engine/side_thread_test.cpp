#include "platform/engine/side_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace tri {
namespace {

TEST(SideWork, HandsBackWhatTheWorkReturnedOrThrew) {
  SideWork<std::string> text([] { return std::string(100, 'x'); });
  EXPECT_EQ(text.get(), std::string(100, 'x'));

  SideWork<int> failing([]() -> int { throw std::runtime_error("no file"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(SideWork, EndingWithoutTheResultWaitsForTheWork) {
  std::atomic<bool> done{false};
  {
    SideWork<int> work([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = true;
      return 1;
    });
  }
  EXPECT_TRUE(done);
}

#if defined(__linux__)
// A plain thread starts on its creator's core and waits there while the creator keeps it busy;
// this one starts elsewhere, and may then use every core its creator may.
TEST(SideThread, StartsOnAnotherCoreThanItsCreatorAndKeepsEveryCore) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "a single core";
  // The creator's core is sampled around the start; a move of the creator between the two
  // samples tells nothing, so the start is tried again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    int started_on = -1;
    cpu_set_t kept;
    CPU_ZERO(&kept);
    const int before = sched_getcpu();
    {
      SideThread thread([&] {
        started_on = sched_getcpu();
        sched_getaffinity(0, sizeof(kept), &kept);
      });
      if (sched_getcpu() != before) continue;
    }
    EXPECT_NE(started_on, before);
    EXPECT_TRUE(CPU_EQUAL(&kept, &allowed));
    return;
  }
  GTEST_SKIP() << "the creator kept moving between cores";
}
#endif

}  // namespace
}  // namespace tri
