#include "platform/engine/timing_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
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
          case 0:
            time = now;
            break;  // due at once
          case 1:
            time = std::max(0.0, now - 1);
            break;  // already past
          case 2:
            time = HUGE_VAL;
            break;  // never
          case 3:
            if (!model.empty()) time = model[random() % model.size()].time;
            break;  // a tie
          default:
            break;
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

// Entries filed while the wheel reads a bucket, most of them into that very bucket: before what
// is still to be read, among it, after it, and into a bucket read to its end, with buckets big
// enough to outgrow their arrays. Each call must hand out what a plain ordered set would: the
// earliest due entry at every step, what the visits filed included, and what asked to stay
// only in a later call.
TEST(TimingWheelTest, EntriesFiledIntoTheBucketBeingReadKeepTheOrder) {
  struct Case {
    const char* name;
    int per_frame;      // entries filed before each call
    double spread;      // their times lie up to this far ahead
    int file_one_in;    // a visit files an entry one time in this many (more than 1, so the
                        // entries do not multiply)
    double file_ahead;  // up to this far ahead of the time of the call
  };
  const Case cases[] = {
      {"few entries, visits file near the front", 3, 0.02, 2, 0.01},
      {"full buckets, visits file into them", 60, 0.01, 2, 0.012},
      {"entries filed behind where the wheel stands", 20, 0.05, 3, -0.5},
  };
  for (const Case& c : cases) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Item> items(5);
    Wheel wheel;
    std::set<std::pair<double, std::uint64_t>> model;  // (time, order) of what waits
    std::vector<Item*> item_of(1);                     // by order
    std::uint64_t order = 0;
    auto file = [&](double time) {
      Item* item = &items[random() % items.size()];
      item_of.push_back(item);
      wheel.Insert({time, ++order, item});
      model.emplace(time, order);
    };
    double now = 0;
    for (int step = 0; step < 300; ++step) {
      items[4].keep = step % 8 < 4;  // what stayed comes out every few calls
      for (int i = 0; i < c.per_frame; ++i) file(now + c.spread * unit(random));
      now += 1.0 / 60;
      // The model moves along with the wheel: every visit must be of its earliest due entry.
      std::vector<std::pair<double, std::uint64_t>> kept;
      int wrong = 0;
      wheel.TakeDue(now, [&](const Wheel::Entry& e) {
        if (model.empty() || model.begin()->first > now || *model.begin() != std::pair(e.time, e.order)) {
          ++wrong;
          return false;
        }
        model.erase(model.begin());
        if (e.item->keep) kept.emplace_back(e.time, e.order);
        if (static_cast<int>(random() % c.file_one_in) == 0) file(std::max(0.0, now + c.file_ahead * unit(random)));
        return e.item->keep;
      });
      ASSERT_EQ(wrong, 0) << c.name << ", step " << step;
      ASSERT_TRUE(model.empty() || model.begin()->first > now) << c.name << ", step " << step;
      model.insert(kept.begin(), kept.end());
      ASSERT_EQ(wheel.size(), model.size()) << c.name << ", step " << step;
    }
  }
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
