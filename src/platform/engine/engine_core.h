#pragma once

// The engine alone, for code that posts, starts routines or reads the clock without looking
// into scenes: it names game objects and scenes without their definitions, so a change to
// those does not rebuild such code. "platform/engine/engine.h" gives both.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/event.h"

#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/timing_wheel.h"

namespace tri {

class GameObject;
class Scene;

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Rect&) const = default;
};

struct Screen {
  int width = 1080;
  int height = 1920;
};

// The progress of an asynchronous scene load. The scene is built and made active in the
// frame in which `isDone` becomes true; until then `progress` climbs towards 0.9 (by 0.3 in
// each frame after the request), and is 1 once the scene is active.
//
// A load that cannot happen is done at once without progress: `failed` is true and `progress`
// stays where it was (0 for an unknown scene name). A second request replaces a pending one,
// which then ends the same way.
struct SceneLoad {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool failed = false;
};

using RoutineId = std::uint64_t;
using HookId = std::uint64_t;

// The engine: scenes, the frame loop, timed routines, the main-thread queue, the application
// and the device clock. Everything runs on one thread; nothing is locked.
//
// One frame, in order: the callbacks queued before the frame began, the update hooks, the
// routines waiting for a frame or a condition (in the order they started), the routines whose
// wait of seconds is over (earliest wake first, then the first started), the end-of-frame
// routines, the removal of destroyed objects, the progress of an asynchronous scene load, and
// the quit handlers when a quit was asked for. Sleeping routines wait in a timing wheel by
// their wake time, so a frame only pays for those that are due.
//
// Routines, and hooks added with an owner, follow their object's life: they end when the
// object (or an ancestor) is destroyed. While the owner is inactive in the hierarchy its hooks are skipped,
// and its routines end, as a deactivated object's routines do not come back when it is shown
// again. A routine started or stopped, or a hook added or removed, from inside another routine,
// a hook or a posted callback is safe; whatever is added during a frame first waits or runs in
// the next one (a started routine runs at once up to its first wait, which counts from then).
//
// An exception that escapes a routine, a hook or a posted callback is logged; the routine ends,
// the hook is removed, the frame goes on. An idle frame allocates nothing.
class Engine {
 public:
  Engine(Clock& clock, RandomSource& random);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock() const { return clock_; }
  RandomSource& random() const { return random_; }
  Application& app() { return app_; }
  Screen& screen() { return screen_; }
  Rect& cameraViewport() { return viewport_; }

  // --- Scenes -------------------------------------------------------------------------------
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Replaces the active scene now; the old scene's objects (and their routines) are destroyed:
  // their tokens expire at once and their memory is freed at the end of the next frame, so a
  // button handler in the old scene may load a scene and return safely. An unknown name is
  // logged and changes nothing; the active scene is returned (an empty one named "" is made
  // active when there was none).
  Scene& LoadScene(const std::string& name);
  // Loads over the next frames; the returned progress is updated by the frame loop.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
  Scene* activeScene() const { return scene_.get(); }
  // Raised when the active scene is about to be replaced, while its objects and everything they
  // use still live: the last moment a screen can leave something behind for the next run.
  Event<Scene&> onSceneEnding;

  // --- Frame loop ---------------------------------------------------------------------------
  // Runs one frame that lasted `delta_seconds` of game time (a negative or non-finite duration
  // counts as 0). While the application is paused (in the background), once its quit has been
  // carried out, and when called from inside a frame, no frame runs; the call returns false.
  bool RunFrame(double delta_seconds);
  double deltaTime() const { return delta_time_; }
  double time() const { return game_time_; }  // game seconds since the engine started
  std::uint64_t frameCount() const { return frame_count_; }
  bool inFrame() const { return in_frame_; }

  // A function called every frame with the frame's duration, while its owner lives (skipped
  // while the owner is inactive in the hierarchy). An empty function gives id 0 and is not added.
  HookId AddUpdate(const GameObject& owner, std::function<void(double)> hook);
  // A hook without an owner, for services; removed with RemoveUpdate.
  HookId AddUpdate(std::function<void(double)> hook);
  void RemoveUpdate(HookId id);

  // --- Main-thread queue --------------------------------------------------------------------
  // Runs `callback` at the start of a later frame, never inside the call that posts it. Every
  // reply of the backend and every notification of a service reaches the game this way.
  // Callbacks run in the order they were posted; one posted while the queue runs waits for the
  // next frame. Only the main thread may post.
  void Post(std::function<void()> callback);
  // The same from any other thread (a backend that answers on a thread of its own): the
  // callback runs on the main thread at the start of the first frame that begins after the
  // call, in the order of these calls, after the callbacks posted from the main thread before
  // that frame. The engine must outlive every thread that posts.
  //
  // Each callback is stamped with the clock's time when it was posted; for a post from another
  // thread that thread reads the clock, so the clock must be one it may read (the real clock,
  // or a manual clock that moves only while no other thread posts, as in scripted play).
  void PostFromAnyThread(std::function<void()> callback);
  std::size_t pendingPosts() const { return posted_.size(); }
  // While a queued callback runs, the time it was posted: a backend reply arrived then, however
  // late the frame that runs it (the game may have been in the background). Anywhere else, the
  // clock's time now.
  UtcTime postedAt() const { return running_post_ != nullptr ? running_post_->at : clock_.Now(); }

  // --- Routines -----------------------------------------------------------------------------
  // Starts a routine owned by `owner`: it runs at once until its first wait. An empty routine,
  // or an owner that is destroyed or inactive in the hierarchy, is logged and refused (id 0;
  // the routine does not run).
  RoutineId StartRoutine(const GameObject& owner, Routine routine);
  // Ends a routine: its coroutine frame (and so its locals) is destroyed at once, except for
  // a routine that stops itself, which ends at its next wait. Unknown ids are ignored.
  void StopRoutine(RoutineId id);
  void StopRoutines(const GameObject& owner);
  // The routines that have not ended and whose owner still lives.
  std::size_t runningRoutines() const;

 private:
  struct RunningRoutine;
  struct UpdateHook;
  using Sleepers = TimingWheel<Routine::promise_type>;

  void Resume(Routine::promise_type& routine, RoutineId id);
  void FileSleeper(Routine::promise_type& routine, RoutineId id);
  void FileWaiter(RunningRoutine& r);
  void Forget(const Routine::promise_type& routine, RoutineId id);
  void StepRoutines(bool end_of_frame);
  void EndOrphanedRoutines();
  void PruneRoutines();
  void ActivateScene(const std::string& name);
  void RunPosts();
  void RunHooks();
  void StepSceneLoad();
  void RetireScene();
  void Stop(RunningRoutine& r);
  void End(RunningRoutine& r);
  bool OwnerGone(const RunningRoutine& r) const;
  static bool OwnerLost(const RunningRoutine& r);
  RunningRoutine* FindRoutine(RoutineId id) const;
  RunningRoutine& NewRoutine();
  void Unlink(RunningRoutine& r);

  Clock& clock_;
  RandomSource& random_;
  Application app_;
  Screen screen_;
  Rect viewport_;

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  // Replaced scenes, kept until the end of the next frame so that no handler of theirs that
  // is still on the stack loses its object.
  std::vector<std::unique_ptr<Scene>> retired_scenes_;
  std::shared_ptr<SceneLoad> loading_;
  std::uint64_t loading_frame_ = 0;  // the frame in which the pending load was asked for

  double delta_time_ = 0;
  double game_time_ = 0;
  std::uint64_t frame_count_ = 0;
  bool in_frame_ = false;

  struct Posted {
    std::function<void()> callback;
    UtcTime at;  // when it was posted
  };
  std::deque<Posted> posted_;
  std::vector<Posted> running_posts_;
  const Posted* running_post_ = nullptr;  // the one running now, while RunPosts runs it
  std::mutex foreign_mutex_;
  std::vector<Posted> foreign_posts_;  // guarded by foreign_mutex_
  std::atomic<bool> has_foreign_posts_{false};
  std::vector<std::unique_ptr<UpdateHook>> hooks_;  // in the order they were added
  std::unordered_map<HookId, UpdateHook*> hooks_by_id_;

  // Every routine that has not been erased, by id. A routine waits in exactly one place:
  // the wheel of sleepers (seconds), the list of sleepers due already, the list of those that
  // look at every frame (a frame or a condition), or the list of those waiting for the end of
  // the frame. A sleeper that ends has its entry forgotten; the other lists hold ids, and the
  // ids of routines that ended meanwhile are passed over.
  std::unordered_map<RoutineId, RunningRoutine*> routines_;
  // The records themselves, in blocks that the engine keeps; an erased record is reused. The
  // records of routines started together lie side by side, which a frame that wakes dozens of
  // sleepers reads almost like an array.
  std::vector<std::unique_ptr<RunningRoutine[]>> routine_blocks_;
  std::vector<RunningRoutine*> free_routines_;
  // The routines of each owner that have not ended, linked through their records, so that
  // StopRoutines looks at those alone. Keyed by address: an object freed and another made in
  // its place may share a list for a while, told apart by their alive tokens.
  std::unordered_map<const GameObject*, RunningRoutine*> routines_by_owner_;
  // Sleepers by wake time; an entry refers to the routine's promise, in its frame.
  Sleepers sleepers_;
  // Sleepers filed with a wake time that has come already. A routine resumes only in a phase
  // after the one in which it began to wait, so these join the wheel when the next frame begins.
  std::vector<Sleepers::Entry> due_next_frame_;
  std::vector<RoutineId> every_frame_;
  std::vector<RoutineId> end_of_frame_;
  std::vector<RoutineId> stepping_;  // reused by each step, so a frame does not allocate
  std::vector<RoutineId> orphans_;
  // GameObject::deactivations() when the routines last looked for owners that went away.
  std::uint64_t seen_deactivations_ = 0;
  std::uint64_t last_id_ = 0;
  // Counts the phases of the frame loop (the start of a frame's routines, its end-of-frame
  // step). A routine resumes only in a phase that began after its wait did, so whatever
  // waits during a phase is not woken by that same phase.
  std::uint64_t phase_ = 0;
  // Some hook or routine ended. Entries are only erased at the end of a frame, never while
  // a walk over them (or a call into one of them) may be on the stack.
  bool dirty_ = false;
};

}  // namespace tri
