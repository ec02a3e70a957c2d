#include <string>

#include "core/home_ui.h"
#include "core/server_clock.h"

namespace tri {

void HomeUI::Update(double delta_seconds) {
  // Until the player is loaded nothing runs, and the server clock stands still.
  if (!flags.isStart) return;
  RemainTime();
  RemainLife();
  if (haveLesion() || haveHardLesion()) RemainLesion();
  StepDailyEventFlag();
  if (ctx_.engine.app().backKeyDown()) HandleBackKey();
  STime = AddSeconds(STime, delta_seconds);
}

void HomeUI::StepDailyEventFlag() {
  // The event day follows the server clock itself, not the home screen's calendar.
  if (daily.EventActive && daily.EventActiveDay != DayOfMonth(STime)) daily.EventActive = false;
}

void HomeUI::HandleBackKey() {
  if (scene.ConfirmQuitText != nullptr) scene.ConfirmQuitText->text = Traductor("ConfirmQuit");
  if (scene.ConfirmQuitPanel != nullptr) scene.ConfirmQuitPanel->SetActive(true);
}

}  // namespace tri
