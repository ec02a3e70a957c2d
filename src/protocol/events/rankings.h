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

// --- Points lists: {"Actives": [entries best first], "ActivesMe": [the caller's entry, "Pos" its
// rank] or []}. Seasons and codes travel as decimal text. ---------------------------------------

// Points of an age class in a season: "Type" "18", "20", "23" under that age, "999" over 35.
inline constexpr AttributeSpec kGetSubRankAttributes[] = {{"Type", AttributeKind::Text}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec GetSubRank{"GetSubRank", Subsystem::Rankings, kGetSubRankAttributes, std::nullopt};
// Points of one event in a season, by class: "Sub" "0" all, "1" under 18, "18" under 20, "20"
// under 23, "35" over 35.
inline constexpr AttributeSpec kGetEPointAttributes[] = {
    {"Sub", AttributeKind::Text}, {"Temp", AttributeKind::Text}, {"EventID", AttributeKind::Int}};
inline constexpr EventSpec GetEPoint{"GetEPoint", Subsystem::Rankings, kGetEPointAttributes, std::nullopt};
// The season's trainings ("Type" "1", value "Entrenos") or trials ("2", "Pruebas").
inline constexpr AttributeSpec kGetTTRankAttributes[] = {{"Type", AttributeKind::Text}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec GetTTRank{"GetTTRank", Subsystem::Rankings, kGetTTRankAttributes, std::nullopt};
// Trainings ("Type" "1", value "TrainC") or trials ("2", "TrialC") of all seasons; the flag is
// "playerFlag".
inline constexpr AttributeSpec kGetAllTTAttributes[] = {{"Type", AttributeKind::Text}};
inline constexpr EventSpec GetAllTT{"GetAllTT", Subsystem::Rankings, kGetAllTTAttributes, std::nullopt};
// Points of a category ("Type", a badge number), of a season or of all ("-1"), and by class.
inline constexpr AttributeSpec kGetCatRankAttributes[] = {{"Type", AttributeKind::Int}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec GetCatRank{"GetCatRank", Subsystem::Rankings, kGetCatRankAttributes, std::nullopt};
inline constexpr AttributeSpec kGetCatRankAgeAttributes[] = {
    {"Type", AttributeKind::Int}, {"Temp", AttributeKind::Text}, {"Age", AttributeKind::Text}};
inline constexpr EventSpec getCatRankAge{"getCatRankAge", Subsystem::Rankings, kGetCatRankAgeAttributes, std::nullopt};
// Each season's winner of an event, newest first: entries with "Time" (centiseconds) and "Temp".
inline constexpr AttributeSpec kGetWinEventAttributes[] = {{"Event", AttributeKind::Text}};
inline constexpr EventSpec getWinEvent{"getWinEvent", Subsystem::Rankings, kGetWinEventAttributes, std::nullopt};
// Clubs by points: entries {"teamName", "Points", "teamLogo", "teamID"}; of a season ("-1" all)
// or of one club-event day.
inline constexpr AttributeSpec kGetClubPointsAttributes[] = {{"ClubID", AttributeKind::Text},
                                                             {"Temp", AttributeKind::Text}};
inline constexpr EventSpec getClubPoints{"getClubPoints", Subsystem::Rankings, kGetClubPointsAttributes, std::nullopt};
inline constexpr AttributeSpec kGetTClubPointsAttributes[] = {
    {"ClubID", AttributeKind::Text}, {"Day", AttributeKind::Text}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec GetTClubPoints{"GetTClubPoints", Subsystem::Rankings, kGetTClubPointsAttributes,
                                          std::nullopt};

// --- Club events: {"Active": [team results]} and {"Data": [a team's members, "Need"]} -----------
inline constexpr AttributeSpec kGetClubTrialAttributes[] = {
    {"ClubTrial", AttributeKind::Text}, {"Day", AttributeKind::Text}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec getClubTrial{"getClubTrial", Subsystem::Rankings, kGetClubTrialAttributes, std::nullopt};
inline constexpr AttributeSpec kGetClubTrialTimeAttributes[] = {{"ClubID", AttributeKind::Text},
                                                                {"Day", AttributeKind::Text},
                                                                {"Team", AttributeKind::Text},
                                                                {"Temp", AttributeKind::Text},
                                                                {"IdClubEvent", AttributeKind::Text}};
inline constexpr EventSpec getClubTrialTime{"getClubTrialTime", Subsystem::Rankings, kGetClubTrialTimeAttributes,
                                            std::nullopt};

// --- Indexed lists: one object whose keys carry the row number ("ActivesName0", ...) ----------

// The players by events run: "Actives", "ActivesMe".
inline constexpr EventSpec getTEvents{"getTEvents", Subsystem::Rankings, {}, std::nullopt};
// The players of a league group: "Grupo".
inline constexpr AttributeSpec kGetGroupAttributes[] = {{"Group", AttributeKind::Text}, {"Level", AttributeKind::Text}};
inline constexpr EventSpec GetGroup{"GetGroup", Subsystem::Rankings, kGetGroupAttributes, std::nullopt};
// The players the caller sponsored: "Padrino".
inline constexpr EventSpec ListSponsor{"ListSponsor", Subsystem::Rankings, {}, std::nullopt};
// The latest active players, and with or without a club (with their level); the newest and the
// idle accounts (privileged callers only).
inline constexpr EventSpec getActives{"getActives", Subsystem::Rankings, {}, std::nullopt};
inline constexpr EventSpec getActivesWC{"getActivesWC", Subsystem::Rankings, {}, std::nullopt};
inline constexpr EventSpec getActivesSC{"getActivesSC", Subsystem::Rankings, {}, std::nullopt};
inline constexpr EventSpec UserNews{"UserNews", Subsystem::Rankings, {}, std::nullopt};
inline constexpr EventSpec UserInactives{"UserInactives", Subsystem::Rankings, {}, std::nullopt};
// Devices with two accounts or more: {"Actives": [{"uniqueIds": [names], "count"}]}.
inline constexpr EventSpec getMulePlayer{"getMulePlayer", Subsystem::Rankings, {}, std::nullopt};

// --- Club lists ------------------------------------------------------------------------------------

// Clubs by their members' latest activity: {"ClubList": [{"teamName", "teamMembers", "teamMax",
// "teamLogo", "teamID"}]}.
inline constexpr EventSpec getActivesClubs{"getActivesClubs", Subsystem::Rankings, {}, std::nullopt};
// The members of the caller's club with this season's donations: {"Grupo": [{"displayName",
// "donation1", "donation2"}]}.
inline constexpr AttributeSpec kGetDonationAttributes[] = {{"ClubID", AttributeKind::Text}};
inline constexpr EventSpec getDonation{"getDonation", Subsystem::Rankings, kGetDonationAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
// --- Records and history ----------------------------------------------------------------------

// The record lists: {"GlobalTime": world records and "GlobalTimeRN" those of the caller's flag,
// [{"Type", "Time", "Name", "NTrial"}]; "PTime" and "TTime" the caller's all-time and season
// bests, [{"Trial", "Time", "NTrial"}]}. Times are seconds with two decimals; "NTrial" counts how
// often that record was set. The flag and the season are the caller's own: the sent ones are only
// checked.
inline constexpr AttributeSpec kLoadGTime2Attributes[] = {{"Flag", AttributeKind::Text}, {"Temp", AttributeKind::Text}};
inline constexpr EventSpec Load_GTime2{"Load_GTime2", Subsystem::Rankings, kLoadGTime2Attributes, std::nullopt};
// The caller's all-time bests ("Me") beside those of the player with that display name ("Other"),
// [{"Trial", "Time"}].
inline constexpr AttributeSpec kCompareTimeAttributes[] = {{"Name", AttributeKind::Text}};
inline constexpr EventSpec CompareTime{"CompareTime", Subsystem::Rankings, kCompareTimeAttributes, std::nullopt};
// History entries {"Type", "Action", "Value", "Time"}: the caller's own, oldest first
// ({"History": {"Record": [...]}}); the latest world and national records of all players, and the
// latest shared records, newest first, each with "Info" (display name) and "Flag"
// ({"Last"|"Share": {"Record": [...]}}).
inline constexpr EventSpec Load_History{"Load_History", Subsystem::Rankings, {}, std::nullopt};
inline constexpr EventSpec Load_Last{"Load_Last", Subsystem::Rankings, {}, std::nullopt};
inline constexpr EventSpec Load_Share{"Load_Share", Subsystem::Rankings, {}, std::nullopt};

inline constexpr std::array kRankingsEvents{
    &SeekMem,      &getFans,          &getAllPoints,  &getPoints,     &getWTT,          &getTimeMark,   &getRecords,
    &getLigaDay,   &getLigaRank,      &getLigaAGroup, &GetEPoint21,   &getTrialTime21,  &GetSubRank,    &GetEPoint,
    &GetTTRank,    &GetAllTT,         &GetCatRank,    &getCatRankAge, &getWinEvent,     &getClubPoints, &GetTClubPoints,
    &getClubTrial, &getClubTrialTime, &getTEvents,    &GetGroup,      &ListSponsor,     &getActives,    &getActivesWC,
    &getActivesSC, &UserNews,         &UserInactives, &getMulePlayer, &getActivesClubs, &getDonation,
    &Load_GTime2, &CompareTime, &Load_History, &Load_Last, &Load_Share,
};

}  // namespace tri::events
