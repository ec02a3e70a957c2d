#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/home/item_scripts.h"
#include "localbackend/scripts/home/level_scripts.h"
#include "localbackend/scripts/home/profile_scripts.h"
#include "localbackend/scripts/home/supporter_scripts.h"
#include "localbackend/scripts/home/task_scripts.h"
#include "localbackend/scripts/home/tutorial_scripts.h"
#include "localbackend/scripts/home/video_scripts.h"

namespace tri {

// The event scripts of home, progression, tasks and achievements. Each event family of this folder
// has a file of its own with one registration function for its handlers, leaderboards and day-end
// jobs; this function calls them in turn.
void RegisterHomeScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterLevelScripts(scripts, config.maxLevel);
  RegisterTaskScripts(scripts);
  RegisterProfileScripts(scripts, config.season.flags.get<std::vector<std::string>>());
  RegisterTutorialScripts(scripts);
  RegisterItemScripts(scripts);
  RegisterSupporterScripts(scripts, config.season);
  RegisterVideoScripts(scripts, config.dailyVideos);
}

}  // namespace tri
