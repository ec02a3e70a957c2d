#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/clock.h"

namespace tri {

// An instant written "YYYY-MM-DDTHH:MM:SSZ" (UTC, whole seconds); nothing for anything else,
// or for a date or time that does not exist.
std::optional<UtcTime> ParseUtcInstant(std::string_view text);

// The system's clock moved to start at a chosen instant and run on from there at its own pace:
// a server rehearsing a day end (or a test of one) lives a chosen day without touching the
// machine's clock.
class ShiftedClock final : public Clock {
 public:
  explicit ShiftedClock(UtcTime start);
  UtcTime Now() const override { return real_.Now() + shift_; }

 private:
  RealClock real_;
  Micros shift_;
};

}  // namespace tri
