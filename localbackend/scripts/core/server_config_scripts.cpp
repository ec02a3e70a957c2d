#include "localbackend/scripts/core/server_config_scripts.h"

#include <memory>

#include "localbackend/server_config_document.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {

void RegisterServerConfigScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handler outlives the caller's configuration, so it keeps a copy of it.
  auto shared = std::make_shared<const BackendConfig>(config);
  scripts.Register(events::LoadBasic, [shared](ScriptContext& context) {
    return ScriptResult::Data({{doc_keys::TriData, ServerConfigDocument(*shared, context.NowMillis())}});
  });
}

}  // namespace tri
