/*
 * Raises one counter inside the completions text of the saved state: all the state's texts are
 * read, that one is edited, and the whole set is written back.
 */
#include "localbackend/scripts/shared/completion_counts.h"

#include <string>

#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/shared/player_document.h"

namespace tri {

ApiStatus RaiseCompletionCount(ScriptContext& context, std::string_view key) {
  const ApiResult<std::optional<SavedStateTexts>> stored = ReadSavedState(context.db(), context.playerId());
  if (!stored) return stored.error();
  SavedStateTexts texts;
  // Gives a first-time player valid empty objects in the texts this call leaves alone.
  texts.fill("{}");
  if (stored.value()) texts = *stored.value();
  BackendJson completions = ParseStoredJson(context.server(), texts[kSavedCompletions]);
  if (!completions.is_object()) return Done{};
  const auto at = completions.find(key);
  // A missing or non-integer count starts from 0: 7 becomes 8, but "7" becomes 1.
  const std::int64_t before = at != completions.end() && at->is_number_integer() ? at->get<std::int64_t>() : 0;
  completions[std::string(key)] = before + 1;
  texts[kSavedCompletions] = completions.dump(-1, ' ', false, BackendJson::error_handler_t::replace);
  if (!WriteSavedState(context.db(), context.playerId(), texts, context.NowMillis())) {
    return StorageError(context.db());
  }
  return Done{};
}

}  // namespace tri
