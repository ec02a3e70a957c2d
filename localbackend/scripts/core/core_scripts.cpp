#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/core/account_scripts.h"
#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/core/recovery_scripts.h"
#include "localbackend/scripts/core/server_config_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"

namespace tri {

// The event scripts of start-up, login, load, reload and save. Each event family of this folder
// has a file of its own with one registration function for its handlers, leaderboards and day-end
// jobs; this function calls them in turn.
void RegisterCoreScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterAccountScripts(scripts, config);
  RegisterStateScripts(scripts, config);
  RegisterPlayerLoadScripts(scripts, config);
  RegisterServerConfigScripts(scripts, config);
  RegisterRecoveryScripts(scripts, config);
}

}  // namespace tri
