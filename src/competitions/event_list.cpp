#include "competitions/event_list.h"

#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "training/mastery.h"

namespace tri {

void EventScroll::Refresh(HomeUI& home) {
  const CompetitionsState& state = home.competitions;
  acttype = state.EventType;
  built = EventListRows(state.EventType, state.EventDay, ParseDouble(home.player.lvNivel),
                        home.catalogues.EventsListData, state.EventsUnlockList, state.bofilevent);
  if (built.below_level) {
    Show(home, "NoEvents10Panel", true);
  } else if (built.positions.empty() && state.EventType == 0) {
    Show(home, "NoEventsPanel", true);
  } else if (built.positions.empty() && state.EventType == 1) {
    Show(home, "NoEventsPPanel", true);
  }
  DrawRows();
}

void EventScroll::DrawRows() { NotBuiltYet("EventScroll: the rows of the regular event list"); }

float EventScroll::CalMasLvl(const PrefsStore& prefs, int idTrial) {
  return static_cast<float>(MasteryOf(prefs, keys::FTrial, idTrial).level);
}

}  // namespace tri
