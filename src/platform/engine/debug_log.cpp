#include "platform/engine/debug_log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace tri {
namespace {

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Control characters written as escapes, so text from outside (a link, a file name, a reply)
// can neither break a line in two nor forge one.
std::string Escaped(std::string_view line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(line.size() + 8);
  for (unsigned char c : line) {
    if (!IsControl(c)) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

void WriteToStandardError(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

void Log(std::string_view line) {
  std::string escaped;
  for (unsigned char c : line) {
    if (IsControl(c)) {
      escaped = Escaped(line);
      line = escaped;
      break;
    }
  }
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
