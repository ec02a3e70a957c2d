#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The player and club lists of the rankings: active, new and idle players, grouped accounts,
// events run, active clubs, club points, club-event results and donations.
void RegisterActivityListScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
