#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// "Save_Logo": the leader or a sub-leader gives his club one of the logos it may wear, the
// common "Club0" to "Club18" or a "ClubE" + i reserved for it by the configuration's
// "exclusiveClubs". The club keeps it as its "teamLogo", which the load hands back as "ClubImg".
// A refusal changes nothing.
void RegisterLogoScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
