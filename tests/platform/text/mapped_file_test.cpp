#include "platform/text/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/text/text_file.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

// Several pages of text, none of them zeros, so that a page read past a cut shows.
std::string PagesOfText(std::size_t pages) {
  std::string text;
  for (std::size_t i = 0; text.size() < pages * 4096; ++i) text += "row " + std::to_string(i) + "\n";
  return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// A mapped file gives what reading it gives: the same text, or the same error.
TEST(MappedFile, GivesTheTextOrTheErrorThatReadingTheFileGives) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  WriteFile(dir / "texts.tsv", PagesOfText(3));
  WriteFile(dir / "nul.txt", std::string("before\0after", 12));
  WriteFile(dir / "empty.txt", "");
  WriteFile(dir / "limit.txt", std::string(100, 'x'));
  WriteFile(dir / "large.txt", std::string(101, 'x'));
  const struct {
    std::filesystem::path path;
    bool mapped;
    std::uintmax_t limit = 100;
  } cases[] = {
      {dir / "texts.tsv", true, 1 << 20},
      {dir / "nul.txt", true},
      {dir / "limit.txt", true},
      {dir / "empty.txt", false},
      {"/proc/self/stat", false, 1 << 20},  // a kernel's file says it is empty
      {dir / "large.txt", false},
      {dir / "missing", false},
      {dir / "folder", false},
      {"/dev/null", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const MappedFile::Read mapped = MappedFile::Open(c.path, c.limit);
    const TextFileRead read = ReadTextFile(c.path, c.limit);
    ASSERT_EQ(mapped.file != nullptr, read.content.has_value()) << mapped.error;
    EXPECT_EQ(mapped.error, read.error);
    if (!read.content) continue;
    EXPECT_EQ(mapped.file->mapped(), c.mapped);
    if (c.path.filename() != "stat") {
      EXPECT_EQ(mapped.file->text(), *read.content);
    }
    EXPECT_FALSE(mapped.file->cutShort());
  }
}

TEST(MappedFile, AFileReplacedWhileMappedKeepsItsOldText) {
  test::TempDir dir;
  const std::string old_text = PagesOfText(2);
  WriteFile(dir / "texts.tsv", old_text);
  const MappedFile::Read read = MappedFile::Open(dir / "texts.tsv", 1 << 20);
  ASSERT_TRUE(read.file && read.file->mapped()) << read.error;
  WriteFile(dir / "new.tsv", "new text\n");
  std::filesystem::rename(dir / "new.tsv", dir / "texts.tsv");
  EXPECT_EQ(read.file->text(), old_text);
  std::filesystem::remove(dir / "texts.tsv");
  EXPECT_EQ(read.file->text(), old_text);
}

// A file cut short in place: the pages past the cut read as zeros instead of ending the process,
// the text before the cut stays, and the cut is told once. Another mapped file knows of none.
TEST(MappedFile, AFileCutShortWhileMappedReadsZerosPastTheCut) {
  test::TempDir dir;
  const std::string text = PagesOfText(4);
  WriteFile(dir / "other.tsv", text);
  const MappedFile::Read other = MappedFile::Open(dir / "other.tsv", 1 << 20);
  for (const std::size_t cut : {std::size_t{0}, text.size() / 2}) {
    SCOPED_TRACE(cut);
    WriteFile(dir / "texts.tsv", text);
    const MappedFile::Read read = MappedFile::Open(dir / "texts.tsv", 1 << 20);
    ASSERT_TRUE(read.file && read.file->mapped()) << read.error;
    EXPECT_EQ(read.file->text(), text) << "every page read once before the cut";
    std::filesystem::resize_file(dir / "texts.tsv", cut);

    const std::string seen(read.file->text());
    ASSERT_EQ(seen.size(), text.size());
    EXPECT_EQ(seen.substr(0, cut), text.substr(0, cut));
    EXPECT_EQ(seen.find_first_not_of('\0', cut), std::string::npos);
    EXPECT_TRUE(read.file->cutShort());
    EXPECT_TRUE(read.file->TakeCutShortNotice());
    EXPECT_FALSE(read.file->TakeCutShortNotice());
    EXPECT_TRUE(read.file->cutShort());
    EXPECT_EQ(std::string(read.file->text()), seen) << "read again, the same";
  }
  ASSERT_TRUE(other.file);
  EXPECT_EQ(other.file->text(), text);
  EXPECT_FALSE(other.file->cutShort());
}

// Past the files the guard can hold at once, a file is read into memory; a file let go frees its
// place for the next.
TEST(MappedFile, ManyFilesAtOnceAreAllReadAndPlacesComeBack) {
  test::TempDir dir;
  std::vector<std::shared_ptr<const MappedFile>> files;
  for (int i = 0; i < 40; ++i) {
    const auto path = dir / ("file" + std::to_string(i));
    WriteFile(path, "text " + std::to_string(i));
    MappedFile::Read read = MappedFile::Open(path, 100);
    ASSERT_TRUE(read.file) << read.error;
    EXPECT_EQ(read.file->text(), "text " + std::to_string(i));
    files.push_back(std::move(read.file));
  }
  EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const auto& file) { return !file->mapped(); }));
  files.clear();
  const MappedFile::Read again = MappedFile::Open(dir / "file0", 100);
  ASSERT_TRUE(again.file);
  EXPECT_TRUE(again.file->mapped());
}

// Bus errors that are not of a guarded file go where they went before the guard: the process
// ends as it would have, or the handler there before it gets them. The guarded file is one of
// the project's, so that a case's process, which ends by the signal, leaves no folder behind.
void GuardOneFile() {
  static const MappedFile::Read kept = MappedFile::Open(test::SourceDir() / "data" / "lang" / "texts.tsv", 1 << 24);
  if (!kept.file || !kept.file->mapped()) _exit(3);
}

// How a bus error ends a process that has no handler of its own: killed by the signal, or under
// AddressSanitizer, whose handler is the one there before the guard, with its report.
#if defined(__SANITIZE_ADDRESS__)
const auto kEndedByTheBusError = ::testing::ExitedWithCode(1);
constexpr const char* kBusErrorReport = "AddressSanitizer: BUS";
#else
const auto kEndedByTheBusError = ::testing::KilledBySignal(SIGBUS);
constexpr const char* kBusErrorReport = "";
#endif

TEST(BusErrorElsewhere, AMappingOfSomeoneElseCutShortStillEndsTheProcess) {
  test::TempDir dir;
  WriteFile(dir / "unguarded", PagesOfText(2));
  EXPECT_EXIT(
      {
        GuardOneFile();
        const int fd = open((dir / "unguarded").c_str(), O_RDONLY);
        auto* bytes = static_cast<volatile const char*>(mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, fd, 0));
        std::filesystem::resize_file(dir / "unguarded", 0);
        _exit(bytes[4096] == 0 ? 1 : 2);
      },
      kEndedByTheBusError, kBusErrorReport);
}

// Each case in a process started afresh, so that the guard goes over the handler the case sets.
TEST(BusErrorElsewhere, ASignalSentGoesToTheHandlerInstalledBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct sigaction before {};
        before.sa_handler = [](int) { _exit(42); };
        sigemptyset(&before.sa_mask);
        sigaction(SIGBUS, &before, nullptr);
        GuardOneFile();
        raise(SIGBUS);
        _exit(1);
      },
      ::testing::ExitedWithCode(42), "");
  EXPECT_EXIT(
      {
        GuardOneFile();
        raise(SIGBUS);
        _exit(1);
      },
      kEndedByTheBusError, kBusErrorReport);
}

}  // namespace
}  // namespace tri
