#include "core/pause_quit.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "home/labels.h"

namespace tri {
namespace {

// The rest not credited yet, credited now (with the improvement bonus) and cleared.
void CreditRest(HomeUI& home) {
  const int rested = static_cast<int>(home.vitals.CurrentTimerRed);
  home.vitals.CurrentTimerRed = 0;
  home.RedTired(home.RestWithImprovementBonus(rested));
}

int ClampedDelay(std::int64_t delay) {
  return static_cast<int>(std::clamp<std::int64_t>(delay, 0, std::numeric_limits<int>::max()));
}

// Energy points below the maximum; 0 when the energy is full (or above).
int MissingEnergyPoints(const HomeUI& home) {
  const PlayerRecord& player = home.player;
  const std::int64_t missing = static_cast<std::int64_t>(ParseInt(player.lvMaxEnergy)) - ParseInt(player.lvEnergy);
  return static_cast<int>(std::clamp<std::int64_t>(missing, 0, std::numeric_limits<int>::max()));
}

// The energy notification in `delay_seconds`, in place of the one scheduled before.
void ScheduleEnergyNotification(HomeUI& home, int delay_seconds) {
  if (HasKey(home.prefs(), keys::TimeNotiID)) {
    home.platform().notifications().Cancel(ReadKey(home.prefs(), keys::TimeNotiID));
    DeleteKey(home.prefs(), keys::TimeNotiID);
  }
  home.NotiVidas(delay_seconds);
}

void StoreExitAndSave(HomeUI& home) {
  WriteKey(home.prefs(), keys::OnExit, home.Current());
  home.SaveExits(kExitSaveKey, "0");
  home.prefs().Save();
}

}  // namespace

int RemainingIntervalSeconds(const HomeUI& home) {
  const DurationParts parts = SplitDuration(home.vitals.TimeDeltaLife);
  return parts.minutes * 60 + parts.seconds;
}

int EnergyNotificationDelay(int missing_points, int remaining_seconds) {
  // A running interval with time left is one of the missing points already under way.
  std::int64_t delay = static_cast<std::int64_t>(missing_points) * kEnergyIntervalSeconds + remaining_seconds;
  if (remaining_seconds >= 1) delay -= kEnergyIntervalSeconds;
  return ClampedDelay(delay);
}

int QuitEnergyNotificationDelay(int missing_points, int remaining_seconds) {
  return ClampedDelay(static_cast<std::int64_t>(missing_points) * kEnergyIntervalSeconds + remaining_seconds);
}

void BuildQuitPrompt(GameObject& parent, HomeUI& home) {
  GameObject& panel = parent.AddChild("ConfirmQuitPanel");
  panel.SetActive(false);
  home.scene.ConfirmQuitPanel = &panel;
  home.scene.ConfirmQuitText = &panel.AddChild("ConfirmQuitText").AddComponent<Text>();

  AddLabelledButton(panel, "ConfirmQuitButton", home, "Salir", home.ButtonAction(&HomeUI::ConfirmQuit));
  AddLabelledButton(panel, "CancelQuitButton", home, "Cancelar", home.ButtonAction(&HomeUI::CancelQuit));
}

// --- Background and return ---------------------------------------------------------------------

void CoreUI::OnApplicationPause(bool pause) {
  HomeUI& home = this->home();
  if (!home.flags.isStart) return;

  if (pause) {
    // An advertisement that takes the game away is not rest, and it is no exit either.
    if (!home.flags.AdinCurse) CreditRest(home);
    if (!home.flags.dontsave && !home.flags.AdinCurse) StoreExitAndSave(home);
    const int remaining = RemainingIntervalSeconds(home);
    WriteKey(home.prefs(), keys::RemainSeconds, remaining);
    if (const int missing = MissingEnergyPoints(home); missing > 0) {
      ScheduleEnergyNotification(home, EnergyNotificationDelay(missing, remaining));
    }
    if (home.flags.dontload) home.feature.temptime = CurrentLocal();
    // An own advertisement returns within the run; its timers go on without a notification.
    if (!home.flags.isAds && home.training.trainScroll != nullptr)
      home.training.trainScroll->SendEndNotifications(home);
    if (!home.flags.isAds && home.training.trialScroll != nullptr) home.training.trialScroll->SendEndNotifications();
    // The training, trial and improvement lists wait for the next reload's timers.
    home.caches.ActiveTime.reset();
    home.flags.AMin = true;
    return;
  }

  home.ClosePanel("AdMsgPanel");
  home.flags.AMin = false;
  if (home.flags.isAds) {
    home.flags.isAds = false;
    if (home.flags.dontload) {
      // The time away is measured on the device clock at both ends. A clock that went back
      // gives nothing to add.
      const std::int64_t away = CurrentLocal() - home.feature.temptime;
      if (away >= 0 && away < kMaxAdvertAbsenceSeconds) home.STime += std::chrono::seconds(away);
    }
  }
  if (home.training.trainScroll != nullptr) home.training.trainScroll->OnForeground(home);
  if (home.training.trialScroll != nullptr) home.training.trialScroll->OnForeground();
  if (!home.flags.dontload) LoadExits(false);
  home.flags.dontload = false;
}

void CoreUI::OnApplicationQuit() {
  HomeUI& home = this->home();
  // After a fatal message the run is over: nothing more is credited, scheduled or saved.
  if (home.flags.dontsave) return;
  const int remaining = RemainingIntervalSeconds(home);
  WriteKey(home.prefs(), keys::RemainSeconds, remaining);
  if (!home.flags.isStart) return;

  if (const int missing = MissingEnergyPoints(home); missing > 0) {
    ScheduleEnergyNotification(home, QuitEnergyNotificationDelay(missing, remaining));
  }
  // The energy timer's seconds since the last point, which no pause restarts; this runs also
  // while an advertisement shows. Neither timer is reset: the game is ending.
  home.RedTired(home.RestWithImprovementBonus(static_cast<int>(home.vitals.CurrentTimer)));
  if (home.training.trainScroll != nullptr) home.training.trainScroll->SendEndNotifications(home);
  if (home.training.trialScroll != nullptr) home.training.trialScroll->SendEndNotifications();
  StoreExitAndSave(home);
}

// --- Quit prompt -------------------------------------------------------------------------------

void CoreUI::ConfirmQuit() {
  HomeUI& home = this->home();
  if (!home.flags.dontsave) {
    WriteKey(home.prefs(), keys::EventA, home.daily.EventActiveDay);
    StoreExitAndSave(home);
  }
  if (home.scene.ConfirmQuitPanel != nullptr) home.scene.ConfirmQuitPanel->SetActive(false);
  CloseApp();
}

void CoreUI::CancelQuit() {
  if (home().scene.ConfirmQuitPanel != nullptr) home().scene.ConfirmQuitPanel->SetActive(false);
}

void CoreUI::CloseApp() { home().engine().app().Quit(); }

}  // namespace tri
