/*
 * Turns a requested wait or frame count into engine frames, on a stepped manual clock or on the
 * real one. Both loops check for a stop before each frame, which then polls the services and runs
 * the engine. The manual driver sets each frame's length itself; the real-time one sleeps, then
 * measures it.
 */
#include "app/frame_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace tri {

namespace {

Micros SecondsToMicros(double seconds) {
  // Negated so that NaN gives zero too.
  if (!(seconds > 0)) return Micros{0};
  return Micros{static_cast<std::int64_t>(std::llround(seconds * 1e6))};
}

double MicrosToSeconds(Micros d) { return static_cast<double>(d.count()) / 1e6; }

}  // namespace

// A step of zero or less would never use up the remaining time in Wait, so the default replaces
// it.
ManualFrameDriver::ManualFrameDriver(Engine& engine, ManualClock& clock, PlatformServices& services, Micros step)
    : engine_(engine), clock_(clock), services_(services), step_(step.count() > 0 ? step : kDefaultStep) {}

bool ManualFrameDriver::Stopped() const { return engine_.app().quitDone(); }

void ManualFrameDriver::Step(Micros duration) {
  if (before_frame_) before_frame_();
  clock_.Advance(duration);
  services_.Poll();
  engine_.RunFrame(MicrosToSeconds(duration));
}

void ManualFrameDriver::Wait(double seconds) {
  // Counted in whole microseconds so the steps add up to the requested time without drift;
  // the last frame takes whatever is left over.
  Micros remaining = SecondsToMicros(seconds);
  while (remaining.count() > 0 && !Stopped()) {
    // With the default step, 0.1 s runs as 62,500 and then 37,500 microseconds.
    const Micros d = std::min(step_, remaining);
    Step(d);
    remaining -= d;
  }
}

void ManualFrameDriver::RunFrames(std::int64_t count) {
  for (std::int64_t i = 0; i < count && !Stopped(); ++i) Step(step_);
}

RealTimeFrameDriver::RealTimeFrameDriver(Engine& engine, PlatformServices& services)
    : engine_(engine), services_(services), last_frame_(engine.clock().Now()) {}

bool RealTimeFrameDriver::Stopped() const { return engine_.app().quitDone() || (stop_check_ && stop_check_()); }

void RealTimeFrameDriver::Tick() {
  const UtcTime now = engine_.clock().Now();
  // A clock set backwards gives a zero-length frame rather than negative game time.
  const double passed = std::clamp(MicrosToSeconds(now - last_frame_), 0.0, kMaxFrameSeconds);
  // Keeps the unclamped time, so the part of a long gap beyond the limit is dropped, not carried
  // into later frames.
  last_frame_ = now;
  services_.Poll();
  engine_.RunFrame(passed);
}

void RealTimeFrameDriver::Wait(double seconds) {
  const UtcTime end = AddSeconds(engine_.clock().Now(), std::max(seconds, 0.0));
  while (!Stopped()) {
    const UtcTime now = engine_.clock().Now();
    if (now >= end) break;
    // With 5 ms left this asks for 5 ms, not the full 16.
    std::this_thread::sleep_for(std::min<Micros>(kFrameInterval, end - now));
    Tick();
  }
}

void RealTimeFrameDriver::RunFrames(std::int64_t count) {
  for (std::int64_t i = 0; i < count && !Stopped(); ++i) {
    std::this_thread::sleep_for(kFrameInterval);
    Tick();
  }
}

}  // namespace tri
