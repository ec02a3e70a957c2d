/*
 * Assembles the home scene under one controller and registers it with the engine. The builders run
 * first and share widgets through the controller's state groups, so their order decides both what
 * is drawn on top and which pointers are already set. Awake follows directly, while the data
 * loaders and Start are posted to run later.
 */
#include "core/home_scene.h"

#include <memory>

#include "competitions/clubs/club_list.h"
#include "competitions/events_screen.h"
#include "core/account_recovery.h"
#include "core/fatal_messages.h"
#include "core/loading_scene.h"
#include "core/login_screen.h"
#include "core/pause_quit.h"
#include "core/season_countdown.h"
#include "core/visual_effects.h"
#include "home/ads/advert_screens.h"
#include "home/general_level.h"
#include "home/home_header.h"
#include "home/home_screen.h"
#include "home/items.h"
#include "home/task_lists.h"
#include "home/tutorial.h"
#include "rankings/history.h"
#include "rankings/ranking_lists.h"
#include "rankings/records_panel.h"
#include "shop/equipment.h"
#include "social/chat_log.h"
#include "social/friend_list.h"
#include "social/mail_list.h"
#include "social/sponsor.h"
#include "training/improvement_list.h"
#include "training/result_popup.h"
#include "training/train_screen.h"
#include "training/trial_list.h"

namespace tri {

// The returned controller is a component of an object in the scene, so the reference is good only
// as long as that object. Null documents mean that no loaders are added or run.
HomeUI& BuildHomeScene(Scene& scene, const HomeContext& context, const StaticDocuments* documents) {
  GameObject& controller = scene.Add("HomeUI");
  HomeUI& home = controller.AddComponent<HomeUI>(context);
  scene.Add("Main Camera").AddComponent<CameraResolution>(context.engine).Start();

  // The static game data: one loader per document, run in the scene's first frame, before the
  // controller's start-up reads the catalogues.
  GameObject* static_data = nullptr;
  if (documents != nullptr) {
    static_data = &scene.Add("StaticData");
    AddStaticDataLoaders(*static_data, *documents);
  }

  // Later siblings are drawn over earlier ones: the home screen with its menus and popups, the
  // login screen, then the prompts and the message box on top.
  GameObject& home_panel = scene.Add("HomePanel");
  // Set before the builders run, because some look it up: BuildAccountScreens adds the online
  // button only when this pointer is there.
  home.scene.HomePanel = &home_panel;
  home.scene.VerText = &home_panel.AddChild("VerText").AddComponent<Text>();
  BuildSeasonCountdown(home_panel, home);
  BuildHomeHeader(home_panel, home);

  BuildHomeScreen(scene.root(), home);
  // Panels reached through home.progression are tested first; if one was not made, its screen is
  // left out and the rest is still built.
  if (home.progression.TrainPanel != nullptr) BuildTrainScreen(*home.progression.TrainPanel, home);
  BuildRankingScreens(home);
  BuildEventPrizeTable(home);
  BuildRecordsPanel(scene.root(), home);
  BuildHistoryScreens(scene.root(), home);
  BuildAccountScreens(scene.root(), home);
  BuildItemPanels(scene.root(), home);
  BuildTaskScreen(scene.root(), home);
  BuildMailScreen(scene.root(), home);
  BuildTutorialScreen(scene.root(), home);
  BuildResultPopup(scene.root(), home);
  BuildImprovementScreen(home);
  BuildEquipmentScreen(scene.root(), home);
  BuildClubScreens(scene.root(), home);
  if (home.progression.FriendPanel != nullptr) BuildFriendsScreen(*home.progression.FriendPanel, home);
  BuildSponsorScreen(scene.root(), home);
  BuildChatScreen(scene.root(), home);

  BuildLevelPanel(scene.root(), home);
  BuildLoginScreen(scene.root(), home, &home_panel);
  BuildQuitPrompt(scene.root(), home);
  BuildMessageBox(scene.root(), home);
  BuildAdvertScreens(scene.root(), home);
  // The trial screen fills in the result panel the advert screens made.
  if (home.progression.PruebasPanel != nullptr) BuildTrialScreen(*home.progression.PruebasPanel, home);
  if (home.progression.PruebasPanel != nullptr) BuildEventsScreen(*home.progression.PruebasPanel, home);

  // Awake runs once the widgets exist and before any posted work, so its hooks are in place when
  // Start is called.
  home.Awake();
  // Posted ahead of Start, since Start needs the catalogues filled. Each task checks the token of
  // the object it uses, because the scene may be gone by the time it runs.
  if (static_data != nullptr) {
    context.engine.Post([static_data, alive = static_data->aliveToken()] {
      if (!alive.expired()) RunStaticDataLoaders(*static_data);
    });
  }
  context.engine.Post([&home, alive = controller.aliveToken()] {
    if (!alive.expired()) home.Start();
  });
  return home;
}

void RegisterGameScenes(Engine& engine, const HomeContext& context, std::shared_ptr<const StaticDocuments> documents) {
  RegisterLoadingScene(engine);
  // The scene can be built long after this function returns, so the lambda keeps its own copy of
  // the context and shares ownership of the documents. BuildHomeScene gets only a plain pointer.
  engine.RegisterScene(kHomeSceneName, [context, documents = std::move(documents)](Scene& scene) {
    BuildHomeScene(scene, context, documents.get());
  });
}

}  // namespace tri
