#pragma once

#include "platform/backend/script_data.h"

namespace tri {

class HomeUI;

// The two parts of a state reload that only a return to the game (not an in-game reload) runs.

// Restores the item record and the equipment lists and, on a full reload, the energy caught up
// while away, the injuries, the task slots, the achievement levels, the completion counts and
// the start of every running training, trial and improvement. Gives the seconds the player was
// away (0 when unknown or not a full reload).
int RestoreRunningState(HomeUI& home, const ScriptData& reply, bool full_reload);

// Applies the improvement levels (parallel trainings, maximum energy, the rest credited for the
// time away, storage capacities) and has the three timer lists look at their timers again.
void ApplyImprovementLevels(HomeUI& home, const ScriptData& reply, int offline_seconds);

// What the levels request and the reload both do with the levels document held now: the trainings
// that may run at once, the storage capacities, and every timer list looking at its timers again.
void ApplyLevelsDocument(HomeUI& home);

}  // namespace tri
