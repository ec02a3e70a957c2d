/*
 * Builds the configuration document sent to the game from a parsed season configuration and a
 * fixed time, and checks the errors for wrongly typed keys. Configured reads the JSON through
 * ReadSeasonConfig, and ServerConfigDocument then joins it with the values set directly on
 * BackendConfig and with the calendar for the given moment.
 */
#include "localbackend/server_config_document.h"

#include <chrono>

#include <gtest/gtest.h>

#include "localbackend/season_config.h"
#include "support/dates.h"

namespace tri {
namespace {

BackendConfig Configured(const char* json) {
  BackendConfig config;
  SeasonConfigLoad season = ReadSeasonConfig(BackendJson::parse(json), "config.json");
  // A load error is reported with its text but does not stop the test, as a function that returns
  // a value cannot use ASSERT.
  EXPECT_TRUE(season.ok()) << season.error;
  config.season = season.config;
  return config;
}

TEST(ServerConfigDocument, CalendarSwitchesAndListsFromTheConfiguration) {
  BackendConfig config = Configured(R"({
    "firstSeason": "2026-01", "notice": "Welcome", "perks": {"Bonus3": "1"},
    "giftCode": {"CodeM": "SPRING", "CodeMP1": "5", "CodeMV1": "20"},
    "leagueTrials": [4, 5, 6], "staff": ["Ana"], "info1": [10, 20], "exclusiveClubs": ["c1"],
    "ownAdverts": {"Ads": {"Porc": 10}}, "market": {"BMLevel1": 3, "BMEID1": 12}})");
  // These three are set on BackendConfig itself, outside the season JSON.
  config.version = "1.05";
  config.open = "0";
  config.closeTime = "10:00";
  // Noon UTC on 9 March 2026: the third season counted from January, day 9, which is day 2 of the
  // second league cycle.
  const std::int64_t now = test::DateMillis(2026, 3, 9, 12);
  const BackendJson doc = ServerConfigDocument(config, now);
  EXPECT_EQ(doc["SVersion"], "1.05");
  EXPECT_EQ(doc["Open"], "0");
  EXPECT_EQ(doc["CloseTime"], "10:00");
  // The same season number is sent twice, as text here and as a number in LigaTemp.
  EXPECT_EQ(doc["Temp"], "3");
  EXPECT_EQ(doc["LigaTemp"], 3);
  EXPECT_EQ(doc["FTemp"], "04/01/2026 00:00:00");
  EXPECT_EQ(doc["STime"], now);
  EXPECT_EQ(doc["IsDay"], 9);
  EXPECT_EQ(doc["LigaDay"], 2);
  EXPECT_EQ(doc["LigaCicle"], 2);
  // The position is (9 - 1) % 3 = 2, hence the third entry, 6. Counting by LigaDay, which is 2,
  // would give 5 instead.
  EXPECT_EQ(doc["LigaTrial"], 6);  // the ninth league day: the list of three, repeated
  EXPECT_EQ(doc["Bonus3"], "1");
  // Keys that were not configured still appear with an empty value of their kind: "0", an empty
  // text, an empty list or an empty object. BMLevel2 differs, as market levels that are not set
  // are left out.
  EXPECT_EQ(doc["Bonus"], "0");
  EXPECT_EQ(doc["CodeM"], "SPRING");
  EXPECT_EQ(doc["CodeMP2"], "");
  EXPECT_EQ(doc["Notice"], "Welcome");
  EXPECT_EQ(doc["Adm"], BackendJson::array({"Ana"}));
  EXPECT_EQ(doc["Info1"], BackendJson::array({10, 20}));
  EXPECT_EQ(doc["Info2"], BackendJson::array());
  EXPECT_EQ(doc["ClubExc"], BackendJson::array({"c1"}));
  EXPECT_EQ(doc["Ads"]["Porc"], 10);
  EXPECT_EQ(doc["AdsVid"], BackendJson::object());
  EXPECT_EQ(doc["BMLevel1"], 3);
  EXPECT_FALSE(doc.contains("BMLevel2"));
}

TEST(SeasonConfig, AKeyOfTheWrongKindIsNamed) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each text is well-formed JSON, so the refusal comes from the key's content. The
  // improvementStart lists with 23 entries have the right length and fail by one element, a text
  // or a negative number, whereas [0, 1] fails by its length.
  for (const Case& c : {
           Case{R"({"firstSeason": "2026-13"})", "\"firstSeason\""},
           Case{R"({"firstSeason": 2026})", "\"firstSeason\""},
           Case{R"({"leagueTrials": []})", "\"leagueTrials\""},
           Case{R"({"leagueTrials": ["1"]})", "\"leagueTrials\""},
           Case{R"({"perks": {"Bonus": 1}})", "\"perks\""},
           Case{R"({"info1": ["10"]})", "\"info1\""},
           Case{R"({"ownAdverts": {"Ads": 3}})", "\"ownAdverts\""},
           Case{R"({"market": {"BMLevel1": "3"}})", "\"market\""},
           Case{R"({"store": [{"IDItem": "a"}]})", "\"store\""},
           Case{R"({"newPlayer": {"playerGold": 500}})", "\"newPlayer\""},
           Case{R"({"improvementStart": [0, 1]})", "\"improvementStart\""},
           Case{R"({"improvementStart": [0,0,0,0,0,0,0,0,0,0,"1",0,0,0,0,0,0,0,0,0,0,0,0]})", "\"improvementStart\""},
           Case{R"({"improvementStart": [0,0,0,0,0,0,0,0,0,0,-1,0,0,0,0,0,0,0,0,0,0,0,0]})", "\"improvementStart\""},
           Case{R"({"improvementMax": [20, 20]})", "\"improvementMax\""},
           Case{R"({"equipmentKinds": [1, "2"]})", "\"equipmentKinds\""},
           Case{R"({"equipmentKinds": {"1": 1}})", "\"equipmentKinds\""},
           Case{R"({"newPlayerEquipment": {"IDEquip": 1}})", "\"newPlayerEquipment\""},
           Case{R"({"newPlayerEquipment": [{"IDEquip": 1, "Level": 0, "Time": 5}]})", "\"newPlayerEquipment\""},
           Case{R"({"newPlayerEquipment": [{"IDEquip": "1", "Level": 1, "Time": 5}]})", "\"newPlayerEquipment\""},
           Case{R"({"newPlayerEquipment": [{"IDEquip": 1, "Level": 1}]})", "\"newPlayerEquipment\""},
       }) {
    const SeasonConfigLoad load = ReadSeasonConfig(BackendJson::parse(c.json), "config.json");
    EXPECT_FALSE(load.ok()) << c.json;
    // The expected name includes its quotes, so the message must name the whole key.
    EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the file's name.
    EXPECT_EQ(load.error.rfind("config.json: ", 0), 0u) << load.error;
  }
  // A key the reader does not know is no error.
  EXPECT_TRUE(ReadSeasonConfig(BackendJson::parse(R"({"other": 1})"), "config.json").ok());
}

}  // namespace
}  // namespace tri
