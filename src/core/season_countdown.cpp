#include "core/season_countdown.h"

#include <chrono>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"

namespace tri {

using namespace std::chrono;

int SeasonCountdownShiftDays(UtcTime season_end) {
  const year_month_day date{floor<days>(season_end)};
  switch (static_cast<unsigned>(date.month())) {
    case 3:
      return date.year().is_leap() ? -1 : 0;
    case 5:
    case 7:
    case 10:
    case 12:
      return -2;
    default:  // January, February, April, June, August, September, November
      return -3;
  }
}

UtcTime SeasonCountdownEnd(UtcTime season_end, int game_day) {
  if (game_day >= 29) return season_end;
  return season_end + days{SeasonCountdownShiftDays(season_end)};
}

std::optional<std::int64_t> SupporterDaysLeft(UtcTime game_date, std::string_view supporter_end) {
  const auto end = ParseUsDate(supporter_end);
  if (!end) return std::nullopt;
  return duration_cast<days>(*end - game_date).count();
}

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

}  // namespace tri
