#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rankings/pick_list.h"
#include "rankings/ranking_lists.h"

namespace tri {

// What the ranking, record and prize-table screens keep on the state holder (as
// `HomeUI::rankings`): their caches, flags, hand-over values and screen pointers.
struct RankingsState {
  // The ranking menu's tab, as the pick lists read it.
  std::int32_t PListType = 0;
  // Which feed the records panel shows.
  std::string StatusLS;
  // The friends' ranking list kind, 1 when none was chosen.
  std::int32_t PListTypeF = 1;
  // The rankings are read again at the next opening of their screen.
  bool ForceLoadRank = false;
  // The ranking context the pick lists read: the list kind to build, the ranking it is for, the
  // depth Back returns from, and what the pick is about (a trial, an effect type).
  std::int32_t ListType = 0;
  std::int32_t PrevType = 0;
  std::int32_t Ranklevel = 0;
  std::int32_t idTrial = 0;
  // The pick list of the equipment help panel.
  std::unique_ptr<ListScroll> equipHelpList;
  // The screens of the rankings menu and of the records feeds.
  std::unique_ptr<RankScroll> rankScroll = std::make_unique<RankScroll>();
  std::unique_ptr<HistoryScroll> historyScroll = std::make_unique<HistoryScroll>();
};

}  // namespace tri
