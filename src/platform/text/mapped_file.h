#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tri {

// A file the game reads whole and keeps for as long as it runs (the texts table). It is mapped
// read-only from the system's file cache where it can be, so its bytes are not copied into fresh
// memory at every start, and read into memory where it cannot (an empty file, which may be a
// kernel's file that says it is empty, anything but a file, a mapping the system refuses).
//
// A file cut short in place while it is mapped would end the process at the next read past its
// new end. The mapping is guarded against that: a read there finds zeros instead, and
// `cutShort()` tells that it happened. A file replaced by a new one (renamed over it, or removed)
// keeps its old text, since the mapping holds the old file; one written over in place shows what
// was written, so a game's files are updated by replacing them.
class MappedFile {
 public:
  struct Read {
    std::shared_ptr<const MappedFile> file;  // null when the file gives no text
    std::string error;                       // then why, as ReadTextFile says it
  };
  // Limits and errors as ReadTextFile's.
  static Read Open(const std::filesystem::path& path, std::uintmax_t max_bytes);
  // A text in memory already, held as a file's would be.
  static std::shared_ptr<const MappedFile> FromText(std::string text);

  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const { return text_; }
  bool mapped() const { return guard_ >= 0; }
  // Whether a read found the file cut short: the text holds zeros from the cut on.
  bool cutShort() const;
  // True once, on the first call after the file was found cut short, so that of all the
  // holders of the file one reports it.
  bool TakeCutShortNotice() const;

 private:
  MappedFile() = default;

  std::string copy_;  // the text, when it was read into memory
  std::string_view text_;
  int guard_ = -1;  // the mapping's place among the guarded ranges, when mapped
  mutable std::atomic<bool> noticed_{false};
};

}  // namespace tri
