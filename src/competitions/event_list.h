#pragma once

namespace tri {

// The lists of the competitions menu: trials, events, league and clubs. Not built yet: its intent
// only logs.
class EventScroll {
 public:
  // Shows the sub-list of menu tab `tab`.
  void ShowTab(int tab);
};

}  // namespace tri
