#pragma once

#include <string_view>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"

namespace tri {

// The player's general level as his document holds it ("playerNivel", a decimal text): 1 when
// the document has none or holds no whole number from 1 up.
ApiResult<int> PlayerLevel(ServerApi& server, std::string_view player_id);
int PlayerLevelOf(const BackendJson& document);
// The higher of the saved level and the level the player posted to the level ranking ("Level"),
// since either may run ahead of the other.
// `document` is the player's document as the caller holds it.
int PostedOrSavedLevel(ServerApi& server, std::string_view player_id, const BackendJson& document);

}  // namespace tri
