#pragma once

#include "localbackend/api_result.h"
#include "localbackend/script_table.h"
#include "localbackend/scripts/shop/equipment_store.h"

namespace tri {

struct BackendConfig;

// The stored pieces among `pieces`, in their order, as the game's stored list reads them.
BackendJson StoredList(const std::vector<OwnedPiece>& pieces);

// The player's equipment as the game reads it: the worn list ("player_EquipsData", each piece
// with its slot "Use") and the stored one ("EquipsData"), set into `data`. Runs in the
// transaction of the request.
ApiStatus AddEquipmentLists(ScriptContext& context, BackendJson& data);

// "Load_Equips", "ChangeEquip", and the day-end job that counts the pieces' days down.
void RegisterEquipmentScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
