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
  EXPECT_EQ(whole.content->rfind("Name:", 0), 0u);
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
    const TextFileRead read = ReadTextFile(c.path, 100);
    EXPECT_FALSE(read.content) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
  }
  EXPECT_TRUE(ReadTextFile(dir / "limit.txt", 100).content);
}

TEST(ReadTextFile, AFileWithoutReadPermissionIsAnErrorNotEmpty) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  test::TempDir dir;
  std::ofstream(dir / "secret.txt") << "x";
  std::filesystem::permissions(dir / "secret.txt", std::filesystem::perms::none);
  const TextFileRead read = ReadTextFile(dir / "secret.txt", 100);
  EXPECT_FALSE(read.content);
  EXPECT_EQ(read.error, "cannot be opened: Permission denied");
}

// Large files are mapped and small ones copied; either way the text is the file's, whole, and
// stays readable after the file is removed or replaced, while a copy of its owner lives. What
// gives no text says so as ReadTextFile does.
TEST(ReadSharedTextFile, GivesTheWholeFileMappedOrCopiedAndKeepsItPastTheFile) {
  test::TempDir dir;
  std::string large(static_cast<std::size_t>(kMappedFileBytes) + 4097, 'x');
  large[0] = 'a';
  large[large.size() / 2] = '\0';
  large.back() = 'z';
  for (const std::string& content : {large, std::string("small\n"), std::string()}) {
    SCOPED_TRACE(content.size());
    const auto file = dir / "texts.tsv";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    SharedTextRead read = ReadSharedTextFile(file, 1 << 20);
    ASSERT_TRUE(read.content) << read.error;
    const SharedText kept = *read.content;
    read = {};
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << "another file in its place";
    EXPECT_EQ(kept.text, content);
  }

  std::ofstream(dir / "large.tsv", std::ios::binary) << large;
  std::filesystem::create_directory(dir / "folder");
  for (const auto& [path, limit] :
       {std::pair{dir / "large.tsv", std::uintmax_t{kMappedFileBytes}},
        std::pair{dir / "folder", std::uintmax_t{1 << 20}}, std::pair{dir / "missing", std::uintmax_t{1 << 20}}}) {
    SCOPED_TRACE(path.string());
    const SharedTextRead shared = ReadSharedTextFile(path, limit);
    const TextFileRead copied = ReadTextFile(path, limit);
    EXPECT_FALSE(shared.content);
    EXPECT_FALSE(shared.error.empty());
    EXPECT_EQ(shared.error, copied.error);
  }
  const SharedTextRead kernel_file = ReadSharedTextFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(kernel_file.content) << kernel_file.error;
  EXPECT_EQ(kernel_file.content->text.rfind("Name:", 0), 0u) << "a file that says it is empty is still read";
}

TEST(Excerpt, CutsLongTextAtACharacterAndEscapesIt) {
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
