#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/server_clock.h"
#include "core/static_data/catalogue_records.h"
#include "core/store_keys.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/routine.h"
#include "platform/services/local_notifications.h"

namespace tri {

class HomeUI;

// What tells the running timers of trainings, trials and improvements apart: their store keys,
// the names and the pictures of their end notifications. The mechanism is one; each list screen
// holds its kind's row of this table.
struct PendingKind {
  StoreKeyFamily<std::int64_t> startKey;  // + record id: the start second, 0 or below when idle
  StoreKeyFamily<std::string> notiKey;    // + record id: the notification scheduled on leaving
  std::string_view idPrefix;              // + array position: notification id; + record id: title key
  std::string_view bodyKey;
  std::string_view placeholder;  // in the body, replaced by the title
  // By the record's group 1..4; a kind with one picture repeats it.
  std::array<std::string_view, 4> pictures;
};

inline constexpr PendingKind kTrainingTimer{
    keys::TrainStart, keys::NotTrain, "Train",
    "TrainEndN",      "[Train]",      {"Swim128.png", "Bike128.png", "Run128.png", "Gym128.png"}};

inline constexpr PendingKind kTrialTimer{keys::TrialStart, keys::NotTrial,
                                         "Trial",          "TrialEndN",
                                         "[Trial]",        {"Swim128.png", "Bike128.png", "Run128.png", "Tri128.png"}};

// The once-a-second ticks of a list's running records, one per record at most: a second one
// would count the run down twice as fast. A resume that finds the old tick still going (the
// reload cleared the checks while runs went on) replaces it.
class PendingTicks {
 public:
  using MakeTick = std::function<Routine(std::uint64_t serial)>;
  // Starts the tick of record `index` as a routine of `owner`.
  void Start(Engine& engine, GameObject& owner, int index, const MakeTick& make);
  // Stops every tick.
  void StopAll(Engine& engine);
  // A tick's routine ended by itself: it forgets only the tick it belongs to.
  void Ended(int index, std::uint64_t serial);
  std::size_t size() const { return ticks_.size(); }

 private:
  struct Tick {
    RoutineId id = 0;
    std::uint64_t serial = 0;
  };
  std::map<int, Tick> ticks_;
  std::uint64_t serials_ = 0;
};

// A run of `seconds` starts now: the timer fields and the start key. The caller starts the tick.
void StartPending(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id, float seconds);

// The resume of a record whose start key was read: the seconds left by the stored start and the
// server clock, or none when the record is idle. A notification left from the last time the game
// went away is cancelled, since the game now counts down itself. `isStart` is set when running.
std::optional<std::int64_t> ResumeRemaining(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id,
                                            std::int64_t duration);

// The timer's part of a finish: the record is idle again.
void ClearPending(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id);

// The end notification of a running record that has none yet, stored under its key ("" while
// the player has notifications off, which also cancels every scheduled one).
void SendEndNotification(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id, int index, int group);

// The row's countdown, HH:MM:SS, at server time `now`; none once the end has passed.
std::optional<std::string> RowCountdown(PendingTimer& timer, UtcTime now);

}  // namespace tri
