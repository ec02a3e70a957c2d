#include <chrono>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/season_countdown.h"
#include "core/server_clock.h"

namespace tri {

void BuildSeasonCountdown(GameObject& home_panel, HomeUI& home) {
  home.scene.TimeText = &home_panel.AddChild("TimeText").AddComponent<Text>();
  GameObject& supporter_button = home_panel.AddChild("SupporterB");
  supporter_button.AddComponent<Button>();
  supporter_button.SetActive(false);
  home.scene.SupporterB = &supporter_button;
  GameObject& supporter = home_panel.AddChild("Supporter");
  home.scene.Supporter = &supporter.AddComponent<Text>();
  supporter.SetActive(false);
}

std::string SeasonCountdownText(const DurationParts& parts, const std::string& days_word) {
  return ToText(parts.days) + days_word + TwoDigits(parts.hours) + ":" + TwoDigits(parts.minutes) + ":" +
         TwoDigits(parts.seconds);
}

// --- Server clock ------------------------------------------------------------------------------

std::int64_t HomeUI::Current() const { return ToUnixSeconds(STime); }

std::int64_t HomeUI::CurrentLocal() const { return ToUnixSeconds(ctx_.engine.clock().Now()); }

UtcTime HomeUI::GameDate() const { return GameDateOf(STime); }

// --- Frame loop --------------------------------------------------------------------------------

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

void HomeUI::RemainTime() {
  vitals.TimeCalc = GameDate();
  const UtcTime end = SeasonCountdownEnd(config.TimeCalcFin, config.IsDay);
  vitals.TimeDelta = std::chrono::duration_cast<Micros>(end - vitals.TimeCalc);
  const DurationParts parts = SplitDuration(vitals.TimeDelta);
  vitals.days = static_cast<std::int32_t>(parts.days);
  vitals.hours = parts.hours;
  vitals.minutes = parts.minutes;
  vitals.seconds = parts.seconds;
  ShowSeasonCountdown();

  // The season has ended: ask once per run for the new configuration, even when the season end
  // it brings is still in the past.
  if (vitals.TimeDelta.count() <= 0 && !flags.TempReset) {
    flags.TempReset = true;
    LoadBasic();
  }
  ShowSupporterDays();
}

void HomeUI::ShowSeasonCountdown() {
  const bool language_changed = shown_language_ != ctx_.texts.currentLanguage();
  if (language_changed) {
    shown_language_ = ctx_.texts.currentLanguage();
    shown_supporter_days_.reset();
  }
  const std::int64_t total_seconds = std::chrono::duration_cast<std::chrono::seconds>(vitals.TimeDelta).count();
  if (scene.TimeText == nullptr || (!language_changed && shown_countdown_seconds_ == total_seconds)) return;
  shown_countdown_seconds_ = total_seconds;
  scene.TimeText->text = SeasonCountdownText(SplitDuration(vitals.TimeDelta), Traductor("dias"));
}

void HomeUI::ShowSupporterDays() {
  std::optional<std::int64_t> days_left;
  if (player.IsSup == "1" && player.IsSupX) days_left = SupporterDaysLeft(GameDate(), *player.IsSupX);
  const bool shown = days_left && *days_left >= 0;
  if (scene.Supporter != nullptr) {
    if (shown && shown_supporter_days_ != days_left) {
      scene.Supporter->text = ToText(*days_left + 1) + Traductor("dias");
      shown_supporter_days_ = days_left;
    }
    scene.Supporter->gameObject().SetActive(shown);
  }
  if (scene.SupporterB != nullptr) scene.SupporterB->SetActive(shown);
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
