#include "localbackend/scripts/all_scripts.h"

#include "localbackend/scripts/core/account_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"

namespace tri {

void RegisterAllScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterAccountScripts(scripts, config);
  RegisterStateScripts(scripts);
}

}  // namespace tri
