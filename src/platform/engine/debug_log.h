#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tri {

// The engine's debug log: the only place the game writes diagnostics to. Lines go to the
// installed sink; without one they go to standard error. Control characters in a line reach the
// sink escaped ("\n", "\x1b"), so every call gives exactly one line.
void Log(std::string_view line);

using LogSink = std::function<void(std::string_view line)>;

// Installs a sink for every following line; an empty sink restores standard error.
void SetLogSink(LogSink sink);

// Collects the log lines written while it lives (tests read them), then restores the
// previous sink.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace tri
