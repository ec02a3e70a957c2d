#pragma once

#include "localbackend/api_result.h"
#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// The player's equipment as the game reads it: the worn list ("player_EquipsData", each piece
// with its slot "Use") and the stored one ("EquipsData"), set into `data`. Runs in the
// transaction of the request.
ApiStatus AddEquipmentLists(ScriptContext& context, BackendJson& data);

// "Load_Equips", "ChangeEquip", and the day-end job that counts the pieces' days down.
void RegisterEquipmentScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
