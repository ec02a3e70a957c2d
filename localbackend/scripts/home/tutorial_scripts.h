#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The tutorial missions: `events::TutoIni` starts an open mission, `events::TutoEnd` finishes a
// running one and mails its prize once, `events::LoadTuto` answers the mission document.
void RegisterTutorialScripts(ScriptTable& scripts);

// The player's mission document "Tutorial", as every tutorial reply and the player load carry it.
BackendJson TutorialDocument(ScriptContext& context);

}  // namespace tri
