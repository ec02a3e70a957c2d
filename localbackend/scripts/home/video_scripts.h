#pragma once

#include "localbackend/backend_config.h"

#include "localbackend/script_table.h"

namespace tri {

// events::SeeVideo2: one more rewarded video watched today, counted in the player's saved values;
// the reply carries the day's count. The day's video counts start again at the day's end.
// At most `daily_videos` (the configuration's count) are counted in a game day.
void RegisterVideoScripts(ScriptTable& scripts, int daily_videos = BackendConfig().dailyVideos);

}  // namespace tri
