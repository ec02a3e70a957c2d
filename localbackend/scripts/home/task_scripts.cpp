#include "localbackend/scripts/home/task_scripts.h"

#include <optional>
#include <string>

#include "localbackend/scripts/home/task_store.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

namespace tri {
namespace {

ScriptResult SaveClaim(ScriptContext& context) {
  const std::optional<bool> claimed = ClaimShareReward(context.db(), context.playerId(), context.NowMillis());
  if (!claimed) return ScriptResult::Error(BackendJson{{"error", "the share reward could not be stored"}});
  if (!*claimed) return ScriptResult::Error(BackendJson{{"error", "the share reward was claimed already"}});
  return ScriptResult::Data();
}

}  // namespace

std::string ShareClaimState(ScriptContext& context) {
  return HasClaimedShareReward(context.db(), context.playerId()) ? "1" : "0";
}

void RegisterTaskScripts(ScriptTable& scripts) {
  scripts.Register(events::SaveClaim, SaveClaim);
  // The daily tasks start again each game day: their states and the reset of the other tasks.
  scripts.AddDayEndReset("daily tasks", [](BackendJson& values) {
    for (int n = 0; n <= 10; ++n) values["DTask" + std::to_string(n)] = 0;
    values[doc_keys::TaskReset] = 0;
  });
  // The levels of the season's achievements (trials and trainings finished this season) start
  // again with the season.
  scripts.AddSeasonEndReset("season achievements", [](BackendJson& values) {
    for (const char* key : {"lvlLogro10", "lvlLogro11"}) values[key] = 0;
  });
}

}  // namespace tri
