#pragma once

#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// The exchange market's equipment: "BuyEquip" stores one of the configured offers, "SellEquip"
// removes a stored piece; both answer with the stored list. The blue coins are the device's.
void RegisterMarketScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
