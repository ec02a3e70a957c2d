#include "platform/engine/timing_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace tri {
namespace {

struct Item {
  bool keep = false;
};
using Wheel = TimingWheel<Item>;

std::vector<std::uint64_t> Orders(const std::vector<Wheel::Entry>& entries) {
  std::vector<std::uint64_t> orders;
  for (const Wheel::Entry& e : entries) orders.push_back(e.order);
  return orders;
}

std::vector<std::uint64_t> TakeDue(Wheel& wheel, double now) {
  std::vector<Wheel::Entry> due;
  wheel.TakeDue(now, [&due](const Wheel::Entry& e) {
    if (e.item->keep) return true;
    due.push_back(e);
    return false;
  });
  return Orders(due);
}

// The wheel against a plain sorted list: random times near and far (past a lap, infinity, times
// behind where the wheel stands), random frame lengths including jumps over many laps, and some
// entries that ask to stay. Every call must hand out exactly what the list has due, in order.
TEST(TimingWheelTest, TakesOutWhatIsDueInTimeThenOrder) {
  struct Case {
    const char* name;
    double max_frame;  // frame lengths are drawn up to this
    double max_wait;   // waits are drawn up to this
  };
  const Case cases[] = {
      {"frames shorter than a bucket", 0.005, 1.0},
      {"frames of a sixtieth", 1.0 / 60, 3.0},
      {"waits beyond a lap", 0.05, 40.0},
      {"jumps over many laps", 30.0, 100.0},
  };
  for (const Case& c : cases) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> frame(0, c.max_frame);
    std::uniform_real_distribution<double> wait(0, c.max_wait);
    std::vector<Item> items(4);
    items[3].keep = true;
    Wheel wheel;
    std::vector<Wheel::Entry> model;  // everything filed and not yet handed out
    std::uint64_t order = 0;
    double now = 0;
    for (int step = 0; step < 400; ++step) {
      const int filed = static_cast<int>(random() % 6);
      for (int i = 0; i < filed; ++i) {
        double time = now + wait(random);
        switch (random() % 8) {
          case 0: time = now; break;                                           // due at once
          case 1: time = std::max(0.0, now - 1); break;                        // already past
          case 2: time = HUGE_VAL; break;                                      // never
          case 3: if (!model.empty()) time = model[random() % model.size()].time; break;  // a tie
          default: break;
        }
        Item* item = &items[random() % items.size()];
        const Wheel::Entry entry{time, ++order, item};
        wheel.Insert(entry);
        model.push_back(entry);
      }
      now += frame(random);
      std::vector<Wheel::Entry> expected;
      for (const Wheel::Entry& e : model) {
        if (e.time <= now && !e.item->keep) expected.push_back(e);
      }
      std::sort(expected.begin(), expected.end(), [](const Wheel::Entry& a, const Wheel::Entry& b) {
        return a.time < b.time || (a.time == b.time && a.order < b.order);
      });
      std::erase_if(model, [now](const Wheel::Entry& e) { return e.time <= now && !e.item->keep; });
      ASSERT_EQ(TakeDue(wheel, now), Orders(expected)) << c.name << ", step " << step;
      ASSERT_EQ(wheel.size(), model.size()) << c.name << ", step " << step;
    }
    // Whatever stayed comes out once it may, still in order.
    items[3].keep = false;
    const std::size_t finite = static_cast<std::size_t>(
        std::count_if(model.begin(), model.end(), [](const Wheel::Entry& e) { return e.time < HUGE_VAL; }));
    EXPECT_EQ(TakeDue(wheel, now + 1000).size(), finite) << c.name;
  }
}

// What a visit files is handed out in the same call when it is due by then, after what is
// due before it; later times wait.
TEST(TimingWheelTest, EntriesFiledWhileTakingOutJoinInTheirPlace) {
  Item item;
  Wheel wheel;
  wheel.Insert({1.0, 1, &item});
  wheel.Insert({1.5, 2, &item});
  std::vector<std::uint64_t> seen;
  wheel.TakeDue(2.0, [&](const Wheel::Entry& e) {
    seen.push_back(e.order);
    if (e.order == 1) {
      wheel.Insert({1.2, 3, &item});  // due, before entry 2
      wheel.Insert({2.5, 4, &item});  // not yet
    }
    return false;
  });
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 3, 2}));
  EXPECT_EQ(TakeDue(wheel, 3.0), (std::vector<std::uint64_t>{4}));
}

TEST(TimingWheelTest, EraseIfDropsEntriesInTheWheelAndBeyondIt) {
  Item dropped{true};
  Item kept;
  Wheel wheel;
  wheel.Insert({0.5, 1, &dropped});
  wheel.Insert({0.5, 2, &kept});
  wheel.Insert({500, 3, &dropped});
  wheel.Insert({500, 4, &kept});
  wheel.EraseIf([](const Wheel::Entry& e) { return e.item->keep; });
  EXPECT_EQ(wheel.size(), 2u);
  EXPECT_EQ(TakeDue(wheel, 1000), (std::vector<std::uint64_t>{2, 4}));
  EXPECT_EQ(wheel.size(), 0u);
}

}  // namespace
}  // namespace tri
