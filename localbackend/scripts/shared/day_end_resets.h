#pragma once

#include "localbackend/script_table.h"

namespace tri {

// Starts a new day for the player's values when the game day (GameDayAt) is another than the one
// they were last rolled over on: every family's day-end reset runs on `values`, in the order
// they were registered, and when the month changed too, every season-end reset after them;
// once however many days passed. The first call for a player only notes the day, so a first
// reload starts no new day. Returns true when resets ran and `values` is to be written back.
// A handler that reads the player's values calls this before it reads them.
bool RunDayEndResets(ScriptContext& context, BackendJson& values);

}  // namespace tri
