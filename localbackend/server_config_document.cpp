/*
 * Builds the configuration document by merging stored settings with values computed from the
 * clock. The calendar is computed once and feeds each season and league field, so they agree with
 * one another even when a request falls on a day boundary.
 */
#include "localbackend/server_config_document.h"

#include <algorithm>
#include <string>

#include "localbackend/server_calendar.h"
#include "protocol/events/competitions.h"

namespace tri {

int LeagueTrialOf(const SeasonConfig& season, int cycle, int day) {
  // Also keeps the modulo below from dividing by zero.
  if (season.leagueTrials.empty()) return 0;
  // Clamped before the cast, since a negative index would become a huge unsigned one. Cycle 3, day
  // 1 gives index 14, which in a list of 10 picks entry 4.
  const auto index = static_cast<std::size_t>(std::max(0, (cycle - 1) * 7 + day - 1));
  return season.leagueTrials[index % season.leagueTrials.size()];
}

BackendJson ServerConfigDocument(const BackendConfig& config, std::int64_t now_millis) {
  const SeasonConfig& season = config.season;
  const ServerCalendar calendar = CalendarAt(now_millis, season.firstSeasonYear, season.firstSeasonMonth);
  BackendJson doc = BackendJson::object();
  // The same minimum version the login reply names as "Version".
  doc["SVersion"] = config.version;
  // The season goes out as text here and as a number in "LigaTemp".
  doc["Temp"] = std::to_string(calendar.season);
  doc["Notice"] = season.notice;
  doc["FTemp"] = calendar.seasonEnd;
  doc["STime"] = now_millis;
  doc["CloseTime"] = config.closeTime;
  doc["CloseEnd"] = config.closeEnd;
  doc["Open"] = config.open;
  for (const char* key : {"CodeM", "CodeMP1", "CodeMP2", "CodeMP3", "CodeMV1", "CodeMV2", "CodeMV3"}) {
    doc[key] = season.giftCode.value(key, "");
  }
  doc[events::LigaDay.key] = calendar.leagueDay;
  doc["LigaCicle"] = calendar.leagueCycle;
  doc["LigaTrial"] = LeagueTrialOf(season, calendar.leagueCycle, calendar.leagueDay);
  doc["LigaTemp"] = calendar.season;
  for (const char* key : {"Bonus", "Bonus1", "Bonus2", "Bonus3", "Bonus4", "Bonus5", "Bonus6", "Bonus7"}) {
    doc[key] = season.perks.value(key, "0");
  }
  doc["IsDay"] = calendar.gameDay;
  doc["Adm"] = season.staff;
  doc["Info1"] = season.info1;
  doc["Info2"] = season.info2;
  doc["ClubExc"] = season.exclusiveClubs;
  for (const char* key : {"Ads", "AdsImg", "AdsVid"}) doc[key] = season.ownAdverts.value(key, BackendJson::object());
  // Unlike the keys above, which fall back to a default, a market key that is not configured is
  // left out of the document.
  for (const char* key : {"BMLevel1", "BMLevel2", "BMLevel3", "BMEID1", "BMEID2", "BMEID3"}) {
    if (season.market.contains(key)) doc[key] = season.market[key];
  }
  return doc;
}

}  // namespace tri
