/*
 * Keeps timed runs going across exits from the game. A start writes the server second to the store
 * and the end time to memory; a resume works out the seconds left from that stored second, and a
 * finish writes 0 back. The id of a scheduled end notification goes under a second key, which the
 * next resume reads, deletes and cancels. PendingTicks holds one routine per list position, told
 * apart by serial numbers.
 */
#include "training/pending_timer.h"

#include <chrono>
#include <cstdio>

#include "core/home_ui.h"

namespace tri {

void StartPending(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id, float seconds) {
  timer.notiid.clear();
  timer.isStart = true;
  // The store gets the start and not the end, so ResumeRemaining needs the duration from its
  // caller again.
  WriteKey(home.prefs(), kind.startKey(id), home.Current());
  timer.TimeCalcFin = home.STime + std::chrono::duration_cast<Micros>(std::chrono::duration<double>(seconds));
  timer.timeRemaining = seconds;
}

std::optional<std::int64_t> ResumeRemaining(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id,
                                            std::int64_t duration) {
  PrefsStore& prefs = home.prefs();
  const std::int64_t start = ReadKey(prefs, kind.startKey(id));
  if (start <= 0) {
    timer.isStart = false;
    return std::nullopt;
  }
  const std::int64_t now = home.Current();
  if (HasKey(prefs, kind.notiKey(id))) {
    const std::string left = ReadKey(prefs, kind.notiKey(id));
    // The key goes even when its text is empty, which is a run left with no notification to
    // cancel.
    DeleteKey(prefs, kind.notiKey(id));
    if (!left.empty()) home.platform().notifications().Cancel(left);
    timer.notiid.clear();
  }
  timer.isStart = true;
  // Start 1000, duration 600 and now 1450 leave 150. At 1700 the result is -100: a run that ended
  // meanwhile still returns a value with isStart set, so the caller has to treat 0 or less as
  // finished.
  return start + duration - now;
}

void ClearPending(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id) {
  timer.isStart = false;
  timer.CheckPen = true;
  WriteKey(home.prefs(), kind.startKey(id), std::int64_t{0});
  timer.notiid.clear();
}

void SendEndNotification(HomeUI& home, const PendingKind& kind, PendingTimer& timer, int id, int index, int group) {
  if (home.player.lvNotications.value_or("") == "0") {
    home.platform().notifications().CancelAll();
  } else {
    LocalNotification n;
    n.id = std::string(kind.idPrefix) + std::to_string(index);
    n.title = home.Traductor(std::string(kind.idPrefix) + std::to_string(id));
    n.body = home.Traductor(kind.bodyKey);
    // The search goes on behind the inserted title, so a title that contains the placeholder
    // cannot make the loop endless.
    for (std::size_t at = n.body.find(kind.placeholder); at != std::string::npos;
         at = n.body.find(kind.placeholder, at + n.title.size())) {
      n.body.replace(at, kind.placeholder.size(), n.title);
    }
    n.tag = n.title;
    const std::string_view picture = group >= 1 && group <= 4 ? kind.pictures[group - 1] : kind.pictures[0];
    n.largeIcon = n.bigPicture = std::string(picture);
    n.sound = "Notificacion.mp3";
    n.fireAfterSeconds = static_cast<double>(static_cast<int>(timer.timeRemaining));
    // A failed scheduling leaves the run going; nothing to report.
    timer.notiid = home.platform().notifications().Schedule(n, [](bool) {});
  }
  WriteKey(home.prefs(), kind.notiKey(id), timer.notiid);
}

void PendingTicks::Start(Engine& engine, GameObject& owner, int index, const MakeTick& make) {
  if (auto old = ticks_.find(index); old != ticks_.end()) {
    engine.StopRoutine(old->second.id);
    ticks_.erase(old);
  }
  const std::uint64_t serial = ++serials_;
  // The entry goes in before the routine starts, so that an Ended call from the first pass finds
  // it; added afterwards, a finished tick would stay in the map.
  ticks_[index] = Tick{0, serial};
  const RoutineId id = engine.StartRoutine(owner, make(serial));
  // The first pass may have ended the tick already.
  if (auto it = ticks_.find(index); it != ticks_.end() && it->second.serial == serial) it->second.id = id;
}

void PendingTicks::StopAll(Engine& engine) {
  for (const auto& [index, tick] : ticks_) engine.StopRoutine(tick.id);
  ticks_.clear();
}

void PendingTicks::Ended(int index, std::uint64_t serial) {
  if (auto it = ticks_.find(index); it != ticks_.end() && it->second.serial == serial) ticks_.erase(it);
}

std::optional<std::string> RowCountdown(PendingTimer& timer, UtcTime now) {
  timer.TimeCalc = now;
  timer.TimeDelta = std::chrono::duration_cast<Micros>(timer.TimeCalcFin - timer.TimeCalc);
  if (timer.TimeDelta <= Micros{0}) return std::nullopt;
  // Fractions are cut, so 0.4 s left still shows 00:00:00. A span of 90061 s, a day and 01:01:01,
  // shows 01:01:01.
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(timer.TimeDelta).count();
  char text[32];
  // The hours part of a span, as the day count is shown apart where a kind shows it.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(total / 3600 % 24),
                static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
  return std::string(text);
}

}  // namespace tri
