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

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kTrainingEvents{&SaveTrials, &LoadTrials, &CheakAllTimes};

}  // namespace tri::events
