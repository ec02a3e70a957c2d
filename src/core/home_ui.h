#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend_requests.h"
#include "core/home_state.h"
#include "core/performance_manager.h"
#include "platform/backend/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"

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

// The advertising, push and performance-tuner objects the controller keeps.
struct ServiceHandles {
  std::unique_ptr<RewardedAd> rewardBasedVideo;
  std::unique_ptr<InterstitialAd> interstitial;
  std::unique_ptr<BannerAd> bannerView;
  std::optional<PushSubscriptionState> status;  // known once the push service has started
  std::unique_ptr<GamePerformanceManager> gamePerformanceManager;
};

// The widgets of the home scene that the controller's own modules build and use. Each module
// sets its pointers when it builds its objects; the objects live as long as the scene.
struct HomeSceneRefs {
  GameObject* HomePanel = nullptr;
  GameObject* BackPanel = nullptr;
  Text* BackMsg = nullptr;
  GameObject* RewardPanel = nullptr;
  GameObject* ConfirmQuitPanel = nullptr;
  Text* ConfirmQuitText = nullptr;
  Text* VerText = nullptr;
  Text* VerOPText = nullptr;
  Text* TimeText = nullptr;
  Text* Supporter = nullptr;
  GameObject* SupporterB = nullptr;
};

// The one controller of the home scene and the holder of the whole player state. Every
// subsystem reads and writes its fields through `instance`; its methods are defined in the
// files of the topics that own them.
class HomeUI final : public Component {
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
  PlatformServices& platform() const { return ctx_.services; }
  const Settings& settings() const { return ctx_.settings; }

  // --- The player state ------------------------------------------------------------------------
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

  // --- Life of the controller ------------------------------------------------------------------
  // The controller wakes: it registers itself and hooks into the frame loop, the pause and the
  // quit of the application.
  void Awake();
  // The home scene starts: services, listeners and the login path.
  void Start();
  // The frame loop; it does nothing until the player is loaded.
  void Update(double delta_seconds);
  // The season countdown and the supporter days.
  void RemainTime();
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();

  // --- Quit prompt ---------------------------------------------------------------------------
  void ConfirmQuit();
  void CancelQuit();
  void CloseApp();

  // --- Server clock --------------------------------------------------------------------------
  // Whole seconds since 1970 of the server clock, and of the device's own clock.
  std::int64_t Current() const;
  std::int64_t CurrentLocal() const;
  // The home screen's calendar: the server clock plus two hours.
  UtcTime GameDate() const;

  // --- Backend requests ------------------------------------------------------------------------
  // Sends an event the way every feature does: on an error reply `on_error` decides what the
  // player sees, otherwise `on_success` reads the script data. A reply that arrives after this
  // controller went away is dropped.
  void SendEvent(const BackendEvent& event, ErrorReaction on_error,
                 std::function<void(const ScriptData& data)> on_success);
  // For the few handlers that read the error reply themselves (refusals the server reports in
  // its errors document, repair markers, handlers that ignore the error flag).
  void SendEvent(const BackendEvent& event, std::function<void(const BackendReply& reply)> on_reply);
  // A reply handler for the typed requests, with the same guard.
  template <typename Reply>
  ReplyHandler<Reply> Guarded(std::function<void(const Reply&)> handler) const {
    return [alive = std::weak_ptr<int>(alive_), handler = std::move(handler)](const Reply& reply) {
      if (!alive.expired()) handler(reply);
    };
  }

  // --- Fatal messages and the message box -------------------------------------------------------
  void nointernet();
  void otherLogin();
  void newversion();
  void closeserver();
  // The close button of the message box.
  void closemsg();

  // --- Pushed messages -------------------------------------------------------------------------
  void TChatmessage(const TeamChatMessage& message);
  void NewGenMsg(const ScriptMessage& message);
  void NewHighScore(const NewHighScoreMessage& message);

  // --- Shared helpers of the home screen ---------------------------------------------------------
  std::string Traductor(std::string_view key) const;
  // Activates the first object of that name, inactive ones included.
  void OpenPanel(std::string_view name);
  // Deactivates the active object of that name.
  void ClosePanel(std::string_view name);
  void ClickFX();
  // A click handler for a widget outside the controller's object (the quit prompt, the message
  // box): it calls `method` only while the controller's object exists, since the widget may
  // outlive it.
  std::function<void()> ButtonAction(void (HomeUI::*method)());

  // --- Login ---------------------------------------------------------------------------------
  void StartLogin();
  void GCLogin();
  void OnAuthStatusChange(GameServicesStatus status, const std::optional<std::string>& error);
  // The filter of the name input: the character itself, or 0 to drop it.
  static char32_t nameValidation(char32_t c);

  // --- Player load, reload, save and configuration -------------------------------------------------
  void LoadData(bool newacc);
  void LoadExits(bool resume);
  void SaveExits(const std::string& key, const std::string& val);
  // What the reply of a save does; `key` and `val` are the ones the save was called with.
  void SaveExitsReply(const std::string& key, const std::string& val, const BackendReply& reply);
  void LoadBasic();
  void LoadBasicW(const ScriptData& config);

  // --- Vitals ----------------------------------------------------------------------------------
  void RemainLife();
  void RemainLesion();
  bool haveLesion() const;
  bool haveHardLesion() const;
  void RedTired(int seconds);
  void NotiVidas(int seconds, const std::string& titulo = {}, const std::string& mensaje = {});
  // Rest seconds as credited to tiredness: improvement 21 adds 10 % of them per level.
  int RestWithImprovementBonus(int seconds) const;

  // --- Rewarded videos -------------------------------------------------------------------------
  void RequestRewardBasedVideo();

 private:
  // The scene this controller lives in (the active one for a controller outside any scene).
  Scene* OwnScene() const;
  void AddBackendListeners();
  void ApplyStartDefaults();
  void StartPushNotifications();
  void StartLocalNotifications();
  void StartAdvertising();
  void AttachRewardedVideoHandlers();
  void ChooseLoginPath();
  void AuthenticateStoredUser(const std::string& login_name);
  void ShowMessage(const std::string& text);
  void StepDailyEventFlag();
  void HandleBackKey();
  void ShowSeasonCountdown();
  void ShowSupporterDays();
  // The rest not credited yet, credited now (with the improvement bonus) and cleared.
  void CreditRest();
  // Seconds left of the running energy interval, as the store keeps them.
  int RemainingIntervalSeconds() const;
  void ScheduleEnergyNotification(int remaining_seconds);
  void StoreExitAndSave();

  HomeContext ctx_;
  // Expires with the controller, so that replies and posted work for it are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Event<bool>::HandlerId pause_handler_ = 0;
  Event<>::HandlerId quit_handler_ = 0;
  bool awake_ = false;
  // What the season countdown and the supporter line last showed, so that a frame rewrites a
  // text only when a shown number changed.
  std::optional<std::int64_t> shown_countdown_seconds_;
  std::optional<std::int64_t> shown_supporter_days_;
  std::string shown_language_;
};

}  // namespace tri
