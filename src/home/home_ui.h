#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/facet.h"
#include "home/progression_state.h"
#include "home/rewards.h"
#include "home/tasks.h"
#include "platform/backend/script_data.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/widgets.h"
#include "platform/services/services.h"

namespace tri {

// The entry points of the panels, the translation, energy, tiredness, injuries, items, rewards,
// adverts, the level, the tutorial, the tasks and the profile, members of the state holder
// `HomeUI`, which derives from this facet and the six others. `HomeUI::progression` is this
// subsystem's state.
class HomeScreenUI : public Facet<HomeScreenUI> {
 public:
  // --- home/panels.cpp -------------------------------------------------------------------------
  // Activates the first object of that name, inactive ones included.
  void OpenPanel(std::string_view name);
  // Deactivates the active object of that name.
  void ClosePanel(std::string_view name);
  // The first active object of that name, or, with `including_inactive`, the first of any.
  GameObject* FindObject(std::string_view name, bool including_inactive = false) const;
  // A click handler for a widget outside the controller's object (the quit prompt, the message
  // box): it calls `method` only while the controller's object exists, since the widget may
  // outlive it. `method` is an entry point of any facet (`&HomeUI::closemsg`); it is called on
  // that facet, never through a member pointer of the holder.
  template <class Owner>
  std::function<void()> ButtonAction(void (Owner::*method)()) {
    return ButtonAction([method](HomeUI& home) { (static_cast<Owner&>(home).*method)(); });
  }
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
  // Supporter days name the `source` that pays them, which the backend pays once.
  void getTypeVal(const std::string& Type, const std::string& AddVal, const std::string& source = std::string());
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
  // The inventory: the home button shows or hides it, writing its counter when it opens; its
  // close button hides it and lists the trainings again.
  void openinven();
  void closeinven();
  // A press on an item's slot of the inventory: it stands out and its description shows.
  void SelectItem(GameObject& slot);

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
  // The daily other-task clean-up of a new day, the task badge and the share reward.
  void CheckOneFinishTask();
  void CheckNotiTask();
  void ClaimShare();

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
  // Redraws the header's currencies (coins, gems, club coins, blue coins, tickets) from the player
  // record in the display culture; a value that is no whole number shows as 0. The one writer of
  // those texts: every grant, purchase, exchange, load and language change calls it.
  void ShowBalances();
  // The home screen's alias and title.
  void ShowPlayerName(const std::string& name);

  ProgressionState progression;
};

}  // namespace tri
