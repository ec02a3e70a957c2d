#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"
#include "localbackend/scripts/competitions/club_store.h"

namespace tri {

// The club office: the members' daily donation ("SendPay"), the club bonus ("SendPayBonus")
// and the season's donations of the members ("getDonation").
void RegisterClubOfficeScripts(ScriptTable& scripts, const BackendConfig& config);

// The bonus count of the club's current season, and whether the perk is on today.
int ClubBonusCount(const ClubRecord& club, std::int64_t game_day);
bool ClubBonusOn(const ClubRecord& club, std::int64_t game_day);

}  // namespace tri
