#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of competitions, events, the league and clubs.
namespace tri::events {

// --- Clubs ---------------------------------------------------------------------------------------
// The backend takes the caller from the session: a "playerID", "Who", "OldID" or "ClubID" a club
// event carries is checked against the caller's own club and rank, never believed.

// The members of the caller's club; the reply may carry "ClubisDone" 0 when this fetch is the one
// that posts the day's automatic roster.
inline constexpr AttributeSpec kClubIdAttributes[] = {{"ClubID", AttributeKind::Text}};
inline constexpr EventSpec GetPlayerClub{"getPlayerClub", Subsystem::Competitions, kClubIdAttributes, std::nullopt};
// The clubs a player without one may join; for a member the error body is his own club document.
inline constexpr EventSpec ListClubToJoin{"ListClubToJoin", Subsystem::Competitions, {}, std::nullopt};
inline constexpr EventSpec RequestClubToJoin{"RequestClubToJoin", Subsystem::Competitions, kClubIdAttributes,
                                             std::nullopt};
// "type" "1" accepts the applicant "playerID", "2" declines him, "3" is the caller's direct join
// of a public club.
inline constexpr AttributeSpec kAcceptDeclineClubAttributes[] = {
    {"type", AttributeKind::Text}, {"playerID", AttributeKind::Text}, {"ClubID", AttributeKind::Text}};
inline constexpr EventSpec AcceptDeclineClub{"AcceptDeclineClub", Subsystem::Competitions, kAcceptDeclineClubAttributes,
                                             std::nullopt};
// The card of any club; an unknown id answers without "ClubData".
inline constexpr EventSpec GetClubData{"getClubData", Subsystem::Competitions, kClubIdAttributes, std::nullopt};
inline constexpr EventSpec ExitClub{"Exit_Club", Subsystem::Competitions, {}, std::nullopt};
inline constexpr AttributeSpec kExpelClubAttributes[] = {{"playerID", AttributeKind::Text},
                                                         {"ClubID", AttributeKind::Text}};
inline constexpr EventSpec ExpelClub{"ExpelClub", Subsystem::Competitions, kExpelClubAttributes, std::nullopt};
inline constexpr AttributeSpec kClubStatusAttributes[] = {{"Who", AttributeKind::Text},
                                                          {"ClubID", AttributeKind::Text}};
inline constexpr EventSpec UpStatus{"UpStatus", Subsystem::Competitions, kClubStatusAttributes, std::nullopt};
inline constexpr EventSpec DownStatus{"DownStatus", Subsystem::Competitions, kClubStatusAttributes, std::nullopt};
inline constexpr AttributeSpec kChangeLeaderAttributes[] = {{"playerID", AttributeKind::Text},
                                                            {"Name", AttributeKind::Text},
                                                            {"OldName", AttributeKind::Text},
                                                            {"OldID", AttributeKind::Text},
                                                            {"ClubID", AttributeKind::Text}};
inline constexpr EventSpec ChangeLeader{"ChangeLeader", Subsystem::Competitions, kChangeLeaderAttributes, std::nullopt};
inline constexpr AttributeSpec kChangeClubMsgAttributes[] = {{"Msg", AttributeKind::Text},
                                                             {"ClubID", AttributeKind::Text}};
inline constexpr EventSpec ChangeClubMsg{"ChangeClubMsg", Subsystem::Competitions, kChangeClubMsgAttributes,
                                         std::nullopt};
inline constexpr EventSpec ChangeClubMsgExt{"ChangeClubMsgExt", Subsystem::Competitions, kChangeClubMsgAttributes,
                                            std::nullopt};
// Toggles the club between private (0) and public (1); the reply's int "OK" is the new type.
inline constexpr EventSpec ChangeClubType{"ChangeClubType", Subsystem::Competitions, {}, std::nullopt};
// The automatic roster: "Sort" 0..7 and "On" "1"/"0"; the reply's int "OK" is 1 when it is on.
inline constexpr AttributeSpec kChangeClubApAttributes[] = {{"Sort", AttributeKind::Text}, {"On", AttributeKind::Text}};
inline constexpr EventSpec ChangeClubAp{"ChangeClubAp", Subsystem::Competitions, kChangeClubApAttributes, std::nullopt};
// Toggles whether the caller's club mates see his attribute levels.
inline constexpr EventSpec ShowStats{"ShowStats", Subsystem::Competitions, {}, std::nullopt};

// --- Regular events ------------------------------------------------------------------------------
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

// A donation to the club office: the amounts of line 1 and line 2. The reply's "OK" holds the
// lines' new totals and levels, "teamPay1", "teamPay2", "teamLv1", "teamLv2".
inline constexpr AttributeSpec kSendPayAttributes[] = {
    {"ClubID", AttributeKind::Text}, {"Pay1", AttributeKind::Int}, {"Pay2", AttributeKind::Int}};
inline constexpr EventSpec SendPay{"SendPay", Subsystem::Competitions, kSendPayAttributes, std::nullopt};
// The club bonus, bought at its price from the reward line: the reply's "OK" holds "ClubBonus"
// (the season's purchases) and the four office values.
inline constexpr AttributeSpec kSendPayBonusAttributes[] = {{"ClubID", AttributeKind::Text},
                                                            {"Pay", AttributeKind::Long}};
inline constexpr EventSpec SendPayBonus{"SendPayBonus", Subsystem::Competitions, kSendPayBonusAttributes, std::nullopt};
// A booked place of a club event with its race time in hundredths. Success carries the club's
// entrants of today in "OK", a refusal the same list in the errors' "KO": [{"Plaza",
// "IdClubEvent", "displayName"}].
inline constexpr AttributeSpec kClubEventAttributes[] = {
    {"ClubID", AttributeKind::Text},      {"Time", AttributeKind::Long}, {"Day", AttributeKind::Text},
    {"Plaza", AttributeKind::Text},       {"Team", AttributeKind::Text}, {"IdTrial", AttributeKind::Text},
    {"Atheletes", AttributeKind::Text},   {"Type", AttributeKind::Text}, {"Temp", AttributeKind::Text},
    {"IdClubEvent", AttributeKind::Text}, {"Need", AttributeKind::Text}, {"Full", AttributeKind::Text}};
inline constexpr EventSpec ClubEvent{"ClubEvent", Subsystem::Competitions, kClubEventAttributes, std::nullopt};
// --- The league ----------------------------------------------------------------------------------
// A run of today's league day: the time in hundredths of a second, the player's flag and the
// day, trial, group, season, level and cycle the game holds. The reply's "LigaPos" {"Pos",
// "Time"} is the player's standing in his group today ("" and "-" without a run).
inline constexpr AttributeSpec kLigaDayAttributes[] = {{"MMP", AttributeKind::Long},   {"Flag", AttributeKind::Text},
                                                       {"Day", AttributeKind::Text},   {"Trial", AttributeKind::Text},
                                                       {"Group", AttributeKind::Text}, {"Temp", AttributeKind::Text},
                                                       {"Level", AttributeKind::Text}, {"Liga", AttributeKind::Text}};
inline constexpr EventSpec LigaDay{"LigaDay", Subsystem::Competitions, kLigaDayAttributes, std::nullopt};
// The same standing, without a run.
inline constexpr AttributeSpec kCheckLigaDayAttributes[] = {{"Day", AttributeKind::Text},
                                                            {"Group", AttributeKind::Text},
                                                            {"Temp", AttributeKind::Text},
                                                            {"Level", AttributeKind::Text},
                                                            {"Liga", AttributeKind::Text}};
inline constexpr EventSpec CheckLigaDay{"CheckLigaDay", Subsystem::Competitions, kCheckLigaDayAttributes, std::nullopt};

// --- Special events ------------------------------------------------------------------------------
// A run of a special event of today: the time in hundredths, the flag, the season, the event,
// the trial's prestige, the event's level, the trial and the race day. The reply carries nothing.
inline constexpr AttributeSpec kEventT21Attributes[] = {{"Time", AttributeKind::Long},  {"Flag", AttributeKind::Text},
                                                        {"Temp", AttributeKind::Text},  {"Event", AttributeKind::Text},
                                                        {"Pres", AttributeKind::Text},  {"Rep", AttributeKind::Text},
                                                        {"Trial", AttributeKind::Text}, {"Day", AttributeKind::Text}};
inline constexpr EventSpec EventT21{"EventT21", Subsystem::Competitions, kEventT21Attributes, std::nullopt};

// Every entry of this subsystem; a new entry goes into this list too.
inline constexpr std::array kCompetitionsEvents{
    &GetPlayerClub, &ListClubToJoin,   &RequestClubToJoin, &AcceptDeclineClub, &GetClubData,
    &ExitClub,      &ExpelClub,        &UpStatus,          &DownStatus,        &ChangeLeader,
    &ChangeClubMsg, &ChangeClubMsgExt, &ChangeClubType,    &ChangeClubAp,      &ShowStats,
    &EventT,        &LoadTrialev,      &SaveTrialev,       &EventReward,       &SendPay,
    &SendPayBonus,  &ClubEvent,        &LigaDay,           &CheckLigaDay,      &EventT21,
};

}  // namespace tri::events
