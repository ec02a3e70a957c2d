#include "core/pause_quit.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/server_clock.h"

namespace tri {
namespace {

constexpr int kEnergyIntervalSeconds = 600;

}  // namespace

int EnergyNotificationDelay(int missing_points, int remaining_seconds) {
  // A running interval with time left is one of the missing points already under way.
  std::int64_t delay = static_cast<std::int64_t>(missing_points) * kEnergyIntervalSeconds + remaining_seconds;
  if (remaining_seconds >= 1) delay -= kEnergyIntervalSeconds;
  return static_cast<int>(std::clamp<std::int64_t>(delay, 0, std::numeric_limits<int>::max()));
}

void BuildQuitPrompt(GameObject& parent, HomeUI& home) {
  GameObject& panel = parent.AddChild("ConfirmQuitPanel");
  panel.SetActive(false);
  home.scene.ConfirmQuitPanel = &panel;
  home.scene.ConfirmQuitText = &panel.AddChild("ConfirmQuitText").AddComponent<Text>();

  GameObject& confirm = panel.AddChild("ConfirmQuitButton");
  confirm.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::ConfirmQuit));
  confirm.AddChild("Text").AddComponent<Text>(home.Traductor("Salir"));
  GameObject& cancel = panel.AddChild("CancelQuitButton");
  cancel.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::CancelQuit));
  cancel.AddChild("Text").AddComponent<Text>(home.Traductor("Cancelar"));
}

// --- Background and return ---------------------------------------------------------------------

void HomeUI::OnApplicationPause(bool pause) {
  if (!flags.isStart) return;

  if (pause) {
    // An advertisement that takes the game away is not rest, and it is no exit either.
    if (!flags.AdinCurse) CreditRest();
    if (!flags.dontsave && !flags.AdinCurse) StoreExitAndSave();
    const int remaining = RemainingIntervalSeconds();
    ctx_.prefs.SetInt("RemainSeconds", remaining);
    ScheduleEnergyNotification(remaining);
    if (flags.dontload) feature.temptime = CurrentLocal();
    // The training, trial and improvement lists wait for the next reload's timers.
    caches.ActiveTime.reset();
    flags.AMin = true;
    return;
  }

  ClosePanel("AdMsgPanel");
  flags.AMin = false;
  if (flags.isAds) {
    flags.isAds = false;
    if (flags.dontload) {
      // The time away is measured on the device clock at both ends. A clock that went back
      // gives nothing to add.
      const std::int64_t away = CurrentLocal() - feature.temptime;
      if (away >= 0 && away < kMaxAdvertAbsenceSeconds) STime += std::chrono::seconds(away);
    }
  }
  if (!flags.dontload) LoadExits(false);
  flags.dontload = false;
}

void HomeUI::OnApplicationQuit() {
  // After a fatal message the run is over: nothing more is credited, scheduled or saved.
  if (flags.dontsave) return;
  const int remaining = RemainingIntervalSeconds();
  ctx_.prefs.SetInt("RemainSeconds", remaining);
  if (!flags.isStart) return;

  // The same notification the pause schedules: it fires when the energy is full.
  ScheduleEnergyNotification(remaining);
  // Only the rest no pause has credited yet. This runs also while an advertisement shows: the
  // pause for that advertisement credited nothing.
  CreditRest();
  StoreExitAndSave();
}

void HomeUI::CreditRest() {
  const int rested = static_cast<int>(vitals.CurrentTimerRed);
  vitals.CurrentTimerRed = 0;
  RedTired(RestWithImprovementBonus(rested));
}

int HomeUI::RemainingIntervalSeconds() const {
  const DurationParts parts = SplitDuration(vitals.TimeDeltaLife);
  return parts.minutes * 60 + parts.seconds;
}

void HomeUI::ScheduleEnergyNotification(int remaining_seconds) {
  const std::int64_t missing = static_cast<std::int64_t>(ParseInt(player.lvMaxEnergy)) - ParseInt(player.lvEnergy);
  if (missing <= 0) return;
  const int points = static_cast<int>(std::min<std::int64_t>(missing, std::numeric_limits<int>::max()));
  if (ctx_.prefs.HasKey("TimeNotiID")) {
    ctx_.services.notifications().Cancel(ctx_.prefs.GetString("TimeNotiID"));
    ctx_.prefs.DeleteKey("TimeNotiID");
  }
  NotiVidas(EnergyNotificationDelay(points, remaining_seconds));
}

void HomeUI::StoreExitAndSave() {
  ctx_.prefs.SetLong("OnExit", Current());
  SaveExits("OnExit", "0");
  ctx_.prefs.Save();
}

// --- Quit prompt -------------------------------------------------------------------------------

void HomeUI::ConfirmQuit() {
  if (!flags.dontsave) {
    ctx_.prefs.SetInt("EventA", daily.EventActiveDay);
    StoreExitAndSave();
  }
  if (scene.ConfirmQuitPanel != nullptr) scene.ConfirmQuitPanel->SetActive(false);
  CloseApp();
}

void HomeUI::CancelQuit() {
  if (scene.ConfirmQuitPanel != nullptr) scene.ConfirmQuitPanel->SetActive(false);
}

void HomeUI::CloseApp() { ctx_.engine.app().Quit(); }

}  // namespace tri
