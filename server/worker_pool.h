#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "localbackend/local_backend.h"

namespace tri {

// Threads that answer requests, each with a backend of its own on the shared database (its own
// connection), so a slow request holds one thread and no other. Jobs run in the order they
// were submitted, each on whichever thread is free.
class WorkerPool {
 public:
  using Job = std::function<void(LocalBackend& backend)>;

  explicit WorkerPool(std::vector<std::unique_ptr<LocalBackend>> backends);
  // Runs every job submitted before, then ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Submit(Job job);
  std::size_t size() const { return backends_.size(); }
  // Jobs waiting for a free thread.
  std::size_t waiting() const;

 private:
  void Loop(LocalBackend& backend);

  std::vector<std::unique_ptr<LocalBackend>> backends_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;  // guarded by mutex_
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tri
