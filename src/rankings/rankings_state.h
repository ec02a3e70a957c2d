#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "rankings/pick_list.h"
#include "rankings/prize_tables.h"
#include "rankings/ranking_lists.h"

namespace tri {

// The scene objects of the rankings tab that the tab bar, the openers and Back show and hide.
// The popup list's own objects (EventHelpPanel, EventTimePanel, EventNoTimePanel) are the
// profile widgets' (home/profile.h).
struct RankingWidgets {
  GameObject* BackButton = nullptr;
  GameObject* TrialListPanel = nullptr;
  GameObject* TimeListPanel = nullptr;
  GameObject* NoTimePanel = nullptr;
  GameObject* NamePanel = nullptr;
  Text* TitleRankText = nullptr;
  Text* SubTitleRankText = nullptr;
  // Tabs 1 to 4, then the search tab ("RankTabPanel5").
  Image* RankTabs[5] = {};
};

// What the ranking, record and prize-table screens keep on the state holder (as
// `HomeUI::rankings`): what the next ranking refresh shows and where Back leads, their caches,
// flags and screen pointers. The context lives in memory only. `activeRank`, `HelpTemp` and the
// last tapped club row (`lastFlag`, `lastTeam`, `lastClub`) are hand-over values
// (`HomeUI::handover`).
struct RankingsState {
  // The ranking kind the next refresh of either ranking list shows.
  std::int32_t RankType = 0;
  // The ranking menu's tab, as the pick lists read it: 1 to 5, 0 before a tab was opened.
  std::int32_t PListType = 0;
  // The age filter of tab 1: 1 all, 2 "Sub18", 3 "Sub23", 4 "Sub35", 5 "Sub20".
  std::int32_t PListTypeF = 1;
  // Which pick list the pick-list screen builds (1 trials ... 11 special events).
  std::int32_t ListType = 0;
  // The menu row that opened the pick list; -1 for the direct openers.
  std::int32_t PrevType = 0;
  // What Back rebuilds: 1 and 3 a season's events or club events, 2 and 4 their season lists.
  std::int32_t BackType = 0;
  // Depth of the tab's stack: 0 menu, 1 a first pick list or a ranking from the menu, 2 and 3 deeper.
  std::int32_t Ranklevel = 0;
  std::int32_t idEvent = 0;
  std::int32_t idTrial = 0;
  // A pick list or a ranking of the tab is open: the guarded openers do nothing.
  bool TrialListCall = false;
  // A ranking was opened from the pick list, which ignores further taps.
  bool TimeListCall = false;
  bool isNational = false;  // the player's own country
  bool isOFlag = false;     // another country, `OFlag`
  bool isTemp = false;      // a season instead of all time
  std::string OFlag;
  // The day of the club event shown, as its decimal text.
  std::string EventCDay;

  // Which feed the records panel shows.
  std::string StatusLS;
  // The rankings are read again at the next opening of their screen.
  bool ForceLoadRank = false;

  RankingWidgets widgets;
  // The ranking list of the tab (on TimeListPanel) and that of the popup (on EventTimePanel);
  // null until the scene has them.
  RankScroll* timeList = nullptr;
  RankScroll* eventList = nullptr;
  // The pick list of the equipment help panel.
  std::unique_ptr<ListScroll> equipHelpList;
  // The prize table of the event information panel (on its `InfoContentPanel`).
  std::unique_ptr<OneInfoScroll> eventInfo;
  // The rankings menu and the records feeds.
  std::unique_ptr<PreListScroll> menuScroll = std::make_unique<PreListScroll>();
  std::unique_ptr<HistoryScroll> historyScroll = std::make_unique<HistoryScroll>();
};

}  // namespace tri
