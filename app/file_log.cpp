/*
 * Appends the game's log lines to a file, each with a UTC time in front. The log sink points at
 * this object from construction to destruction, and only if the file could be opened.
 */
#include "app/file_log.h"

#include <fmt/format.h>

#include "platform/engine/debug_log.h"

namespace tri {

FileLog::FileLog(const std::filesystem::path& file, const Clock& clock)
    : out_(file, std::ios::app | std::ios::binary), clock_(clock) {
  if (out_.is_open()) SetLogSink([this](std::string_view line) { Write(line); });
}

FileLog::~FileLog() {
  if (out_.is_open()) SetLogSink({});
}

void FileLog::Write(std::string_view line) {
  out_ << FormatLogTime(clock_.Now()) << ' ' << line << '\n';
  // Flushed per line: the log is read after a crash, exactly when buffered lines would be lost.
  out_.flush();
}

std::string FormatLogTime(UtcTime t) {
  // Floor rounds towards the past, so the time of day is not negative even before 1970.
  // Milliseconds are cut, not rounded: 45,678 microseconds print as ".045".
  const auto days = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss<Micros> time{t - days};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count(), time.subseconds().count() / 1000);
}

}  // namespace tri
