/*
 * Registration hands the engine a builder that fills the scene with a camera, a progress bar and a
 * runner animation, then posts the start-up of all three behaviours. The loader's routine requests
 * the home scene and waits, while a per-frame update copies the load's progress to the bar.
 */
#include "core/loading_scene.h"

#include <string>
#include <vector>

#include "core/home_scene.h"
#include "core/visual_effects.h"
#include "platform/engine/debug_log.h"

namespace tri {

Routine preload::Start() {
  async = engine_.LoadSceneAsync(kHomeSceneName);
  engine_.AddUpdate(gameObject(), [this](double) { Update(); });
  Update();
  // The routine holds its own share of the load record, so the record stays valid across the waits
  // even if the member changes.
  const std::shared_ptr<const SceneLoad> load = async;
  while (!load->isDone) co_await WaitFrame{};
  // A home scene that loaded has replaced this one by now, ending this routine before it gets
  // here; only a load that could not happen leaves the loading scene showing.
  if (load->failed) Log("preload: the scene " + load->sceneName + " could not be loaded");
}

void preload::Update() {
  if (ProgressBar != nullptr && async) ProgressBar->SetValueWithoutNotify(async->progress);
}

void BuildLoadingScene(Scene& scene, Engine& engine) {
  GameObject& camera = scene.Add("Main Camera");
  auto& fit = camera.AddComponent<CameraResolution>(engine);

  GameObject& canvas = scene.Add("Canvas");
  auto& bar = canvas.AddChild("ProgressBar").AddComponent<Slider>();
  bar.interactable = false;
  GameObject& runner = canvas.AddChild("Runner");
  runner.AddComponent<Image>();
  std::vector<std::string> frames;
  // Frame names count from 1, giving Runner1 to Runner8.
  for (int i = 1; i <= 8; ++i) frames.push_back("Kesu/Loading/Runner" + std::to_string(i));
  auto& animation = runner.AddComponent<animado>(engine, std::move(frames), 10.0f);

  GameObject& holder = scene.Add("Preload");
  auto& loader = holder.AddComponent<preload>(engine, bar);

  // The references point into the scene, so the token is checked before any is used: if the holder
  // is gone, nothing starts.
  engine.Post([&engine, &fit, &animation, &loader, alive = holder.aliveToken(), &holder] {
    if (alive.expired()) return;
    fit.Start();
    animation.Start();
    engine.StartRoutine(holder, loader.Start());
  });
}

void RegisterLoadingScene(Engine& engine) {
  engine.RegisterScene(kLoadingSceneName, [&engine](Scene& scene) { BuildLoadingScene(scene, engine); });
}

}  // namespace tri
