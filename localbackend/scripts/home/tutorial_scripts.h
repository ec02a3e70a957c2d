#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The tutorial missions: "TutoIni" starts an open mission, "TutoEnd" finishes a running one and
// mails its prize once, "LoadTuto" answers the mission document.
void RegisterTutorialScripts(ScriptTable& scripts);

}  // namespace tri
