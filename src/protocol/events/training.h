#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of trainings, trials, improvements and their results.
namespace tri::events {

// Unlocks the trial "IDTrial" for the player; the reply carries nothing the game reads.
inline constexpr AttributeSpec kSaveTrialsAttributes[] = {{"IDTrial", AttributeKind::Text}};
inline constexpr EventSpec SaveTrials{"Save_Trials", Subsystem::Training, kSaveTrialsAttributes, std::nullopt};
// The player's trial document, "player_TrialData", with "Unlock" + id for every unlocked trial.
inline constexpr EventSpec LoadTrials{"Load_Trials", Subsystem::Training, {}, std::nullopt};
// A finished trial's time in hundredths of a second, with the player's flag, the trial's id and
// the season; the reply carries the record lists and which records the time beat.
inline constexpr AttributeSpec kCheakAllTimesAttributes[] = {{"Time", AttributeKind::Long},
                                                             {"Flag", AttributeKind::Text},
                                                             {"Trial", AttributeKind::Text},
                                                             {"Temp", AttributeKind::Text}};
inline constexpr EventSpec CheakAllTimes{"CheakAllTimes", Subsystem::Training, kCheakAllTimesAttributes, std::nullopt};

// Raises the stored level of improvement "IDImprove" (1 to 23) by one, up to its highest level.
inline constexpr AttributeSpec kImproveAttributes[] = {{"IDImprove", AttributeKind::Int}};
inline constexpr EventSpec Improve{"Improve", Subsystem::Training, kImproveAttributes, std::nullopt};
// The levels of the player's improvements, as the document "Improve" {"Improves": [{"Level"}]}.
inline constexpr EventSpec LoadImprove{"Load_Improve", Subsystem::Training, {}, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kTrainingEvents{&SaveTrials, &LoadTrials, &CheakAllTimes, &Improve, &LoadImprove};

}  // namespace tri::events
