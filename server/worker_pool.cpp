/*
 * Runs one thread per backend, all taking jobs from the front of one shared queue. The mutex
 * covers the queue and the stop flag but is released while a job runs, so jobs overlap and may
 * submit others. An exception from a job is logged and its thread goes on to the next one.
 */
#include "server/worker_pool.h"

#include <exception>

#include "platform/engine/debug_log.h"

namespace tri {

WorkerPool::WorkerPool(std::vector<std::unique_ptr<LocalBackend>> backends) : backends_(std::move(backends)) {
  threads_.reserve(backends_.size());
  for (auto& backend : backends_) threads_.emplace_back([this, b = backend.get()] { Loop(*b); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
}

std::size_t WorkerPool::waiting() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void WorkerPool::Loop(LocalBackend& backend) {
  std::unique_lock lock(mutex_);
  while (true) {
    ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, with every job done
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    try {
      job(backend);
    } catch (const std::exception& e) {
      Log(std::string("server: a request failed: ") + e.what());
    } catch (...) {
      Log("server: a request failed with an unknown exception");
    }
    // Destroys what the job captured while the mutex is free, and before the thread may wait a
    // long time for its next job.
    job = nullptr;
    lock.lock();
  }
}

}  // namespace tri
