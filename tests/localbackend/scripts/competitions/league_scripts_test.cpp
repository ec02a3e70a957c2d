/*
 * Drives the daily league and the special event through test connections, with a clock that the
 * tests move by hand. Player writes a level straight into an account's document, Reload makes the
 * backend place the player and close the days that have passed, and Run sends a time with the
 * group and level a reload has just returned. Results are read from replies, reloaded player data
 * and the mail store. Closing happens at a request and not when time passes, so a test that moves
 * the clock must send one before it looks at the results. The prize tables are tested on their
 * own, without a backend.
 */
#include "localbackend/scripts/competitions/league_scripts.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "localbackend/scripts/competitions/event21_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/social/mail_store.h"
#include "protocol/event_prizes.h"
#include "protocol/events/competitions.h"
#include "protocol/events/core.h"
#include "protocol/events/rankings.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

// The clock starts on 1 January 2026, league day 1 of cycle 1 of season 1, trial 1.
class LeagueScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    // Four players fill a group, and one rises and one falls per cycle, so a test with four or
    // five accounts reaches each of these limits.
    config.league.groupSize = 4;
    config.league.rise = 1;
    config.league.fall = 1;
    config.specialEvents = {{7, 0, 12, 0, 0, 0, 0, {5, 5, 5, 5}}};
    RegisterLeagueScripts(scripts, config);
    RegisterSpecialEventScripts(scripts, config);
    RegisterStateScripts(scripts, config);
    Open();
  }

  // Signs up an account whose display name equals its user name, then writes its level and flag
  // directly into the player document. No league request is sent here, so the account has no group
  // until its first Reload or Run.
  std::unique_ptr<TestConnection> Player(const std::string& user, const std::string& level) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp(user, user);
    const std::string id = connection->playerId();
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      return WritePlayerDocument(server, id, Json{{"playerNivel", level}, {"playerFlag", "ES"}}).ok();
    }));
    return connection;
  }
  // A reply without scriptData gives an empty object, so a refused request shows up as a failed
  // expectation on the missing values.
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  // More than a read: this request places a player in a group and closes league days that are
  // over, so the order in which tests call it matters.
  static Json Reload(TestConnection& who) {
    return Data(who.Event(BackendEvent(events::LoadExits).SetString("Ver", "1.05").SetString("UserDev", "dev1")));
  }
  // Level and group come from a fresh reload, so they match the caller's own place. A test can
  // therefore send a wrong time, day, trial, Temp or Liga through here, but not a wrong group.
  static Json Run(TestConnection& who, std::int64_t time, const Json& league, const std::string& day = "1",
                  const std::string& trial = "1") {
    const Json player = Reload(who)["player_Data"];
    return who.Event(BackendEvent(events::LigaDay)
                         .SetLong("MMP", time)
                         .SetString("Flag", "ES")
                         .SetString("Day", day)
                         .SetString("Trial", trial)
                         .SetString("Group", std::to_string(player.value("LigaGroup", 0)))
                         .SetString("Temp", league.value("Temp", "1"))
                         .SetString("Level", std::to_string(player.value("LigaLevel", 0)))
                         .SetString("Liga", league.value("Liga", "1")));
  }
  // Reads the mail store directly and copies the result out of the transaction, so no mail request
  // takes part in the check.
  std::vector<Mail> Mails(TestConnection& who) {
    std::vector<Mail> mails;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      mails = MailsOf(server, who.playerId());
      return true;
    }));
    return mails;
  }

  BackendConfig config;
};

TEST(LeaguePrizes, DailyAndWeeklyPrizesAndSpecialPoints) {
  struct Case {
    int level, place;
    LeaguePrizes daily, weekly;
  };
  // Weekly gems are three times the daily ones and weekly coins four times: level 3, place 4 has
  // 60 gems and 255,000 coins a day, so 180 and 1,020,000 a week. Places 21 and 0 lie outside the
  // paid places and give nothing.
  const Case cases[] = {
      {3, 4, {13, 60, 255'000}, {0, 180, 1'020'000}},
      {4, 8, {5, 60, 260'000}, {0, 180, 1'040'000}},
      {3, 2, {20, 120, 285'000}, {0, 360, 1'140'000}},
      {4, 7, {7, 80, 280'000}, {0, 240, 1'120'000}},
      {2, 21, {0, 0, 0}, {0, 0, 0}},
      {2, 0, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const LeaguePrizes daily = LeagueDailyPrizes(c.level, c.place);
    const LeaguePrizes weekly = LeagueWeeklyPrizes(c.level, c.place);
    EXPECT_EQ(daily.trophies, c.daily.trophies) << c.level << "/" << c.place;
    EXPECT_EQ(daily.gems, c.daily.gems) << c.level << "/" << c.place;
    EXPECT_EQ(daily.coins, c.daily.coins) << c.level << "/" << c.place;
    EXPECT_EQ(weekly.gems, c.weekly.gems) << c.level << "/" << c.place;
    EXPECT_EQ(weekly.coins, c.weekly.coins) << c.level << "/" << c.place;
  }
  std::int64_t trophies = 0;
  // One sum checks several places of level 1 together, with place 0 among them to show that a
  // missing place does not upset the total.
  for (int place : {1, 2, 4, 0, 3, 12, 13}) trophies += LeagueDailyPrizes(1, place).trophies;
  EXPECT_EQ(trophies, 75);
  EXPECT_EQ(SpecialEventPoints(7), 90);
  EXPECT_EQ(SpecialEventPoints(11), 81);
  EXPECT_EQ(SpecialEventPoints(51), 0);
}

// Level 4 stays at league level 0, and level 5 is enough to be placed. With groups of four,
// players 0 to 3 land in group 1 and player 4 opens group 2.
TEST_F(LeagueScriptsTest, AReloadPlacesPlayersFromLevelFiveInGroupsOfLevelOne) {
  auto low = Player("low", "4");
  EXPECT_EQ(Reload(*low)["player_Data"]["LigaLevel"], 0);
  std::vector<std::unique_ptr<TestConnection>> players;
  for (int i = 0; i < 5; ++i) players.push_back(Player("p" + std::to_string(i), "5"));
  for (int i = 0; i < 5; ++i) {
    const Json player = Reload(*players[static_cast<std::size_t>(i)])["player_Data"];
    EXPECT_EQ(player["LigaLevel"], 1);
    EXPECT_EQ(player["LigaGroup"], i < 4 ? 1 : 2) << "a full group opens a new one";
  }
  const Json data = Reload(*players[0]);
  // Placed but without a run yet, a player gets an empty position and a dash as time, not zeros.
  // PreLigaDay is 0 because no day has closed.
  EXPECT_EQ(data["LigaPos"], (Json{{"Pos", ""}, {"Time", "-"}}));
  EXPECT_EQ(data["player_Data"]["PreLigaDay"], 0);
}

TEST_F(LeagueScriptsTest, ARunIsRefusedUnlessItIsTodaysDayOfTheCallersGroup) {
  auto ann = Player("ann", "30");
  const Json today{{"Temp", "1"}, {"Liga", "1"}};
  struct Case {
    std::int64_t time;
    Json league;
    const char* day;
    const char* trial;
    const char* field;
  };
  // Each row spoils one value of an otherwise valid run and names the field the error must be
  // reported under. The last row sends a day that is not a number, which must be refused like a
  // wrong day.
  const Case cases[] = {
      {0, today, "1", "1", "MMP"},
      {500, today, "2", "1", "Day"},
      {500, Json{{"Temp", "1"}, {"Liga", "2"}}, "1", "1", "Liga"},
      {500, Json{{"Temp", "2"}, {"Liga", "1"}}, "1", "1", "Temp"},
      {500, today, "1", "9", "Trial"},
      {500, today, "x", "1", "Day"},
  };
  for (const Case& c : cases) {
    const Json reply = Run(*ann, c.time, c.league, c.day, c.trial);
    EXPECT_EQ(reply["error"][c.field], "INVALID") << reply.dump();
  }
  // Ann is the only player and so sits in group 1. The wrong group is sent by hand because Run
  // would fill in the right one.
  const Json wrong_group = ann->Event(BackendEvent(events::CheckLigaDay)
                                          .SetString("Day", "1")
                                          .SetString("Group", "5")
                                          .SetString("Temp", "1")
                                          .SetString("Level", "1")
                                          .SetString("Liga", "1"));
  EXPECT_EQ(wrong_group["error"]["Group"], "INVALID");
  EXPECT_EQ(Reload(*ann)["player_Data"]["LigaCost"], 0) << "a refused run is not counted";
}

TEST_F(LeagueScriptsTest, RunsKeepTheBestOfTheDayAndTiesGoToTheEarlier) {
  auto ann = Player("ann", "30");
  auto bea = Player("bea", "30");
  const Json today{{"Temp", "1"}, {"Liga", "1"}};
  EXPECT_EQ(Data(Run(*ann, 5000, today))["LigaPos"], (Json{{"Pos", "1"}, {"Time", "5000"}}));
  EXPECT_EQ(Data(Run(*bea, 5000, today))["LigaPos"], (Json{{"Pos", "2"}, {"Time", "5000"}})) << "ties: earlier first";
  EXPECT_EQ(Data(Run(*ann, 6000, today))["LigaPos"], (Json{{"Pos", "1"}, {"Time", "5000"}}))
      << "a slower run is not kept";
  // One millisecond less than the shared 5000 is enough to pass Ann, whose equal time came first.
  EXPECT_EQ(Data(Run(*bea, 4999, today))["LigaPos"], (Json{{"Pos", "1"}, {"Time", "4999"}}));
  const Json player = Reload(*ann)["player_Data"];
  // Both of Ann's runs count, including the slower one of 6000 that did not replace her best time.
  EXPECT_EQ(player["LigaCost"], 2);
  EXPECT_EQ(player["FinPLiga"], 2);
  const Json standing = Data(ann->Event(BackendEvent(events::getLigaDay)
                                            .SetString("Day", "1")
                                            .SetString("Group", "1")
                                            .SetString("Level", "1")
                                            .SetString("Liga", "1")
                                            .SetString("Temp", "1")));
  ASSERT_EQ(standing["Actives"].size(), 2u);
  EXPECT_EQ(standing["Actives"][0]["displayName"], "bea");
  // The position is a number here, while LigaPos carries it as text; the JSON comparison tells the
  // two apart.
  EXPECT_EQ(standing["ActivesMe"]["Pos"], 2);
  // Group 9 of level 9 is asked for, yet the answer lists Ann's own group: the backend goes by the
  // caller's record and not by the request. Members come as numbered keys, not as an array.
  const Json group = Data(ann->Event(BackendEvent(events::GetGroup).SetString("Group", "9").SetString("Level", "9")));
  EXPECT_EQ(group["Grupo"],
            (Json{{"GrupoName0", "ann"}, {"GrupoFlag0", "ES"}, {"GrupoName1", "bea"}, {"GrupoFlag1", "ES"}}));
}

TEST_F(LeagueScriptsTest, TheDayCloseMailsThePlacesAndACycleCloseMovesAndRegroups) {
  std::vector<std::unique_ptr<TestConnection>> players;
  for (const char* name : {"a", "b", "c", "d"}) players.push_back(Player(name, "30"));
  // Places all four before anyone runs, so that d belongs to the group although d never sends a
  // time.
  for (auto& p : players) Reload(*p);
  const Json today{{"Temp", "1"}, {"Liga", "1"}};
  // Day 1: a wins, b second, c third; d never runs.
  Run(*players[0], 4000, today);
  Run(*players[1], 4100, today);
  Run(*players[2], 4200, today);
  clock.Advance(24h);  // past 22:00 UTC: day 1 is closed at the next request
  // This single request closes day 1 for the whole group. The PreLiga values then describe the
  // closed day, and FinALiga counts b's one run.
  Json data = Reload(*players[1]);
  EXPECT_EQ(data["player_Data"]["PreLigaDay"], 1);
  EXPECT_EQ(data["player_Data"]["PreLigaTrial"], 1);
  EXPECT_EQ(data["player_Data"]["FinALiga"], 1);
  const std::vector<Mail> mails = Mails(*players[1]);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].templateId, "20");
  EXPECT_EQ(mails[0].kind, "2");
  EXPECT_EQ(mails[0].fromId, "2");
  EXPECT_EQ(mails[0].prizes[0].amount, "40");     // gems of place 2 at level 1
  EXPECT_EQ(mails[0].prizes[1].amount, "95000");  // coins
  EXPECT_TRUE(Mails(*players[3]).empty()) << "no run, no mail";
  const Json rank = Data(players[1]->Event(BackendEvent(events::getLigaRank)
                                               .SetString("Group", "1")
                                               .SetString("Level", "1")
                                               .SetString("Liga", "1")
                                               .SetString("Temp", "1")));
  // Only the three who ran are listed. The first has 25 after winning one day at level 1.
  ASSERT_EQ(rank["Actives"].size(), 3u);
  EXPECT_EQ(rank["Actives"][0]["Total"], 25);
  // Days 2..7 pass without runs (missed days close too); day 7 closes the cycle.
  clock.Advance(6 * 24h);
  // The clock now stands at 8 January, so one reload has six days to close, and the last of them
  // also ends the cycle.
  data = Reload(*players[0]);
  EXPECT_EQ(data["player_Data"]["LigaLevel"], 2) << "the first rises";
  // The PreLiga values keep the level, cycle and day that were closed, while LigaLevel already
  // holds the new level.
  EXPECT_EQ(data["player_Data"]["PreLigaLevel"], 1);
  EXPECT_EQ(data["player_Data"]["PreLigaCicle"], 1);
  EXPECT_EQ(data["player_Data"]["PreLigaDay"], 7);
  // With one riser per group, second place stays at level 1.
  EXPECT_EQ(Reload(*players[1])["player_Data"]["LigaLevel"], 1);
  EXPECT_EQ(Reload(*players[3])["player_Data"]["LigaLevel"], 1) << "level 1 is the floor";
  int weekly = 0;
  // The winner also holds the mail of day 1, so the weekly mail is counted by its template, 21.
  // Closing six days in one go must still send it just once.
  for (const Mail& mail : Mails(*players[0])) weekly += mail.templateId == "21" ? 1 : 0;
  EXPECT_EQ(weekly, 1);
}

// Four cycles of seven days fill 28 days, so the 29th belongs to none. The run names day 7 of
// cycle 4, the last league day there was, and is still refused for its day.
TEST_F(LeagueScriptsTest, DaysAfterTheTwentyEighthHaveNoLeague) {
  auto ann = Player("ann", "30");
  Reload(*ann);
  clock.Advance(28 * 24h);  // 29 January
  const Json reply = Run(*ann, 4000, Json{{"Temp", "1"}, {"Liga", "4"}}, "7", "1");
  EXPECT_EQ(reply["error"]["Day"], "INVALID");
}

TEST_F(LeagueScriptsTest, SpecialRunsCountTowardsTheDaysPriceAndItsPoints) {
  auto ann = Player("ann", "30");
  auto low = Player("low", "24");
  clock.Advance(11 * 24h);  // 12 January: event 7 (base day 5) races
  // All runs send the same values apart from the day, so the day and the caller's level decide
  // whether they are accepted.
  auto run = [](TestConnection& who, const char* day) {
    return who.Event(BackendEvent(events::EventT21)
                         .SetLong("Time", 470501)
                         .SetString("Flag", "XX")
                         .SetString("Temp", "1")
                         .SetString("Event", "7")
                         .SetString("Pres", "9")
                         .SetString("Rep", "9")
                         .SetString("Trial", "12")
                         .SetString("Day", day));
  };
  EXPECT_EQ(run(*ann, "11")["error"]["Day"], "INVALID");
  EXPECT_TRUE(run(*low, "12").contains("error")) << "below level 25";
  // E21Cost begins a day at -3 and each accepted run adds one, so four runs bring it to 1. The
  // refused run for day 11 adds nothing.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(run(*ann, "12").contains("error"));
  EXPECT_EQ(Reload(*ann)["player_Data"]["E21Cost"], 1) << "the fifth run asks 25 gems";
  clock.Advance(24h);
  // The new day starts the count again at -3, and the same reload closes the event day, so its
  // points can be read next.
  EXPECT_EQ(Reload(*ann)["player_Data"]["E21Cost"], -3);
  const Json points = Data(ann->Event(
      BackendEvent(events::GetEPoint21).SetString("Temp", "1").SetString("EventID", "0").SetString("Sub", "0")));
  // Ann is the only one listed, since the run of the player below level 25 was refused. Being
  // alone she takes first place and its points.
  ASSERT_EQ(points["Actives"].size(), 1u);
  EXPECT_EQ(points["Actives"][0]["Total"], SpecialEventPoints(1));
}

}  // namespace
}  // namespace tri::test
