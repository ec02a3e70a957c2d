#include <string>

#include "core/home_ui.h"
#include "core/server_clock.h"
#include "home/labels.h"

namespace tri {
namespace {

void StepDailyEventFlag(HomeUI& home) {
  // The event day follows the server clock itself, not the home screen's calendar.
  DailyCounters& daily = home.daily;
  if (daily.EventActive && daily.EventActiveDay != DayOfMonth(home.STime)) daily.EventActive = false;
}

void HandleBackKey(HomeUI& home) {
  SetKeyedText(home, home.scene.ConfirmQuitText, "ConfirmQuit");
  if (home.scene.ConfirmQuitPanel != nullptr) home.scene.ConfirmQuitPanel->SetActive(true);
}

}  // namespace

void CoreUI::Update(double delta_seconds) {
  HomeUI& home = this->home();
  // Until the player is loaded nothing runs, and the server clock stands still.
  if (!home.flags.isStart) return;
  RemainTime();
  if (home.training.trainScroll != nullptr) home.training.trainScroll->Update(home);
  if (home.training.trialScroll != nullptr) home.training.trialScroll->Update();
  if (home.training.improveScroll) home.training.improveScroll->Update();
  if (home.competitions.eventUI != nullptr) home.competitions.eventUI->Update(home.STime);
  home.RemainLife();
  if (home.haveLesion() || home.haveHardLesion()) home.RemainLesion();
  StepDailyEventFlag(home);
  if (home.engine().app().backKeyDown()) HandleBackKey(home);
  home.STime = AddSeconds(home.STime, delta_seconds);
}

}  // namespace tri
