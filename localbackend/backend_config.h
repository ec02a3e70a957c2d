#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "localbackend/backend_limits.h"
#include "localbackend/season_config.h"
#include "platform/static_data/trial_catalogue.h"

namespace tri {

// The backend's own configuration, read from its data file when it opens: what the game is
// told at every login.
// The clubs' rules the game leaves to the server ("clubs").
struct ClubRules {
  // Capacity: `baseCapacity` members, and `capacityPerLevel` more for each office line 1 level
  // above the first.
  int baseCapacity = 10;
  int capacityPerLevel = 2;
  // The levels from which a player may join (or ask to) and found a club.
  int joinLevel = 5;
  int foundLevel = 20;
  // A player above `blockAboveLevel` who leaves may not join a public club directly for
  // `blockDays` game days.
  int blockAboveLevel = 50;
  int blockDays = 4;
  // A blocked applicant above `feeAboveLevel`, from another club, costs the accepting club
  // level x `feePerLevel` off office line 1.
  int feeAboveLevel = 20;
  int feePerLevel = 1'000'000;
  // The join list shows at most this many clubs.
  int listSize = 50;
  // The full-effort club event tries of a game day.
  int fullEffortTries = 3;
  // The salary each booked member of a club event gets at the day end: this times the club's
  // reward line level.
  int salaryPerLevel = 10'000;
};

// The league's rules the game leaves to the server ("league").
struct LeagueRules {
  // Members of a group; a new member goes to the lowest group of level 1 with room.
  int groupSize = 20;
  // The general level from which a player is placed in the league.
  int joinLevel = 5;
  // At a cycle's end the first `rise` of a group go up a level, the last `fall` (and every member
  // without a run in the cycle) go down one.
  int rise = 3;
  int fall = 3;
};

// The friends' rules the game leaves to the server ("friends").
struct FriendRules {
  // The most friends a player may have; an accept past it is refused for either side.
  int maxFriends = 100;
  // The energy one gift to a friend carries.
  int energyGift = 1;
};

struct BackendConfig {
  // The lowest application version that may play, a decimal number ("1.05"); older games are
  // asked to update.
  std::string version = "1.05";
  // "1" while the server is open, "0" during maintenance.
  std::string open = "1";
  // The maintenance window the closed message shows, as texts for the player.
  std::string closeTime;
  std::string closeEnd;
  // The role text of the administrators, and the accounts (backend player ids) that hold it.
  // Only this file gives the role: the backend never takes it from a client. The
  // administrators' chat rooms admit only these accounts.
  std::string privilegedRole;
  std::vector<std::string> administrators;
  // The role text of a blocked account, and the accounts that hold it: their load answers only
  // that they are blocked, and no record is made for them.
  std::string blockedRole;
  std::vector<std::string> blockedAccounts;
  // The highest general level a player may save or post to the level ranking: the last level of
  // the game's level curve.
  int maxLevel = 99;
  // The rewarded videos a player may watch in a game day.
  int dailyVideos = 10;
  // The seasons, the configuration document's switches, lists and documents, the shop and the
  // start of a new player.
  SeasonConfig season;
  // How much one player may make the backend read and keep ("limits").
  BackendLimits limits;
  // The prestige of each trial of `trialIds`, in the same order.
  std::vector<float> trialPrestige;
  // The regular events the game ships, read from the event catalogue "eventCatalogue" names (a
  // path from the configuration file's folder); an entry to another event is refused. Without
  // the key no event is known.
  std::vector<ShippedEvent> events;
  // The club events the game ships, from the catalogue "clubEventCatalogue" names; a booking of
  // another one is refused. Without the key no club event is known.
  std::vector<ShippedClubEvent> clubEvents;
  // Full-effort entries a player gets each game day ("eventTriesPerDay"), for regular and club
  // events alike; the day end fills the tries up to it.
  int eventTriesPerDay = 1;
  // The player lists' spans, in days: a player is new for "newPlayerDays" after his account was
  // made, and idle once he was not seen for "idleDays".
  int newPlayerDays = 1;
  int idleDays = 7;
  // A PostgreSQL connection string ("database"): empty keeps the backend's data in the SQLite
  // file of the data folder; given, the data lives in that database, which several servers may
  // share.
  std::string database;
  // The ids of the trials the game ships, read from the game's trial catalogue that
  // "trialCatalogue" names (a path from the configuration file's folder); a trial event naming
  // another id is refused. Without the key no trial is known.
  std::vector<int> trialIds;
  ClubRules clubs;
  LeagueRules league;
  FriendRules friends;
  // The special events the game ships, read from the catalogue "specialEventCatalogue" names.
  std::vector<ShippedEvent> specialEvents;
};

struct BackendConfigLoad {
  BackendConfig config;
  std::string error;  // empty when the file was read; otherwise one line saying why not
  bool ok() const { return error.empty(); }
};

// Reads a JSON object of texts {"version", "open", "closeTime", "closeEnd", "privilegedRole",
// "blockedRole", "database"}, the lists of texts "administrators" and "blockedAccounts", the "limits" object
// (ReadBackendLimits), the keys of SeasonConfig and the trial catalogue's path "trialCatalogue". A missing
// file, a document that is not such an object, a known key whose value is not of its kind, a version that is
// not a decimal number or an open switch other than "0" or "1" is an error; keys left out keep their
// defaults, and unknown keys are left for the readers that know them.
BackendConfigLoad LoadBackendConfig(const std::filesystem::path& file);

}  // namespace tri
