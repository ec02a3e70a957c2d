#include "localbackend/scripts/all_scripts.h"

#include "localbackend/scripts/core/account_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/core/server_config_scripts.h"
#include "localbackend/scripts/home/level_scripts.h"

namespace tri {

void RegisterAllScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterAccountScripts(scripts, config);
  RegisterStateScripts(scripts);
  RegisterPlayerLoadScripts(scripts, config);
  RegisterServerConfigScripts(scripts, config);
  RegisterLevelScripts(scripts);
}

}  // namespace tri
