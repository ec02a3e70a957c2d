/*
 * Checks the data folder on disk: its creation, its lock, the device identifier kept in it, and
 * the log file. Each test works in a temporary folder of its own and reads the files back as raw
 * bytes, so line endings and leftover files count. Functions that can fail fill an error string,
 * which the assertions print.
 */
#include "app/data_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/file_log.h"
#include "platform/engine/debug_log.h"
#include "support/temp_dir.h"

namespace tri::test {
namespace {

// Binary mode keeps "\r\n" and zero bytes as given on every platform. The stream is a temporary,
// so the file is closed before the function returns.
void WriteFile(const std::filesystem::path& file, std::string_view content) {
  std::ofstream(file, std::ios::binary) << content;
}

TEST(DataDir, PrepareCreatesTheFolderAndItsLogFolder) {
  TempDir temp;
  // Neither "a" nor "b" exists yet, so the missing parents have to be created too.
  const DataDirLayout layout{temp / "a" / "b"};
  std::string error;
  ASSERT_TRUE(PrepareDataDir(layout, error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(layout.logDir()));
  EXPECT_TRUE(PrepareDataDir(layout, error)) << "a second run finds it in place";
}

TEST(DataDir, PrepareFailsClearlyWhenAFileIsInTheWay) {
  TempDir temp;
  WriteFile(temp / "taken", "x");
  std::string error;
  EXPECT_FALSE(PrepareDataDir(DataDirLayout{temp / "taken"}, error));
  EXPECT_THAT(error, testing::HasSubstr("cannot create the data folder"));
}

TEST(DeviceId, IsMadeOnTheFirstRunAndKeptAfterwards) {
  TempDir temp;
  const DataDirLayout layout{temp.path()};
  RandomSource first_random{1};
  // The second source has another seed, so an identifier made anew would differ; an equal one must
  // have come from the file.
  RandomSource second_random{2};
  std::string error;

  const auto id = LoadOrCreateDeviceId(layout, first_random, error);
  ASSERT_TRUE(id) << error;
  EXPECT_THAT(*id, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(ReadBytes(layout.deviceIdFile()), *id + "\n");

  EXPECT_EQ(LoadOrCreateDeviceId(layout, second_random, error), id);
  for (const auto& entry : std::filesystem::directory_iterator(layout.root)) {
    EXPECT_EQ(entry.path().filename(), "device-id") << "left behind: " << entry.path();
  }
}

// Another writer's temporary file in the way, even one that cannot be opened, is not this
// writer's: each write makes its own.
TEST(DeviceId, AnotherWritersTemporaryFileIsLeftAlone) {
  TempDir temp;
  const DataDirLayout layout{temp.path()};
  std::filesystem::create_directory(layout.root / "device-id.tmp");
  RandomSource random{1};
  std::string error;
  const auto id = LoadOrCreateDeviceId(layout, random, error);
  ASSERT_TRUE(id) << error;
  EXPECT_EQ(ReadBytes(layout.deviceIdFile()), *id + "\n");
  EXPECT_TRUE(std::filesystem::is_directory(layout.root / "device-id.tmp"));
}

TEST(DataDirLock, IsHeldByOneOwnerAtATimeAndFreedWhenItGoes) {
  TempDir temp;
  const DataDirLayout layout{temp / "data"};
  std::string error;
  ASSERT_TRUE(PrepareDataDir(layout, error)) << error;
  {
    auto first = DataDirLock::Acquire(layout, error);
    ASSERT_TRUE(first) << error;
    std::string second_error;
    EXPECT_FALSE(DataDirLock::Acquire(layout, second_error));
    EXPECT_EQ(second_error, "the data folder " + layout.root.string() +
                                " is in use by another game; quit that one, or give another --data-dir");
    // A moved lock is still the one lock.
    const DataDirLock moved = std::move(*first);
    // This destroys the moved-from lock. It must not release the folder, which now belongs to the
    // new owner until the block ends.
    first.reset();
    EXPECT_FALSE(DataDirLock::Acquire(layout, second_error));
  }
  EXPECT_TRUE(DataDirLock::Acquire(layout, error)) << error;
}

TEST(DeviceId, KeepsAnIdentifierWrittenByHand) {
  TempDir temp;
  const DataDirLayout layout{temp.path()};
  // The line ending is stripped, and the identifier need not have the 32-digit hex form of a
  // generated one.
  WriteFile(layout.deviceIdFile(), "my-laptop-01\r\n");
  RandomSource random{1};
  std::string error;
  EXPECT_EQ(LoadOrCreateDeviceId(layout, random, error), "my-laptop-01");
}

TEST(DeviceId, AFileWithoutAnIdentifierIsKeptAsideAndReplaced) {
  // In turn: empty, two words, control bytes, and too long. The explicit length 3 is needed
  // because a string built from the bare literal would end at its leading zero byte.
  const std::vector<std::string> cases = {"", "two words\n", std::string("\0\x01\x02", 3), std::string(200, 'a')};
  for (const std::string& damaged : cases) {
    TempDir temp;
    const DataDirLayout layout{temp.path()};
    WriteFile(layout.deviceIdFile(), damaged);
    RandomSource random{1};
    std::string error;
    ScopedLogCapture log;

    const auto id = LoadOrCreateDeviceId(layout, random, error);
    ASSERT_TRUE(id) << error;
    EXPECT_THAT(*id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(ReadBytes(layout.root / "device-id.damaged"), damaged);
    EXPECT_TRUE(log.Contains("device-id"));
  }
}

TEST(FileLog, AppendsStampedLinesAndGivesTheLogBackWhenItGoes) {
  TempDir temp;
  const auto file = temp / "debug.log";
  WriteFile(file, "earlier\n");
  ManualClock clock;
  // 3723.5 s are 1 h, 2 min and 3.5 s past the clock's midnight start, hence the stamp
  // 01:02:03.500.
  clock.AdvanceSeconds(3723.5);
  {
    FileLog log(file, clock);
    ASSERT_TRUE(log.ok());
    Log("first");
    Log("second");
  }
  // Capturing starts only after the file log has gone, so "after" must show up here and not in the
  // file.
  ScopedLogCapture capture;
  Log("after");
  EXPECT_EQ(ReadBytes(file),
            "earlier\n"
            "2026-01-01T01:02:03.500Z first\n"
            "2026-01-01T01:02:03.500Z second\n");
  EXPECT_TRUE(capture.Contains("after"));
}

}  // namespace
}  // namespace tri::test
