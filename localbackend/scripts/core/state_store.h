#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"

namespace tri {

class SqlDatabase;

// The player's saved state as the backend keeps it: the texts of the four documents of the last
// state save, in the order the save sends them (timers and counters, player values, items,
// completions), with the time of that save. Every call runs in the transaction of its request.
enum SavedDocument : std::size_t { kSavedTimers, kSavedPlayerValues, kSavedItems, kSavedCompletions };
inline constexpr std::size_t kSavedDocumentCount = 4;
using SavedStateTexts = std::array<std::string, kSavedDocumentCount>;

// The texts as stored; nothing when the player has saved nothing yet.
ApiResult<std::optional<SavedStateTexts>> ReadSavedState(SqlDatabase& db, std::string_view player_id);

// Stores the four texts as the player's saved state, saved at `saved_ms`; true when stored.
bool WriteSavedState(SqlDatabase& db, std::string_view player_id, const SavedStateTexts& texts, std::int64_t saved_ms);

// Replaces the text of the player values alone, keeping the time of the last save.
bool WriteSavedPlayerValues(SqlDatabase& db, std::string_view player_id, std::string_view text);

// The players whose state was saved at `since_ms` or later, and those of them whose account was
// made then or later; zero for both when they cannot be read.
struct ActivePlayerCounts {
  std::int64_t active = 0;
  std::int64_t joined = 0;
};
ActivePlayerCounts CountActivePlayers(SqlDatabase& db, std::int64_t since_ms);

}  // namespace tri
