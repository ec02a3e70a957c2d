#include "localbackend/scripts/home/item_scripts.h"

#include <optional>
#include <string>

#include "localbackend/api_result.h"
#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "platform/engine/debug_log.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

namespace tri {
namespace {

constexpr int kItemKinds = 8;

}  // namespace

BackendJson EmptyItemRecord() {
  BackendJson record = BackendJson::object();
  for (int n = 1; n <= kItemKinds; ++n) record["Item" + std::to_string(n)] = "0";
  return record;
}

namespace {

ScriptResult LoadItems(ScriptContext& context) {
  const ApiResult<std::optional<SavedStateTexts>> stored = ReadSavedState(context.db(), context.playerId());
  if (!stored) return ScriptResult::Error(stored.error());
  BackendJson record;
  if (stored.value()) {
    record = ParseStoredJson(context.server(), (*stored.value())[kSavedItems]);
    // A damaged record is left out of the reply rather than answered as an empty one: the game
    // keeps the counts it holds, and its next save writes a whole record over the damaged one.
    if (!record.is_object()) {
      Log("backend: the stored item record of a player is damaged");
      return ScriptResult::Data();
    }
    if (record.empty()) record = EmptyItemRecord();
  } else {
    record = EmptyItemRecord();
  }
  return ScriptResult::Data(BackendJson{{doc_keys::player_ItemsData, std::move(record)}});
}

}  // namespace

void RegisterItemScripts(ScriptTable& scripts) { scripts.Register(events::LoadItems, LoadItems); }

}  // namespace tri
