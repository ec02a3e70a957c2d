#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The one-time share reward: the share-reward claim (events::SaveClaim) succeeds once per account
// and refuses every later claim.
void RegisterTaskScripts(ScriptTable& scripts);

// "0" while the account's share reward is unclaimed, "1" once claimed; the reload sends it
// among the player's values as "ClaimShare".
std::string ShareClaimState(ScriptContext& context);

// Starts a new day for the player's saved values when the game date (the server clock plus two
// hours) changed since the last reload: the daily task states, the reset of the other tasks, the
// videos watched and the other daily markers start again, once however many days passed; at a
// new month the season statistics and the levels of the season achievements do too. Returns
// true when `values` changed.
bool RollOverDay(ScriptContext& context, BackendJson& values);

}  // namespace tri
