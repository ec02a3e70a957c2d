#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

class StateReload : public HomeFixture {
 protected:
  HomeUI& Loaded() {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 8));
    return home;
  }

  // Sends a reload and answers it with `reply`.
  void Reload(HomeUI& home, Json reply, bool resume = false) {
    backend.Reply(events::LoadExits.key, std::move(reply));
    home.LoadExits(resume);
    Frames(2);
  }

  static Json Player(Json extra = Json::object()) {
    Json doc{{"playerGold", "900"}, {"playerEnergy", "5"}, {"playerMaxEnergia", "20"}, {"playerNivel", "12"}};
    for (const auto& [key, value] : extra.items()) doc[key] = value;
    return doc;
  }
};

TEST_F(StateReload, TheRequestCarriesTheVersionAndTheDeviceWithItsTimeOut) {
  HomeUI& home = Loaded();
  Reload(home, {{"player_Data", Player()}});
  const RecordedRequest* sent = backend.LastRequest(events::LoadExits.key);
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->attributes.size(), 2u);
  EXPECT_EQ(sent->attributes[0].name, "Ver");
  EXPECT_EQ(std::get<std::string>(sent->attributes[0].value), "1.05");
  EXPECT_EQ(std::get<std::string>(sent->attributes[1].value), "Dev42");
  EXPECT_EQ(sent->timeout, std::chrono::milliseconds{20000});
  EXPECT_TRUE(home.flags.Cload);
}

TEST_F(StateReload, ThirtySecondsOfDeviceTimeDecideBetweenAFullAndAQuickReload) {
  struct Case {
    const char* name;
    bool started;
    bool resume;
    double since_last;
    bool full;
  };
  const Case cases[] = {
      {"first load", false, false, 1, true},
      {"return within 30 s", true, false, 30, false},
      {"return after 31 s", true, false, 31, true},
      {"in-game reload, long after", true, true, 3600, false},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadPlayer(home, Date(2026, 3, 10, 8));
    home.flags.isStart = c.started;
    home.player.lvCoins = "100";
    home.caches.ActiveTime.reset();
    prefs.SetLong("LastLoad", home.CurrentLocal());
    clock.AdvanceSeconds(c.since_last);
    const std::int64_t sent_at = home.CurrentLocal();
    Reload(home, {{"player_Data", Player({{"DTask3", 1}})}, {"player_Active", {{"TrainStart1", 5}}}}, c.resume);
    EXPECT_EQ(home.player.lvCoins, c.full ? "900" : "100");
    // Every reload stores when it was sent and applies the daily block.
    EXPECT_EQ(prefs.GetLong("LastLoad"), sent_at);
    EXPECT_EQ(prefs.GetInt("DTask3"), 1);
    EXPECT_EQ(home.caches.ActiveTime.has_value(), !c.resume);
    prefs.DeleteAll();
  }
}

TEST_F(StateReload, AnotherDevicesTokenEndsTheGameHere) {
  struct Case {
    const char* name;
    bool started;
    const char* server;
    const char* local;
    bool skiplog;
    bool taken;
  };
  const Case cases[] = {
      {"other token", true, "222", "111", false, true},
      {"same token", true, "111", "111", false, false},
      {"server token empty", true, "", "111", false, false},
      {"local token empty", true, "222", "", false, false},
      {"skip once", true, "222", "111", true, false},
      {"first reload after the load", false, "222", "111", false, false},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadPlayer(home, Date(2026, 3, 10, 8));
    home.flags.dontsave = false;
    Find("BackPanel")->SetActive(false);
    if (Text* message = Find("BackMsg")->GetComponent<Text>()) message->text.clear();
    home.flags.isStart = c.started;
    home.flags.skiplog = c.skiplog;
    prefs.SetString("ActiveLog", c.local);
    prefs.SetString("GCUser", "Linux-Dev42");
    Reload(home, {{"player_Data", Player({{"ActiveLog", c.server}})}});
    EXPECT_EQ(prefs.HasKey("GCUser"), !c.taken);
    EXPECT_EQ(TextOf("BackMsg") == "Opened elsewhere", c.taken);
    EXPECT_EQ(home.flags.Cload, !c.taken);
    EXPECT_FALSE(home.flags.skiplog);
    if (c.taken) {
      EXPECT_FALSE(home.flags.isStart);
      // No more saving for the rest of the run.
      home.SaveExits("NoExit", "0");
      EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
    }
    prefs.DeleteAll();
  }
}

TEST_F(StateReload, AFailedOrTimedOutReloadShowsTheNoConnectionMessageAndKeepsSavingOff) {
  HomeUI& home = StartHome();
  for (const bool timed_out : {false, true}) {
    SCOPED_TRACE(timed_out ? "time-out" : "error reply");
    LoadPlayer(home, Date(2026, 3, 10, 8));
    home.flags.dontsave = false;
    if (Text* message = Find("BackMsg")->GetComponent<Text>()) message->text.clear();
    if (timed_out) {
      backend.NeverReply(events::LoadExits.key);
    } else {
      backend.ReplyError(events::LoadExits.key, {{"error", "busy"}});
    }
    home.LoadExits(false);
    Frames(2);
    if (timed_out) {
      EXPECT_NE(TextOf("BackMsg"), "No connection");
      Frames(200, 0.1);
    }
    EXPECT_EQ(TextOf("BackMsg"), "No connection");
    EXPECT_FALSE(home.flags.Cload);
    EXPECT_TRUE(home.flags.dontsave);
  }
}

TEST_F(StateReload, AMissingValueKeepsThePlayersOwnAndEmptyCountersReadZero) {
  HomeUI& home = Loaded();
  home.player.lvPCoins = "250";
  home.player.lvTickets = "4";
  Reload(home, {{"player_Data", Json{{"playerGold", "900"}, {"playerTickets", ""}, {"Tired", ""}}}});
  EXPECT_EQ(home.player.lvCoins, "900");
  EXPECT_EQ(home.player.lvPCoins, "250");
  EXPECT_EQ(home.player.lvTickets, "0");
  EXPECT_EQ(home.player.lvTired, "0");
  EXPECT_EQ(home.player.lvTeam, "2");
  const Json dll = Json::parse(std::get<std::string>([&] {
    home.SaveExits("NoExit", "0");
    return backend.LastRequest(events::SaveExits.key)->attributes[1].value;
  }()));
  EXPECT_EQ(dll["playerPremium"], "250");
}

TEST_F(StateReload, TheTimeAwayRefillsEnergyClosesInjuriesAndCreditsRest) {
  HomeUI& home = Loaded();
  home.catalogues.trainCounter = 2;
  home.catalogues.trialCounter = 1;
  home.catalogues.improveCounter = 1;
  const std::int64_t now = home.Current();
  // 2 h 5 min away with 200 s left of the interval: 12 whole intervals and the running one.
  Json active{{"OnExit", now - 7500},
              {"RemainSeconds", 200},
              {"TypeLesion", 2},
              {"ActivateLesion1", 0},
              {"ActivateLesion2", now - 8 * 3600 - 1},
              {"ActivateLesion3", now - 3600},
              {"TrainStart1", now - 60},
              {"TrialStart1", now - 30},
              {"TrialStart2", now - 30},  // past the trials' count: not restored
              {"lvlLogro4", 3},
              {"TTask1", 42.5}};
  Json improves = Json::array();
  for (int i = 0; i < 22; ++i) improves.push_back({{"Level", 0}});
  improves[14]["Level"] = 3;
  improves[17]["Level"] = 2;
  improves[20]["Level"] = 5;
  improves[21]["Level"] = 2;
  prefs.SetInt("ActivateLesion1", 5);
  Reload(home, {{"player_Data", Player({{"playerNivel", "45"}, {"Tired", "1000"}})}, {"player_Active", active},
                {"Stats", {{"TrainC", 7}, {"Train2", 3}}}, {"Improve", {{"Improves", improves}}}});

  EXPECT_EQ(home.player.lvEnergy, "18");  // 5 + 13 points
  EXPECT_EQ(home.vitals.SecToLeft, 500);
  EXPECT_EQ(prefs.GetLong("OnExit"), now);
  EXPECT_EQ(prefs.GetLong("ActivateLesion1", -1), 0);
  EXPECT_EQ(prefs.GetLong("ActivateLesion2", -1), 0);  // 8 h 1 s ago: over
  EXPECT_EQ(prefs.GetLong("ActivateLesion3"), now - 3600);
  EXPECT_FLOAT_EQ(home.vitals.trsecondsle, 12 * 3600 - 3600);
  EXPECT_EQ(prefs.GetLong("TrainStart1"), now - 60);
  EXPECT_EQ(prefs.GetLong("TrialStart1"), now - 30);
  EXPECT_FALSE(prefs.HasKey("TrialStart2"));
  EXPECT_EQ(prefs.GetInt("lvlLogro4"), 3);
  EXPECT_DOUBLE_EQ(prefs.GetDouble("TTask1"), 42.5);
  EXPECT_EQ(prefs.GetLong("EndLogros1"), 7);
  EXPECT_EQ(prefs.GetInt("FTrain2"), 3);
  EXPECT_EQ(home.player.lvMaxEnergy, "62");  // 40 + 2×3 + 10 + 3×2
  // The rest of 7500 s with improvement 21 at level 5: 50 % more.
  EXPECT_EQ(home.player.lvTired, "738");  // 1000 less (11250 + 4500) / 60
  EXPECT_EQ(home.caches.SAlm, 210);
  EXPECT_EQ(home.caches.SEAlm, 20);  // 22 entries: no equipment storage level
  EXPECT_EQ(home.caches.SimTrain, 1);
  EXPECT_TRUE(home.flags.loadfinish);
}

// The entrants per event come as a list of the reply itself; a list of that name inside the
// saved state is something else and is not read.
TEST_F(StateReload, TheEntrantCountsAreTheReplysOwnList) {
  HomeUI& home = Loaded();
  const Json entrants = Json::array({{{"EventID", "7"}, {"count", 12}}, {{"EventID", "9"}, {"count", 3}}});
  Reload(home, {{"player_Data", Player()},
                {"player_Active", {{"OnExit", 0}, {"NECounter", Json::array({{{"EventID", "1"}, {"count", 99}}})}}},
                {"NECounter", entrants}});
  ASSERT_EQ(home.caches.CounterEvents.size(), 2u);
  EXPECT_EQ(home.caches.CounterEvents[0].GetString("EventID"), "7");
  EXPECT_EQ(home.caches.CounterEvents[1].GetInt("count"), 3);
}

TEST_F(StateReload, ShortAbsencesAndShortListsCatchUpNothingAndReadNoLevel) {
  HomeUI& home = Loaded();
  home.player.IsSup = "1";
  const std::int64_t now = home.Current();
  Reload(home, {{"player_Data", Player()}, {"player_Active", {{"OnExit", now - 1}}},
                {"Improve", {{"Improves", Json::array({{{"Level", 4}}})}}}, {"Success", "1"}});
  EXPECT_EQ(home.player.lvEnergy, "5");
  EXPECT_EQ(prefs.GetLong("OnExit"), now);
  EXPECT_FALSE(log.Contains("RedTired"));
  EXPECT_EQ(home.caches.SimTrain, 1);
  EXPECT_EQ(home.player.lvMaxEnergy, "20");
  EXPECT_EQ(home.caches.SAlm, 150);
}

TEST_F(StateReload, TheLastStepsOfTheReply) {
  HomeUI& home = Loaded();
  for (const char* name : {"NotiLiga", "LigaDayResult", "LigaCostNum", "LigaLastTime"}) {
    GameObject& object = engine.activeScene()->Add(name);
    if (std::string(name) == "LigaDayResult") {
      object.AddComponent<Button>();
    } else if (std::string(name) != "NotiLiga") {
      object.AddComponent<Text>();
    }
  }
  texts.Set("Tiempo", "English", "Time");
  prefs.SetBool("_noClaim", true);
  backend.Reply(events::FixMail.key);
  Reload(home, {{"player_Data", Player({{"LigaCost", 0}, {"LigaLevel", 3}})},
                {"LigaPos", {{"Pos", "4"}, {"Time", "12345"}}},
                {"Compras", 0}});
  EXPECT_TRUE(Shown("NotiLiga"));
  EXPECT_FALSE(Find("LigaDayResult")->GetComponent<Button>()->interactable);
  EXPECT_EQ(TextOf("LigaCostNum"), "0");
  EXPECT_EQ(home.competitions.LigaLastTime, "00:02:03.45");
  EXPECT_EQ(backend.Count(events::FixMail.key), 1);
  EXPECT_FALSE(prefs.GetBool("_noClaim"));
  ASSERT_NE(home.handles.bannerView, nullptr);
  EXPECT_TRUE(home.handles.bannerView->shown());
  EXPECT_EQ(prefs.GetLong("lastAds"), home.Current() - 61);

  // A second reload sends no repair, and a buyer gets no banner.
  ScopedLogCapture second;
  Reload(home, {{"player_Data", Player()}, {"Compras", 2}});
  EXPECT_EQ(backend.Count(events::FixMail.key), 1);
  EXPECT_EQ(home.player.PubC, 2);
  EXPECT_FALSE(home.handles.bannerView->shown()) << "the buyer's banner is hidden";
}

}  // namespace
}  // namespace tri::test
