#include "competitions/event_list.h"

#include <string>

#include "core/not_built_yet.h"
#include "core/store_keys.h"
#include "training/mastery.h"

// Stand-ins: each logs that a run reached a list that is not built yet.

namespace tri {

void EventScroll::ShowTab(int tab) {
  NotBuiltYet("ChangeTrialTab(" + std::to_string(tab) + "): the trial, event, league and club lists");
}

float EventScroll::CalMasLvl(const PrefsStore& prefs, int idTrial) {
  return static_cast<float>(MasteryOf(prefs, keys::FTrial, idTrial).level);
}

}  // namespace tri
