#pragma once

#include <memory>
#include <optional>
#include <string>

#include "competitions/calendar.h"
#include "competitions/club_competitions.h"
#include "competitions/clubs/club_list.h"
#include "competitions/event_countdown.h"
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
  // The regular event list's kind (0 today, 1 past results, 2 whole month) and the day it takes
  // as today; the past results' filter: every past event of the month, or only the player's.
  std::int32_t EventType = 0, EventDay = 0;
  bool bofilevent = false;
  // The reward estimate's context: the position typed, the event's prestige and level.
  std::int32_t ECPos = 0;
  float ECprestige = 0, ECreputation = 0;
  // The entry waiting on the confirm panel: the event, what it is worth, the simulated time and
  // the entry mode chosen; 0 a regular event, 1 a club event.
  std::shared_ptr<EventsManager> TManagerTempo;
  std::int32_t TempidEvent = 0, TempWCEvent = 0, TempTypeEvent = 0, TempType2Event = 0, TempPresEvent = 0,
               TempRepEvent = 0, TempTrialEvent = 0, TempTrialDay = 0;
  double TempEventTime = 0;
  std::int32_t eventtipo = 0, TypeEvent = 0;
  // A club place waiting on the confirm panel or for the booking's reply: every place button is
  // off. The booking as it is sent, and the race time of the place.
  bool clubblock = false;
  std::string TempCDayEvent, TempCPlazaEvent, TempCTeamEvent, TempCIdTrialEvent, TempCAtheletesEvent, TempCTypeEvent,
      TempCidEvent, TempCNeedEvent;
  double TempCEventTime = 0;
  // Today's club events of the club screen.
  std::unique_ptr<EventClubsScroll> clubEvents;
  // The entered row's two buttons: the joined marker shows as soon as the entry leaves.
  Button* TempJoinButton = nullptr;
  Button* TempStartButton = nullptr;
  // An entry was sent and its reply has not come: no other entry may start until it does.
  bool eventSaving = false;
  // The special event being raced and what its run sends; a run waiting for its reply.
  std::shared_ptr<Events21Manager> Tempo21Manager;
  std::int32_t TempidEvent21 = 0, TempPresEvent21 = 0, TempRepEvent21 = 0, TempTrialEvent21 = 0, TempTrialDay21 = 0;
  double TempEventTime21 = 0;
  bool e21Saving = false;
  // The screen of the competitions menu's lists.
  std::unique_ptr<EventScroll> eventScroll = std::make_unique<EventScroll>();
  // The competition calendar: 1 the regular events, 2 the club events; its list screen.
  std::int32_t CalType = 0;
  std::unique_ptr<CalScroll> calScroll;
  // The countdown to the end of the event day on the events panel.
  EventUI* eventUI = nullptr;
};

}  // namespace tri
