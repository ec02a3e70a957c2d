#include "core/home_scene.h"

#include <memory>

#include "core/fatal_messages.h"
#include "core/login_screen.h"
#include "core/pause_quit.h"
#include "core/season_countdown.h"

namespace tri {

HomeUI& BuildHomeScene(Scene& scene, const HomeContext& context) {
  GameObject& controller = scene.Add("HomeUI");
  HomeUI& home = controller.AddComponent<HomeUI>(context);

  // Later siblings are drawn over earlier ones: the home screen, the options, the login screen,
  // then the prompts and the message box on top.
  GameObject& home_panel = scene.Add("HomePanel");
  home.scene.HomePanel = &home_panel;
  home.scene.VerText = &home_panel.AddChild("VerText").AddComponent<Text>();
  BuildSeasonCountdown(home_panel, home);

  GameObject& options = scene.Add("OptionPanel");
  options.SetActive(false);
  home.scene.VerOPText = &options.AddChild("VerOPText").AddComponent<Text>();

  BuildLoginScreen(scene.root(), home, &home_panel);
  BuildQuitPrompt(scene.root(), home);
  BuildMessageBox(scene.root(), home);

  home.Awake();
  context.engine.Post([&home, alive = controller.aliveToken()] {
    if (!alive.expired()) home.Start();
  });
  return home;
}

void RegisterGameScenes(Engine& engine, const HomeContext& context) {
  engine.RegisterScene(kHomeSceneName, [context](Scene& scene) { BuildHomeScene(scene, context); });
}

}  // namespace tri
