#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"

namespace tri {

// The player's document: one JSON object per player holding the values the game loads and saves,
// under the player document keys ("playerGold", "playerEnergy", ...). It is the player-values
// document of the saved state, so the state save, the player load and every handler that grants
// or spends read and write the one record. A player who has none yet reads as an empty object.
// Every call runs in the transaction of the request that makes it.

// The player's one flag, the country code chosen once: the load hands it to the game and every
// other player's view of the player (card, search rows) reads it from here.
inline constexpr std::string_view kPlayerFlagKey = "playerFlag";

// A JSON document a player sends as a text (a saved document), within the backend's limits on
// size and depth: a discarded value when it is not, `why` saying why ("too large", "nested too
// deeply", "not JSON").
BackendJson ParseSavedJson(const ServerApi& server, std::string_view text, std::string* why);
// A stored document's text, refused as a discarded value when it nests deeper than the limit
// (stored before there was one): the reply carrying it would be refused by the game.
BackendJson ParseStoredJson(const ServerApi& server, std::string_view text);

// {"error": "the player document is damaged"} for a stored text that is not a JSON object; the
// text stays as it is.
ApiResult<BackendJson> ReadPlayerDocument(ServerApi& server, std::string_view player_id);

// Stores `document` (an object) as the player's document, replacing the one before.
ApiStatus WritePlayerDocument(ServerApi& server, std::string_view player_id, const BackendJson& document);

// Read-modify-write: `change` edits the document read and either accepts, and the edited
// document is written and returned, or refuses, and nothing is written and its error is the
// result. A damaged document is refused before `change` sees it.
using PlayerDocumentChange = std::function<ApiStatus(BackendJson& document)>;
ApiResult<BackendJson> UpdatePlayerDocument(ServerApi& server, std::string_view player_id,
                                            const PlayerDocumentChange& change);

// A counter of the player's values as a whole number: absent gives `absent`, a number or a
// decimal text its value, anything else none.
std::optional<std::int64_t> StoredCounter(const BackendJson& values, std::string_view key, std::int64_t absent);

}  // namespace tri
