#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/account_recovery.h"
#include "core/performance_manager.h"
#include "core/server_clock.h"
#include "core/static_data/catalogue_records.h"
#include "platform/backend/script_data.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/services/services.h"

namespace tri {

// A text field that stays absent until its first writer runs (a player value before the load).
using MaybeText = std::optional<std::string>;
using DocumentList = std::vector<ScriptData>;

// The player's own values. Numbers are kept as decimal texts, parsed where they are used
// (ParseInt and friends) and written back with ToText. Every text is absent until the player
// load fills it.
struct PlayerRecord {
  MaybeText lvUI;  // the player's backend id
  MaybeText lvName;
  MaybeText lvNivel;
  MaybeText lvGen_xp;
  MaybeText lvCoins;
  MaybeText lvPCoins;
  MaybeText lvRCoins;
  MaybeText lvBCoins;
  MaybeText lvTickets;
  MaybeText lvEnergy;
  MaybeText lvPEnergy;
  MaybeText lvMaxEnergy;
  MaybeText lvFans;
  // The seven attributes of the general, the league (youth) and the Pro Series sets.
  MaybeText lvAttr1_xp, lvAttr2_xp, lvAttr3_xp, lvAttr4_xp, lvAttr5_xp, lvAttr6_xp, lvAttr7_xp;
  MaybeText LlvAttr1_xp, LlvAttr2_xp, LlvAttr3_xp, LlvAttr4_xp, LlvAttr5_xp, LlvAttr6_xp, LlvAttr7_xp;
  MaybeText lvPAttr1_xp, lvPAttr2_xp, lvPAttr3_xp, lvPAttr4_xp, lvPAttr5_xp, lvPAttr6_xp, lvPAttr7_xp;
  MaybeText lvTired;                 // tiredness points; shown divided by 100
  MaybeText lvIPro, lvIBeb, lvICre;  // supplement stocks in seconds, "0" when none runs
  MaybeText lvGenJun;
  MaybeText lvSeekClub;
  MaybeText lvCALL1;
  MaybeText lvTeam;
  std::int32_t lvAge = 0;
  std::int32_t lvCB = 0;  // above 0 the club list offers a join request instead of a direct join
  MaybeText lvMusic, lvFxSound;
  MaybeText lvLang;  // language index "0".."17"
  MaybeText lvNotications, lvNoticationsE, lvNoticationsP;
  MaybeText lvFlag;
  MaybeText lvAvatar, lvFAvatar, lvCAvatar, lvAccAvatar, lvPAvatar, lvBAvatar, lvFacAvatar;
  MaybeText IsSup;        // "1" while the player is a supporter
  MaybeText IsSupX;       // end of the supporter period, a United States English date
  MaybeText PubP;         // banner position: "1" top, otherwise bottom
  std::int32_t PubC = 0;  // purchases of the account; above 0 hides the interstitials and the banner
  MaybeText lvRank1, lvRank2, lvRank3;
  MaybeText IsHappy;  // the account's role code
  MaybeText lvSpecial1, lvSpecial2;
  MaybeText IsUserMail;
  // "1" when the share reward was claimed or is not offered, "0" while it can be claimed.
  MaybeText CanClaim = std::string("1");
};

// Per-day counters, restored from the player document at the load.
struct DailyCounters {
  std::int32_t TodayVideo = 0;  // rewarded videos of the kinds 1 to 4 watched today
  std::int32_t TodayVideo1 = 0;
  std::int32_t TodayVideo2 = 0;
  std::int32_t TodayVideo3 = 0;
  std::int32_t TaskReset = 0;
  std::int32_t TryEvent = 0;
  std::int32_t TryEventC = 0;
  std::int32_t RelaxC = 0;
  // Today's event race was entered; the frame loop clears it when the server day changes.
  bool EventActive = false;
  std::int32_t EventActiveDay = 0;  // day of the month of the server clock at that entry
};

// The server configuration document and the player's league values.
struct ServerConfig {
  MaybeText TDTemp;  // current season number
  UtcTime TimeCalcFin = kDefaultSeasonEnd;
  std::int32_t IsDay = 0;         // game day of the month: 1-28 competition days, 29-31 pre-season
  MaybeText CloseTime, CloseEnd;  // the maintenance window
  MaybeText Chat_Notice;
  bool Bonus = false, Bonus1 = false, Bonus2 = false, Bonus3 = false, Bonus4 = false, Bonus5 = false, Bonus6 = false,
       Bonus7 = false;
  MaybeText CodeM, CodeMP1, CodeMP2, CodeMP3, CodeMV1, CodeMV2, CodeMV3;
  std::int32_t LigaDay = 0, LigaCicle = 0, LigaTrial = 0, LigaTemp = 0;
  std::int32_t LigaLevel = 0, LigaGroup = 0;
  std::int32_t PreLigaGroup = 0, PreLigaLevel = 0, PreLigaDay = 0, PreLigaCicle = 0, PreLigaTrial = 0, PreLigaTemp = 0;
  std::optional<std::vector<std::string>> LAdm;
  std::optional<std::vector<int>> LInfo1, LInfo2;
  std::optional<std::vector<std::string>> LExcl;
  std::int32_t BMLevel1 = 0, BMLevel2 = 0, BMLevel3 = 0, BMEID1 = 0, BMEID2 = 0, BMEID3 = 0;
  std::optional<ScriptData> AdsPorc, AdsImg, AdsVid;

  // Far in the future (the configuration's "09/30/2117"), so that until a configuration arrives
  // the season countdown shows a long time and never asks for the season end.
  static constexpr UtcTime kDefaultSeasonEnd{std::chrono::sys_days{std::chrono::year{2117} / 9 / 30}};
};

// The record lists of the static game data: filled once when the home scene starts and never
// written back. A list and its by-position array share their records, so a running timer seen
// through one is seen through the other.
template <typename Record>
using RecordList = std::vector<std::shared_ptr<Record>>;

struct StaticCatalogues {
  RecordList<TrainManager> TrainListData, TrainAData;
  std::int32_t trainCounter = -1;
  RecordList<TrainManager> Train21ListData, Train21AData;
  RecordList<TrialManager> TrialListData, TrialAData;
  std::int32_t trialCounter = -1;
  RecordList<ImproveManager> ImproveListData, ImproveAData;
  std::int32_t improveCounter = -1;
  RecordList<EquipManager> EquipListData, EquipAData;
  std::int32_t equipCounter = -1;
  RecordList<FlagManager> FlagData;
  RecordList<EventsManager> EventsListData, EventsListDataOld;
  RecordList<Events21Manager> Events21ListData;
  RecordList<EventClubsManager> EventClubsListData;
  std::int32_t eventclubCounter = -1;
  std::int32_t eventCounter = -1;
};

// Documents and lists kept from backend replies, and the club values. Each owner re-reads or
// replaces its own; an absent document means its reply has not come yet.
struct ReplyCaches {
  std::optional<DocumentList> BestTime, BestTimeMMT;
  std::optional<DocumentList> GlobalTime, GlobalTimeRN;
  std::optional<DocumentList> RecordsMe, RecordsOther;
  std::optional<ScriptData> TrialUnlock;
  std::optional<ScriptData> ImproveUnlock;  // list "Improves" by position, each with "Level"
  std::optional<ScriptData> ActiveTime;     // dropped when the game goes to the background
  std::optional<ScriptData> TutoList;
  std::optional<ScriptData> LSData;
  std::optional<ScriptData> itemdata;  // "Item1" .. "Item8"
  std::optional<DocumentList> EquipsCData, EquipsCDataList;
  DocumentList LEquipData;
  DocumentList CounterEvents;
  std::optional<DocumentList> PlayerClubData;
  DocumentList TempPList;
  MaybeText ClubMsg, ClubMsgExt;
  std::int32_t ClubSalary = 0, ClubPrize = 0, ClubTipo = 0, Sort = 0, PCDMax = 0;
  std::int32_t SAlm = 150;  // item storage capacity
  std::int32_t SEAlm = 20;  // equipment storage capacity
};

// Load and run state.
struct LoadFlags {
  bool Login = false;     // the login choices are active
  bool isStart = false;   // the player is loaded and the game runs
  bool Cload = false;     // the last state reload's reply has been handled
  bool dontsave = false;  // a fatal message was shown or the account was left
  bool newver = false;    // the update message was shown
  bool skiplog = false;
  bool fnews = true;
  bool loadfinish = false;
  bool loadtrial = false, loadevents = false, loadimprove = false;
  bool listenerOn = false;  // this controller has added its pushed-message handlers
  bool TempReset = false;   // the season-end configuration request was sent
  bool AdinCurse = false;   // an advertisement is running
  // Set by the advertisements that take the game to the background: on the return the state is
  // not reloaded and the time away is added to the clock.
  bool dontload = false, dontload1 = false, dontload2 = false, dontload3 = false;
  bool isAds = false;
  // The scene is switching: no timed run finishes meanwhile.
  bool NoSync = false;
  bool AMin = false;  // the game is in the background
  bool ForceLoadPCD = false;
  bool isNewMsg = false;
};

// The countdowns of energy, supplements, injuries and the season.
// One point of energy comes back every this many seconds, up to the limit.
inline constexpr int kEnergyIntervalSeconds = 600;

struct VitalsTimers {
  UtcTime TimeLife = kZeroDateTime, TimeLifeFin = kZeroDateTime;  // next energy point
  Micros TimeDeltaLife{0};
  std::int32_t minutesl = 0, secondsl = 0;
  float CurrentTimer = 0;     // seconds since the last energy point
  float CurrentTimerRed = 0;  // rest seconds not yet credited to tiredness
  float trseconds = 0;        // the energy interval
  std::int32_t SecToLeft = kEnergyIntervalSeconds;
  UtcTime TimeBuff = kZeroDateTime, TimeBuffFin = kZeroDateTime;
  Micros TimeDeltaBuff{0};
  float CurrentTimerb = 0, trsecondsb = 0;
  UtcTime TimeLesion = kZeroDateTime, TimeLesionFin = kZeroDateTime;
  Micros TimeDeltaLesion{0};
  std::int32_t hoursle = 0, minutesle = 0, secondsle = 0;
  float CurrentTimerl = 0, trsecondsle = 0;
  // The injury odds of the tiredness band: a roll hits when a draw from 1 to lesionmax - 1
  // equals lesionfound.
  std::int32_t lesionmax = 100000, lesionfound = 23452;
  // The season countdown: the game date of the last frame, the time left, and its parts.
  UtcTime TimeCalc = kZeroDateTime;
  Micros TimeDelta{0};
  std::int32_t days = 0, hours = 0, minutes = 0, seconds = 0;
};

// The state of the general level computation.
struct LevelModel {
  float ExpToLevel = 0, LevelModa = 0, LevelModb = 0, LevelModc = 0, CurrentExp = 0, TotalExp = 0;
  std::int32_t CurrentLevel = 0;
  // The achievement thresholds by achievement and step; the achievements module fills them.
  std::array<std::array<std::int64_t, 13>, 17> Logros{};
};

// Values one screen leaves for another, or for its own next opening. Each screen adds its own;
// these are the ones with a starting value.
struct ScreenHandOver {
  std::int32_t TypeTask = 1;
  std::int32_t activeRank = 1;
  std::int32_t TBStore = 1;
  std::string HelpTemp = "0";
  std::int32_t tabfriendactive = 1;
  std::int32_t lasttab = 1;
  std::int32_t tabtaskactive = 3;
  std::int32_t tabeventactive = 4;
  std::int32_t ECType = 1;
  std::int32_t sechopen = 1;
  std::string AvatarActiveFilter1 = "0", AvatarActiveFilter2 = "0";
  std::string lastFlag, lastTeam, lastClub, TempDelID, TempDelTeam, AdmAText, url, Action;
  std::array<std::int32_t, 8> toChange{};
  std::vector<std::vector<std::string>> itemsL;
  std::int32_t cusew = 0;     // the action waiting for the shared confirm panel
  std::int32_t TempItem = 0;  // the item whose use waits for that panel
  std::int32_t CAMenu = 0;
  std::string Culture;  // culture name used to format numbers for display; parsing never uses it
};

// Feature state kept on the holder by its owning screen.
struct FeatureState {
  bool isItem = false;               // the last grant included items
  MaybeText appversion;              // the application version kept by the configuration readers
  std::int64_t temptime = 0;         // device seconds when a pause for an advertisement began
  bool vhreward = false;             // the advertising service reported the video's reward as earned
  std::int32_t AdType = 0;           // the placement of the running rewarded video
  std::int32_t timeRemainingAd = 0;  // seconds left of the timed message panel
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
  // The canvas that holds the result popups (off screen while it holds none) and their template.
  GameObject* HomeCanvas = nullptr;
  GameObject* ResultTrainPF = nullptr;
  RecoveryWidgets recovery;
};

}  // namespace tri
