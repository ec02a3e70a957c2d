#include "localbackend/scripts/home/video_scripts.h"

#include <string>

#include "localbackend/scripts/home/task_scripts.h"
#include "localbackend/sql_database.h"
#include "platform/backend/event_catalogue.h"

namespace tri {
namespace {

constexpr const char* kVideosToday = "TodayVideo";

ScriptResult Refuse(const std::string& why) { return ScriptResult::Error(BackendJson{{"error", why}}); }

// Counted where the state save keeps the counter, so that a save and a reload see it. A stored
// document or counter that does not read right is refused and left as it is.
ScriptResult SeeVideo(ScriptContext& context) {
  SqlStatement row = context.db().Query("SELECT player_values FROM player_state WHERE player_id = ?1",
                                        context.playerId());
  if (!row.Next()) return Refuse("the player has no saved state");
  BackendJson values = BackendJson::parse(row.Text(0), nullptr, false);
  if (!values.is_object()) return Refuse("the saved player values are damaged");
  RollOverDay(context, values);
  const BackendJson& count = values.contains(kVideosToday) ? values[kVideosToday] : BackendJson(0);
  if (!count.is_number_integer()) return Refuse("the stored count of videos is not a number");
  const std::int64_t videos = count.get<std::int64_t>() + 1;
  values[kVideosToday] = videos;
  const bool stored = context.db().Execute("UPDATE player_state SET player_values = ?2 WHERE player_id = ?1",
                                           context.playerId(),
                                           values.dump(-1, ' ', false, BackendJson::error_handler_t::replace));
  if (!stored) return Refuse("the count of videos could not be stored");
  return ScriptResult::Data(BackendJson{{"Video", videos}});
}

}  // namespace

void RegisterVideoScripts(ScriptTable& scripts) { scripts.Register(events::SeeVideo2, SeeVideo); }

}  // namespace tri
