#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of the home screen, player progression, tutorial and tasks.
namespace tri::events {

// The general level with the player's flag, for the level leaderboard.
inline constexpr AttributeSpec kLevelAttributes[] = {{"Lv", AttributeKind::Int}, {"Flag", AttributeKind::Text}};
inline constexpr EventSpec Level{"Level", Subsystem::Home, kLevelAttributes, std::nullopt};

// Claims the one-time share reward; an error reply means it was already claimed.
inline constexpr EventSpec SaveClaim{"SaveClaim", Subsystem::Home, {}, std::nullopt};
// The country flag the player chooses once, on a new account.
inline constexpr AttributeSpec kSaveFlagAttributes[] = {{"IdFlag", AttributeKind::Text}};
inline constexpr EventSpec SaveFlag{"Save_Flag", Subsystem::Home, kSaveFlagAttributes, std::nullopt};

// The player's fans with the flag, for the fans leaderboard.
inline constexpr AttributeSpec kFansAttributes[] = {{"Fans", AttributeKind::Int}, {"Flag", AttributeKind::Text}};
inline constexpr EventSpec Fans{"Fans", Subsystem::Home, kFansAttributes, std::nullopt};

// One entry of the player's activity history, with a snapshot of the player ("Dll") that the
// backend keeps beside the time it received the entry.
inline constexpr AttributeSpec kLastActionAttributes[] = {{"Type", AttributeKind::Text},
                                                          {"Action", AttributeKind::Text},
                                                          {"Value", AttributeKind::Text},
                                                          {"Dll", AttributeKind::Text}};
inline constexpr EventSpec LastAction2{"LastAction2", Subsystem::Home, kLastActionAttributes, std::nullopt};

// A record the player shares, with the alias and the flag to show beside it.
inline constexpr AttributeSpec kShareRecordAttributes[] = {{"Type", AttributeKind::Text},
                                                           {"Action", AttributeKind::Text},
                                                           {"Value", AttributeKind::Text},
                                                           {"Info", AttributeKind::Text},
                                                           {"Flag", AttributeKind::Text}};
inline constexpr EventSpec ShareRecord{"ShareRecord", Subsystem::Home, kShareRecordAttributes, std::nullopt};

// The message on the player's card.
inline constexpr AttributeSpec kChangeOPMsgAttributes[] = {{"Msg", AttributeKind::Text}};
inline constexpr EventSpec ChangeOPMsg{"ChangeOPMsg", Subsystem::Home, kChangeOPMsgAttributes, std::nullopt};

// Whether the player's card says they seek a club: "Msg" is "1" or "0".
inline constexpr AttributeSpec kChangeOPClubAttributes[] = {{"Msg", AttributeKind::Text}};
inline constexpr EventSpec ChangeOPClub{"ChangeOPClub", Subsystem::Home, kChangeOPClubAttributes, std::nullopt};
// The tutorial missions: the start and the end of mission "IdTuto", and the mission document
// alone. Every reply carries the Tutorial document, whose keys are the start's key followed by
// the id of a mission that started, and the end's key followed by the id of one that finished.
inline constexpr AttributeSpec kTutorialMissionAttributes[] = {{"IdTuto", AttributeKind::Text}};
inline constexpr EventSpec TutoIni{"TutoIni", Subsystem::Home, kTutorialMissionAttributes, std::nullopt};
inline constexpr EventSpec TutoEnd{"TutoEnd", Subsystem::Home, kTutorialMissionAttributes, std::nullopt};
inline constexpr EventSpec LoadTuto{"LoadTuto", Subsystem::Home, {}, std::nullopt};
// Grants supporter days, their count as text, for the gift or prize named by "Source" ("Noob",
// "Code:<code>", "Mission:<id>"); each source pays a player once, and a repeat is refused with
// "Source": "GRANTED". The reply's player values carry the supporter flag and the end of the
// supporter period.
inline constexpr AttributeSpec kASupAttributes[] = {{"Type", AttributeKind::Text}, {"Source", AttributeKind::Text}};
inline constexpr EventSpec ASup{"ASup", Subsystem::Home, kASupAttributes, std::nullopt};
// The item record alone, the eight item counts as texts.
inline constexpr EventSpec LoadItems{"Load_Items", Subsystem::Home, {}, std::nullopt};
// A watched rewarded video; the reply's Video field is the day's count of videos.
inline constexpr AttributeSpec kSeeVideoAttributes[] = {{"Type", AttributeKind::Text}};
inline constexpr EventSpec SeeVideo2{"SeeVideo2", Subsystem::Home, kSeeVideoAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kHomeEvents{
    &Level,        &SaveClaim, &SaveFlag, &Fans,     &LastAction2, &ShareRecord, &ChangeOPMsg,
    &ChangeOPClub, &TutoIni,   &TutoEnd,  &LoadTuto, &ASup,        &LoadItems,   &SeeVideo2,
};

}  // namespace tri::events
