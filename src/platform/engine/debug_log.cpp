#include "platform/engine/debug_log.h"

#include <cstdio>
#include <utility>

namespace tri {
namespace {

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

void WriteToStandardError(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

void Log(std::string_view line) {
  const LogSink& sink = CurrentSink();
  if (sink) {
    sink(line);
  } else {
    WriteToStandardError(line);
  }
}

void SetLogSink(LogSink sink) { CurrentSink() = std::move(sink); }

ScopedLogCapture::ScopedLogCapture() : previous_(std::move(CurrentSink())) {
  CurrentSink() = [this](std::string_view line) { lines_.emplace_back(line); };
}

ScopedLogCapture::~ScopedLogCapture() { CurrentSink() = std::move(previous_); }

bool ScopedLogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tri
