#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of rankings, records and prize tables.
namespace tri::events {

// The players whose alias holds the key; the reply lists up to 20 of them.
inline constexpr AttributeSpec kSeekMemAttributes[] = {{"pname", AttributeKind::Text}};
inline constexpr EventSpec SeekMem{"SeekMem", Subsystem::Rankings, kSeekMemAttributes, std::nullopt};

// --- Standings: {"Actives": [{"Rank", "displayName", "Flag", "Total"|"Time"}], "ActivesMe"?,
// "ActivesPrev"?, "Best"?}. Numbers travel as decimal text. ---------------------------------------

// The players by fans.
inline constexpr EventSpec getFans{"getFans", Subsystem::Rankings, {}, std::nullopt};
// Points of all seasons, and of one season.
inline constexpr EventSpec getAllPoints{"getAllPoints", Subsystem::Rankings, {}, std::nullopt};
inline constexpr AttributeSpec kGetPointsAttributes[] = {{"Temp", AttributeKind::Text}};
inline constexpr EventSpec getPoints{"getPoints", Subsystem::Rankings, kGetPointsAttributes, std::nullopt};
inline constexpr EventSpec getWTT{"getWTT", Subsystem::Rankings, {}, std::nullopt};
// A trial's best times: "Class" "MMP" all time or "MMT" one season ("Temporada"); "Type" 2 and
// 1 the world, 4 and 3 the players of "Flag". "Best" is the record of that view.
inline constexpr AttributeSpec kGetTimeMarkAttributes[] = {{"Class", AttributeKind::Text},
                                                           {"Type", AttributeKind::Text},
                                                           {"Temporada", AttributeKind::Text},
                                                           {"Flag", AttributeKind::Text},
                                                           {"Trial", AttributeKind::Text}};
inline constexpr EventSpec getTimeMark{"getTimeMark", Subsystem::Rankings, kGetTimeMarkAttributes, std::nullopt};
// A trial's record, world ("RM") or of "Country" ("RN"): {"MMP": seconds with a point, or ""}.
inline constexpr AttributeSpec kGetRecordsAttributes[] = {
    {"Type", AttributeKind::Text}, {"Country", AttributeKind::Text}, {"Trial", AttributeKind::Text}};
inline constexpr EventSpec getRecords{"getRecords", Subsystem::Rankings, kGetRecordsAttributes, std::nullopt};
// The league's day results, week standings and the day of all groups.
inline constexpr AttributeSpec kGetLigaDayAttributes[] = {{"Day", AttributeKind::Text},
                                                          {"Group", AttributeKind::Text},
                                                          {"Level", AttributeKind::Text},
                                                          {"Liga", AttributeKind::Text},
                                                          {"Temp", AttributeKind::Text}};
inline constexpr EventSpec getLigaDay{"getLigaDay", Subsystem::Rankings, kGetLigaDayAttributes, std::nullopt};
inline constexpr AttributeSpec kGetLigaRankAttributes[] = {{"Group", AttributeKind::Text},
                                                           {"Level", AttributeKind::Text},
                                                           {"Liga", AttributeKind::Text},
                                                           {"Temp", AttributeKind::Text}};
inline constexpr EventSpec getLigaRank{"getLigaRank", Subsystem::Rankings, kGetLigaRankAttributes, std::nullopt};
inline constexpr AttributeSpec kGetLigaAGroupAttributes[] = {
    {"Day", AttributeKind::Text}, {"Liga", AttributeKind::Text}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec getLigaAGroup{"getLigaAGroup", Subsystem::Rankings, kGetLigaAGroupAttributes, std::nullopt};
// The special events' points and one special event's times.
inline constexpr AttributeSpec kGetEPoint21Attributes[] = {
    {"Temp", AttributeKind::Text}, {"EventID", AttributeKind::Text}, {"Sub", AttributeKind::Text}};
inline constexpr EventSpec GetEPoint21{"GetEPoint21", Subsystem::Rankings, kGetEPoint21Attributes, std::nullopt};
inline constexpr AttributeSpec kGetTrialTime21Attributes[] = {
    {"Day", AttributeKind::Text}, {"IdEvent", AttributeKind::Text}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec getTrialTime21{"getTrialTime21", Subsystem::Rankings, kGetTrialTime21Attributes,
                                          std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kRankingsEvents{
    &SeekMem,    &getFans,    &getAllPoints, &getPoints,     &getWTT,      &getTimeMark,
    &getRecords, &getLigaDay, &getLigaRank,  &getLigaAGroup, &GetEPoint21, &getTrialTime21,
};

}  // namespace tri::events
