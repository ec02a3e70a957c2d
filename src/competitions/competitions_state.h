#pragma once

#include <memory>
#include <optional>
#include <string>

#include "competitions/event_list.h"
#include "core/home_state.h"

namespace tri {

// What the event, league, calendar and club screens keep on the state holder (as
// `HomeUI::competitions`): their caches, flags, hand-over values and screen pointers.
struct CompetitionsState {
  // The free league run of the day was given and not used yet.
  bool FreeTry = false;
  // The time of the last league result as the league screen shows it, "-" when none.
  std::string LigaLastTime = "-";
  // The member chosen to take over the club's lead, waiting for the confirmation.
  std::string NameCL, IDCL;
  // The events the player unlocked and the Pro Series events, as the load brought them.
  std::optional<DocumentList> EventsUnlockList, PEventsUnlockList;
  // The club's events, as the last state reload brought them.
  DocumentList ClubEventData;
  // The regular event list's kind (0 today, 1 past results, 2 whole month) and the day it takes
  // as today; the past results' filter: every past event of the month, or only the player's.
  std::int32_t EventType = 0, EventDay = 0;
  bool bofilevent = false;
  // The reward estimate's context: the position typed, the event's prestige and level.
  std::int32_t ECPos = 0;
  float ECprestige = 0, ECreputation = 0;
  // The screen of the competitions menu's lists.
  std::unique_ptr<EventScroll> eventScroll = std::make_unique<EventScroll>();
};

}  // namespace tri
