#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"

namespace tri {

// The level of each of a player's improvements, by position in the game's catalogue, always
// kImprovementCount of them. A player the backend has no levels for yet (a new one, or one from
// before the backend kept them) gets `start` stored as his levels, and keeps them from then on,
// whatever the configuration says later. Runs in the transaction of the request.
ApiResult<std::vector<int>> ReadImprovementLevels(ServerApi& server, std::string_view player_id,
                                                  const std::vector<int>& start);

// Raises the stored level at `position` by one. False when the row could not be written.
bool RaiseImprovementLevel(ServerApi& server, std::string_view player_id, std::size_t position);

// The levels in the shape the game reads them: {"Improves": [{"Level": n}, ...]}.
BackendJson ImprovementDocument(const std::vector<int>& levels);

}  // namespace tri
