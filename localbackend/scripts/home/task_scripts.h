#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The one-time share reward: the share-reward claim (events::SaveClaim) succeeds once per account
// and refuses every later claim. The daily tasks' states and the levels of the season's
// achievements start again at the day's and the season's end.
void RegisterTaskScripts(ScriptTable& scripts);

// "0" while the account's share reward is unclaimed, "1" once claimed; the reload sends it
// among the player's values as "ClaimShare".
std::string ShareClaimState(ScriptContext& context);

}  // namespace tri
