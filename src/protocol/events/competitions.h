#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of competitions, events, the league and clubs.
namespace tri::events {

// An entry to a regular event of today: the simulated time in hundredths of a second, the
// player's flag, the season, the event, the entry mode ("1" full effort, "0" normal, "-1"
// relaxed) and what the event is worth. The reply carries the season's resolved entries
// "EventsData" and the open ones "PEventsData".
inline constexpr AttributeSpec kEventTAttributes[] = {
    {"Time", AttributeKind::Long},  {"Flag", AttributeKind::Text},  {"Temp", AttributeKind::Text},
    {"Event", AttributeKind::Text}, {"Full", AttributeKind::Text},  {"WC", AttributeKind::Text},
    {"Type", AttributeKind::Text},  {"Type2", AttributeKind::Text}, {"Pres", AttributeKind::Text},
    {"Rep", AttributeKind::Text},   {"Trial", AttributeKind::Text}, {"Day", AttributeKind::Text}};
inline constexpr EventSpec EventT{"EventT", Subsystem::Competitions, kEventTAttributes, std::nullopt};
// The player's entry lists, "EventsData" and "PEventsData".
inline constexpr EventSpec LoadTrialev{"Load_Trialev", Subsystem::Competitions, {}, std::nullopt};
// Accepted and stored nowhere: no screen of the game sends it.
inline constexpr AttributeSpec kSaveTrialevAttributes[] = {
    {"IDEvent", AttributeKind::Text}, {"Temp", AttributeKind::Text}, {"Type", AttributeKind::Text}};
inline constexpr EventSpec SaveTrialev{"Save_Trialev", Subsystem::Competitions, kSaveTrialevAttributes, std::nullopt};
// The podium of an event, by its leaderboard code "EventT.Event.<id>.Temp.<season>": the reply's
// "RE" holds the first three with their names, flags and five avatar layers, and the times of
// the player ("TimeMe") and of the winner ("Time1"), 0 when there is none.
inline constexpr AttributeSpec kEventRewardAttributes[] = {{"EventCode", AttributeKind::Text}};
inline constexpr EventSpec EventReward{"EventReward", Subsystem::Competitions, kEventRewardAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kCompetitionsEvents{&EventT, &LoadTrialev, &SaveTrialev, &EventReward};

}  // namespace tri::events
