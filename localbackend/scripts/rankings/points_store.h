#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"
#include "localbackend/script_table.h"
#include "localbackend/server_api.h"

namespace tri {

// The points boards, highest first, each entry {"Points", "Flag"}: season points by age class,
// an event's points by class and over all classes, and a category's points per season and over
// all seasons ("-1"), by class and over all ("0").
inline constexpr std::string_view kClassPointsBoard = "PointsSub";
inline constexpr std::string_view kEventPointsBoard = "PointsEv";
inline constexpr std::string_view kCategoryPointsBoard = "PointsCat";
inline constexpr std::string_view kPointsValue = "Points";
// The class partition's value over all classes, and the season partition's over all seasons.
inline constexpr std::string_view kAllClasses = "0";
inline constexpr std::string_view kAllSeasons = "-1";
// The categories are the badge numbers.
inline constexpr int kFirstCategory = 1;
inline constexpr int kLastCategory = 13;

// The counts, each its own field: trainings and trials done over all seasons ("TrainC",
// "TrialC") and in each season ("TrainT", "TrialT", partition "Temp"), and the events entered.
inline constexpr std::string_view kTrainingsBoard = "TrainC";
inline constexpr std::string_view kTrialsBoard = "TrialC";
inline constexpr std::string_view kSeasonTrainingsBoard = "TrainT";
inline constexpr std::string_view kSeasonTrialsBoard = "TrialT";
inline constexpr std::string_view kEventsRunBoard = "EventsRun";

// The age class of a player's age: "18", "20" and "23" under that age, "999" over 35; nothing
// between 23 and 35.
std::optional<std::string> AgeClass(std::int64_t age);

std::string ClassPointsCode(std::int64_t season, std::string_view age_class);
std::string EventPointsCode(std::int64_t event, std::int64_t season, std::string_view age_class);
std::string CategoryPointsCode(std::int64_t category, std::string_view season, std::string_view age_class);

// Adds `points` to the player's totals of an event run in `season`: the season's points of the
// player's class, the event's points of the class and of all, and the points of each of the
// event's categories (1 to 13; others are skipped) in the season and over all seasons, with and
// without the class. The class comes from the player document's "Age". Runs in the caller's
// transaction; the boards' entries are raised without a high-score message, as a day end's
// totals are no score the player posted.
ApiStatus AddEventPoints(ServerApi& server, std::string_view player_id, std::int64_t event, std::int64_t season,
                         std::int64_t points, const std::array<int, 2>& categories);
// The same raises gathered into `raises` (written by ServerApi::ApplyRaises), for a day end that
// adds the points of all its entrants together; the player and the boards are checked now.
ApiStatus QueueEventPoints(ServerApi& server, ScoreRaises& raises, std::string_view player_id, std::int64_t event,
                           std::int64_t season, std::int64_t points, const std::array<int, 2>& categories);

// Declares the points and count boards; every family that posts to them calls it beside its own
// boards, so each stands without the rankings' lists registered.
void DefinePointsAndCountBoards(ScriptTable& scripts);

// Raises the player's `field` on the board `code` by `amount`, from nothing when he has no entry
// there yet. Runs in the caller's transaction.
ApiStatus AddToBoardTotal(ServerApi& server, std::string_view player_id, const std::string& code,
                          std::string_view field, std::int64_t amount, const std::string& flag);

std::string SeasonCountCode(std::string_view board, std::int64_t season);

// A state save's trainings: the completions' total as saved (none when the save had none) and
// the trainings the save finished, counted once, towards `season`.
ApiStatus CountTrainings(ServerApi& server, std::string_view player_id, std::int64_t season,
                         std::optional<std::int64_t> total, std::int64_t rise, const std::string& flag);
// One more trial run, over all seasons and in `season`.
ApiStatus CountTrial(ServerApi& server, std::string_view player_id, std::int64_t season, const std::string& flag);
// One more event entered.
ApiStatus CountEventRun(ServerApi& server, std::string_view player_id, const std::string& flag);

}  // namespace tri
