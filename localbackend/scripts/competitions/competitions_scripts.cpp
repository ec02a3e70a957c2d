#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/competitions/club_event_scripts.h"
#include "localbackend/scripts/competitions/club_office_scripts.h"
#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/event_scripts.h"
#include "localbackend/scripts/competitions/league_scripts.h"
#include "localbackend/scripts/competitions/event21_scripts.h"
#include "protocol/document_keys.h"

namespace tri {

// The event scripts of events, league, calendar and clubs. Each event family of this folder has a
// file of its own with one registration function for its handlers, leaderboards and day-end jobs;
// this function calls them in turn, and resets at the day's end the values of the subsystem that
// no family of it keeps.
void RegisterCompetitionsScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterClubScripts(scripts, config.clubs);
  RegisterEventScripts(scripts, config);
  RegisterClubOfficeScripts(scripts, config);
  RegisterClubEventScripts(scripts, config);
  RegisterLeagueScripts(scripts, config);
  RegisterSpecialEventScripts(scripts, config);
  // The mark of an individual event race saved today starts again each game day.
  scripts.AddDayEndReset("event race today", [](BackendJson& values) { values[doc_keys::JEvent] = 0; });
}

}  // namespace tri
