#include "localbackend/scripts/all_scripts.h"

namespace tri {

// No subsystem has event scripts yet.
void RegisterAllScripts(ScriptTable& /*scripts*/) {}

}  // namespace tri
