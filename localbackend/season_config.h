#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "localbackend/api_result.h"

namespace tri {

// The game's improvements, by position; the backend keeps a level for each of every player's.
inline constexpr std::size_t kImprovementCount = 23;

// What the backend's configuration file says about the game's seasons and its configuration
// document, beside the login values of BackendConfig: where the season numbering starts, the
// perk switches, the code gift, the league trials, the lists and documents handed to every
// player, the shop catalogue and the values a new player starts with.
struct SeasonConfig {
  int firstSeasonYear = 2026;
  unsigned firstSeasonMonth = 1;  // season 1 is this month of the game's calendar
  std::string notice;
  BackendJson perks = BackendJson::object();     // "Bonus" .. "Bonus7": "1" on
  BackendJson giftCode = BackendJson::object();  // "CodeM", "CodeMP1".."CodeMP3", "CodeMV1".."CodeMV3"
  std::vector<int> leagueTrials{1};              // the trial of each league day, repeated as needed
  BackendJson staff = BackendJson::array();      // texts
  BackendJson info1 = BackendJson::array();      // whole numbers
  BackendJson info2 = BackendJson::array();
  BackendJson exclusiveClubs = BackendJson::array();
  BackendJson ownAdverts = BackendJson::object();  // "Ads", "AdsImg", "AdsVid": documents
  BackendJson market = BackendJson::object();      // "BMLevel1".."BMLevel3", "BMEID1".."BMEID3": whole numbers
  BackendJson store = BackendJson::array();        // shop rows, each with a whole "order"
  BackendJson newPlayer = BackendJson::object();   // player document texts of a new account
  // The pieces a new account finds in its storage: {"IDEquip", "Level", "Time"} each.
  BackendJson newPlayerEquipment = BackendJson::array();
  // The level of each improvement a player starts with, by position: the start levels of the
  // game's improvement catalogue, which the backend does not read itself.
  std::vector<int> improvementStart = std::vector<int>(kImprovementCount, 0);
  // The highest level of each improvement, by position, as the catalogue gives them: a raise
  // past it is refused.
  std::vector<int> improvementMax = std::vector<int>(kImprovementCount, 0);
  // The slot kind of each piece of equipment of the catalogue, by id − 1 (1 to 3 one slot each,
  // 4 the two accessory slots): what a slot may be given.
  std::vector<int> equipmentKinds;
  // The lowest and highest level at which the catalogue offers each piece, by id − 1, as the
  // game's equipment catalogue gives them: a pack draws only what the catalogue would show.
  std::vector<int> equipmentMinLevels;
  std::vector<int> equipmentMaxLevels;
  // The shop's equipment packs by pack code − 1: {"pieces", "minLevel", "maxLevel"} each.
  BackendJson equipmentPacks = BackendJson::array();
  // The short names of the game's flags, the codes a player may choose: the flag catalogue's,
  // which the backend does not read itself.
  BackendJson flags = BackendJson::array();
};

struct SeasonConfigLoad {
  SeasonConfig config;
  std::string error;  // empty when the file was read; otherwise one line saying why not
  bool ok() const { return error.empty(); }
};

// Reads the keys above from the backend's configuration document (the other keys are left to
// BackendConfig). Keys left out keep their defaults; a key of the wrong kind is an error that
// names it, after `where`.
SeasonConfigLoad ReadSeasonConfig(const BackendJson& doc, const std::string& where);

}  // namespace tri
