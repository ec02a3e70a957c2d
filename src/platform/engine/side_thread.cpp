#include "platform/engine/side_thread.h"

#include <pthread.h>

#include <cstring>
#include <memory>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace tri {

struct SideThread::Start {
  std::function<void()> work;
#if defined(__linux__)
  cpu_set_t cores;  // every core the thread may use, given back to it once it runs
  bool restore = false;
#endif
};

void* SideThread::Run(void* start) {
  std::unique_ptr<Start> owned(static_cast<Start*>(start));
#if defined(__linux__)
  if (owned->restore) pthread_setaffinity_np(pthread_self(), sizeof(owned->cores), &owned->cores);
#endif
  owned->work();
  return nullptr;
}

SideThread::SideThread(std::function<void()> work) {
  auto start = std::make_unique<Start>();
  start->work = std::move(work);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
#if defined(__linux__)
  // The caller's core is left out of the cores the thread may start on.
  const int here = sched_getcpu();
  if (here >= 0 && here < CPU_SETSIZE && sched_getaffinity(0, sizeof(start->cores), &start->cores) == 0 &&
      CPU_ISSET(here, &start->cores) && CPU_COUNT(&start->cores) > 1) {
    cpu_set_t elsewhere;
    std::memcpy(&elsewhere, &start->cores, sizeof(elsewhere));
    CPU_CLR(here, &elsewhere);
    start->restore = pthread_attr_setaffinity_np(&attributes, sizeof(elsewhere), &elsewhere) == 0;
  }
#endif
  int failed = pthread_create(&thread_, &attributes, &SideThread::Run, start.get());
#if defined(__linux__)
  if (failed != 0 && start->restore) {
    // Refused for the cores asked (a core taken away meanwhile): a plain thread does the work.
    pthread_attr_destroy(&attributes);
    pthread_attr_init(&attributes);
    start->restore = false;
    failed = pthread_create(&thread_, &attributes, &SideThread::Run, start.get());
  }
#endif
  pthread_attr_destroy(&attributes);
  if (failed != 0) throw std::system_error(failed, std::generic_category(), "cannot start a thread");
  start.release();  // the thread owns it now
}

SideThread::~SideThread() { pthread_join(thread_, nullptr); }

}  // namespace tri
