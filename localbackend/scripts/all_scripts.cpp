#include "localbackend/scripts/all_scripts.h"

namespace tri {

void RegisterAllScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterCoreScripts(scripts, config);
  RegisterHomeScripts(scripts, config);
  RegisterTrainingScripts(scripts, config);
  RegisterShopScripts(scripts, config);
  RegisterCompetitionsScripts(scripts, config);
  RegisterRankingsScripts(scripts, config);
  RegisterSocialScripts(scripts, config);
}

}  // namespace tri
