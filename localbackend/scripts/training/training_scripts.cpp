#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/training/trial_scripts.h"
#include "protocol/document_keys.h"

namespace tri {

// The event scripts of trainings, trials and improvements. Each event family of this folder has a
// file of its own with one registration function for its handlers, leaderboards and day-end jobs;
// this function calls them in turn, and resets at the day's end the values of the subsystem that
// no family of it keeps.
void RegisterTrainingScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterTrialScripts(scripts, config);
  // The counts of the trials and trainings finished this season, which the game keeps in the
  // player's values, start again with the season.
  scripts.AddSeasonEndReset("season trials and trainings", [](BackendJson& values) {
    for (std::string_view key : {doc_keys::FinTrialT, doc_keys::FinTrainT}) values[key] = 0;
  });
}

}  // namespace tri
