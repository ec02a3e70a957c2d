#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "competitions/competitions_ui.h"
#include "core/core_ui.h"
#include "core/home_state.h"
#include "home/home_ui.h"
#include "platform/backend/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_helpers.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "rankings/rankings_ui.h"
#include "shop/shop_ui.h"
#include "social/social_ui.h"
#include "training/training_ui.h"

// The index of the game. `HomeUI` is the one controller of the home scene and the holder of the
// whole player state. Each subsystem declares its entry points and its state in a facet of its
// own folder, and defines them there; `HomeUI` derives from the seven, so every entry point is
// `HomeUI::X` and every state `HomeUI::<subsystem>` wherever it is used. Inside a facet the
// others, the core state and the platform are reached through `home()`. Helpers of a single file
// are free functions in that file, taking `HomeUI&`.
//
//   CoreUI           core/core_ui.h                   start-up, frame loop, clock, requests, messages,
//                                                     login, load and save
//   HomeScreenUI     home/home_ui.h                   panels, translation, energy, tiredness, injuries,
//                    (state `progression`)            items, rewards, adverts, level, tutorial, tasks,
//                                                     profile, header
//   TrainingUI       training/training_ui.h           trainings, trials, improvements
//   ShopUI           shop/shop_ui.h                   shop, market, equipment, avatar
//   CompetitionsUI   competitions/competitions_ui.h   events, league, calendar, clubs
//   RankingsUI       rankings/rankings_ui.h           rankings, records, prize tables
//   SocialUI         social/social_ui.h               mail, friends, chat, pushed messages
namespace tri {

// Everything of the platform the game uses, handed to the controller in one piece so that a
// test can build it over a manual clock, a scripted backend and an in-memory store.
struct HomeContext {
  Engine& engine;
  BackendClient& backend;
  PrefsStore& prefs;
  LocalizationTable& texts;
  const Settings& settings;
  PlatformServices& services;
};

class HomeUI final : public Component,
                     public CoreUI,
                     public HomeScreenUI,
                     public TrainingUI,
                     public ShopUI,
                     public CompetitionsUI,
                     public RankingsUI,
                     public SocialUI {
 public:
  explicit HomeUI(HomeContext context);
  ~HomeUI() override;
  HomeUI(const HomeUI&) = delete;
  HomeUI& operator=(const HomeUI&) = delete;

  // A copied controller object gets a fresh controller over the same platform, not a copy of
  // the state: there is only ever one holder of the player's values.
  std::unique_ptr<Component> Clone() const override;

  // The registered controller: the first one that woke. A later one never replaces it; the
  // registration ends when that controller goes away.
  static HomeUI* instance;

  const HomeContext& context() const { return ctx_; }
  Engine& engine() const { return ctx_.engine; }
  BackendClient& backend() const { return ctx_.backend; }
  PrefsStore& prefs() const { return ctx_.prefs; }
  LocalizationTable& texts() const { return ctx_.texts; }
  PlatformServices& platform() const { return ctx_.services; }
  const Settings& settings() const { return ctx_.settings; }

  // --- The core state groups (core/home_state.h) ----------------------------------------------
  PlayerRecord player;
  DailyCounters daily;
  ServerConfig config;
  StaticCatalogues catalogues;
  ReplyCaches caches;
  LoadFlags flags;
  UtcTime STime = kZeroDateTime;  // the server clock
  VitalsTimers vitals;
  LevelModel level;
  ServiceHandles handles;
  ScreenHandOver handover;
  FeatureState feature;
  HomeSceneRefs scene;

 private:
  // The life of the controller (its wake-up and its expiry) is core's.
  friend class CoreUI;
  HomeContext ctx_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Event<bool>::HandlerId pause_handler_ = 0;
  Event<>::HandlerId quit_handler_ = 0;
  Event<Scene&>::HandlerId scene_end_handler_ = 0;
  bool awake_ = false;
};

template <class Self>
HomeUI& Facet<Self>::home() {
  return static_cast<HomeUI&>(static_cast<Self&>(*this));
}
template <class Self>
const HomeUI& Facet<Self>::home() const {
  return static_cast<const HomeUI&>(static_cast<const Self&>(*this));
}

// The scene of the controller, or the active one for a controller outside any scene.
Scene* OwnScene(const HomeUI& home);

// Shows or hides the first object of that name, inactive ones included; a missing one is passed
// over.
inline void Show(HomeUI& home, std::string_view name, bool shown) { Show(home.FindObject(name, true), shown); }

// Makes the button of the first object of that name, inactive ones included, interactable or not.
inline void SetInteractable(HomeUI& home, std::string_view name, bool interactable) {
  if (GameObject* object = home.FindObject(name, true)) SetInteractable(object->GetComponent<Button>(), interactable);
}

// Sets the text of the first object of that name, inactive ones included, when it has one.
inline void SetText(HomeUI& home, std::string_view name, std::string text) {
  if (GameObject* object = home.FindObject(name, true)) SetText(object->GetComponent<Text>(), std::move(text));
}

}  // namespace tri
