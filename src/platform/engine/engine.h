#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"

namespace tri {

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Rect&) const = default;
};

struct Screen {
  int width = 1080;
  int height = 1920;
};

// The progress of an asynchronous scene load. The scene is built and made active in the
// frame in which `isDone` becomes true; until then `progress` climbs towards 0.9.
struct SceneLoad {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
};

using RoutineId = std::uint64_t;
using HookId = std::uint64_t;

// The engine: scenes, the frame loop, timed routines, the main-thread queue, the application
// and the device clock. Everything runs on one thread; nothing is locked.
//
// One frame, in order: the callbacks queued before the frame began, the update hooks, the
// routines waiting for a frame, seconds or a condition, the end-of-frame routines, the removal
// of destroyed objects, and the quit handlers when a quit was asked for.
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
  // Replaces the active scene now; the old scene's objects (and their routines) are destroyed.
  Scene& LoadScene(const std::string& name);
  // Loads over the next frames; the returned progress is updated by the frame loop.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
  Scene* activeScene() const { return scene_.get(); }

  // --- Frame loop ---------------------------------------------------------------------------
  // Runs one frame that lasted `delta_seconds` of game time. While the application is paused
  // (in the background) no frame runs; the call returns false.
  bool RunFrame(double delta_seconds);
  double deltaTime() const { return delta_time_; }
  double time() const { return game_time_; }  // game seconds since the engine started
  std::uint64_t frameCount() const { return frame_count_; }
  bool inFrame() const { return in_frame_; }

  // A function called every frame with the frame's duration, while its owner lives.
  HookId AddUpdate(const GameObject& owner, std::function<void(double)> hook);
  // A hook without an owner, for services; removed with RemoveUpdate.
  HookId AddUpdate(std::function<void(double)> hook);
  void RemoveUpdate(HookId id);

  // --- Main-thread queue --------------------------------------------------------------------
  // Runs `callback` at the start of a later frame, never inside the call that posts it. Every
  // reply of the backend and every notification of a service reaches the game this way.
  void Post(std::function<void()> callback);
  std::size_t pendingPosts() const { return posted_.size(); }

  // --- Routines -----------------------------------------------------------------------------
  // Starts a routine owned by `owner`: it runs at once until its first wait.
  RoutineId StartRoutine(const GameObject& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const GameObject& owner);
  std::size_t runningRoutines() const;

 private:
  struct RunningRoutine;
  struct UpdateHook;

  void Resume(RunningRoutine& r);
  void StepRoutines(bool end_of_frame);
  void PruneRoutines();
  void ActivateScene(const std::string& name);

  Clock& clock_;
  RandomSource& random_;
  Application app_;
  Screen screen_;
  Rect viewport_;

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::shared_ptr<SceneLoad> loading_;

  double delta_time_ = 0;
  double game_time_ = 0;
  std::uint64_t frame_count_ = 0;
  bool in_frame_ = false;

  std::deque<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_posts_;
  std::vector<std::unique_ptr<UpdateHook>> hooks_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::uint64_t last_id_ = 0;
};

}  // namespace tri
