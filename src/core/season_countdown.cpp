/*
 * Works out how long the current season still runs and keeps the countdown text and the supporter
 * line on the home panel current. RemainTime stores the time left and its parts in the vitals and
 * then refreshes both displays, which compare with countdownShown so that an unchanged text is
 * left alone. Once the time has run out it requests a new configuration through LoadBasic. The
 * display code skips widgets that BuildSeasonCountdown has not created yet.
 */
#include "core/season_countdown.h"

#include <chrono>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/help_topics.h"

namespace tri {

using namespace std::chrono;

namespace {

void ShowSeasonCountdown(HomeUI& home) {
  const bool language_changed = home.countdownShown.language != home.texts().currentLanguage();
  if (language_changed) {
    home.countdownShown.language = home.texts().currentLanguage();
    // The day word is translated, so a language change makes the supporter line stale although its
    // number stands still. Forgetting the number makes ShowSupporterDays rewrite the line later in
    // the same RemainTime call.
    home.countdownShown.supporterDays.reset();
  }
  const std::int64_t total_seconds = duration_cast<seconds>(home.vitals.TimeDelta).count();
  Text* shown = home.scene.TimeText;
  if (shown == nullptr || (!language_changed && home.countdownShown.seconds == total_seconds)) return;
  home.countdownShown.seconds = total_seconds;
  shown->text = SeasonCountdownText(SplitDuration(home.vitals.TimeDelta), home.Traductor("dias"));
}

}  // namespace

void ShowSupporterDays(HomeUI& home) {
  std::optional<std::int64_t> days_left;
  const PlayerRecord& player = home.player;
  if (player.IsSup == "1" && player.IsSupX) days_left = SupporterDaysLeft(home.GameDate(), *player.IsSupX);
  const bool shown = days_left && *days_left >= 0;
  if (home.scene.Supporter != nullptr) {
    // The count is cut toward zero and shown plus one: an end 2 days and 5 hours away gives 2 and
    // reads as 3, and the last day gives 0 and reads as 1.
    if (shown && home.countdownShown.supporterDays != days_left) {
      home.scene.Supporter->text = ToText(*days_left + 1) + home.Traductor("dias");
      home.countdownShown.supporterDays = days_left;
    }
    home.scene.Supporter->gameObject().SetActive(shown);
  }
  if (home.scene.SupporterB != nullptr) home.scene.SupporterB->SetActive(shown);
}

// The shift is the length of the month before, less 28 days. An end on 1 May looks back on April
// with 30 days and gives -2, 1 January on December with 31 gives -3, and 1 March gives 0, or -1 in
// a leap year.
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
  supporter_button.AddComponent<Button>().onClick.Add(OpenHelpAction(home, 4));
  // Both supporter objects start hidden; ShowSupporterDays turns them on once a running period is
  // known.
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

void CoreUI::RemainTime() {
  HomeUI& home = this->home();
  home.vitals.TimeCalc = GameDate();
  const UtcTime end = SeasonCountdownEnd(home.config.TimeCalcFin, home.config.IsDay);
  home.vitals.TimeDelta = duration_cast<Micros>(end - home.vitals.TimeCalc);
  const DurationParts parts = SplitDuration(home.vitals.TimeDelta);
  home.vitals.days = static_cast<std::int32_t>(parts.days);
  home.vitals.hours = parts.hours;
  home.vitals.minutes = parts.minutes;
  home.vitals.seconds = parts.seconds;
  ShowSeasonCountdown(home);

  // The season has ended: ask once per run for the new configuration, even when the season end
  // it brings is still in the past.
  if (home.vitals.TimeDelta.count() <= 0 && !home.flags.TempReset) {
    // Set before the request goes out, because RemainTime can run again before the reply arrives
    // and would send another.
    home.flags.TempReset = true;
    LoadBasic();
  }
  ShowSupporterDays(home);
}

}  // namespace tri
