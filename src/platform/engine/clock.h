#pragma once

#include <chrono>
#include <cstdint>

namespace tri {

// A UTC instant with microsecond resolution.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
using Micros = std::chrono::microseconds;

// Whole seconds since 1970-01-01 00:00:00 UTC, the fraction cut toward zero.
std::int64_t ToUnixSeconds(UtcTime t);
// Milliseconds since 1970, the unit of every time in a backend reply.
std::int64_t ToUnixMillis(UtcTime t);
UtcTime FromUnixSeconds(std::int64_t seconds);
UtcTime FromUnixMillis(std::int64_t millis);
// Adds a (possibly fractional, possibly negative) number of seconds.
UtcTime AddSeconds(UtcTime t, double seconds);

// The device's UTC clock. The game reads it only through the engine.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcTime Now() const = 0;
};

// The operating system's clock.
class RealClock final : public Clock {
 public:
  UtcTime Now() const override;
};

// A clock that moves only when told to: tests and scripted play drive time with it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(UtcTime start) : now_(start) {}
  // Starts at 2026-01-01 00:00:00 UTC.
  ManualClock();

  UtcTime Now() const override { return now_; }
  void Set(UtcTime t) { now_ = t; }
  void Advance(Micros d) { now_ += d; }
  void AdvanceSeconds(double seconds) { now_ = AddSeconds(now_, seconds); }

 private:
  UtcTime now_;
};

}  // namespace tri
