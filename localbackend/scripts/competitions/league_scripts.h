#pragma once

#include "localbackend/api_result.h"
#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The league: the runs ("LigaDay"), the standing ("CheckLigaDay"), the standings ("getLigaDay",
// "getLigaRank", "getLigaAGroup", "GetGroup") and the day end "league-day" that pays each closed
// day and, after day 7, the cycle with its promotions and regrouping.
void RegisterLeagueScripts(ScriptTable& scripts, const BackendConfig& config);

// The reload's league values: places a player of the join level who is in no group yet, then
// writes "LigaLevel", "LigaGroup", "LigaCost", "PreLiga*" and "FinPLiga"/"FinALiga" to `player`
// (the reload's player values) and "LigaPos" to `data`.
ApiStatus AddLeagueDocument(ScriptContext& context, const BackendConfig& config, BackendJson& player,
                            BackendJson& data);

// The card's league values of a member: "Liga" (5 - level) and "Group"; none outside the league.
ApiStatus AddLeagueCardKeys(ServerApi& server, std::string_view player_id, BackendJson& card);

}  // namespace tri
