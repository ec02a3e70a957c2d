#pragma once

#include <memory>
#include <optional>
#include <string>

#include "competitions/clubs/club_list.h"
#include "competitions/event_list.h"
#include "core/home_state.h"
#include "social/friend_list.h"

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
  // The member or applicant waiting for the expel or fee confirmation, and which it is ("0"
  // expel, "1" accept).
  std::string TempFID, Tempwho, Temptype;
  // The club message being edited: 0 the members', 1 the public description.
  int MsgType = 0;
  // The club list, the club screen's member and request list and the club card's member list.
  std::unique_ptr<ClubScroll> clubScroll;
  std::unique_ptr<OneFriendScroll> clubFriends, cardFriends;
  // The screen of the competitions menu's lists.
  std::unique_ptr<EventScroll> eventScroll = std::make_unique<EventScroll>();
};

}  // namespace tri
