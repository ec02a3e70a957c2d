#pragma once

#include <vector>

#include "competitions/event_rules.h"
#include "competitions/special_events.h"
#include "platform/prefs/prefs_store.h"

namespace tri {

class HomeUI;

// The lists of the events tab. The regular list builds its rows by the list kind and day of the
// competitions state and shows the no-events panels; drawing the rows on a list screen is not
// built yet.
class EventScroll {
 public:
  // Rebuilds the regular event list for the state's EventType and EventDay.
  void Refresh(HomeUI& home);
  // Puts the built rows on the list screen (not built yet: it only logs).
  void DrawRows();
  // Rebuilds the special event list for the state's EventType and EventDay, in the month cycle
  // of the server clock's month, and shows its no-events panels.
  void RefreshSpecial(HomeUI& home);
  // The mastery level of the trial an event races on, `idTrial`: events count that trial's
  // completions and add none of their own.
  float CalMasLvl(const PrefsStore& prefs, int idTrial);

  // The last build: the catalogue positions shown, in order, and its kind.
  EventListBuild built;
  int acttype = 0;
  // The last special build.
  SpecialEventListBuild special;
};

}  // namespace tri
