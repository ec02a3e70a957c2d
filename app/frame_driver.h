#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/services/services.h"

namespace tri {

// Lets time pass for the engine. Scripted play moves a manual clock in fixed steps, live play
// follows the real clock; the console's `wait` and `frames` commands work the same on both.
//
// Every turn polls the platform services before the frame, also while the application is in
// the background and the engine runs no frame: a full-screen advert holds the screen for a
// time of the device clock, and only the poll sees that time run out and brings the game back.
// Polling first lets the frame of that same turn deliver the advert's closing notifications.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // Lets `seconds` of time pass, running frames meanwhile. Stops early once the game has quit.
  virtual void Wait(double seconds) = 0;
  // Runs `count` frames. Stops early once the game has quit.
  virtual void RunFrames(std::int64_t count) = 0;
};

// Drives a manual clock in fixed steps: every frame advances the clock by the step and then
// runs a frame of that duration, so routines and queued replies progress exactly as in play.
// While the application is paused the clock still advances but no frame runs.
class ManualFrameDriver final : public FrameDriver {
 public:
  // 1/16 s is held exactly by a double, so a wait of whole seconds sums to exactly that much
  // game time and a routine waiting N seconds wakes in the wait's last frame, not one later.
  static constexpr Micros kDefaultStep{62'500};

  ManualFrameDriver(Engine& engine, ManualClock& clock, PlatformServices& services, Micros step = kDefaultStep);

  void Wait(double seconds) override;
  void RunFrames(std::int64_t count) override;
  Micros step() const { return step_; }
  // Called before every frame, before the clock moves: scripted play waits there for the
  // backend to answer what the last frame sent. An empty function removes it.
  void SetBeforeFrame(std::function<void()> before) { before_frame_ = std::move(before); }

 private:
  void Step(Micros duration);
  bool Stopped() const;

  Engine& engine_;
  ManualClock& clock_;
  PlatformServices& services_;
  Micros step_;
  std::function<void()> before_frame_;
};

// Runs frames at about 60 per second, each as long as the time the engine's clock says has
// passed since the previous one.
class RealTimeFrameDriver final : public FrameDriver {
 public:
  static constexpr Micros kFrameInterval{16'000};
  // A longer gap (the machine slept, the terminal was suspended) counts as this much, so one
  // frame never carries minutes of game time.
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  RealTimeFrameDriver(Engine& engine, PlatformServices& services);

  void Wait(double seconds) override;
  void RunFrames(std::int64_t count) override;
  // Runs one frame for the time passed since the last one.
  void Tick();
  // Also ends a `wait` or `frames` early once `check` returns true: a wait in live play may be
  // days long, and an interrupt must not have to sit it out. An empty function removes it.
  void SetStopCheck(std::function<bool()> check) { stop_check_ = std::move(check); }

 private:
  bool Stopped() const;

  Engine& engine_;
  PlatformServices& services_;
  UtcTime last_frame_;
  std::function<bool()> stop_check_;
};

}  // namespace tri
