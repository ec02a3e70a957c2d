#pragma once

#include <string>

namespace tri {

class HomeUI;

// What the information popup of an event shows: the list's, the calendar's and the club
// calendar's popups fill it alike.
struct EventInfoContent {
  std::string title;
  std::string poster;
  bool locked = false;
  // The medals' prestige and the prestige the estimate and the prize table are given.
  float prestige = 0;
  float estimatePrestige = 0;
  float reputation = 0;
  // The prize table kind, also the estimate's: 1 a regular event, 2 a club event.
  int table = 1;
  // A prize table of another kind than the estimate's (14 a special event); 0 when the same.
  int prizeTable = 0;
  // Without an estimate its panel is closed instead of filled.
  bool estimate = true;
};

// Fills and shows the information popup, its prize table and the reward estimate.
void OpenEventInfo(HomeUI& home, const EventInfoContent& info);

}  // namespace tri
