#pragma once

namespace tri {

// The rankings menu and the records feeds. Not built yet: their intents only log.
class RankScroll {
 public:
  // Shows the menu rows of ranking tab `tab`.
  void ShowMenu(int tab);
};

class HistoryScroll {
 public:
  // Reloads the shared-records feed.
  void LoadShare();
};

}  // namespace tri
