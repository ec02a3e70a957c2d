#include "localbackend/scripts/core/server_config_scripts.h"

#include <memory>

#include "localbackend/server_config_document.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {

void RegisterServerConfigScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handler outlives the caller's configuration; the table keeps it.
  const BackendConfig& kept = scripts.KeepConfig(config);
  scripts.Register(events::LoadBasic, [&kept](ScriptContext& context) {
    return ScriptResult::Data({{doc_keys::TriData, ServerConfigDocument(kept, context.NowMillis())}});
  });
}

}  // namespace tri
