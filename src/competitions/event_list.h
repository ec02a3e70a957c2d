#pragma once

#include "platform/prefs/prefs_store.h"

namespace tri {

// The lists of the competitions menu: trials, events, league and clubs. Not built yet: its intent
// only logs.
class EventScroll {
 public:
  // Shows the sub-list of menu tab `tab`.
  void ShowTab(int tab);
  // The mastery level of the trial an event races on, `idTrial`: events count that trial's
  // completions and add none of their own.
  float CalMasLvl(const PrefsStore& prefs, int idTrial);
};

}  // namespace tri
