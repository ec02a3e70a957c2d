#include "core/server_clock.h"

#include <string_view>

#include "core/home_ui.h"

namespace tri {

using namespace std::chrono;

int DayOfMonth(UtcTime t) {
  const year_month_day date{floor<days>(t)};
  return static_cast<int>(static_cast<unsigned>(date.day()));
}

DurationParts SplitDuration(Micros d) {
  // Whole seconds cut toward zero first, so that every part carries the sign of the duration.
  const std::int64_t total = duration_cast<seconds>(d).count();
  DurationParts parts;
  parts.days = total / 86400;
  parts.hours = static_cast<int>(total / 3600 % 24);
  parts.minutes = static_cast<int>(total / 60 % 60);
  parts.seconds = static_cast<int>(total % 60);
  return parts;
}

// --- The controller's clock ---------------------------------------------------------------------

std::int64_t CoreUI::Current() const { return ToUnixSeconds(home().STime); }

std::int64_t CoreUI::CurrentLocal() const { return ToUnixSeconds(home().engine().clock().Now()); }

UtcTime CoreUI::GameDate() const { return GameDateOf(home().STime); }

}  // namespace tri
