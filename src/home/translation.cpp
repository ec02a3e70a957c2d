/*
 * Turns keys, durations, dates and amounts into text for the current language, and switches that
 * language. Language names and indexes resolve through one table whose first row is the fallback.
 * Durations share a single formatter that takes its decimal mark from the language, while numbers
 * go through FormatN and the culture kept in handover. ChangeLang therefore sets the texts, then
 * the culture, and only then redraws, first the keyed labels and, once the game runs, the lines
 * composed from live values.
 */
#include "home/translation.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/labels.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/display_format.h"
#include "platform/text/rtl_fix.h"

namespace tri {

namespace {

constexpr std::string_view kEnglish = "English";
constexpr std::string_view kArabic = "Arabic";

// Languages that put the word for "ago" before the number ("hace 3 días").
bool AgoComesFirst(std::string_view language) {
  return language == "Spanish" || language == "French" || language == "Portuguese" || language == "Italian";
}

}  // namespace

// An unknown name gives the table's first row, so callers always get a valid reference and need no
// null check.
const LanguageRow& LanguageByName(std::string_view name) {
  for (const LanguageRow& row : kLanguageTable) {
    if (row.name == name) return row;
  }
  return kLanguageTable[0];
}

// The range check comes before the cast to an unsigned index, where a negative number would turn
// into a huge one.
const LanguageRow& LanguageByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(kLanguageTable.size())) return kLanguageTable[0];
  return kLanguageTable[static_cast<std::size_t>(index)];
}

// Rounds to whole milliseconds first, then cuts to hundredths. For example 3661.239 seconds give 1
// hour, 1 minute, 1 second and 23 hundredths, while 59.9996 rounds up to a full minute.
std::string FormatDuration(double seconds, DurationForm form, char decimal_mark) {
  // 2^63 microseconds, the reach of the game's time type.
  constexpr double kLimitMillis = 9.2e15;
  double millis = std::round(seconds * 1000.0);  // half away from zero
  // NaN, infinity and oversized values become a zero duration. This has to happen before the cast
  // below, which is undefined for them.
  if (!std::isfinite(millis) || std::fabs(millis) > kLimitMillis) millis = 0;
  const bool negative = millis < 0;
  // The parts are taken from the magnitude and the sign is printed once in front; the remainders
  // of a negative total would each carry their own minus.
  const auto total = static_cast<std::int64_t>(std::fabs(millis));
  // Hours are not wrapped into days: 90000 seconds show as 25h.
  const std::int64_t hours = total / 3'600'000;
  const std::int64_t minutes = total / 60'000 % 60;
  const std::int64_t secs = total / 1000 % 60;
  const std::int64_t hundredths = total % 1000 / 10;
  const char* sign = negative ? "-" : "";
  switch (form) {
    case DurationForm::HoursMinutesSeconds:
      return fmt::format("{}{:02}h {:02}m {:02}{}{:02}s", sign, hours, minutes, secs, decimal_mark, hundredths);
    case DurationForm::HoursMinutesSecondsSimple:
      return fmt::format("{}{:02}h {:02}m {:02}s", sign, hours, minutes, secs);
    case DurationForm::RaceTime:
      return fmt::format("{}{:02}:{:02}:{:02}{}{:02}", sign, hours, minutes, secs, decimal_mark, hundredths);
  }
  // Reached only by a form value outside the three cases.
  return {};
}

// The right-to-left fix is applied to the finished lookup, so callers join pieces that are already
// fixed.
std::string HomeScreenUI::Traductor(std::string_view key) const {
  std::string text = home().texts().Get(key);
  if (home().texts().currentLanguage() == kArabic) return RightToLeftFix(text);
  return text;
}

// Gives the table index as text, the same form ChangeLang stores in lvLang.
std::string HomeScreenUI::GetLang() const { return ToText(LanguageByName(home().texts().currentLanguage()).index); }

std::string HomeScreenUI::GetLangCode() const {
  return std::string(LanguageByName(home().texts().currentLanguage()).code);
}

// The decimal mark depends on the language alone, not on the culture FormatN uses: a point in
// English, a comma in the others.
std::string HomeScreenUI::SecondToHMS(double seconds) const {
  return FormatDuration(seconds, DurationForm::HoursMinutesSeconds,
                        home().texts().currentLanguage() == kEnglish ? '.' : ',');
}

std::string HomeScreenUI::SecondToHMSSimple(double seconds) const {
  // This form prints no fraction, so the mark passed has no effect.
  return FormatDuration(seconds, DurationForm::HoursMinutesSecondsSimple, ',');
}

std::string HomeScreenUI::SecondToTime(double seconds) const {
  return FormatDuration(seconds, DurationForm::RaceTime, home().texts().currentLanguage() == kEnglish ? '.' : ',');
}

std::string HomeScreenUI::TimeAgo(Micros duration) const {
  using std::chrono::duration_cast;
  // The fractional totals choose the unit and the truncating casts give the count. The limits are
  // strict: exactly 24 hours reads as 24 hours, and 24 and a half as 1 day. Likewise 60 minutes
  // stay minutes, and 90 become 1 hour.
  const double total_hours = std::chrono::duration<double, std::ratio<3600>>(duration).count();
  const double total_minutes = std::chrono::duration<double, std::ratio<60>>(duration).count();
  std::int64_t count = 0;
  std::string_view unit_key;
  if (total_hours > 24) {
    count = duration_cast<std::chrono::days>(duration).count();
    unit_key = "days";
  } else if (total_minutes > 60) {
    count = duration_cast<std::chrono::hours>(duration).count();
    unit_key = "hours";
  } else {
    count = duration_cast<std::chrono::minutes>(duration).count();
    unit_key = "minutes";
  }
  std::string unit = Traductor(unit_key);
  // The singular is the unit's text without its lower-case "s" ("days" gives "day").
  if (count == 1) std::erase(unit, 's');
  const std::string number = ToText(count);
  if (AgoComesFirst(home().texts().currentLanguage())) return Traductor("hace") + " " + number + " " + unit;
  return number + " " + unit + " " + Traductor("hace");
}

UtcTime HomeScreenUI::jsTimeToDT(std::optional<std::int64_t> millis) {
  // A missing time becomes the Unix epoch, not the current time.
  if (!millis) return FromUnixMillis(0);
  // Milliseconds beyond what the clock's microseconds can hold stop at the edge.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000;
  return FromUnixMillis(std::clamp(*millis, -kLimit, kLimit));
}

std::string HomeScreenUI::SimpleAmount(std::string_view amount) {
  const std::optional<std::int64_t> n = TryParseLong(amount);
  if (!n) {
    Log("SimpleAmount: \"" + std::string(amount) + "\" is not an integer; it is shown as it is");
    return std::string(amount);
  }
  // Division truncates: 1999999 gives "1 M" and 999999 gives "999 K". Amounts below 1000, negative
  // ones included, return as they came.
  if (*n > 999'999) return ToText(*n / 1'000'000) + " M";
  if (*n >= 1'000) return ToText(*n / 1'000) + " K";
  return std::string(amount);
}

std::string HomeScreenUI::FormatAmount(std::string_view amount, std::string_view decimals) const {
  const std::optional<std::int64_t> n = TryParseLong(amount);
  if (!n) {
    Log("FormatAmount: \"" + std::string(amount) + "\" is not an integer; it is shown as it is");
    return std::string(amount);
  }
  // A decimals text that is not an integer counts as 0 decimals.
  return FormatN(static_cast<double>(*n), TryParseInt(decimals).value_or(0));
}

std::string HomeScreenUI::FormatN(double value, int decimals) const {
  // The culture is read on each call, so a number drawn before a language change keeps its old
  // format until it is set again.
  return FormatNumber(value, decimals, home().handover.Culture);
}

void HomeScreenUI::ChangeLang(int index) {
  const LanguageRow& row = LanguageByIndex(index);
  // A refused language returns before anything else changes, so the culture, the labels and the
  // stored index still agree with the texts.
  if (!home().texts().SetCurrentLanguage(row.name)) {
    Log("ChangeLang: the texts have no " + std::string(row.name) + "; the language stays " +
        home().texts().currentLanguage());
    return;
  }
  // Must precede the redraws below, because FormatN reads it.
  home().handover.Culture = std::string(row.culture);
  // The labels follow the language also while the player loads, before the game runs.
  RedrawKeyedTexts(home());
  // Before the start only the texts, culture and keyed labels change; lvLang is left as it was.
  if (!home().flags.isStart) return;

  // The stored index is the language now shown, also when the index asked for was unknown.
  home().player.lvLang = ToText(row.index);
  HomeHeader& h = progression.header;
  ShowEnergyLine();
  ShowBalances();
  SetText(h.ExpCPoints, FormatN(home().level.CurrentExp, 1));
  SetText(h.ExpPoints, FormatN(home().level.ExpToLevel, 1));
  RecalculateLvls();
  SetText(progression.SimTrainText, ToText(home().training.activetrains) + "/" + ToText(home().training.SimTrain));
  // From day 29 the label announces the coming season: a stored "3" shows as 4 with the "Pre"
  // prefix. Up to day 28 the stored text is shown unchanged.
  if (home().config.IsDay > 28) {
    SetText(h.TemporadaText,
            Traductor("Pre") + "-" + Traductor("Temporada") + ": " + ToText(ParseInt(home().config.TDTemp) + 1));
  } else {
    SetText(h.TemporadaText, Traductor("Temporada") + ": " + home().config.TDTemp.value_or(""));
  }

  // Gives null when the object or its Text component is not found.
  auto active_text = [this](std::string_view name) -> Text* {
    GameObject* object = FindObject(name, false);
    return object != nullptr ? object->GetComponent<Text>() : nullptr;
  };
  if (home().player.lvAge > 0) {
    // Age 35 is still shown as a number; from 36 on the label reads "+35".
    SetText(active_text("AgeText"), home().player.lvAge > 35 ? Traductor("Edad") + ": +35 " + Traductor("años")
                                                             : Traductor("Edad") + ": " + ToText(home().player.lvAge) +
                                                                   " " + Traductor("años"));
  }
  SetText(active_text("LigaGroupText"), Traductor("Grupo") + ": " + ToText(home().config.LigaGroup));
  // Until the configuration names a trial of the catalogue there is no league trial to name.
  if (const auto trial = home().getTrial(home().config.LigaTrial); trial && trial->idTrial > 0) {
    // The id builds both text keys: trial 5 reads "Trial5" for the name and "DTrial5" for the
    // description.
    const std::string league_trial = ToText(trial->idTrial);
    SetText(active_text("LigaTrialText"), Traductor("Trial" + league_trial));
    SetText(active_text("LigaDescripText"), Traductor("DTrial" + league_trial));
  }
  SetText(active_text("LigaDayTitle"), Traductor("Dia") + " " + ToText(home().config.LigaDay) + " / 7");
  SetText(active_text("LigaCicleTitle"), Traductor("Ciclo") + " " + ToText(home().config.LigaCicle) + " / 4");
  SetText(active_text("LigaLastTime"), Traductor("Tiempo") + ": " + home().competitions.LigaLastTime);
  SetText(active_text("EProText"), FormatN(ParseLong(home().player.lvPEnergy), 0));
  // The stock hours pass through FormatN, so they need redrawing in the new culture although no
  // stock changed.
  RefreshBuff();
  home().LoadShare();
}

}  // namespace tri
