#pragma once

#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// The chat's events: private messages and threads, the conversations list, the administrators'
// view of every room at once and the deletion of a room's message.
void RegisterChatScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
