#pragma once

// Every key of the device key-value store, with the type its value has and the default a read
// gives when the key is absent. Code reads and writes the store through these constants (and
// the family functions for the keys formed from an id), so each key name is typed once, here.
//
//   const std::int64_t start = ReadKey(prefs, keys::TrainStart(id));
//   WriteKey(prefs, keys::OnExit, home.Current());
//
// Numeric keys are one number whatever width wrote them: the store gives a value written as a
// 32-bit int back to a 64-bit read and the other way round, so the achievement counters, the
// videos watched and the club bonus, which some writers store as long and some readers take as
// int, need no conversion of their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/prefs/prefs_store.h"
#include "protocol/events/competitions.h"

namespace tri {

// A fixed key: its name, the type of its value and the default of a read.
// How a fixed key keeps its default: a text one as a view of a literal, since a std::string
// member would make the keys constants only where the compiler lets a string live from compile
// time into the program (GCC does, clang not).
template <typename T>
using KeyFallback = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

template <typename T>
struct StoreKey {
  using Value = T;
  std::string_view name;
  KeyFallback<T> fallback;
};

// A fixed key whose default is not a constant but chosen by each reader at the moment it reads
// (the current second, the day of the month); it can only be read with a default in hand.
template <typename T>
struct StoreKeyReaderDefault {
  using Value = T;
  std::string_view name;
};

// A key of a family: a fixed prefix followed directly by a decimal number, with no separator
// and no leading zeros ("TrainStart" and 12 form "TrainStart12").
template <typename T>
struct FormedKey {
  using Value = T;
  std::string name;
  T fallback;
};

template <typename T>
struct StoreKeyFamily {
  using Value = T;
  std::string_view prefix;
  KeyFallback<T> fallback;

  FormedKey<T> operator()(std::int64_t number) const {
    return FormedKey<T>{std::string(prefix) + std::to_string(number), T(fallback)};
  }
};

namespace keys {

// --- Login and run state -------------------------------------------------------------------------

// The backend user name of this device's account, as the login buttons formed it (not
// lower-cased). Present at start-up, it is authenticated at once.
inline constexpr StoreKey<std::string> GCUser{"GCUser", ""};
// This device's login token, drawn at each first load and compared with the server's.
inline constexpr StoreKey<std::string> ActiveLog{"ActiveLog", ""};
// Device-clock seconds of the last reload request.
inline constexpr StoreKey<std::int64_t> LastLoad{"LastLoad", 0};
// Server second of the last pause, quit or confirmed quit; at start-up a value other than 0
// selects the game-services login.
inline constexpr StoreKey<std::int64_t> OnExit{"OnExit", 0};
// Seconds left of the running 600-second energy interval.
inline constexpr StoreKey<std::int32_t> RemainSeconds{"RemainSeconds", 600};
// Day of the month of the last event entry. Its reader defaults to the day of the month of the
// server clock, so an absent key never clears today's entry.
inline constexpr StoreKeyReaderDefault<std::int32_t> EventA{"EventA"};
// 1 once the terms were accepted.
inline constexpr StoreKey<std::int32_t> Terms{"Terms", 0};
// Set by a failed mail claim; the next reload sends the repair and clears it.
inline constexpr StoreKey<bool> NoClaim{"_noClaim", false};
// Id of the scheduled energy-full notification.
inline constexpr StoreKey<std::string> TimeNotiID{"TimeNotiID", ""};

// --- Running timers, injuries and supplements -----------------------------------------------------
// The start keys hold the server second a timer started at, 0 while it is idle.

inline constexpr StoreKeyFamily<std::int64_t> TrainStart{"TrainStart", 0};      // + training id
inline constexpr StoreKeyFamily<std::int64_t> TrialStart{"TrialStart", 0};      // + trial id
inline constexpr StoreKeyFamily<std::int64_t> ImproveStart{"ImproveStart", 0};  // + improvement id
// Number of 30-minute video skips applied to the running trial.
inline constexpr StoreKeyFamily<std::int64_t> TrialSkip{"TrialSkip", 0};  // + trial id
// Ids of the local notifications of the running timers.
inline constexpr StoreKeyFamily<std::string> NotTrain{"NotTrain", ""};      // + training id
inline constexpr StoreKeyFamily<std::string> NotTrial{"NotTrial", ""};      // + trial id
inline constexpr StoreKeyFamily<std::string> NotImprove{"NotImprove", ""};  // + improvement id
// Start second of the injury of duration class 1 to 4 (4 h, 8 h, 12 h, 12 h); 0 when none.
inline constexpr StoreKeyFamily<std::int64_t> ActivateLesion{"ActivateLesion", 0};
// Kind of the current injury, 1 to 4; 0 when none.
inline constexpr StoreKey<std::int64_t> TypeLesion{"TypeLesion", 0};
// Supplement kinds 1 to 3. Nothing writes them, so they read 0; the saved state still sends them.
inline constexpr StoreKeyFamily<std::int64_t> ActivateBuff{"ActivateBuff", 0};

// --- Tasks, achievements and statistics -----------------------------------------------------------

// Daily task 0 to 10: 0 open, 1 done, 2 claimed.
inline constexpr StoreKeyFamily<std::int32_t> DTask{"DTask", 0};
// Other-task slots 0 to 2: the task id, its progress, the trial of a timed-trial task and its
// target seconds.
inline constexpr StoreKeyFamily<std::int64_t> Task{"Task", 0};
inline constexpr StoreKeyFamily<std::int64_t> CTask{"CTask", 0};
inline constexpr StoreKeyFamily<std::int64_t> ITTask{"ITTask", 0};
inline constexpr StoreKeyFamily<double> TTask{"TTask", 0};
// Claimed level of achievement 0 to 17.
inline constexpr StoreKeyFamily<std::int32_t> lvlLogro{"lvlLogro", 0};
// Progress counter of achievement 0 to 17. The counters 4 to 9, 15 and 16 are amounts (coins,
// items spent) written as long; the others are counts written as int, and 17 is written as long
// by the reload. One width serves all of them, as the store reads either.
inline constexpr StoreKeyFamily<std::int64_t> EndLogros{"EndLogros", 0};
inline constexpr StoreKey<std::int32_t> FinTask{"FinTask", 0};
inline constexpr StoreKey<std::int32_t> FinLogro{"FinLogro", 0};
inline constexpr StoreKey<std::int64_t> FinCoins{"FinCoins", 0};
inline constexpr StoreKey<std::int64_t> FinPCoins{"FinPCoins", 0};
inline constexpr StoreKey<std::int64_t> FinRCoins{"FinRCoins", 0};
inline constexpr StoreKey<std::int64_t> FinBCoins{"FinBCoins", 0};
inline constexpr StoreKey<std::int64_t> FinTItem1{"FinTItem1", 0};
inline constexpr StoreKey<std::int64_t> FinTItem2{"FinTItem2", 0};
inline constexpr StoreKey<std::int64_t> FinTItem3{"FinTItem3", 0};
// Written as long by the reload and as int by the video reward and the save.
inline constexpr StoreKey<std::int32_t> FinVideos{"FinVideos", 0};

// --- Favourites, completions and rewards ------------------------------------------------------------

// Training id held in favourite slot 1 to "TotalFav".
inline constexpr StoreKeyFamily<std::int32_t> Fav{"Fav", 0};
inline constexpr StoreKey<std::int32_t> TotalFav{"TotalFav", 0};
// Completions of a training, a trial and a Pro Series training (their mastery levels).
inline constexpr StoreKeyFamily<std::int32_t> FTrain{"FTrain", 0};
inline constexpr StoreKeyFamily<std::int32_t> FTrial{"FTrial", 0};
inline constexpr StoreKeyFamily<std::int32_t> FPSTrain{"FPSTrain", 0};
// Gold of the last finished trial, paid once more by the double-reward video.
inline constexpr StoreKey<std::int32_t> LastReward{"LastReward", 0};

// --- Daily counters, league, special events and shop counters ---------------------------------------

// Rewarded videos watched today per counter. The daily-task check reads "TodayVideo2" with a
// default of 5 of its own; every other reader gives 0.
inline constexpr StoreKey<std::int32_t> TodayVideo{"TodayVideo", 0};
inline constexpr StoreKey<std::int32_t> TodayVideo1{"TodayVideo1", 0};
inline constexpr StoreKey<std::int32_t> TodayVideo2{"TodayVideo2", 0};
inline constexpr StoreKey<std::int32_t> TodayVideo3{"TodayVideo3", 0};
// League runs made today.
inline constexpr StoreKey<std::int32_t> StartLiga{"StartLiga", 0};
// Special-event runs; the entry costs max(0, 25 × runs) gems, so the first four are free. The
// increment after a saved run reads it with a default of 0 of its own.
inline constexpr StoreKey<std::int32_t> E21Cost{"E21Cost", -3};
// Supplement packs and the two equipment packs bought with in-game currency.
inline constexpr StoreKey<std::int32_t> psuple0{"psuple0", 0};
inline constexpr StoreKey<std::int32_t> pequip0{"pequip0", 0};
inline constexpr StoreKey<std::int32_t> pequip1{"pequip1", 0};

// --- Club (empty or zero without a club) ---------------------------------------------------------

inline constexpr StoreKey<std::string> Club{"Club", ""};
inline constexpr StoreKey<std::string> ClubID{"ClubID", ""};  // empty: no club
inline constexpr StoreKey<std::string> ClubLider{"ClubLider", ""};
inline constexpr StoreKey<std::string> ClubLiderID{"ClubLiderID", ""};
inline constexpr StoreKey<std::string> ClubImg{"ClubImg", "Club0"};
// The player's rank in the club: "" new member, "2" member, "1" sub-leader, "0" founder.
inline constexpr StoreKey<std::string> ClubStatus{"ClubStatus", ""};
// Pending join requests. The name is spelled so in every store already written.
inline constexpr StoreKey<std::int32_t> ClubResquest{"ClubResquest", 0};
inline constexpr StoreKey<std::int32_t> ClubOfLv1{"ClubOfLv1", 1};
inline constexpr StoreKey<std::int32_t> ClubOfLv2{"ClubOfLv2", 1};
inline constexpr StoreKey<std::int64_t> CurrentPay1{"CurrentPay1", 0};
inline constexpr StoreKey<std::int64_t> CurrentPay2{"CurrentPay2", 0};
// Written as long, read as int by the club office.
inline constexpr StoreKey<std::int64_t> ClubBonus{"ClubBonus", 0};
// 1 once the player paid into the office today. The club creation reads it with a default of −1
// of its own, to tell an absent key apart, and then writes 0.
inline constexpr StoreKey<std::int32_t> ClubDonation{"ClubDonation", 0};
inline constexpr StoreKey<std::int32_t> ClubEvent{events::ClubEvent.key, 0};
inline constexpr StoreKey<std::int32_t> ClubAP{"ClubAP", 0};
inline constexpr StoreKey<std::int32_t> ClubSort{"ClubSort", 0};
inline constexpr StoreKey<std::int32_t> ClubisDone{"ClubisDone", 0};
// The show-statistics switch, "1" or "0", stored under the name of the event that toggles it. Two
// of its readers default to "" instead.
inline constexpr StoreKey<std::string> ShowStats{events::ShowStats.key, "0"};

// --- Messages, claims, advertisements and caches ---------------------------------------------------

// Unread marks of the global and the club chat room, in server seconds.
inline constexpr StoreKey<std::int64_t> lastMsg{"lastMsg", 0};
inline constexpr StoreKey<std::int64_t> lastCMsg{"lastCMsg", 0};
// Cache stamps: server milliseconds plus 1000 at the last load; a stamp more than an hour old
// loads again.
inline constexpr StoreKey<std::int64_t> lastMail{"lastMail", 0};
// The member list's stamp is stored under the name of the event that loads it.
inline constexpr StoreKey<std::int64_t> getPlayerClub{events::GetPlayerClub.key, 0};
inline constexpr StoreKey<std::int64_t> lastGT{"lastGT", 0};
inline constexpr StoreKey<std::int64_t> lastEquip{"lastEquip", 0};
// Pacing stamp of interstitial adverts, in server seconds; its reader defaults to the current
// second, so a fresh store shows none at once.
inline constexpr StoreKeyReaderDefault<std::int64_t> lastAds{"lastAds"};
inline constexpr StoreKey<std::string> ClaimM{"ClaimM", "0"};
inline constexpr StoreKey<std::string> ClaimNoob{"ClaimNoob", "0"};
inline constexpr StoreKey<std::string> ClaimP{"ClaimP", "0"};
inline constexpr StoreKey<std::string> Padrino{"Padrino", ""};

// --- Family ranges -----------------------------------------------------------------------------------

inline constexpr int kDailyTasks = 11;      // "DTask0" to "DTask10"
inline constexpr int kTaskSlots = 3;        // "Task0" to "Task2", and the other slot families
inline constexpr int kAchievements = 18;    // "lvlLogro0"/"EndLogros0" to 17
inline constexpr int kInjuryClasses = 4;    // "ActivateLesion1" to 4
inline constexpr int kSupplementKinds = 3;  // "ActivateBuff1" to 3

}  // namespace keys

// --- Reading and writing through a key ------------------------------------------------------------

namespace store_keys_detail {

template <typename T>
T Get(const PrefsStore& prefs, std::string_view name, const T& fallback) {
  if constexpr (std::is_same_v<T, std::string>) {
    return prefs.GetString(name, fallback);
  } else if constexpr (std::is_same_v<T, bool>) {
    return prefs.GetBool(name, fallback);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return prefs.GetInt(name, fallback);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return prefs.GetLong(name, fallback);
  } else {
    static_assert(std::is_same_v<T, double>, "a store value is a string, bool, int, long or double");
    return prefs.GetDouble(name, fallback);
  }
}

template <typename T>
void Set(PrefsStore& prefs, std::string_view name, T value) {
  if constexpr (std::is_same_v<T, std::string>) {
    prefs.SetString(name, std::move(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    prefs.SetBool(name, value);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    prefs.SetInt(name, value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    prefs.SetLong(name, value);
  } else {
    static_assert(std::is_same_v<T, double>, "a store value is a string, bool, int, long or double");
    prefs.SetDouble(name, value);
  }
}

template <typename K>
std::string_view NameOf(const K& key) {
  if constexpr (requires { key.prefix; }) {
    static_assert(sizeof(K) == 0, "a family key needs its number: keys::TrainStart(id)");
  } else {
    return key.name;
  }
}

}  // namespace store_keys_detail

// A key with a default of its own: fixed keys and formed family keys.
template <typename K>
concept KeyWithDefault = requires(const K& key) {
  key.name;
  key.fallback;
};

template <KeyWithDefault K>
typename K::Value ReadKey(const PrefsStore& prefs, const K& key) {
  const typename K::Value fallback(key.fallback);
  return store_keys_detail::Get<typename K::Value>(prefs, key.name, fallback);
}

// A read with the reader's own default, for the keys whose readers disagree on it and for those
// whose default is chosen when read.
template <typename K>
typename K::Value ReadKey(const PrefsStore& prefs, const K& key, const typename K::Value& fallback) {
  return store_keys_detail::Get<typename K::Value>(prefs, store_keys_detail::NameOf(key), fallback);
}

template <typename K>
void WriteKey(PrefsStore& prefs, const K& key, typename K::Value value) {
  store_keys_detail::Set<typename K::Value>(prefs, store_keys_detail::NameOf(key), std::move(value));
}

template <typename K>
bool HasKey(const PrefsStore& prefs, const K& key) {
  return prefs.HasKey(store_keys_detail::NameOf(key));
}

template <typename K>
void DeleteKey(PrefsStore& prefs, const K& key) {
  prefs.DeleteKey(store_keys_detail::NameOf(key));
}

}  // namespace tri
