#include "localbackend/backend_thread.h"

#include <exception>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine_core.h"

namespace tri {

// One connection: its session lives on the backend's thread; what comes back is posted to the
// engine. The state is shared with the posted callbacks, which may run after the connection
// has gone (they then only hand the reply to whoever asked).
class BackendThread::Connection final : public Transport {
 public:
  Connection(BackendThread& owner, Engine& engine) : owner_(owner), state_(std::make_shared<State>(engine)) {
    owner_.Run([state = state_](LocalBackend& backend) {
      state->session = backend.Connect();
      // Pushed messages leave the thread like replies; the handler is read on the main thread.
      state->session->SetPushHandler(
          [weak = std::weak_ptr<State>(state), &engine = state->engine](nlohmann::ordered_json message) {
            engine.PostFromAnyThread([weak, message = std::move(message)]() mutable {
              if (auto s = weak.lock(); s && s->on_push) s->on_push(std::move(message));
            });
          });
    });
  }
  ~Connection() override {
    // The session ends on the thread, after whatever this connection sent before.
    owner_.Run([state = state_](LocalBackend&) { state->session.reset(); });
  }

  void Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) override {
    owner_.Queue([state = state_, request, on_reply = std::move(on_reply)]() mutable {
      if (!state->session) return;
      state->session->Exchange(request, [&state, &on_reply](nlohmann::ordered_json reply) {
        if (!on_reply) return;
        state->engine.PostFromAnyThread(
            [on_reply = std::move(on_reply), reply = std::move(reply)]() mutable { on_reply(std::move(reply)); });
      });
    });
  }

  void SetPushHandler(PushCallback on_push) override { state_->on_push = std::move(on_push); }

 private:
  struct State {
    explicit State(Engine& e) : engine(e) {}
    Engine& engine;
    std::unique_ptr<LocalTransport> session;  // used on the backend's thread only
    PushCallback on_push;                     // used on the main thread only
  };

  BackendThread& owner_;
  std::shared_ptr<State> state_;
};

BackendThread::BackendThread(LocalBackend& backend) : backend_(backend), thread_([this] { Loop(); }) {}

BackendThread::~BackendThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_one();
  thread_.join();
}

std::unique_ptr<Transport> BackendThread::Connect(Engine& engine) {
  return std::make_unique<Connection>(*this, engine);
}

void BackendThread::Queue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back(std::move(job));
      job = nullptr;
    }
  }
  // After the backend's close there is no backend to run it with, and no thread to run it on.
  if (job) {
    Log("Backend thread: work sent after the backend's close is dropped");
    return;
  }
  work_ready_.notify_one();
}

void BackendThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackendThread::Run(const std::function<void(LocalBackend&)>& work) {
  Queue([this, &work] { work(backend_); });
  WaitIdle();
}

void BackendThread::CloseBackend(std::unique_ptr<LocalBackend> backend) {
  if (!backend) return;
  {
    std::lock_guard lock(mutex_);
    // A function of the queue is copied, so the backend goes in shared, held by the job alone.
    jobs_.push_back([owned = std::shared_ptr<LocalBackend>(std::move(backend))]() mutable { owned.reset(); });
    // The close is the thread's last job: it ends right after it, without waiting to be told.
    stopping_ = true;
  }
  work_ready_.notify_one();
}

void BackendThread::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, with everything answered
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      Log(std::string("Backend thread: a request failed: ") + e.what());
    } catch (...) {
      Log("Backend thread: a request failed with an unknown exception");
    }
    job = nullptr;  // whatever the job held goes on this thread, before it reports idle
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace tri
