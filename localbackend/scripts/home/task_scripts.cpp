#include "localbackend/scripts/home/task_scripts.h"

#include <chrono>
#include <string>

#include "localbackend/scripts/home/task_store.h"
#include "localbackend/sql_database.h"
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

bool RollOverDay(ScriptContext& context, BackendJson& values) {
  using namespace std::chrono;
  const sys_days today = floor<days>(sys_time<milliseconds>(milliseconds(context.NowMillis())) + hours(2));
  const year_month_day date{today};
  const std::int64_t day = today.time_since_epoch().count();
  const std::int64_t month = static_cast<int>(date.year()) * 12 + static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  std::int64_t last_day = day, last_month = month;  // a first reload starts no new day
  {
    SqlStatement row = context.db().Query("SELECT game_day, game_month FROM daily_rollover WHERE player_id = ?1",
                                          context.playerId());
    if (row.Next()) {
      last_day = row.Int(0);
      last_month = row.Int(1);
    }
  }
  context.db().Execute(
      "INSERT INTO daily_rollover (player_id, game_day, game_month) VALUES (?1, ?2, ?3) ON CONFLICT (player_id) "
      "DO UPDATE SET game_day = excluded.game_day, game_month = excluded.game_month",
      context.playerId(), day, month);
  bool changed = false;
  if (day != last_day) {
    for (int n = 0; n <= 10; ++n) values["DTask" + std::to_string(n)] = 0;
    for (std::string_view key : {doc_keys::TaskReset, doc_keys::TodayVideo, doc_keys::TodayVideo1,
                                 doc_keys::TodayVideo2, doc_keys::TodayVideo3, doc_keys::JEvent}) {
      values[key] = 0;
    }
    values[doc_keys::F2Energy] = 1;  // energy may be sent to friends again
    changed = true;
  }
  if (month != last_month) {
    for (std::string_view key : {doc_keys::FinTrialT, doc_keys::FinTrainT}) values[key] = 0;
    for (const char* key : {"lvlLogro10", "lvlLogro11"}) values[key] = 0;
    changed = true;
  }
  return changed;
}

void RegisterTaskScripts(ScriptTable& scripts) { scripts.Register(events::SaveClaim, SaveClaim); }

}  // namespace tri
