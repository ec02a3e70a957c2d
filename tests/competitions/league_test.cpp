/*
 * Follows a league run from its price to its result. The number of runs is kept in the preferences
 * under StartLiga and multiplies the price. CheckLiga sends a free run at once or opens the
 * confirmation, and StartLiga takes the gems and sends a paid one. A reply raises the count and
 * with it the next price.
 */
#include <gtest/gtest.h>

#include <string>

#include "competitions/league.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/text/replace.h"
#include "protocol/events/competitions.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using namespace test;

class League : public HomeFixture {
 protected:
  // Sets a known league, run count and purse. The gems are written after the level has settled,
  // because that step may add some and would upset the exact sums below.
  HomeUI& Ready(int level, int runs, const std::string& gems) {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    auto trial = std::make_shared<TrialManager>();
    trial->idTrial = 1;
    trial->trialtype = 1;
    trial->prestige = 0.5f;
    trial->mediatime = 86;
    trial->factor = 2.54f;
    // No experience, so no level rises and brings gems of its own.
    trial->basemoney = 1;
    trial->exp = 0;
    home.catalogues.TrialAData = {trial};
    home.config.LigaTrial = 1;
    home.config.LigaDay = 3;
    home.config.LigaCicle = 2;
    home.config.LigaTemp = 5;
    home.config.LigaGroup = 7;
    home.config.LigaLevel = level;
    // The loaded level settles first, so that no level reached now brings gems of its own.
    home.RecalculateGenLevel();
    home.player.lvPCoins = gems;
    WriteKey(home.prefs(), keys::StartLiga, runs);
    return home;
  }
  static std::string TextOf(HomeUI& home, const char* name) {
    return home.FindObject(name, true)->GetComponent<Text>()->text;
  }
  static bool Open(HomeUI& home, const char* name) { return home.FindObject(name, true)->activeSelf(); }
};

TEST(LeagueCost, RunsTimesLevelTimesSeven) {
  struct Case {
    int runs, level, cost;
  };
  // Runs already made times level times 7: 3 x 4 x 7 = 84. A 0 in either factor makes the run
  // free.
  const Case cases[] = {{0, 4, 0}, {1, 2, 14}, {2, 2, 28}, {3, 4, 84}, {6, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(LeagueRunCost(c.runs, c.level), c.cost) << c.runs << " x " << c.level;
}

TEST_F(League, TheFirstRunIsFreeAndSendsTheDaysValues) {
  HomeUI& home = Ready(2, 0, "10");
  backend.NeverReply(events::LigaDay.key);
  home.CheckLiga();
  EXPECT_FALSE(Open(home, "ConfirmLigaPanel"));
  const auto sent = backend.LastRequest(events::LigaDay.key);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->AttributeNames(),
            (std::vector<std::string>{"MMP", "Flag", "Day", "Trial", "Group", "Temp", "Level", "Liga"}));
  // The value comes from the simulated race, so the test asks just for a positive number; a
  // missing one reads as 0 and fails.
  EXPECT_GT(sent->Long("MMP").value_or(0), 0);
  EXPECT_EQ(sent->Text("Group"), "7");
  EXPECT_EQ(sent->Text("Liga"), "2");
  EXPECT_EQ(home.player.lvPCoins, "10");
}

TEST_F(League, APaidRunAsksFirstAndTakesExactlyTheGems) {
  // 3 x 4 x 7 = 84 gems, exactly what the player holds, so a purse equal to the price must be
  // enough.
  HomeUI& home = Ready(4, 3, "84");
  home.CheckLiga();
  EXPECT_TRUE(Open(home, "ConfirmLigaPanel"));
  EXPECT_EQ(TextOf(home, "ConfirmLigaText"), ReplaceAll(home.Traductor("RepetirLiga"), "[Cost]", "84"));
  // Time is in hundredths of a second: 12345 is shown as 123.45 seconds.
  backend.Reply(events::LigaDay.key, {{"LigaPos", {{"Pos", "2"}, {"Time", "12345"}}}});
  home.StartLiga();
  Frames(2);
  EXPECT_EQ(home.player.lvPCoins, "0");
  EXPECT_EQ(ReadKey(home.prefs(), keys::StartLiga), 4);
  // The count is now 4, so the next run costs 4 x 4 x 7 = 112.
  EXPECT_EQ(TextOf(home, "LigaCostNum"), "112");
  EXPECT_EQ(home.competitions.LigaLastTime, home.SecondToTime(123.45));
}

TEST_F(League, TooFewGemsRaceNothingAndAFailedRunKeepsTheCount) {
  // The price is 2 x 2 x 7 = 28, one gem more than the player has. StartLiga is called directly,
  // so it must check the gems itself.
  HomeUI& home = Ready(2, 2, "27");
  home.StartLiga();
  EXPECT_EQ(backend.Count(events::LigaDay.key), 0);
  EXPECT_EQ(home.player.lvPCoins, "27");
  home.player.lvPCoins = "28";
  // Gems are taken whether or not the run succeeds, but the count rises just on a good reply.
  backend.ReplyError(events::LigaDay.key);
  home.StartLiga();
  Frames(2);
  EXPECT_EQ(home.player.lvPCoins, "0") << "the run stays paid";
  EXPECT_EQ(ReadKey(home.prefs(), keys::StartLiga), 2) << "the next run costs the same";
}

TEST_F(League, TheStandingsHeadersNameTheGroupAndTheLeague) {
  HomeUI& home = Ready(1, 0, "0");
  home.GetGroup();
  EXPECT_EQ(home.rankings.RankType, 12);
  // The league shown is 5 minus the level: level 1 reads as league 4, and below level 4 reads as
  // league 1.
  EXPECT_EQ(home.progression.profile.EventHelpText->text,
            home.Traductor("Grupo") + " 7 - " + home.Traductor("Liga") + " 4");
  home.config.PreLigaGroup = 3;
  home.config.PreLigaLevel = 4;
  // The previous week takes its group and level from the PreLiga fields, so the current group 7
  // must not appear.
  home.ShowPreLigaWeekResult();
  EXPECT_EQ(home.rankings.RankType, 15);
  EXPECT_EQ(home.progression.profile.EventHelpText->text,
            home.Traductor("Grupo") + " 3 - " + home.Traductor("Liga") + " 1 \n " + home.Traductor("Resultados"));
}

}  // namespace
}  // namespace tri
