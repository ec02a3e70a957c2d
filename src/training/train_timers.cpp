/*
 * Runs the countdowns of started trainings and resumes them after a reload or a return to the
 * foreground. StartRun and ComprobarPendientes both count the run and pass it to StartTick, whose
 * routine lowers the record's remaining time and calls FinishTime on its last counting pass. A
 * resume whose time is already up goes to FinishTime directly. Records are addressed by their
 * position in TrainAData, and `ticks_` holds one routine at most for a position.
 */
#include <string>

#include "core/home_ui.h"
#include "platform/engine/scene_helpers.h"
#include "training/pending_timer.h"
#include "training/training_lists.h"

namespace tri {
namespace {

// Gives null both for a position outside the catalogue and for an empty slot, so callers need one
// check only. The negative test comes before the cast, which would turn -1 into a huge index.
TrainManager* TrainingAt(HomeUI& home, int index) {
  auto& records = home.catalogues.TrainAData;
  if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return nullptr;
  return records[static_cast<std::size_t>(index)].get();
}

// The walks over every record run only while the catalogue and its count agree.
bool TrainingsComplete(const HomeUI& home) {
  // An empty catalogue counts as incomplete. Testing for a positive count first also keeps a
  // negative one out of the unsigned comparison.
  const std::int32_t count = home.catalogues.trainCounter;
  return count > 0 && static_cast<std::size_t>(count) == home.catalogues.TrainAData.size();
}

void ShowActiveCount(HomeUI& home) {
  SetText(home, "SimTrainText",
          std::to_string(home.training.activetrains) + "/" + std::to_string(home.training.SimTrain));
}

// One more running training: the active count and its discipline's badge.
void CountRunning(HomeUI& home, const TrainManager& record) {
  ++home.training.activetrains;
  ShowActiveCount(home);
  if (record.traintype >= 1 && record.traintype <= 4) {
    // The array counts from 0 and the badges from 1: traintype 3 raises NotiCTrain[2] and shows
    // NotiTrain3.
    ++home.training.NotiCTrain[static_cast<std::size_t>(record.traintype - 1)];
    Show(home, "NotiTrain" + std::to_string(record.traintype), true);
  }
}

}  // namespace

void TrainScroll::StartRun(HomeUI& home, int index) {
  TrainManager* record = TrainingAt(home, index);
  if (record == nullptr) return;
  StartPending(home, kTrainingTimer, *record, record->idTrain, static_cast<float>(record->seconds));
  CountRunning(home, *record);
  StartTick(home, record->apos);
}

void TrainScroll::StartTick(HomeUI& home, int index) {
  // One tick per record: a second one would count the run down twice as fast. A resume that
  // finds the old tick still going (the reload cleared the checks while runs went on) replaces it.
  if (auto old = ticks_.find(index); old != ticks_.end()) {
    home.engine().StopRoutine(old->second.id);
    ticks_.erase(old);
  }
  const std::uint64_t serial = ++serials_;
  // The entry must exist before the routine starts, because the first pass runs inside
  // StartRoutine and may already look for it. The id is still 0 then and is filled in below, but
  // only if the entry still carries this serial.
  ticks_[index] = Tick{0, serial};
  const RoutineId id = home.engine().StartRoutine(home.gameObject(), decreaseTimeRemaining(home, index, 1, serial));
  // The first pass may have ended the tick already.
  if (auto it = ticks_.find(index); it != ticks_.end() && it->second.serial == serial) it->second.id = id;
}

void TrainScroll::StopTicks(HomeUI& home) {
  for (const auto& [index, tick] : ticks_) home.engine().StopRoutine(tick.id);
  ticks_.clear();
}

// With 3 seconds left, the first two passes leave 2 and 1, the third calls FinishTime and leaves
// 0, and the fourth ends the loop. The record is looked up again on each pass, so a catalogue that
// changed during the wait leaves no stale pointer in use.
Routine TrainScroll::decreaseTimeRemaining(HomeUI& home, int index, float repeatRate, std::uint64_t serial) {
  for (;;) {
    TrainManager* record = TrainingAt(home, index);
    if (record == nullptr || !(record->timeRemaining > 0)) break;
    if (record->timeRemaining <= 1) FinishTime(home, index);
    record->timeRemaining -= 1;
    co_await WaitSeconds{repeatRate};
  }
  // The serial keeps an ended routine from erasing the entry of a newer tick at the same position.
  if (auto it = ticks_.find(index); it != ticks_.end() && it->second.serial == serial) ticks_.erase(it);
}

void TrainScroll::ComprobarPendientes(HomeUI& home, int index) {
  TrainManager* record = TrainingAt(home, index);
  if (record == nullptr) return;
  // Until loading has finished, a record is checked once only; afterwards a repeated call does
  // check it again.
  if (!home.flags.loadfinish && record->CheckPen) return;
  record->CheckPen = true;
  const std::optional<std::int64_t> remaining =
      ResumeRemaining(home, kTrainingTimer, *record, record->idTrain, record->seconds);
  // No value means there is no run to resume, so neither the count nor the badge changes.
  if (!remaining) return;
  CountRunning(home, *record);
  // A run that ended in the meantime gets no tick: it is counted like any other and then finished
  // at once.
  if (*remaining <= 0) {
    FinishTime(home, index);
    return;
  }
  record->TimeCalcFin = home.STime + std::chrono::seconds(*remaining);
  record->timeRemaining = static_cast<float>(*remaining);
  StartTick(home, index);
}

void TrainScroll::FinishTime(HomeUI& home, int index) {
  TrainManager* record = TrainingAt(home, index);
  // While the scene switches no run ends; the next resume finds it again.
  if (record == nullptr || home.flags.NoSync || !record->isStart) return;
  // The pending entry is cleared before the gains are granted, so a later resume does not meet the
  // same run again.
  ClearPending(home, kTrainingTimer, *record, record->idTrain);
  GrantFinish(index);
}

void TrainScroll::DrawCountdowns() {
  if (!started()) return;
  for (int i = view().firstVisible(); i <= view().lastVisible(); ++i) {
    const TrainManager* model = ModelAt(i);
    RowView* row = view().RowViewAt(i);
    // Rows follow the list's current filter, so the row number is not the catalogue position; the
    // model's `apos` leads to the record.
    TrainManager* record = model != nullptr ? TrainingAt(home_, model->apos) : nullptr;
    if (row == nullptr || record == nullptr || !record->isStart || home_.training.typetrain != 0) continue;
    if (auto text = RowCountdown(*record, home_.STime)) {
      SetText(list_detail::AsRow<MyItemViewsHolderTrain>(*row).TimeRemain, std::move(*text));
    }
  }
}

void TrainScroll::Update(HomeUI& home) {
  DrawCountdowns();
  // The walk below dereferences each slot without a null check, so it waits for a complete
  // catalogue.
  if (!TrainingsComplete(home) || !home.caches.ActiveTime) return;
  for (std::size_t i = 0; i < home.catalogues.TrainAData.size(); ++i) {
    TrainManager& record = *home.catalogues.TrainAData[i];
    if (record.CheckPen) continue;
    record.CheckPen = true;
    ComprobarPendientes(home, static_cast<int>(i));
  }
}

void TrainScroll::OnForeground(HomeUI& home) {
  // The ticks stop even when no reload is due. They are cleared before the resumes below, which
  // start new ones.
  StopTicks(home);
  if (!home.flags.dontload1) return;
  // CountRunning only adds, so the totals and badges must start from zero or each return would
  // count the same runs again.
  home.training.activetrains = 0;
  home.training.NotiCTrain.fill(0);
  for (int group = 1; group <= 4; ++group) Show(home, "NotiTrain" + std::to_string(group), false);
  for (std::size_t i = 0; i < home.catalogues.TrainAData.size(); ++i) ComprobarPendientes(home, static_cast<int>(i));
  OnItemCountChangeRequested(0);
  home.flags.dontload1 = false;
}

void TrainScroll::SendEndNotifications(HomeUI& home) {
  if (!TrainingsComplete(home)) return;
  for (std::size_t i = 0; i < home.catalogues.TrainAData.size(); ++i) {
    TrainManager& record = *home.catalogues.TrainAData[i];
    // A record that already has a notification id is skipped, so leaving twice during one run does
    // not send a second notification.
    if (!record.isStart || !record.notiid.empty()) continue;
    SendEndNotification(home, kTrainingTimer, record, record.idTrain, static_cast<int>(i), record.traintype);
  }
  home.prefs().Save();
}

}  // namespace tri
