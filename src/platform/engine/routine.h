#pragma once

#include <coroutine>
#include <cstddef>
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

struct WaitSeconds {  // resumes after this many seconds of game time (frame durations summed)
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
    // Kept by the engine that runs the routine here, next to what a wake reads anyway, so that
    // waking a sleeper touches nothing but its frame.
    bool running = false;   // its body is executing (somewhere up the stack)
    bool stopping = false;  // stopped while running: ends when it next suspends
    bool asleep = false;    // it waits for its wake time, filed with the engine
    // WaitSeconds: the duration asked for, which the engine replaces with the game time of the
    // wake when it files the routine.
    double wait_time = 0;
    // The condition of WaitUntil, which its awaiter keeps in the frame while the routine waits:
    // a routine that never waits for a condition has no room for one in its frame.
    const std::function<bool()>* condition = nullptr;

    struct ConditionWait {
      std::function<bool()> condition;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle routine) noexcept { routine.promise().condition = &condition; }
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();

    // Frames come from a pool of their own, in sizes of whole cache lines, so the frames of
    // routines started together lie side by side: the frame loop resumes its sleepers by the
    // dozen and then reads their frames almost like an array. Thread-safe, like the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    std::suspend_always await_transform(WaitSeconds w) {
      wait = WaitKind::Seconds;
      wait_time = w.seconds;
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
    ConditionWait await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      return {std::move(w.condition)};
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
