#include "localbackend/scripts/all_scripts.h"

namespace tri {

void RegisterAllScripts(ScriptTable& scripts, const BackendConfig& given) {
  // One copy for every family: each holds a reference to the table's.
  const BackendConfig& config = scripts.KeepConfig(given);
  RegisterCoreScripts(scripts, config);
  RegisterHomeScripts(scripts, config);
  RegisterTrainingScripts(scripts, config);
  RegisterShopScripts(scripts, config);
  RegisterCompetitionsScripts(scripts, config);
  RegisterRankingsScripts(scripts, config);
  RegisterSocialScripts(scripts, config);
}

}  // namespace tri
