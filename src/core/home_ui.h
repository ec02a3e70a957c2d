#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "competitions/competitions_state.h"
#include "core/backend_requests.h"
#include "core/home_state.h"
#include "core/season_countdown.h"
#include "home/progression_state.h"
#include "home/rewards.h"
#include "home/tasks.h"
#include "platform/backend/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_helpers.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "rankings/rankings_state.h"
#include "shop/shop_state.h"
#include "social/social_state.h"
#include "training/training_state.h"

// The index of the game. `HomeUI` is the one controller of the home scene and the holder of the
// whole player state; its methods are spread over the seven subsystem folders, one [SECTION]
// below per subsystem, each naming the file that defines its entry points. Helpers of a single
// file are free functions in that file, not members.
//
//   [SECTION] Core: start-up, frame loop, clock, requests, messages, login, load and save
//   [SECTION] Home: panels, translation, energy, tiredness, adverts
//   [SECTION] Training: trainings, trials, improvements
//   [SECTION] Shop: shop, market, equipment, avatar
//   [SECTION] Competitions: events, league, calendar, clubs
//   [SECTION] Rankings: rankings, records, prize tables
//   [SECTION] Social: mail, friends, chat, pushed messages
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

// The key and value a state save is called with say who asked for it: the exits, the logout, or
// any other save.
inline constexpr const char* kExitSaveKey = "OnExit";
inline constexpr const char* kLogoutSaveKey = "5";
inline constexpr const char* kLogoutSaveValue = "5555";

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
  LocalizationTable& texts() const { return ctx_.texts; }
  PlatformServices& platform() const { return ctx_.services; }
  const Settings& settings() const { return ctx_.settings; }
  // Expires with the controller: handlers that may run after it went away (backend replies,
  // service callbacks, posted work) hold this and do nothing once it has expired.
  std::weak_ptr<int> alive() const { return alive_; }

  // --- The player state (core/home_state.h) --------------------------------------------------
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
  // What each later subsystem keeps on the holder, one struct in its own folder.
  ProgressionState progression;
  TrainingState training;
  ShopState shop;
  CompetitionsState competitions;
  RankingsState rankings;
  SocialState social;

  // =============================================================================================
  // [SECTION] Core (src/core)
  // =============================================================================================

  // --- core/home_ui.cpp: life of the controller ------------------------------------------------
  // The controller wakes: it registers itself and hooks into the frame loop, the pause and the
  // quit of the application.
  void Awake();

  // --- core/startup.cpp ------------------------------------------------------------------------
  // The home scene starts: services, listeners and the login path.
  void Start();

  // --- core/frame_loop.cpp -------------------------------------------------------------------
  // The frame loop; it does nothing until the player is loaded.
  void Update(double delta_seconds);

  // --- core/season_countdown.cpp -----------------------------------------------------------------
  // The season countdown and the supporter days.
  void RemainTime();
  // What the countdown and the supporter line last showed.
  SeasonCountdownShown countdownShown;

  // --- core/pause_quit.cpp: background, return and the quit prompt -------------------------------
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();
  void ConfirmQuit();
  void CancelQuit();
  void CloseApp();

  // --- core/server_clock.cpp -------------------------------------------------------------------
  // Whole seconds since 1970 of the server clock, and of the device's own clock.
  std::int64_t Current() const;
  std::int64_t CurrentLocal() const;
  // The home screen's calendar: the server clock plus two hours.
  UtcTime GameDate() const;

  // --- core/backend_requests.cpp ---------------------------------------------------------------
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

  // --- core/fatal_messages.cpp: fatal messages and the message box ------------------------------
  void nointernet();
  void otherLogin();
  void newversion();
  void closeserver();
  // The close button of the message box.
  void closemsg();

  // --- core/login_screen.cpp: the login path (the screen itself is `Tester`) ----------------------
  void StartLogin();
  void GCLogin();
  void OnAuthStatusChange(GameServicesStatus status, const std::optional<std::string>& error);
  // Signs out for good when game services are signed in without a usable player id: the store
  // is wiped, the message box says so and the game quits.
  void LogOutFailLogin();
  // The logout button: a state save that ends in the login screen.
  void LogOut();
  // The filter of the name input: the character itself, or 0 to drop it.
  static char32_t nameValidation(char32_t c);

  // --- core/player_load.cpp, core/state_reload.cpp, core/state_save.cpp -----------------------------
  void LoadData(bool newacc);
  // Reads the player's state back from the backend: a full reload, a quick one (a return within
  // 30 seconds) or, with `resume`, an in-game one. Saving stays off until its reply is applied.
  void LoadExits(bool resume);
  // The league screen's control: an in-game reload.
  void LoadLiga();
  // Uploads the whole state; `key` and `val` are not sent, they select what the reply does
  // ("OnExit" the exit saves, "5"/"5555" the logout). Does nothing before the player is loaded,
  // while a reload is on its way and after a fatal message (`dontsave`). `on_reply`, when given,
  // learns after the reply's own handling whether the backend kept the state. False when nothing
  // was sent.
  bool SaveExits(const std::string& key, const std::string& val, std::function<void(bool saved)> on_reply = {});
  // What the reply of a save does; `key` and `val` are the ones the save was called with.
  void SaveExitsReply(const std::string& key, const std::string& val, const BackendReply& reply);

  // --- core/account_recovery.cpp: recovery address, device move, account actions and links ----
  void openrecover();
  void closerecover();
  void ChangeMail();
  void openrecoverP();
  void closerecoverP();
  void SendMail();
  // Moves the account of the address to this device with the mailed code; the game then quits
  // without saving.
  void ChangeDevices();
  void OnlinePlayer();
  void AcceptTerm();
  // Opens the administrators' panels for the privileged role, and closes them for everybody.
  void OpenSecret();
  void JoinTelegram();
  void JoinTwitter();
  void JoinInsta();
  void JoinFB();
  void JoinMail();
  void JoinTos();
  void JoinPolicy();
  void JoinWeb();
  void Calificar();

  // --- core/server_config.cpp ------------------------------------------------------------------
  void LoadBasic();
  void LoadBasicW(const ScriptData& config);
  // The configuration at a state reload: false when a gate failed and the reload must stop.
  bool LoadBasicW2(const ScriptData& config);
  void CheckBonos(const ScriptData& config);
  // The account holds the privileged role, which skips the version and maintenance gates.
  bool IsPrivileged() const;

  // --- core/calls_not_built_yet.cpp: called by the load and the level-up, not built yet ---------
  void LoadShareW();
  // Called by the state reload.
  void CheckClubChat();
  void CheckClubNot();
  void CheckClubNeedTeam();
  void CheckOneFinishTask();
  void ClaimShare();
  void CheckNotiTask();
  // Run by the shared confirmation panel.
  void ChangeLider();
  void ClaimAllMails();
  void ChangeEquip();
  // Called by the rewarded videos: the league run and the shop list.
  void CheckLiga();
  void RefreshStore();

  // =============================================================================================
  // [SECTION] Home (src/home)
  // =============================================================================================

  // --- home/panels.cpp -------------------------------------------------------------------------
  // Activates the first object of that name, inactive ones included.
  void OpenPanel(std::string_view name);
  // Deactivates the active object of that name.
  void ClosePanel(std::string_view name);
  // The first active object of that name, or, with `including_inactive`, the first of any.
  GameObject* FindObject(std::string_view name, bool including_inactive = false) const;
  // A click handler for a widget outside the controller's object (the quit prompt, the message
  // box): it calls `method` only while the controller's object exists, since the widget may
  // outlive it.
  std::function<void()> ButtonAction(void (HomeUI::*method)());
  std::function<void()> ButtonAction(std::function<void(HomeUI&)> action);
  void openoption();
  void closeoption();
  void openAudio();
  void openNoti();
  void MusicChange();
  void FXChange();
  // 0 the local notifications, 1 and 2 the two notification preferences.
  void NotiChange(int type);
  void closeinfo();
  void closeinfoe();
  void closeinfoi();
  void closechangeavatar();
  void closere();
  void closert();
  void closelvl();
  void DestroyChilds(GameObject& parent);
  void Showlog();
  void News();
  void OpenHTuto();

  // --- home/help_topics.cpp -------------------------------------------------------------------
  // Fills the help box with topic `menu` and shows it; a number that is no topic only clicks.
  void openhelp(int menu);
  void closehelp();

  // --- home/main_menu.cpp ----------------------------------------------------------------------
  // 0 home, 1 athlete, 2 trials, 3 trainings, 4 improvements, 5 rankings, 6 friends, 7 shop,
  // 8 the shop's supplements.
  void ChangeContent(int menu);

  // --- home/sounds.cpp -------------------------------------------------------------------------
  void ClickFX();
  void ClickFXEquip(int type);
  void ClickFXAp1();
  void ClickFXAp2();
  void ClickFXAp3();
  void ClickFXLe(int type);
  void ClickFXTrainSwim();
  void ClickFXTrialSwim();
  void ClickFXTrialCycling();
  void ClickFXTrialRunning();
  void ClickFXTrainGym1();
  void ClickFXTrainGym2();
  void ClickFXTrainGym3();
  void ClickFXTrialCombi();
  void ClickFXEvent();

  // --- home/translation.cpp --------------------------------------------------------------------
  std::string Traductor(std::string_view key) const;
  // The current language's index as text ("0" for a language not in the table) and its code.
  std::string GetLang() const;
  std::string GetLangCode() const;
  void ChangeLang(int index);
  // "01h 02m 05,45s", "01h 02m 05s" and "01:02:05,45"; a point before the hundredths in English.
  std::string SecondToHMS(double seconds) const;
  std::string SecondToHMSSimple(double seconds) const;
  std::string SecondToTime(double seconds) const;
  // "hace 3 días", "3 days ago": the time since something, in days, hours or minutes.
  std::string TimeAgo(Micros duration) const;
  static UtcTime jsTimeToDT(std::optional<std::int64_t> millis);
  // "1 K", "2 M" for amounts of a thousand and more.
  static std::string SimpleAmount(std::string_view amount);
  // An integer text with the group marks of the display culture and `decimals` decimals.
  std::string FormatAmount(std::string_view amount, std::string_view decimals) const;
  // A number in the display culture's marks, as "N0", "N1", ... would write it.
  std::string FormatN(double value, int decimals) const;

  // --- home/energy.cpp -------------------------------------------------------------------------
  void RemainLife();
  // The energy that refilled while the game was away for `segundosausente` seconds, with
  // `remainSec` seconds left of the running interval at the exit.
  void CalcNewLife(int segundosausente, int remainSec);
  // One energy point (the training rows are rebuilt, as they depend on it), or `toadd` points.
  void GainLife();
  void GainLife(int toadd);
  // Fills the energy up to its maximum; an energy above it stays.
  void MaxLife();
  // Schedules the energy-full notification in `seconds`; the texts are the notification's own.
  void NotiVidas(int seconds, const std::string& titulo = {}, const std::string& mensaje = {});
  LocalNotification CreateNotification(long _fireAfterSec) const;
  std::string ScheduleLocalNotification(const LocalNotification& notification);

  // --- home/injuries.cpp -----------------------------------------------------------------------
  // An injury of class 1 to 3 runs; the re-injury runs.
  bool haveLesion() const;
  bool haveHardLesion() const;
  // The injury roll after a training or a trial, and the re-injury roll during an injury
  // (`comeTo` 4 after a race, 5 after a training).
  void isLesion();
  void isReLesion(int comeTo);
  // Starts an injury of duration class `idLesion` (1 to 4) and kind `typelesion` (1 to 4).
  void ActivateLesion(int idLesion, int typelesion);
  // The countdown of the running injury, every frame; it ends the injury when its time is up.
  void RemainLesion();
  // Takes four hours off the running injury (ending it when less is left), or ends it.
  void RedLesion();
  void ClearLesion();

  // --- home/tiredness.cpp ----------------------------------------------------------------------
  // Redraws the tiredness, colours its button by band and sets the injury odds of the band.
  void CalcTired();
  // Tiredness after a training or a race: from general level 40, unless the perk spares it,
  // `toadd` less the level of improvement 17, once or twice at random.
  void AddTired(int toadd);
  // A fixed addition from general level 40, with no roll, perk or improvement.
  void AddTiredF(int toadd);
  // Recovery for `seconds` of rest (with 40 % more), or by an item (without); never below 0.
  void RedTired(int seconds);
  void RedTiredItem(int seconds);
  // One use of supplement 1 (protein), 2 (drink) or 3 (creatine), up to its cap.
  void AddBuff(int idbuff);
  // Consumes `trseg` seconds: type 1 (trainings) from protein and creatine, type 2 (races) from
  // drink and creatine; another type consumes nothing. The stocks are redrawn in every case.
  void RedBuff(int type, int trseg);
  void RefreshBuff();
  // Rest seconds as credited to tiredness: improvement 21 adds 10 % of them per level.
  int RestWithImprovementBonus(int seconds) const;

  // --- home/rewards.cpp: reward codes, the prize panel and the spending statistics -------------
  // Grants one prize: `Type` a reward code, `AddVal` the amount ("0" in either grants nothing).
  void getTypeVal(const std::string& Type, const std::string& AddVal);
  // The icon of a reward code (empty for a code without one), and of a prize (empty for none).
  std::string GetRoute(const std::string& Type);
  std::string GetItemImg(const std::string& Type, const std::string& Val);
  // Grants every pair and shows them on the prize panel under the title "Mail" + `mail`.
  void GivePrize(const std::vector<PrizePair>& items, const std::string& mail);
  // Adds a spent amount (negative for a refund) of reward code `Type` to the spending
  // statistics and their achievement counters; the caller has changed the currency already.
  void spendMoney(long long mount, int Type);

  // --- home/items.cpp: the items, the shared confirmation panel and the gifts ------------------
  // The only writer of the item record: item `iditem` (1 to 8) gets the count `qitem`.
  void SaveItem(int iditem, int qitem);
  // Installs an item record the state reload brought.
  void LoadItemsW(const ScriptData& items);
  void LoadItems();
  void InitialItemsPack();
  // The use button of item `IdItem`: uses it at once or asks first.
  void UseItem(int IdItem);
  // Asks for confirmation: `type` 0 plain, 1 an injury treatment, 2 a supplement past its cap.
  void AdvItem(int IdItem, int type);
  void ConfirmItem(int IdItem);
  // The two buttons of the shared confirmation panel; `handover.cusew` says what OK runs.
  void OkUse();
  void CancelUse();
  // The storage check before anything that adds items: false (with a message) when full.
  bool CheckUse();
  void CheckNotiGift();
  // The newbie gift and the code gift of the gift panel.
  void ClaimPromoIni();
  void ClaimPromo();

  // --- home/ads/rewarded_video.cpp -------------------------------------------------------------
  void RequestRewardBasedVideo();
  // Starts a rewarded video of an AdPlacement (home/ads/rewarded_video.h) when its daily counter
  // allows one and no advert runs; callers set TempTrial or TempSTrain first for a skip.
  void ShowRewardedAd(int tipo);
  // After the service's video closed: the prize when the reward was earned within a second.
  Routine CheckReward();
  // Grants the prize of the running video's placement, counts the video and ends the advert.
  void VReward();
  void dupligoldvideo();
  void freetryvideo();
  // Tells the backend of a watched video; its reply replaces TodayVideo.
  void VideoCalls(const std::string& TypeVi);

  // --- home/ads/own_adverts.cpp: the game's own picture and video adverts ----------------------
  Routine loadSpriteImageFromUrl(std::string URL);
  Routine loadVideoFromUrl(std::string URL);
  // The countdown of an own advert, 1 a picture, 2 a video; the prize follows it.
  Routine LoadForAds(int type);
  // The own advert's button: opens its web link.
  void JoinAction();

  // --- home/ads/adverts.cpp: interstitial, banner and the timed message panel ------------------
  AdRequest CreateAdRequest();
  void RequestAndLoadInterstitialAd();
  // Shows a loaded interstitial, or starts loading one and shows nothing this time.
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  // Replaces the banner at the top ("1") or bottom by PubP and insets SafePanel for it.
  void RequestBanner();
  void HideBanner();
  // The banner-position switch.
  void PuBPChange();
  // Shows `msg` in the timed message panel, which closes `time` - 1 seconds later.
  void OpenAdInfo(const std::string& msg, int time);
  Routine decreaseTimeRemainingAd(float repeatRate);

  // --- home/general_level.cpp: the general level and the level-up ------------------------------
  void RecalculateGenLevel();
  void BasicStat();
  void CalculateGenLevel();
  // Every registered attribute bar recomputes its level, general set first.
  void RecalculateLvls();
  void ShowTExp();
  void SaveLevelRank(int level);

  // --- home/tutorial.cpp: the tutorial missions ---------------------------------------------
  // Reports the end of mission `mission` when it runs; otherwise nothing.
  void CheckTuto(const std::string& mission);
  // The mission panel's start button: starts the mission it shows.
  void StartMision();
  // Reports the end of the mission `progression.TutoId`; its prize comes by mail.
  void EndMision();
  // Reads the mission document again.
  void LoadTutorial();
  void opentutorial();
  void closetutorial();
  void closetutorialplus();

  // --- home/task_screen.cpp: daily tasks, other tasks, achievements, the share reward ---------
  // Marks daily task n done (0 to 1 only); the caller runs CheckNotiTask.
  void CompleteDTask(int n);
  // The counting rule of the other-task slots, called by the ends of trainings, trials and
  // improvements.
  void CountTaskProgress(const TaskProgressEvent& event);
  void SaveClaim();
  // The task button, the screen's close button and its three tabs (1 other tasks, 2
  // achievements, 3 daily tasks); ChangeTask shows a tab's content.
  void opentask();
  void closetask();
  void ChangeTaskTab(int tab);
  void ChangeTask(int menu);
  // The reset button of the other tasks: asks to confirm; the confirmation runs ResetTask, which
  // empties the three slots and spends today's reset.
  void WResetTask();
  void ResetTask();

  // --- home/profile.cpp: the player's own profile ---------------------------------------------
  // The flag confirmation's buttons; the fans leaderboard entry that carries the flag.
  void OkFlag();
  void CancelFlag();
  void SaveFansRank(int fans);
  // One entry of the activity history, with a snapshot of the player's values.
  void HistoryPlayer(const std::string& msg, const std::string& type, const std::string& result);
  // The snapshot: one JSON object of texts in a fixed key order.
  std::string PlayerSnapshot() const;
  void ShareRecordPlayer(const std::string& msg, const std::string& type, const std::string& result);
  // The share sheet with the translation of `msg` and the store links, and a screenshot.
  void ShareScreen(const std::string& msg);
  void ChangeName();
  void CancelChangeName();
  void ChooseSpecial1(int option);
  void ChooseSpecial2(int option);
  // A player's card by display name or player id; the own card by the player's id.
  void LoadProfile(const std::string& name);
  void OpenMyProfile();
  void OpenChangeOPMsg();
  void ChangingOPMsg();
  void ChangeOPMsg();
  void CancelOPMsg();
  void ChangeOPClub();
  void SearchAlias();
  // The text fades out over `seconds`, stays hidden for a second and fades back in.
  void FadeTextToZeroAlpha(float seconds, Text& text);
  void FadeTextToFullAlpha(float seconds, Text& text);

  // --- home/home_header.cpp: the home screen's header ------------------------------------------
  // Redraws the energy line.
  void ShowEnergyLine();
  // The home screen's alias and title.
  void ShowPlayerName(const std::string& name);

  // =============================================================================================
  // [SECTION] Training (src/training)
  // =============================================================================================

  // --- training/trial_lookup.cpp ---------------------------------------------------------------
  // The trial of that id, or a fresh record with the defaults (not added to the catalogue).
  std::shared_ptr<TrialManager> getTrial(int id_trial);
  // The value of one race term: the attribute level of term `index` of the set it names, with
  // the specialities' additions.
  int ValFormula(int index, int idTrial, int typeTrial);

  // --- training/training_tabs.cpp -------------------------------------------------------------
  void ChangeSubTrain(int menu);
  void ChangeImproveTab(int tab);

  // =============================================================================================
  // [SECTION] Shop (src/shop)
  // =============================================================================================

  // --- shop/store_panel.cpp -------------------------------------------------------------------
  void openstore(int tab);
  void closestore();

  // --- shop/inventory.cpp ---------------------------------------------------------------------
  // The items held, summed over the eight counts, and the pieces of equipment owned.
  int getinvtotal() const;
  int getinvEtotal() const;
  // Writes "used/capacity" into the shown text object `cad`: kind 0 items, otherwise equipment.
  void RefreshInvCounter(const std::string& cad, int type);

  // --- shop/flag_list.cpp: the one-time flag choice's grid -------------------------------------
  // Rebuilds the grid, one cell per flag of the catalogue, in the next frame.
  void RefreshFlagList();
  // A cell was chosen: the flag waits for the player's confirmation.
  void SelectFlag(const FlagManager& flag);

  // =============================================================================================
  // [SECTION] Competitions (src/competitions)
  // =============================================================================================

  // --- competitions/competition_tabs.cpp ------------------------------------------------------
  void ChangeTrialTab(int tab);

  // =============================================================================================
  // [SECTION] Rankings (src/rankings)
  // =============================================================================================

  // --- rankings/ranking_tabs.cpp --------------------------------------------------------------
  void ChangeRankTab(int tab);
  void LoadShare();

  // =============================================================================================
  // [SECTION] Social (src/social)
  // =============================================================================================

  // --- social/friend_tabs.cpp -----------------------------------------------------------------
  void ChangeFriendTab(int tab);

  // --- social/pushed_messages.cpp --------------------------------------------------------------
  void TChatmessage(const TeamChatMessage& message);
  void NewGenMsg(const ScriptMessage& message);
  void NewHighScore(const NewHighScoreMessage& message);

 private:
  HomeContext ctx_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Event<bool>::HandlerId pause_handler_ = 0;
  Event<>::HandlerId quit_handler_ = 0;
  bool awake_ = false;
};

// The scene of the controller, or the active one for a controller outside any scene.
Scene* OwnScene(const HomeUI& home);

// Shows or hides the first object of that name, inactive ones included; a missing one is passed
// over.
inline void Show(HomeUI& home, std::string_view name, bool shown) { Show(home.FindObject(name, true), shown); }

// Sets the text of the first object of that name, inactive ones included, when it has one.
inline void SetText(HomeUI& home, std::string_view name, std::string text) {
  if (GameObject* object = home.FindObject(name, true)) SetText(object->GetComponent<Text>(), std::move(text));
}

}  // namespace tri
