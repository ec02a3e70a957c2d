#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/clock.h"

namespace tri {

// Sends the debug log to a file (appended to, one line per entry, each stamped with the
// engine's clock) while it lives, so the console's own output stays clean. Standard error
// gets the log back when it goes.
class FileLog {
 public:
  FileLog(const std::filesystem::path& file, const Clock& clock);
  ~FileLog();
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  bool ok() const { return out_.is_open(); }

 private:
  void Write(std::string_view line);

  std::ofstream out_;
  const Clock& clock_;
};

// "2026-01-01T00:00:00.000Z": the stamp of a log line.
std::string FormatLogTime(UtcTime t);

}  // namespace tri
