/*
 * Kills a child process in the middle of its repeated saves, eight times over, and reopens the
 * file in the parent to see what was left. SaveForever fills the store from a counter with
 * FillGeneration before each save, and IsWholeGeneration recomputes those values from the counter
 * read back. The rounds share one file, so each child counts on from the state that the previous
 * kill left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "platform/engine/debug_log.h"
#include "platform/prefs/prefs_store.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

// A multiple of five gives each value kind 600 keys; the counter's own entry brings a whole state
// to 3001.
constexpr int kKeys = 3000;

// Every key of one saved state carries that state's generation, in each of the value kinds, so
// a state that mixed two saves, or lost part of one, shows at once.
void FillGeneration(PrefsStore& store, std::int64_t generation) {
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "key" + std::to_string(i);
    // IsWholeGeneration repeats this mapping, so the two must change together. Generation 7 gives
    // key0 = 7, key1 = 7, key2 = "generation 7", key3 = 7.25 and key4 = true.
    switch (i % 5) {
      case 0:
        store.SetLong(key, generation);
        break;
      case 1:
        store.SetInt(key, static_cast<std::int32_t>(generation));
        break;
      case 2:
        store.SetString(key, "generation " + std::to_string(generation));
        break;
      case 3:
        store.SetDouble(key, static_cast<double>(generation) + 0.25);
        break;
      default:
        store.SetBool(key, generation % 2 == 1);
        break;
    }
  }
  store.SetLong("generation", generation);
}

::testing::AssertionResult IsWholeGeneration(const PrefsStore& store, std::int64_t generation) {
  if (store.size() != kKeys + 1) {
    return ::testing::AssertionFailure() << store.size() << " keys instead of " << kKeys + 1;
  }
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "key" + std::to_string(i);
    bool same = false;
    switch (i % 5) {
      case 0:
        // The count starts at 1 on an absent file, so the default -1 from a missing key cannot
        // pass for a generation.
        same = store.GetLong(key, -1) == generation;
        break;
      case 1:
        same = store.GetInt(key, -1) == generation;
        break;
      case 2:
        same = store.GetString(key) == "generation " + std::to_string(generation);
        break;
      case 3:
        same = store.GetDouble(key, -1) == static_cast<double>(generation) + 0.25;
        break;
      default:
        // A missing bool reads false, which would match an even generation, hence HasKey.
        same = store.HasKey(key) && store.GetBool(key) == (generation % 2 == 1);
        break;
    }
    if (!same) return ::testing::AssertionFailure() << key << " is not of generation " << generation;
  }
  return ::testing::AssertionSuccess();
}

// The child saves a changing store over and over; it tells the parent after its first save so
// that every kill lands among saves, not before the first one.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int ready_fd) {
  PrefsStore store(file);
  std::int64_t generation = store.GetLong("generation");
  bool told = false;
  while (true) {
    FillGeneration(store, ++generation);
    if (!store.Save()) _exit(3);
    if (!told) {
      char byte = 1;
      if (write(ready_fd, &byte, 1) != 1) _exit(4);
      told = true;
    }
  }
}

TEST(PrefsInterruptedSave, KillDuringSaveLeavesOneWholeSavedState) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 60000);

  std::int64_t last_generation = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const tri::test::KilledChild saver = tri::test::KillMidWork([&file](int ready_fd) { SaveForever(file, ready_fd); },
                                                                std::chrono::microseconds(delay_us(random)));
    ASSERT_TRUE(saver.started) << "the child ended before its first save: " << saver.Describe();
    ASSERT_TRUE(saver.killed) << saver.Describe();

    ScopedLogCapture log;
    PrefsStore reopened(file);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const std::int64_t generation = reopened.GetLong("generation");
    // The child saved at least once past the state it loaded, so the number must grow strictly.
    EXPECT_GT(generation, last_generation) << "the saved state went backwards or never moved";
    EXPECT_TRUE(IsWholeGeneration(reopened, generation));
    last_generation = generation;
  }
  // The log is captured only while the parent reopens the file; a file that a child moved aside
  // when it opened the store shows up here.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace tri
