#pragma once

#include "localbackend/api_result.h"
#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// Sets the shop's purchase counters ("psuple0", "pequip0", "pequip1", 0 when none was bought
// today) into the player values `player` that a load or a reload hands the game. Runs in the
// transaction of the request.
ApiStatus AddShopCounters(ScriptContext& context, BackendJson& player);

// "PackIt", "EquipIt" and "SeeCandy3": the checks of a shop purchase, the mailed packs and the
// purchase log; the day-end job that starts the counters again.
void RegisterPurchaseScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
