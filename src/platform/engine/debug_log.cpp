#include "platform/engine/debug_log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "platform/engine/utf8.h"

namespace tri {
namespace {

// Lines may come from the backend's thread too; one at a time reaches the sink. Recursive, so
// a sink that logs does not lock itself out.
std::recursive_mutex& SinkMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

// Plain printable ASCII, the common case, needs no escaping.
bool IsPlain(std::string_view line) {
  for (unsigned char c : line) {
    if (c < 0x20 || c >= 0x7f) return false;
  }
  return true;
}

void WriteToStandardError(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

void Log(std::string_view line) {
  // Text from outside (a link, a file name, a reply) can neither break a line in two nor forge
  // one, nor reach the terminal of someone reading the log with its control sequences.
  std::string escaped;
  if (!IsPlain(line)) {
    escaped = EscapeForTerminal(line);
    line = escaped;
  }
  std::lock_guard lock(SinkMutex());
  const LogSink& sink = CurrentSink();
  if (sink) {
    sink(line);
  } else {
    WriteToStandardError(line);
  }
}

void SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

ScopedLogCapture::ScopedLogCapture() {
  std::lock_guard lock(SinkMutex());
  previous_ = std::move(CurrentSink());
  CurrentSink() = [this](std::string_view line) { lines_.emplace_back(line); };
}

ScopedLogCapture::~ScopedLogCapture() {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(previous_);
}

bool ScopedLogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tri
