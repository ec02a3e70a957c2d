#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// Frame durations are summed in doubles, so twenty frames of 0.05 s may add up to a hair
// under one second. A wait counts as over within this margin.
constexpr double kTimeEpsilon = 1e-9;

#if defined(__linux__)
constexpr const char* kOperatingSystem = "Linux";
#elif defined(__APPLE__)
constexpr const char* kOperatingSystem = "macOS";
#elif defined(_WIN32)
constexpr const char* kOperatingSystem = "Windows";
#else
constexpr const char* kOperatingSystem = "Unknown";
#endif

bool SameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

}  // namespace

// What a sleeper's wake needs is in its promise; the record serves the other waits, stopping
// and the owner's checks.
struct alignas(64) Engine::RunningRoutine {
  Routine::Handle handle;   // empty once the routine has ended
  std::uint64_t since = 0;  // the phase in which its wait for a frame, a condition or the frame's end began
  RoutineId id = 0;
  const GameObject* owner = nullptr;  // only looked at while `alive` has not expired
  std::weak_ptr<void> alive;
  // The neighbours among the owner's routines that have not ended.
  RunningRoutine* owner_next = nullptr;
  RunningRoutine* owner_prev = nullptr;
};

struct Engine::UpdateHook {
  HookId id = 0;
  std::function<void(double)> hook;
  const GameObject* owner = nullptr;  // null for a service hook
  std::weak_ptr<void> alive;
  // The frame count when it was added: a hook added during a frame (by a posted callback, say)
  // first runs in the next one, since this frame's duration passed before it existed.
  std::uint64_t added_in = 0;
  // Kept (not cleared) until the end of the frame: the hook may be the one that removed itself.
  bool removed = false;
};

Engine::Engine(Clock& clock, RandomSource& random) : clock_(clock), random_(random) {
  if (app_.device.operatingSystem.empty()) app_.device.operatingSystem = kOperatingSystem;
}

Engine::~Engine() {
  // Routines first: their locals may still refer to objects of the scenes. A local's destructor
  // may start or stop routines, so the map is not walked while they end.
  std::vector<RoutineId> ids;
  while (true) {
    ids.clear();
    for (const auto& [id, r] : routines_) {
      if (r->handle) ids.push_back(id);
    }
    if (ids.empty()) break;
    for (RoutineId id : ids) {
      if (RunningRoutine* r = FindRoutine(id)) End(*r);
    }
  }
  routines_.clear();
  hooks_.clear();
  loading_.reset();
  scene_.reset();
  retired_scenes_.clear();
}

// --- Scenes ------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return builders_.contains(name); }

Scene& Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log("Engine: there is no scene named '" + name + "'; the active scene stays");
    if (!scene_) scene_ = std::make_unique<Scene>("");
    return *scene_;
  }
  ActivateScene(name);
  return *scene_;
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = name;
  if (!HasScene(name)) {
    Log("Engine: there is no scene named '" + name + "' to load");
    load->isDone = true;
    load->failed = true;
    return load;
  }
  if (loading_) {
    Log("Engine: the load of scene '" + loading_->sceneName + "' gives way to '" + name + "'");
    loading_->isDone = true;
    loading_->failed = true;
  }
  loading_ = load;
  loading_frame_ = frame_count_;
  return load;
}

void Engine::RetireScene() {
  if (!scene_) return;
  onSceneEnding.Invoke(*scene_);
  scene_->ExpireAll();
  retired_scenes_.push_back(std::move(scene_));
}

void Engine::ActivateScene(const std::string& name) {
  RetireScene();
  scene_ = std::make_unique<Scene>(name);
  // A copy, so a builder that registers scenes cannot replace itself while it runs.
  const SceneBuilder builder = builders_.at(name);
  Scene& scene = *scene_;
  try {
    if (builder) builder(scene);
  } catch (...) {
    Log("Engine: building scene '" + name + "' failed: " + Describe(std::current_exception()));
  }
}

void Engine::StepSceneLoad() {
  if (!loading_ || frame_count_ <= loading_frame_) return;
  if (loading_->progress < 0.9f) {
    loading_->progress = std::min(0.9f, loading_->progress + 0.3f);
    return;
  }
  const std::shared_ptr<SceneLoad> load = std::move(loading_);
  ActivateScene(load->sceneName);
  load->progress = 1.0f;
  load->isDone = true;
}

// --- Frame loop --------------------------------------------------------------------------------

bool Engine::RunFrame(double delta_seconds) {
  if (in_frame_) {
    Log("Engine: RunFrame was called from inside a frame; ignored");
    return false;
  }
  if (app_.paused() || app_.quitDone()) return false;
  if (!std::isfinite(delta_seconds) || delta_seconds < 0) delta_seconds = 0;

  in_frame_ = true;
  ++phase_;  // the frame's phase: whatever waits from here on resumes no earlier than its end
  // Sleepers whose time had come when they were filed, in an earlier phase, are due now.
  for (const Sleepers::Entry& entry : due_next_frame_) sleepers_.Insert(entry);
  due_next_frame_.clear();
  ++frame_count_;
  delta_time_ = delta_seconds;
  game_time_ += delta_seconds;
  app_.BeginFrame();

  RunPosts();
  RunHooks();
  StepRoutines(false);
  StepRoutines(true);
  if (scene_) scene_->RemoveDestroyed();
  StepSceneLoad();
  if (app_.quitRequested()) app_.FinishQuit();

  app_.EndFrame();
  PruneRoutines();
  in_frame_ = false;
  return true;
}

void Engine::RunPosts() {
  // What other threads posted joins the queue now; an idle frame only reads the flag.
  if (has_foreign_posts_.load(std::memory_order_acquire)) {
    std::lock_guard lock(foreign_mutex_);
    for (auto& post : foreign_posts_) posted_.push_back(std::move(post));
    foreign_posts_.clear();
    has_foreign_posts_.store(false, std::memory_order_relaxed);
  }
  if (posted_.empty()) return;
  // Only what was queued before now runs; a post made by one of these waits in posted_.
  for (auto& post : posted_) running_posts_.push_back(std::move(post));
  posted_.clear();
  for (const Posted& post : running_posts_) {
    running_post_ = &post;
    try {
      post.callback();
    } catch (...) {
      Log("Engine: a posted callback failed: " + Describe(std::current_exception()));
    }
  }
  running_post_ = nullptr;
  running_posts_.clear();
}

void Engine::RunHooks() {
  // Hooks added while the walk runs start in the next frame.
  const std::size_t count = hooks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    UpdateHook& h = *hooks_[i];
    if (h.removed || h.added_in >= frame_count_) continue;
    if (h.owner != nullptr) {
      if (h.alive.expired()) {
        h.removed = true;
        dirty_ = true;
        continue;
      }
      if (!h.owner->activeInHierarchy()) continue;
    }
    try {
      h.hook(delta_time_);
    } catch (...) {
      Log("Engine: an update hook failed and was removed: " + Describe(std::current_exception()));
      h.removed = true;
      dirty_ = true;
    }
  }
}

HookId Engine::AddUpdate(const GameObject& owner, std::function<void(double)> hook) {
  if (!hook) return 0;
  if (owner.aliveToken().expired()) {
    Log("Engine: no update hook for '" + owner.name() + "', which is destroyed");
    return 0;
  }
  auto entry = std::make_unique<UpdateHook>();
  entry->id = ++last_id_;
  entry->hook = std::move(hook);
  entry->owner = &owner;
  entry->alive = owner.aliveToken();
  entry->added_in = frame_count_;
  hooks_by_id_.emplace(last_id_, entry.get());
  hooks_.push_back(std::move(entry));
  return last_id_;
}

HookId Engine::AddUpdate(std::function<void(double)> hook) {
  if (!hook) return 0;
  auto entry = std::make_unique<UpdateHook>();
  entry->id = ++last_id_;
  entry->hook = std::move(hook);
  entry->added_in = frame_count_;
  hooks_by_id_.emplace(last_id_, entry.get());
  hooks_.push_back(std::move(entry));
  return last_id_;
}

void Engine::RemoveUpdate(HookId id) {
  auto it = hooks_by_id_.find(id);
  if (it == hooks_by_id_.end() || it->second->removed) return;
  it->second->removed = true;
  dirty_ = true;
}

// --- Main-thread queue -------------------------------------------------------------------------

void Engine::Post(std::function<void()> callback) {
  if (callback) posted_.push_back(Posted{std::move(callback), clock_.Now()});
}

void Engine::PostFromAnyThread(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard lock(foreign_mutex_);
  foreign_posts_.push_back(Posted{std::move(callback), clock_.Now()});
  has_foreign_posts_.store(true, std::memory_order_release);
}

// --- Routines ----------------------------------------------------------------------------------

// The last look for orphans ended every routine whose owner had gone, and an owner that goes
// away (hidden, destroyed or freed) moves GameObject::deactivations(); until that moves, no
// owner needs to be looked at.
bool Engine::OwnerGone(const RunningRoutine& r) const {
  return GameObject::deactivations() != seen_deactivations_ && OwnerLost(r);
}

bool Engine::OwnerLost(const RunningRoutine& r) { return r.alive.expired() || !r.owner->activeInHierarchy(); }

Engine::RunningRoutine* Engine::FindRoutine(RoutineId id) const {
  auto it = routines_.find(id);
  return it == routines_.end() ? nullptr : it->second;
}

Engine::RunningRoutine& Engine::NewRoutine() {
  if (free_routines_.empty()) {
    constexpr std::size_t kBlock = 256;
    routine_blocks_.push_back(std::make_unique<RunningRoutine[]>(kBlock));
    RunningRoutine* const block = routine_blocks_.back().get();
    // Taken from the back: the first record of the block is the first given out.
    for (std::size_t i = kBlock; i > 0; --i) free_routines_.push_back(&block[i - 1]);
  }
  RunningRoutine& r = *free_routines_.back();
  free_routines_.pop_back();
  return r;
}

RoutineId Engine::StartRoutine(const GameObject& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) {
    Log("Engine: StartRoutine was given an empty routine");
    return 0;
  }
  if (owner.aliveToken().expired() || !owner.activeInHierarchy()) {
    Log("Engine: a routine cannot start on '" + owner.name() + "', which is destroyed or inactive");
    handle.destroy();
    return 0;
  }
  owner.WatchActivity();
  // Records never move, so this reference survives the map growing while the routine runs.
  RunningRoutine& r = NewRoutine();
  r.id = ++last_id_;
  r.handle = handle;
  r.owner = &owner;
  r.alive = owner.aliveToken();
  routines_.emplace(r.id, &r);
  if (auto [first, added] = routines_by_owner_.try_emplace(&owner, &r); !added) {
    r.owner_next = first->second;
    first->second->owner_prev = &r;
    first->second = &r;
  }
  Resume(handle.promise(), r.id);
  return r.id;
}

// Resuming and filing a sleeper are inline, and read and write only the promise (in the
// frame that the resume reads anyway): every wake of a sleeper passes through both. The record
// is looked up on the rarer paths alone.
[[gnu::always_inline]] inline void Engine::Resume(Routine::promise_type& routine, RoutineId id) {
  const Routine::Handle handle = Routine::Handle::from_promise(routine);
  routine.running = true;
  handle.resume();
  routine.running = false;
  if (routine.stopping || handle.done() || GameObject::deactivations() != seen_deactivations_) [[unlikely]] {
    RunningRoutine& r = *FindRoutine(id);
    if (routine.stopping || handle.done() || OwnerLost(r)) {
      End(r);
      return;
    }
  }
  if (routine.wait != Routine::WaitKind::Seconds) [[unlikely]] {
    FileWaiter(*FindRoutine(id));
    return;
  }
  FileSleeper(routine, id);
}

[[gnu::always_inline]] inline void Engine::FileSleeper(Routine::promise_type& routine, RoutineId id) {
  // A negative or NaN duration counts as no time at all.
  const double wake = game_time_ + std::max(0.0, routine.wait_time);
  routine.wait_time = wake;
  routine.asleep = true;
  if (wake <= game_time_ + kTimeEpsilon) [[unlikely]] {
    due_next_frame_.push_back({wake, id, &routine});
    return;
  }
  sleepers_.Insert({wake, id, &routine});
}

// A sleeper that ends leaves no entry behind that refers to its frame.
void Engine::Forget(const Routine::promise_type& routine, RoutineId id) {
  for (Sleepers::Entry& entry : due_next_frame_) {
    if (entry.order == id) {
      entry = due_next_frame_.back();
      due_next_frame_.pop_back();
      return;
    }
  }
  sleepers_.Forget(routine.wait_time, id);
}

void Engine::FileWaiter(RunningRoutine& r) {
  r.since = phase_;
  if (r.handle.promise().wait == Routine::WaitKind::EndOfFrame) {
    end_of_frame_.push_back(r.id);
  } else {
    every_frame_.push_back(r.id);  // a frame, a condition, or (never) no wait at all
  }
}

void Engine::StepRoutines(bool end_of_frame) {
  // The routines step shares the phase that began with the frame, so routines started by a
  // posted callback or a hook wait for the next frame; the end-of-frame step opens its own.
  if (end_of_frame) ++phase_;
  const std::uint64_t phase = phase_;
  if (GameObject::deactivations() != seen_deactivations_) EndOrphanedRoutines();

  std::vector<RoutineId>& waiting = end_of_frame ? end_of_frame_ : every_frame_;
  stepping_.clear();
  stepping_.swap(waiting);
  // Ids grow with every start, so this is the order in which the routines were started.
  std::sort(stepping_.begin(), stepping_.end());

  // Indexes, not iterators, and every routine looked up again: a routine may start others
  // (filed for a later phase) or stop others (ended in place, erased later).
  for (std::size_t i = 0; i < stepping_.size(); ++i) {
    RunningRoutine* r = FindRoutine(stepping_[i]);
    if (r == nullptr || !r->handle) continue;
    if (OwnerGone(*r)) {
      End(*r);
      continue;
    }
    Routine::promise_type& promise = r->handle.promise();
    bool due = false;
    if (r->since < phase) {
      switch (promise.wait) {
        case Routine::WaitKind::EndOfFrame:
          due = end_of_frame;
          break;
        case Routine::WaitKind::Until:
          try {
            due = !*promise.condition || (*promise.condition)();
          } catch (...) {
            Log("Engine: a routine's wait condition failed; the routine ends: " + Describe(std::current_exception()));
            End(*r);
            continue;
          }
          break;
        case Routine::WaitKind::Seconds:
        case Routine::WaitKind::Frame:
        case Routine::WaitKind::None:
          due = !end_of_frame;
          break;
      }
    }
    if (due) {
      Resume(promise, r->id);
    } else {
      waiting.push_back(r->id);
    }
  }
  stepping_.clear();
  if (end_of_frame) return;

  // Then the sleepers whose time has come, earliest wake first; the others cost nothing.
  sleepers_.TakeDue(game_time_ + kTimeEpsilon, [this](const Sleepers::Entry& entry) {
    Routine::promise_type& routine = *entry.item;
    routine.asleep = false;
    // The owner may have gone during this step: an earlier routine can hide or destroy it.
    if (GameObject::deactivations() != seen_deactivations_) [[unlikely]] {
      if (RunningRoutine& r = *FindRoutine(entry.order); OwnerLost(r)) {
        End(r);
        return false;
      }
    }
    Resume(routine, entry.order);
    return false;
  });
}

// Ends every routine whose owner was destroyed or deactivated, also those asleep for a long
// time yet. Called only when some object was deactivated or destroyed since the last look.
void Engine::EndOrphanedRoutines() {
  seen_deactivations_ = GameObject::deactivations();
  orphans_.clear();
  for (const auto& [id, r] : routines_) {
    if (r->handle && !r->handle.promise().running && OwnerLost(*r)) orphans_.push_back(id);
  }
  // Ending a routine runs its locals' destructors, which may start routines: the map is not
  // walked meanwhile.
  for (RoutineId id : orphans_) {
    if (RunningRoutine* r = FindRoutine(id); r != nullptr && r->handle && !r->handle.promise().running) End(*r);
  }
  orphans_.clear();
}

void Engine::Stop(RunningRoutine& r) {
  if (!r.handle) return;
  if (Routine::promise_type& routine = r.handle.promise(); routine.running) {
    routine.stopping = true;  // its frame is executing: destroying it now would pull the stack away
  } else {
    End(r);
  }
}

void Engine::End(RunningRoutine& r) {
  if (!r.handle) return;
  if (Routine::promise_type& routine = r.handle.promise(); routine.asleep) {
    routine.asleep = false;
    Forget(routine, r.id);
  }
  Unlink(r);
  // Emptied before the frame goes, so a local's destructor that stops routines sees this one
  // as ended already.
  Routine::Handle handle = std::exchange(r.handle, {});
  dirty_ = true;
  handle.destroy();
}

void Engine::Unlink(RunningRoutine& r) {
  if (r.owner_next != nullptr) r.owner_next->owner_prev = r.owner_prev;
  if (r.owner_prev != nullptr) {
    r.owner_prev->owner_next = r.owner_next;
  } else if (r.owner_next != nullptr) {
    routines_by_owner_[r.owner] = r.owner_next;
  } else {
    routines_by_owner_.erase(r.owner);
  }
  r.owner_next = r.owner_prev = nullptr;
}

void Engine::StopRoutine(RoutineId id) {
  if (RunningRoutine* r = FindRoutine(id)) Stop(*r);
}

void Engine::StopRoutines(const GameObject& owner) {
  const std::weak_ptr<void> token = owner.aliveToken();
  if (token.expired()) return;  // its routines have ended already
  const auto first = routines_by_owner_.find(&owner);
  if (first == routines_by_owner_.end()) return;
  std::vector<RoutineId> owned;
  for (const RunningRoutine* r = first->second; r != nullptr; r = r->owner_next) {
    if (SameOwner(r->alive, token)) owned.push_back(r->id);
  }
  std::sort(owned.begin(), owned.end());
  for (RoutineId id : owned) {
    if (RunningRoutine* r = FindRoutine(id)) Stop(*r);
  }
}

std::size_t Engine::runningRoutines() const {
  std::size_t n = 0;
  for (const auto& [id, r] : routines_) n += r->handle && !r->handle.promise().stopping && !OwnerGone(*r);
  return n;
}

void Engine::PruneRoutines() {
  // A scene replaced during this frame is freed now; its routines must end before it goes.
  if (!retired_scenes_.empty()) {
    EndOrphanedRoutines();
    retired_scenes_.clear();
  }
  if (!dirty_) return;
  dirty_ = false;
  // Sleepers that ended leave forgotten entries until their wake time; once those are the
  // greater part of the wheel they are dropped, so starting and stopping long waits does not
  // make it grow for ever.
  if (sleepers_.forgotten() > 64 && sleepers_.forgotten() * 2 > sleepers_.size()) {
    sleepers_.EraseIf([](const Sleepers::Entry&) { return false; });
  }
  std::erase_if(routines_, [this](const auto& entry) {
    RunningRoutine& r = *entry.second;
    if (r.handle) return false;
    r = RunningRoutine{};
    free_routines_.push_back(&r);
    return true;
  });
  std::erase_if(hooks_, [this](const auto& h) {
    if (h->removed) hooks_by_id_.erase(h->id);
    return h->removed;
  });
}

}  // namespace tri
