#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace tri {

// Timed routines are C++ coroutines returning Routine, started with Engine::StartRoutine:
//
//   Routine CountDown(Text& label) {
//     for (int i = 3; i > 0; --i) {
//       label.text = std::to_string(i);
//       co_await WaitSeconds{1};
//     }
//   }
//
// A routine runs until its first wait inside StartRoutine, then resumes from the engine's frame
// loop. It ends when it returns, when it is stopped, or when its owner object is destroyed.

struct WaitSeconds {   // resumes after this many seconds of game time (frame durations summed)
  double seconds;
};
struct WaitFrame {};       // resumes in the next frame
struct WaitEndOfFrame {};  // resumes at the end of this frame, after every update and routine
struct WaitUntil {         // resumes in the first frame in which the condition holds
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Seconds, Frame, EndOfFrame, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wake_time = 0;          // game time for WaitSeconds
    double wait_seconds = 0;       // requested duration, turned into wake_time by the engine
    std::function<bool()> condition;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w) {
      wait = WaitKind::Seconds;
      wait_seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitFrame) {
      wait = WaitKind::Frame;
      return {};
    }
    std::suspend_always await_transform(WaitEndOfFrame) {
      wait = WaitKind::EndOfFrame;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Hands the coroutine over to its runner (the engine).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace tri
