#pragma once

#include <pthread.h>

#include <functional>
#include <future>
#include <utility>

namespace tri {

// A thread for work done beside the caller's, started on another core than the one the caller
// runs on, and joined when it ends.
//
// A plain new thread can be put on its creator's core while other cores are idle, and one of the
// two then waits for the other to block or to use up its time slice, so two "parallel" pieces of
// start-up work would take turns on one core. This one is created with every
// core it may use but the caller's, and given all of them back as soon as it runs. Where that
// cannot be done (one core only, or a system without thread affinities) it is a plain thread.
class SideThread {
 public:
  explicit SideThread(std::function<void()> work);
  ~SideThread();  // waits for the work to end
  SideThread(const SideThread&) = delete;
  SideThread& operator=(const SideThread&) = delete;

 private:
  struct Start;
  static void* Run(void* start);
  pthread_t thread_;
};

// Work of one result done on a SideThread; `get` waits for it and hands back what it returned
// (or throws what it threw). Ending without `get` waits for the work as well.
template <typename Result>
class SideWork {
 public:
  template <typename Work>
  explicit SideWork(Work&& work)
      : task_(std::forward<Work>(work)), result_(task_.get_future()), thread_([this] { task_(); }) {}
  SideWork(const SideWork&) = delete;
  SideWork& operator=(const SideWork&) = delete;

  Result get() { return result_.get(); }

 private:
  std::packaged_task<Result()> task_;
  std::future<Result> result_;
  SideThread thread_;  // last: it ends first, before the task it runs
};

}  // namespace tri
