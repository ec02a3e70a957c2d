/*
 * Checks that ReadTextFile gives either the content or a reason, within a size limit, and that
 * Excerpt makes a short printable piece of a text. The files come from temporary folders and from
 * system paths that behave unlike regular files on disk.
 */
#include "platform/text/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tri {
namespace {

TEST(ReadTextFile, ReadsAFileWhole) {
  test::TempDir dir;
  const std::string content("line one\nline two\0with a nul", 27);
  std::ofstream(dir / "a.txt", std::ios::binary) << content;
  const TextFileRead read = ReadTextFile(dir / "a.txt", 1024);
  ASSERT_TRUE(read.content) << read.error;
  EXPECT_EQ(*read.content, content);
}

// A file may hold more than its size said when it was looked at (one that grows, or a kernel's
// file that says 0): it is still read whole, and still stops at the limit.
TEST(ReadTextFile, ReadsMoreThanTheSizeTheFileGave) {
  const TextFileRead whole = ReadTextFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(whole.content) << whole.error;
  // rfind with position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(whole.content->rfind("Name:", 0), 0u);
  // Also shows that the file is well over the 100 bytes allowed in the next read, so that read
  // does meet its limit.
  EXPECT_GT(whole.content->size(), 200u);
  EXPECT_EQ(whole.content->back(), '\n');
  const TextFileRead limited = ReadTextFile("/proc/self/status", 100);
  EXPECT_FALSE(limited.content);
  EXPECT_EQ(limited.error, "is larger than the limit of 100 bytes");
}

TEST(ReadTextFile, SaysWhyAPathGivesNoContent) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  std::ofstream(dir / "large.txt") << std::string(101, 'x');
  std::ofstream(dir / "limit.txt") << std::string(100, 'x');
  const struct {
    std::filesystem::path path;
    const char* error;
  } cases[] = {
      {dir / "missing.txt", "not found"},
      {dir / "folder", "is a folder, not a file"},
      {"/dev/null", "is not a file"},
      {dir / "large.txt", "is larger than the limit of 100 bytes"},
  };
  for (const auto& c : cases) {
    // The expected errors do not contain the path, so whoever reports one has to add it.
    const TextFileRead read = ReadTextFile(c.path, 100);
    EXPECT_FALSE(read.content) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
  }
  // The limit is inclusive: 100 bytes pass, 101 do not.
  EXPECT_TRUE(ReadTextFile(dir / "limit.txt", 100).content);
}

TEST(ReadTextFile, AFileWithoutReadPermissionIsAnErrorNotEmpty) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  test::TempDir dir;
  std::ofstream(dir / "secret.txt") << "x";
  // Deleting a file needs rights on its folder, not on the file, so the temporary folder can still
  // be removed.
  std::filesystem::permissions(dir / "secret.txt", std::filesystem::perms::none);
  const TextFileRead read = ReadTextFile(dir / "secret.txt", 100);
  EXPECT_FALSE(read.content);
  EXPECT_EQ(read.error, "cannot be opened: Permission denied");
}

TEST(Excerpt, CutsLongTextAtACharacterAndEscapesIt) {
  // The limit counts characters, not bytes: with limit 2, two of the three accented letters stay,
  // which is four bytes. The dots come on top of the limit, so limit 0 gives "..." alone. The
  // escape byte 0x1b is written out as visible text, which keeps a terminal from acting on it.
  const struct {
    std::string text;
    std::size_t limit;
    std::string excerpt;
  } cases[] = {
      {"short", 40, "short"},
      {std::string(50, 'a'), 40, std::string(40, 'a') + "..."},
      {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9..."},
      {"\x1b[2Jhello", 40, "\\x1b[2Jhello"},
      {"abc", 0, "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Excerpt(c.text, c.limit), c.excerpt) << c.text;
}

}  // namespace
}  // namespace tri
