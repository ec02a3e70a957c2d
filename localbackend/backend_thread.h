#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "localbackend/local_backend.h"
#include "platform/backend/transport.h"

namespace tri {

class Engine;

// Runs the embedded backend on a thread of its own, as a server runs apart from the game, so
// a slow request never holds a frame. Requests are answered one after another on that thread,
// in the order they were sent; their replies and the messages the backend pushes reach the game
// on the engine's main thread, through the engine's queue, in a later frame.
//
// While the thread lives, the backend is used only from it. The backend must outlive it, unless
// it was handed over to be closed on it (`CloseBackend`); its connections must end before it
// does, and the engines they post to must outlive them.
class BackendThread {
 public:
  explicit BackendThread(LocalBackend& backend);
  // Answers what was sent before, then ends the thread.
  ~BackendThread();
  BackendThread(const BackendThread&) = delete;
  BackendThread& operator=(const BackendThread&) = delete;

  // A connection with a session of its own, whose replies and pushed messages are posted to
  // `engine`.
  std::unique_ptr<Transport> Connect(Engine& engine);

  // Returns once everything sent so far has been answered and its replies posted. Scripted
  // play calls it before each frame, so a reply always arrives in the frame after its request
  // and a script plays the same way on any machine.
  void WaitIdle();

  // Runs `work` with the backend on the thread and waits for it to finish.
  void Run(const std::function<void(LocalBackend&)>& work);

  // Closes the backend (this thread's own, handed over) on the thread once what was sent before
  // is answered, without waiting for it: the caller goes on meanwhile, and the thread ends once the
  // backend is closed (its end waits for the close). Its connections must have ended: work sent
  // after it is dropped (and logged).
  void CloseBackend(std::unique_ptr<LocalBackend> backend);

 private:
  class Connection;
  void Queue(std::function<void()> job);
  void Loop();

  LocalBackend& backend_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;  // guarded by mutex_
  bool busy_ = false;                       // a job is running
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tri
