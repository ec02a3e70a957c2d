#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tri {

// One language of the game: its index as the backend keeps it, the localisation table's name,
// the two-letter code and the culture that formats numbers for display.
struct LanguageRow {
  int index;
  std::string_view name;
  std::string_view code;
  std::string_view culture;
};

inline constexpr std::array<LanguageRow, 18> kLanguageTable{{
    {0, "Spanish", "es", "es-ES"},
    {1, "English", "en", "en-US"},
    {2, "French", "fr", "fr-FR"},
    {3, "Portuguese", "pt", "pt-PT"},
    {4, "Italian", "it", "it-IT"},
    {5, "German", "de", "de-DE"},
    {6, "Chinese", "zh", "zh-CN"},
    {7, "Russian", "ru", "ru-RU"},
    {8, "Dutch", "nl", "nl-NL"},
    {9, "Japanese", "ja", "ja-JP"},
    {10, "Korean", "ko", "ko-KR"},
    {11, "Hindi", "hi", "hi-IN"},
    {12, "Arabic", "ar", "ar-SA"},
    {13, "Indonesian", "id", "id-ID"},
    {14, "Malay", "ms", "ms-MY"},
    {15, "Turkish", "tr", "tr-TR"},
    {16, "Vietnamese", "vi", "vi-VI"},
    {17, "Thai", "th", "th-TH"},
}};

// The row of a language by its name, and by its index; Spanish for one the game does not know.
const LanguageRow& LanguageByName(std::string_view name);
const LanguageRow& LanguageByIndex(int index);

// The fixed forms of a duration: "01h 02m 05,45s", "01h 02m 05s" and "01:02:05,45".
enum class DurationForm { HoursMinutesSeconds, HoursMinutesSecondsSimple, RaceTime };

// A duration in seconds, to the nearest millisecond, in one of the fixed forms. Hours run past
// 24 (a day and an hour is 25h); each field has at least two digits; the hundredths are cut
// from the milliseconds and follow `decimal_mark`. A negative duration gets one leading minus;
// a duration that is not a number, or beyond about 290,000 years, shows as zero.
std::string FormatDuration(double seconds, DurationForm form, char decimal_mark);

}  // namespace tri
