/*
 * Rebuilds the running state of the game from a reload's reply: items and equipment, the energy
 * regained while away, injuries, timers and counters. RestoreRunningState writes the saved
 * activity to the preferences on a full reload only and returns the seconds away, the figure
 * ApplyImprovementLevels takes to lower tiredness. That function also caches the improvement
 * levels, derives the energy limit from them and goes on to ApplyLevelsDocument, which sets
 * capacities and refreshes the lists. Keys missing from the saved activity mostly leave the stored
 * preference as it is.
 */
#include "core/reload_timers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "home/injuries.h"
#include "protocol/document_keys.h"
#include "protocol/storage_capacity.h"

namespace tri {
namespace {

// Below this many seconds away there is nothing to catch up.
constexpr std::int64_t kLeastOfflineSeconds = 2;

// Positions in the improvement levels list.
constexpr std::size_t kParallelTrainings = 10;
// Each level here adds 2 points to the maximum energy, each level at the second position 3.
constexpr std::size_t kMaxEnergyFirst = 14;
constexpr std::size_t kMaxEnergySecond = 17;
constexpr std::size_t kSupplementStorage = 21;
constexpr std::size_t kEquipmentStorage = kEquipmentStorageImprovement;
constexpr int kLevelCap = 40;

// Limits the value instead of just casting it, since a very long absence could otherwise come out
// as a wrong or negative int.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The energy that came back while the player was away. Gives the seconds away.
int CatchUpEnergy(HomeUI& home, const ScriptData& active) {
  // Zero or a missing value means that no exit was saved: nothing is credited and the stored exit
  // time is not touched.
  const std::int64_t exit = active.GetLong("OnExit").value_or(0);
  if (exit == 0) {
    home.ShowEnergyLine();
    return 0;
  }
  const std::int64_t now = home.Current();
  // A clock that went back gives no time away.
  const int offline = ClampToInt(std::max<std::int64_t>(0, now - exit));
  if (offline >= kLeastOfflineSeconds) {
    // Without a saved remainder the running interval counts as a full one.
    home.CalcNewLife(offline, ClampToInt(active.GetLong("RemainSeconds").value_or(kEnergyIntervalSeconds)));
  } else {
    home.ShowEnergyLine();
  }
  // Moves on even when the absence was too short to count. With an exit at 1000 and now at 1001,
  // 1001 is stored and 1 is returned.
  WriteKey(home.prefs(), keys::OnExit, now);
  return offline;
}

void RestoreInjuries(HomeUI& home, const ScriptData& active) {
  PrefsStore& prefs = home.prefs();
  const std::optional<std::int64_t> kind = active.GetLong("TypeLesion");
  for (int j = 1; j <= keys::kInjuryClasses; ++j) {
    const std::optional<std::int64_t> start = active.GetLong(keys::ActivateLesion(j).name);
    if (!start) continue;
    WriteKey(prefs, keys::ActivateLesion(j), *start);
    // A saved zero has been copied to the preferences by now, but there is no injury to time.
    if (*start == 0) continue;
    // If the class lasts 3600 seconds, a start 1000 seconds ago leaves 2600, and a start 4000
    // seconds ago gives -400 and is cleared below. Exactly 0 still goes on as a running timer.
    const std::int64_t remaining = InjurySeconds(j) - (home.Current() - *start);
    // The button follows the saved kind, not j; the range test keeps the name within the existing
    // classes.
    if (kind && *kind >= 1 && *kind <= keys::kInjuryClasses) Show(home, "LesionButton" + ToText(*kind), true);
    if (remaining < 0) {
      // Hides every class's button, including the one shown just above.
      for (int b = 1; b <= keys::kInjuryClasses; ++b) Show(home, "LesionButton" + ToText(b), false);
      Show(home, "TimeLesionText", false);
      WriteKey(prefs, keys::ActivateLesion(j), std::int64_t{0});
      WriteKey(prefs, keys::TypeLesion, std::int64_t{0});
      continue;
    }
    // There is one timer for all classes, so if two were still running, the higher class would set
    // it last.
    home.vitals.TimeLesionFin = home.STime + std::chrono::seconds(remaining);
    home.vitals.trsecondsle = static_cast<float>(remaining);
    home.vitals.CurrentTimerl = 0;
    Show(home, "TimeLesionText", true);
  }
}

template <typename K>
void CopyLong(PrefsStore& prefs, const ScriptData& doc, const K& key) {
  if (std::optional<std::int64_t> v = doc.GetLong(key.name)) WriteKey(prefs, key, *v);
}

// Takes the document's name apart from the key because the statistics use their own names, such as
// "Train5" for FTrain(5).
template <typename K>
void CopyInt(PrefsStore& prefs, const ScriptData& doc, std::string_view name, const K& key) {
  if (std::optional<int> v = doc.GetInt(name)) WriteKey(prefs, key, *v);
}

void RestoreTimersAndCounters(HomeUI& home, const ScriptData& active, const ScriptData& stats) {
  PrefsStore& prefs = home.prefs();
  const StaticCatalogues& cat = home.catalogues;
  // Must stay ahead of RestoreInjuries, which sets the kind to 0 when an injury has run out;
  // copied afterwards, the expired kind would return.
  CopyLong(prefs, active, keys::TypeLesion);
  for (int k = 0; k < keys::kTaskSlots; ++k) {
    CopyLong(prefs, active, keys::Task(k));
    CopyLong(prefs, active, keys::CTask(k));
    CopyLong(prefs, active, keys::ITTask(k));
    if (std::optional<double> target = active.GetNumber(keys::TTask(k).name)) WriteKey(prefs, keys::TTask(k), *target);
  }
  RestoreInjuries(home, active);
  for (int l = 0; l < keys::kAchievements; ++l) {
    CopyInt(prefs, active, keys::lvlLogro(l).name, keys::lvlLogro(l));
  }
  if (std::optional<int> v = stats.GetInt("TrialC")) WriteKey(prefs, keys::EndLogros(0), std::int64_t{*v});
  if (std::optional<int> v = stats.GetInt("TrainC")) WriteKey(prefs, keys::EndLogros(1), std::int64_t{*v});
  if (std::optional<int> v = stats.GetInt("EventC")) WriteKey(prefs, keys::EndLogros(2), std::int64_t{*v});
  // Trial and improvement timers travel in the loop over the trainings, as the save sends them.
  for (int id = 1; id <= cat.trainCounter; ++id) {
    // Trials and improvements are reached only up to trainCounter, so that counter must not be the
    // smallest of the three if all are to be restored.
    if (id <= cat.trialCounter) {
      CopyLong(prefs, active, keys::TrialStart(id));
      CopyInt(prefs, stats, "Trial" + ToText(id), keys::FTrial(id));
    }
    if (id <= cat.improveCounter) CopyLong(prefs, active, keys::ImproveStart(id));
    CopyLong(prefs, active, keys::TrainStart(id));
    CopyInt(prefs, active, keys::Fav(id).name, keys::Fav(id));
    CopyInt(prefs, stats, "Train" + ToText(id), keys::FTrain(id));
  }
  CopyInt(prefs, active, keys::TotalFav.name, keys::TotalFav);
}

// The level at a position of the improvement levels; none for a position past the list's end,
// an entry that is no object or one without a whole "Level".
std::optional<int> LevelAt(const nlohmann::ordered_json& list, std::size_t position) {
  if (position >= list.size() || !list[position].is_object()) return std::nullopt;
  return ScriptData(list[position]).GetInt("Level");
}

template <typename Record>
void ResumePendingTimers(const RecordList<Record>& records, std::int32_t counter) {
  // Acts only on a completely filled catalogue: a counter of 20 with 19 records changes nothing.
  if (counter < 1 || static_cast<std::size_t>(counter) != records.size()) return;
  for (const auto& record : records) record->CheckPen = false;
}

}  // namespace

int RestoreRunningState(HomeUI& home, const ScriptData& reply, bool full_reload) {
  ReplyCaches& caches = home.caches;
  if (std::optional<ScriptData> items = reply.GetObject(doc_keys::player_ItemsData)) home.LoadItemsW(*items);
  caches.LEquipData = reply.GetObjectList("player_EquipsData");
  // The equipment catalogue is replaced only when the reply carries it, whereas the player's own
  // list above is assigned every time.
  if (reply.Has("EquipsData")) {
    caches.EquipsCData = reply.GetObjectList("EquipsData");
    caches.EquipsCDataList = caches.EquipsCData;
  }
  home.training.activetrains = 0;
  const std::optional<ScriptData> active = reply.GetObject(doc_keys::player_Active);
  int offline = 0;
  if (active && full_reload) {
    home.daily.EventActiveDay = ReadKey(home.prefs(), keys::EventA, DayOfMonth(home.STime));
    offline = CatchUpEnergy(home, *active);
    // The entrants per event are the backend's own count, a list of the reply beside the saved
    // state, not part of it.
    caches.CounterEvents = reply.GetObjectList(doc_keys::NECounter);
    // Missing statistics become an empty document, so the copies from it find no key and the
    // stored numbers stay.
    RestoreTimersAndCounters(home, *active, reply.GetObject(doc_keys::Stats).value_or(ScriptData()));
  }
  // Set on both kinds of reload, and emptied when the reply has no saved state.
  caches.ActiveTime = active;
  return offline;
}

namespace {

const nlohmann::ordered_json& LevelList(const HomeUI& home) {
  // Static, because the function returns a reference. Any other result points into
  // caches.ImproveUnlock and holds only until that is replaced.
  static const nlohmann::ordered_json kNoList = nlohmann::ordered_json::array();
  if (!home.caches.ImproveUnlock) return kNoList;
  const nlohmann::ordered_json& doc = home.caches.ImproveUnlock->json();
  const auto found = doc.find("Improves");
  return found != doc.end() && found->is_array() ? *found : kNoList;
}

}  // namespace

void ApplyLevelsDocument(HomeUI& home) {
  ReplyCaches& caches = home.caches;
  const nlohmann::ordered_json& list = LevelList(home);
  const bool supporter = home.player.IsSup == "1";

  home.training.activetrains = 0;
  // Level 3 allows 3 trainings at once, or 4 for a supporter. A missing level or one below 1 keeps
  // the earlier limit.
  if (std::optional<int> level = LevelAt(list, kParallelTrainings); level && *level >= 1) {
    home.training.SimTrain = *level + (supporter ? 1 : 0);
  }
  if (GameObject* text = home.FindObject("SimTrainText", true)) {
    if (Text* widget = text->GetComponent<Text>())
      widget->text = ToText(home.training.activetrains) + "/" + ToText(home.training.SimTrain);
  }
  home.flags.loadfinish = true;
  home.training.NotiCTrain.fill(0);
  // Level 2 gives 150 + 60 = 210, or 240 for a supporter. A list too short keeps the old capacity,
  // while an entry without a level counts as 0.
  if (list.size() > kSupplementStorage) {
    caches.SAlm = 150 + 30 * LevelAt(list, kSupplementStorage).value_or(0) + (supporter ? 30 : 0);
  }
  if (list.size() > kEquipmentStorage) {
    caches.SEAlm = EquipmentStorageCapacity(LevelAt(list, kEquipmentStorage).value_or(0), supporter);
  }
  ResumePendingTimers(home.catalogues.TrialAData, home.catalogues.trialCounter);
  ResumePendingTimers(home.catalogues.TrainAData, home.catalogues.trainCounter);
  ResumePendingTimers(home.catalogues.ImproveAData, home.catalogues.improveCounter);
  if (home.training.trainScroll != nullptr) home.training.trainScroll->OnItemCountChangeRequested(0);
  if (home.training.trialScroll != nullptr) home.training.trialScroll->Refresh();
  if (home.training.improveScroll) home.training.improveScroll->Refresh();
}

void ApplyImprovementLevels(HomeUI& home, const ScriptData& reply, int offline_seconds) {
  home.caches.ImproveUnlock = reply.GetObject(doc_keys::Improve);
  // The cache has already been emptied at this point, but the energy limit, tiredness and lists
  // stay as they are.
  if (!home.caches.ImproveUnlock) return;
  const nlohmann::ordered_json& list = LevelList(home);

  const int nivel = ParseInt(home.player.lvNivel);
  // Level 12 with improvement levels 3 and 2 gives 11 + 6 + 10 + 6 = 33. Level 40 has a base of
  // 39, and anything higher stays at 40.
  const std::int64_t base = nivel <= kLevelCap ? nivel - 1 : kLevelCap;
  if (std::optional<int> first = LevelAt(list, kMaxEnergyFirst); first && *first >= 0) {
    std::int64_t most = base + 2 * std::int64_t{*first} + 10;
    if (std::optional<int> second = LevelAt(list, kMaxEnergySecond); second && *second >= 0)
      most += 3 * std::int64_t{*second};
    const std::string text = ToText(most);
    if (home.player.lvMaxEnergy != text) home.player.lvMaxEnergy = text;
  }
  // The same floor as for energy; a reload that is not full reports 0 seconds and so gives no
  // rest.
  if (offline_seconds >= kLeastOfflineSeconds) home.RedTired(home.RestWithImprovementBonus(offline_seconds));
  ApplyLevelsDocument(home);
}

}  // namespace tri
