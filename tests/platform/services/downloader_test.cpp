/*
 * Checks a downloader that answers web addresses from a local folder. Addresses under the base, or
 * relative to it, are mapped to files in the adverts folder, and whatever leads out of that folder
 * must fail with an error text. A download is a shared task whose progress moves with the frames,
 * and its callback runs one frame after it is done. The fixture builds the folder with real files
 * and links, so the checks run against the file system itself.
 */
#include "platform/services/downloader.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "services_fixture.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBase = "https://cdn.example.com/ads/";

// Creates the missing parent folders first, since opening a stream does not, and replaces a file
// that is already there.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class DownloaderTest : public test::ServicesTest {
 protected:
  DownloaderTest() {
    // The length is given because the bytes contain a zero, at which a plain literal would end: 3
    // + 1 + 4 = 8.
    Write(data.path() / "adverts" / "Img1.png", std::string("PNG\0data", 8));
    Write(data.path() / "adverts" / "sub" / "Vid1.mp4", "video");
    Write(data.path() / "adverts" / "Empty.png", "");
    Write(data.path() / "secret.txt", "secret");
    // One link leads to a file outside the folder, one to the folder above, and one to a file
    // inside. Only the last may be served, so links cannot simply be refused or followed.
    fs::create_symlink(data.path() / "secret.txt", data.path() / "adverts" / "escape");
    fs::create_symlink(data.path(), data.path() / "adverts" / "up");
    fs::create_symlink(data.path() / "adverts" / "Img1.png", data.path() / "adverts" / "alias.png");
  }

  // Runs frames until the task is done and returns it.
  std::shared_ptr<const DownloadTask> Fetch(const std::string& address) {
    // Gives up after ten frames and returns the task as it is, so callers assert isDone before
    // they look at the result.
    auto task = downloader.Download(address);
    for (int i = 0; i < 10 && !task->isDone; ++i) Frames(1);
    return task;
  }

  test::TempDir data;
  Downloader downloader{engine, data.path() / "adverts", kBase};
};

// An address with ".." is refused even if it would end inside the folder, as "sub/../Img1.png"
// does. An empty file is a success with no bytes, which is why ok has to be checked and not the
// size of the data.
TEST_F(DownloaderTest, ServesOnlyFilesInsideTheAdvertsFolder) {
  struct Case {
    std::string address;
    bool ok;
    std::string bytes;
  };
  const std::string base = kBase;
  const std::vector<Case> cases = {
      {base + "Img1.png", true, std::string("PNG\0data", 8)},
      {"Img1.png", true, std::string("PNG\0data", 8)},
      {base + "sub/Vid1.mp4", true, "video"},
      {base + "alias.png", true, std::string("PNG\0data", 8)},  // a link that stays inside
      {base + "Empty.png", true, ""},
      {base + "../secret.txt", false, ""},
      {"sub/../Img1.png", false, ""},
      {"/etc/passwd", false, ""},
      {base + "escape", false, ""},         // a link pointing out of the folder
      {base + "up/secret.txt", false, ""},  // through a linked folder
      {base + "missing.png", false, ""},
      {base + "sub", false, ""},  // a folder, not a file
      {"https://other.example.com/Img1.png", false, ""},
      {base, false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto task = Fetch(c.address);
    ASSERT_TRUE(task->isDone);
    EXPECT_EQ(task->ok, c.ok) << task->error;
    // A task has an error text exactly when it failed.
    EXPECT_EQ(task->ok, task->error.empty());
    EXPECT_EQ(std::string(task->data.begin(), task->data.end()), c.bytes);
  }
}

TEST_F(DownloaderTest, ProgressClimbsOverFramesAndTheCallbackFollows) {
  int calls = 0;
  auto task = downloader.Download("Img1.png", [&](const DownloadTask& done) {
    ++calls;
    EXPECT_TRUE(done.ok);
  });
  EXPECT_FALSE(task->isDone);
  EXPECT_EQ(task->progress, 0.0f);
  Frames(1);
  EXPECT_FALSE(task->isDone);
  // Progress grows by a third per frame, so the task is done after three frames and the callback
  // runs in the fourth.
  EXPECT_NEAR(task->progress, 1.0 / 3, 0.01);
  Frames(2);
  EXPECT_TRUE(task->isDone);
  EXPECT_EQ(task->progress, 1.0f);
  EXPECT_EQ(calls, 0) << "the callback runs in the frame after";
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(downloader.requested(), std::vector<std::string>{"Img1.png"});
}

TEST_F(DownloaderTest, BaseAddressWithoutTrailingSlash) {
  // The last argument of 0 makes the downloads take no time, so a single frame completes them.
  Downloader other{engine, data.path() / "adverts", "https://cdn.example.com/ads", 0};
  auto good = other.Download("https://cdn.example.com/ads/Img1.png");
  // Cutting off the base as plain text would leave "Img1.png", a file that exists. The base
  // therefore has to end at a slash even when it is given without one.
  auto lookalike = other.Download("https://cdn.example.com/adsImg1.png");
  Frames(1);
  EXPECT_TRUE(good->ok) << good->error;
  EXPECT_FALSE(lookalike->ok);
}

// A file the game may not read is a failed download, not an empty advert.
TEST_F(DownloaderTest, UnreadableFileIsAFailureNotAnEmptyAdvert) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  const fs::path locked = data.path() / "adverts" / "Locked.png";
  Write(locked, "picture");
  // The file exists and can be found but not opened, which separates a failed read from a missing
  // file.
  fs::permissions(locked, fs::perms::none);
  auto task = Fetch("Locked.png");
  ASSERT_TRUE(task->isDone);
  EXPECT_FALSE(task->ok);
  EXPECT_EQ(task->error, "cannot read Locked.png");
  EXPECT_TRUE(task->data.empty());
}

TEST_F(DownloaderTest, MissingFolderGivesAnError) {
  // The downloader can be created for a folder that does not exist; the failure shows up on the
  // task.
  Downloader other{engine, data.path() / "no-such-folder", kBase, 0};
  auto task = other.Download("Img1.png");
  Frames(1);
  EXPECT_TRUE(task->isDone);
  EXPECT_FALSE(task->ok);
  EXPECT_FALSE(task->error.empty());
}

}  // namespace
}  // namespace tri
