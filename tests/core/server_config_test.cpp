/*
 * Feeds server configuration documents to a started home scene and checks the settings, flags and
 * texts that result. A document meets two gates, the game's version and whether the server is
 * open. LoadBasicW applies the rest of the document even when they fail, while LoadBasicW2 stops
 * at the first failed gate and returns false. LoadBasic requests the document from the backend, so
 * its test queues a reply and runs a frame before looking at the outcome.
 */
#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/server_config.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

class ServerConfigTest : public HomeFixture {
 protected:
  ServerConfigTest() {
    // A player whose IsHappy equals this code passes the gates unchecked; the other tests here
    // leave IsHappy alone.
    settings.privilegedRoleCode = "4817";
    // The season title is put together from these labels, so the expected titles below depend on
    // them.
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Temporada", "Season"}, {"Pre", "Pre"}, {"Dia", "Day"}, {"Ciclo", "Cycle"}}) {
      texts.Set(key, "English", text);
    }
  }

  // A configuration that passes both gates.
  static Json Config(Json extra = Json::object()) {
    Json config{{"SVersion", "1.05"}, {"Temp", "7"}, {"FTemp", "04/01/2026 00:00:00"}, {"Open", "1"}};
    // Assigning by key lets a test replace a base value as well as add one: an extra Open of "0"
    // closes the server for that document.
    for (const auto& [key, value] : extra.items()) config[key] = value;
    return config;
  }

  // The update, closed and no-connection messages share this one panel, so a test expecting a
  // second message hides the panel first.
  bool MessageShown() { return Shown("BackPanel"); }
  std::string Message() { return TextOf("BackMsg"); }
};

TEST(PerkButtonPicture, LastSwitchWinsThenTheCombinations) {
  struct Case {
    std::vector<int> on;
    std::optional<std::string> picture;
  };
  // One switch alone names its own picture, and of 1 and 7 the later wins. The combinations then
  // override that: 3 with 6 gives Bonus_36, and 0, 3, 4 and 5 together give Bonus_0345 even when 6
  // is on too.
  for (const Case& c : {
           Case{{}, std::nullopt},
           Case{{0}, "Kesu/Botones/Bonus"},
           Case{{1, 7}, "Kesu/Botones/Bonus7"},
           Case{{2, 5}, "Kesu/Botones/Bonus5"},
           Case{{3, 6}, "Kesu/Botones/Bonus_36"},
           Case{{0, 3, 4, 5}, "Kesu/Botones/Bonus_0345"},
           Case{{0, 3, 4, 5, 6}, "Kesu/Botones/Bonus_0345"},
           Case{{0, 3, 4, 5, 6, 7}, "Kesu/Botones/Bonus_0345"},
       }) {
    PerkSwitches switches{};
    for (int i : c.on) switches[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(PerkButtonPicture(switches), c.picture) << ::testing::PrintToString(c.on);
  }
}

TEST_F(ServerConfigTest, PerkSwitchesAreTrueOnlyForTheTextOne) {
  HomeUI& home = StartHome();
  // The number 1 and the text "true" both leave a switch off; only the text "1" turns it on.
  home.LoadBasicW(ScriptData(Config({{"Bonus3", "1"}, {"Bonus6", "1"}, {"Bonus7", 1}, {"Bonus", "true"}})));
  EXPECT_TRUE(home.config.Bonus3);
  EXPECT_TRUE(home.config.Bonus6);
  EXPECT_FALSE(home.config.Bonus7);
  EXPECT_FALSE(home.config.Bonus);
  ASSERT_TRUE(Shown("BonusB"));
  EXPECT_EQ(Find("BonusB")->GetComponent<Image>()->sprite, "Kesu/Botones/Bonus_36");

  // A later document without switches turns them all off and hides the button.
  home.LoadBasicW(ScriptData(Config()));
  EXPECT_FALSE(home.config.Bonus3);
  EXPECT_FALSE(Shown("BonusB"));
}

TEST_F(ServerConfigTest, GameDayFallsBackToTheServerClock) {
  HomeUI& home = StartHome();
  home.STime = Date(2026, 3, 17, 23, 30);  // the game's calendar is already on the 18th
  home.LoadBasicW(ScriptData(Config()));
  // Without IsDay in the document the day comes from STime as it stands, without the two-hour
  // shift that would make it 18.
  EXPECT_EQ(home.config.IsDay, 17);
  home.LoadBasicW(ScriptData(Config({{"IsDay", 5}})));
  EXPECT_EQ(home.config.IsDay, 5);
}

TEST_F(ServerConfigTest, SeasonTitleInAndOutOfThePreSeason) {
  HomeUI& home = StartHome();
  // From day 29 the title already names the coming season, 7 + 1 = 8; day 28 still belongs to
  // season 7.
  home.LoadBasicW(ScriptData(Config({{"IsDay", 29}})));
  EXPECT_EQ(TextOf("TemporadaText"), "Pre-Season: 8");
  home.LoadBasicW(ScriptData(Config({{"IsDay", 28}})));
  EXPECT_EQ(TextOf("TemporadaText"), "Season: 7");
}

TEST_F(ServerConfigTest, KeptValuesSurviveADocumentThatLeavesThemOut) {
  HomeUI& home = StartHome();
  home.LoadBasicW(ScriptData(Config({{"CodeM", "SPRING"},
                                     {"CodeMP1", "5"},
                                     {"CodeMV1", "20"},
                                     {"LigaTemp", 3},
                                     {"BMLevel2", 12},
                                     {"CloseTime", "10:00"},
                                     {"Adm", {"Ana"}}})));
  // An empty text counts like a missing key: CodeM and CodeMP1 are sent empty and the other kept
  // keys are left out, yet all hold their earlier values.
  home.LoadBasicW(ScriptData(Config({{"CodeM", ""}, {"CodeMP1", ""}})));
  EXPECT_EQ(home.config.CodeM, "SPRING");
  EXPECT_EQ(home.config.CodeMP1, "5");
  EXPECT_EQ(home.config.CodeMV1, "20");
  EXPECT_EQ(home.config.LigaTemp, 3);
  EXPECT_EQ(home.config.BMLevel2, 12);
  EXPECT_EQ(home.config.CloseTime, "10:00");
  // The lists are replaced every time, absent or not.
  EXPECT_FALSE(home.config.LAdm.has_value());
}

TEST_F(ServerConfigTest, ReloadStopsAtTheFirstFailedGate) {
  HomeUI& home = StartHome();
  engine.app().version = "1.04";
  // Both gates would fail here, 1.04 being below 1.05 and Open being "0"; the update text shows
  // that the version is tested first.
  EXPECT_FALSE(home.LoadBasicW2(ScriptData(Config({{"Open", "0"}, {"IsDay", 9}, {"Bonus", "1"}}))));
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(Message(), "Update the game");
  EXPECT_TRUE(home.flags.newver);
  // Nothing after the gates was applied.
  EXPECT_EQ(home.config.IsDay, 0);
  EXPECT_FALSE(home.config.Bonus);

  home.scene.BackPanel->SetActive(false);
  engine.app().version = "1.05";
  // The flags are reset along with the panel, so that newver below can only come from the second
  // document.
  home.flags = LoadFlags{};
  // A version equal to SVersion passes, which leaves the closed server as the reason for stopping.
  // The message still carries the closing times of this same document.
  EXPECT_FALSE(home.LoadBasicW2(ScriptData(Config({{"Open", "0"}, {"CloseTime", "9:00"}, {"CloseEnd", "11:00"}}))));
  EXPECT_EQ(Message(), "Closed from 9:00 until 11:00");
  EXPECT_FALSE(home.flags.newver);

  // STime arrives as milliseconds since the Unix epoch.
  EXPECT_TRUE(home.LoadBasicW2(ScriptData(Config({{"STime", 1'773'144'000'000}}))));
  EXPECT_EQ(home.STime, FromUnixMillis(1'773'144'000'000));
}

TEST_F(ServerConfigTest, PlayerLoadTestsBothGatesAndAppliesTheRest) {
  HomeUI& home = StartHome();
  engine.app().version = "2.10";
  home.LoadBasicW(ScriptData(Config({{"SVersion", "2.9"}, {"Open", "0"}, {"IsDay", 9}})));
  // Read as decimal numbers 2.10 is below 2.9; the maintenance text replaces the update text.
  EXPECT_TRUE(home.flags.newver);
  // The document gives no closing times, so both placeholders are filled with empty text and the
  // spaces around them remain.
  EXPECT_EQ(Message(), "Closed from  until ");
  EXPECT_EQ(home.config.IsDay, 9);
}

TEST_F(ServerConfigTest, PrivilegedRoleSkipsBothGates) {
  HomeUI& home = StartHome();
  home.player.IsHappy = "4817";
  // Version 1.00 is below 1.05 and Open is "0", so either gate would stop an ordinary player.
  engine.app().version = "1.00";
  EXPECT_TRUE(home.LoadBasicW2(ScriptData(Config({{"Open", "0"}, {"IsDay", 12}}))));
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(home.config.IsDay, 12);
}

TEST_F(ServerConfigTest, UnreadableVersionSeasonAndEndAreReportedNotGated) {
  HomeUI& home = StartHome();
  // Set beforehand to show that an unreadable FTemp keeps the earlier season end instead of
  // clearing it.
  home.config.TimeCalcFin = Date(2026, 4, 1);
  // Built without Config, whose Temp would supply the season number this test needs to be absent.
  Json config{{"SVersion", "next"}, {"FTemp", "soon"}, {"IsDay", 4}, {"Open", "1"}};
  EXPECT_TRUE(home.LoadBasicW2(ScriptData(config)));
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(home.config.IsDay, 4);
  EXPECT_EQ(home.config.TimeCalcFin, Date(2026, 4, 1));
  EXPECT_FALSE(home.config.TDTemp.has_value());
  EXPECT_TRUE(log.Contains("\"next\" is not a number"));
  EXPECT_TRUE(log.Contains("\"soon\" is not a date"));
  EXPECT_TRUE(log.Contains("no season number"));
}

TEST_F(ServerConfigTest, SeasonEndRequestNeedsTheDocument) {
  HomeUI& home = StartHome();
  // A reply that arrives but lacks TriData is treated like a failed connection.
  backend.Reply(events::LoadBasic.key, {{"Other", 1}});
  home.LoadBasic();
  Frame();
  EXPECT_EQ(Message(), "No connection");

  home.scene.BackPanel->SetActive(false);
  backend.Reply(events::LoadBasic.key, {{"TriData", Config({{"Temp", "8"}})}});
  home.LoadBasic();
  Frame();
  EXPECT_EQ(home.config.TDTemp, "8");
}

}  // namespace
}  // namespace tri::test
