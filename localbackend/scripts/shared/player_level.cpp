/*
 * Works out a player's level from the text in his document, and for one use from the level ranking
 * as well. The document path falls back to 1, so a damaged level text never becomes an error.
 */
#include "localbackend/scripts/shared/player_level.h"

#include <algorithm>
#include <limits>

#include "localbackend/scripts/shared/player_document.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

namespace tri {

int PlayerLevelOf(const BackendJson& document) {
  const auto level = document.find(doc_keys::playerNivel);
  if (level == document.end() || !level->is_string()) return 1;
  const std::optional<std::int64_t> value = TryParseLong(level->get<std::string>());
  if (!value || *value < 1 || *value > std::numeric_limits<int>::max()) return 1;
  return static_cast<int>(*value);
}

ApiResult<int> PlayerLevel(ServerApi& server, std::string_view player_id) {
  const ApiResult<BackendJson> document = ReadPlayerDocument(server, player_id);
  if (!document) return document.error();
  return PlayerLevelOf(document.value());
}

int PostedOrSavedLevel(ServerApi& server, std::string_view player_id, const BackendJson& document) {
  int level = PlayerLevelOf(document);
  if (const std::optional<BackendJson> posted = server.LeaderboardEntry(events::Level.key, player_id)) {
    const auto value = posted->find(events::kLevelAttributes[0].name);
    if (value != posted->end() && value->is_number_integer()) {
      // The clamp runs on the 64-bit value, so the narrowing to int cannot overflow: a posted
      // 2,000,000 counts as 1,000,000, and a posted -5 becomes 0 and loses to the saved level,
      // which is at least 1.
      level = std::max(level, static_cast<int>(std::clamp<std::int64_t>(value->get<std::int64_t>(), 0, 1'000'000)));
    }
  }
  return level;
}

}  // namespace tri
