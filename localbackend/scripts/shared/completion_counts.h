#pragma once

#include <string_view>

#include "localbackend/api_result.h"
#include "localbackend/script_table.h"

namespace tri {

// One more of `key` in the player's completions document, the one the reload hands to the game
// as its statistics ("Stats"). A player with no saved state starts one; a damaged document is
// left for the next save to replace.
ApiStatus RaiseCompletionCount(ScriptContext& context, std::string_view key);

}  // namespace tri
