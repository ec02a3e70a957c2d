#include "localbackend/scripts/shared/player_level.h"

#include <limits>

#include "localbackend/scripts/shared/player_document.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"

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

}  // namespace tri
