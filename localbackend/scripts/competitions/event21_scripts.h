#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The special events: the runs ("EventT21"), the season's best times ("getTrialTime21") and
// points ("GetEPoint21"), the day end "special-event-points" that gives each day's places their
// points, and the daily start of the run counter "E21Cost" again at -3.
void RegisterSpecialEventScripts(ScriptTable& scripts, const BackendConfig& config);

// The reload's run counter, -3 before the first run of the day.
void AddSpecialEventKeys(BackendJson& player);

}  // namespace tri
