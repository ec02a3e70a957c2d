/*
 * Drives the controller's state reload with scripted replies and checks which parts reach the
 * player record, the preference store, the caches and the screen. The fixture queues a reply,
 * calls LoadExits and steps two frames, so a test varies only the reply and the state beforehand.
 * Three things choose between a full, a quick and an in-game reload: whether the game has started,
 * the resume argument, and the device time since the stored LastLoad. Table tests share one
 * controller, so their loops put back the fields, texts and keys they check. Several force a full
 * reload by setting LastLoad to 0, or a quick one by setting it to the current time.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

class StateReload : public HomeFixture {
 protected:
  // Gives a test a started controller with a player loaded for a fixed date, so that values a
  // reply leaves out have a known earlier state.
  HomeUI& Loaded() {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 8));
    return home;
  }

  // Sends a reload and answers it with `reply`.
  void Reload(HomeUI& home, Json reply, bool resume = false) {
    // The reply is queued before the request goes out, and the two frames afterwards let it arrive
    // and be applied.
    backend.Reply(events::LoadExits.key, std::move(reply));
    home.LoadExits(resume);
    Frames(2);
  }

  // Builds the smallest useful player document and lays `extra` over it. A key present in both
  // takes the value from `extra`: {"playerNivel", "45"} replaces the "12", while new keys are
  // appended.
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

// The limit is strict: 30 s since the last reload still gives a quick one, 31 s a full one. Two
// conditions override the clock: a game not yet started reloads fully after 1 s, and an in-game
// reload stays partial even after 3600 s.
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
    // A marker for the kind of reload. The reply carries 900 gold, so "100" surviving means that
    // the player's values were not taken.
    home.player.lvCoins = "100";
    home.caches.ActiveTime.reset();
    // The order matters here: the stamp is written first and then the clock moves on, which makes
    // the gap exactly `since_last` seconds.
    prefs.SetLong("LastLoad", home.CurrentLocal());
    clock.AdvanceSeconds(c.since_last);
    // Read before the request, because the stored time must be that of sending and not of the
    // reply.
    const std::int64_t sent_at = home.CurrentLocal();
    Reload(home, {{"player_Data", Player({{"DTask3", 1}})}, {"player_Active", {{"TrainStart1", 5}}}}, c.resume);
    EXPECT_EQ(home.player.lvCoins, c.full ? "900" : "100");
    // Every reload stores when it was sent and applies the daily block.
    EXPECT_EQ(prefs.GetLong("LastLoad"), sent_at);
    EXPECT_EQ(prefs.GetInt("DTask3"), 1);
    EXPECT_EQ(home.caches.ActiveTime.has_value(), !c.resume);
    // Clears LastLoad and DTask3, so the next row cannot pass on values left by this one.
    prefs.DeleteAll();
  }
}

// The takeover needs all of these at once: a started game, two non-empty tokens that differ, and
// no skip flag. The first row meets them, and the others break one condition apiece.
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
    // A takeover turns saving off and puts up the message, so both are put back before the next
    // row or the result of the first would leak into the rest.
    home.flags.dontsave = false;
    Find("BackPanel")->SetActive(false);
    if (Text* message = Find("BackMsg")->GetComponent<Text>()) message->text.clear();
    home.flags.isStart = c.started;
    home.flags.skiplog = c.skiplog;
    prefs.SetString("ActiveLog", c.local);
    prefs.SetString("GCUser", "Linux-Dev42");
    Reload(home, {{"player_Data", Player({{"ActiveLog", c.server}})}});
    // Losing the game to another device also drops the stored login name; in the other rows it
    // stays.
    EXPECT_EQ(prefs.HasKey("GCUser"), !c.taken);
    EXPECT_EQ(TextOf("BackMsg") == "Opened elsewhere", c.taken);
    EXPECT_EQ(home.flags.Cload, !c.taken);
    // The skip flag is good for one reload: it has to be off afterwards in the row that set it.
    EXPECT_FALSE(home.flags.skiplog);
    if (c.taken) {
      EXPECT_FALSE(home.flags.isStart);
      // No more saving for the rest of the run.
      home.SaveExits("NoExit", "0");
      // A total of 0 is a valid check here because the only row that gets this far is the first,
      // before anything else could have saved.
      EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
    }
    prefs.DeleteAll();
  }
}

// Both kinds of failure must end the same way. Saving is switched on by hand before the request,
// so finding it off afterwards is the effect of the reload.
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
      // Two frames are not enough to reach the limit, so the message must not be there yet.
      EXPECT_NE(TextOf("BackMsg"), "No connection");
      // 200 frames of 0.1 s make 20 s, the 20000 ms time-out that the request carries.
      Frames(200, 0.1);
    }
    EXPECT_EQ(TextOf("BackMsg"), "No connection");
    EXPECT_FALSE(home.flags.Cload);
    EXPECT_TRUE(home.flags.dontsave);
  }
}

// A key that is absent and a key that is empty mean different things. Without "playerPremium" the
// player keeps 250, while an empty "playerTickets" replaces 4 with "0".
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
  // Saves once and parses the player document that was sent, to show that the kept 250 also goes
  // back to the server and is not lost there.
  const Json dll = Json::parse(std::get<std::string>([&] {
    home.SaveExits("NoExit", "0");
    return backend.LastRequest(events::SaveExits.key)->attributes[1].value;
  }()));
  EXPECT_EQ(dll["playerPremium"], "250");
}

// Each reload takes its own share of the player document: the in-game one only the league and
// Pro Series sets, the full one the values as well; neither takes what only the load reads.
TEST_F(StateReload, EachReloadTakesItsOwnValuesAndLeavesTheLoadsAlone) {
  HomeUI& home = Loaded();
  const Json doc{{"playerGold", "900"}, {"playerFans", "33"},   {"PubP", "1"},        {"SeekClub", "1"},
                 {"LigaStat3", "70"},   {"playerPAttr5", "80"}, {"playerMusic", "0"}, {"playerFlag", "FR"},
                 {"Avatar", "Avatar9"}, {"Special1", "9"},      {"CALL1", "0"},       {"displayName", "Zed"}};
  const struct {
    // A pointer to the member lets one table both set and check the fields, in the loops below.
    MaybeText PlayerRecord::*field;
    const char* before;
    const char* resumed;  // after the in-game reload
    const char* full;     // after the full reload
  } values[] = {
      {&PlayerRecord::LlvAttr3_xp, "1", "70", "70"},
      {&PlayerRecord::lvPAttr5_xp, "1", "80", "80"},
      {&PlayerRecord::lvCoins, "100", "100", "900"},
      {&PlayerRecord::lvFans, "5", "5", "33"},
      {&PlayerRecord::PubP, "0", "0", "1"},
      {&PlayerRecord::lvSeekClub, "0", "0", "1"},
      // What only the load reads.
      {&PlayerRecord::lvMusic, "1", "1", "1"},
      {&PlayerRecord::lvFlag, "ES", "ES", "ES"},
      {&PlayerRecord::lvAvatar, "Avatar2", "Avatar2", "Avatar2"},
      {&PlayerRecord::lvSpecial1, "3", "3", "3"},
      {&PlayerRecord::lvCALL1, "1", "1", "1"},
      {&PlayerRecord::lvName, "Ana", "Ana", "Ana"},
  };
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "in-game reload" : "full reload");
    // Puts the starting values back before each kind of reload, so the full one cannot pass on
    // what the in-game one took.
    for (const auto& v : values) home.player.*v.field = v.before;
    clock.AdvanceSeconds(31);  // long enough since the last reload for a full one
    Reload(home, {{"player_Data", doc}}, resume);
    for (const auto& v : values) EXPECT_EQ(home.player.*v.field, std::string(resume ? v.resumed : v.full));
  }
}

TEST_F(StateReload, TheTimeAwayRefillsEnergyClosesInjuriesAndCreditsRest) {
  HomeUI& home = Loaded();
  home.catalogues.trainCounter = 2;
  home.catalogues.trialCounter = 1;
  home.catalogues.improveCounter = 1;
  // Taken once and reused for the times in the reply and the expected results, so they are all
  // relative to the same second.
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
  // The list is zero-based, so improves[20] is the improvement 21 named in the rest check below.
  // Entries left at level 0 add nothing that the expected totals count.
  Json improves = Json::array();
  for (int i = 0; i < 22; ++i) improves.push_back({{"Level", 0}});
  improves[14]["Level"] = 3;
  improves[17]["Level"] = 2;
  improves[20]["Level"] = 5;
  improves[21]["Level"] = 2;
  // The reply's 0 must overwrite this 5; a zero is a value to store and not a missing one.
  prefs.SetInt("ActivateLesion1", 5);
  Reload(home, {{"player_Data", Player({{"playerNivel", "45"}, {"Tired", "1000"}})},
                {"player_Active", active},
                {"Stats", {{"TrainC", 7}, {"Train2", 3}}},
                {"Improve", {{"Improves", improves}}}});

  // The interval is 600 s. Of the 7500 s away, 12 whole intervals take 7200 and leave 300, which
  // finishes the 200 s still running and gives the 13th point.
  EXPECT_EQ(home.player.lvEnergy, "18");  // 5 + 13 points
  // The 100 s left over after the 13th point already count towards the next one: 600 - 100 = 500.
  EXPECT_EQ(home.vitals.SecToLeft, 500);
  // The exit time moves up to the present, so an absence measured from it later does not include
  // these 7500 s again.
  EXPECT_EQ(prefs.GetLong("OnExit"), now);
  // The default of -1 separates a stored 0 from a key that is not there.
  EXPECT_EQ(prefs.GetLong("ActivateLesion1", -1), 0);
  EXPECT_EQ(prefs.GetLong("ActivateLesion2", -1), 0);  // 8 h 1 s ago: over
  EXPECT_EQ(prefs.GetLong("ActivateLesion3"), now - 3600);
  // This injury runs for 12 h and began 1 h ago, so 43200 - 3600 = 39600 s remain.
  EXPECT_FLOAT_EQ(home.vitals.trsecondsle, 12 * 3600 - 3600);
  EXPECT_EQ(prefs.GetLong("TrainStart1"), now - 60);
  EXPECT_EQ(prefs.GetLong("TrialStart1"), now - 30);
  EXPECT_FALSE(prefs.HasKey("TrialStart2"));
  EXPECT_EQ(prefs.GetInt("lvlLogro4"), 3);
  EXPECT_DOUBLE_EQ(prefs.GetDouble("TTask1"), 42.5);
  EXPECT_EQ(prefs.GetLong("EndLogros1"), 7);
  EXPECT_EQ(prefs.GetInt("FTrain2"), 3);
  // The 20 sent in "playerMaxEnergia" does not stand: with this list the maximum is worked out as
  // 40 + 6 + 10 + 6.
  EXPECT_EQ(home.player.lvMaxEnergy, "62");  // 40 + 2×3 + 10 + 3×2
  // The rest of 7500 s with improvement 21 at level 5: 50 % more.
  EXPECT_EQ(home.player.lvTired, "738");  // 1000 less (11250 + 4500) / 60
  EXPECT_EQ(home.caches.SAlm, 210);
  EXPECT_EQ(home.caches.SEAlm, 20);  // 22 entries: no equipment storage level
  EXPECT_EQ(home.training.SimTrain, 1);
  EXPECT_TRUE(home.flags.loadfinish);
}

// The entrants per event come as a list of the reply itself; a list of that name inside the
// saved state is something else and is not read.
TEST_F(StateReload, TheEntrantCountsAreTheReplysOwnList) {
  HomeUI& home = Loaded();
  const Json entrants = Json::array({{{"EventID", "7"}, {"count", 12}}, {{"EventID", "9"}, {"count", 3}}});
  // The list inside "player_Active" has one entry and the real one has two, so the size alone
  // shows which was read.
  Reload(home, {{"player_Data", Player()},
                {"player_Active", {{"OnExit", 0}, {"NECounter", Json::array({{{"EventID", "1"}, {"count", 99}}})}}},
                {"NECounter", entrants}});
  ASSERT_EQ(home.caches.CounterEvents.size(), 2u);
  EXPECT_EQ(home.caches.CounterEvents[0].GetString("EventID"), "7");
  EXPECT_EQ(home.caches.CounterEvents[1].GetInt("count"), 3);
}

// One second away earns no energy and no rest, yet the exit time still moves to now. The single
// improvement entry has a level, but it is not at a position the maximum or the storage uses, so
// they stay at 20 and 150.
TEST_F(StateReload, ShortAbsencesAndShortListsCatchUpNothingAndReadNoLevel) {
  HomeUI& home = Loaded();
  home.player.IsSup = "1";
  const std::int64_t now = home.Current();
  Reload(home, {{"player_Data", Player()},
                {"player_Active", {{"OnExit", now - 1}}},
                {"Improve", {{"Improves", Json::array({{{"Level", 4}}})}}},
                {"Success", "1"}});
  EXPECT_EQ(home.player.lvEnergy, "5");
  EXPECT_EQ(prefs.GetLong("OnExit"), now);
  EXPECT_FALSE(log.Contains("RedTired"));
  EXPECT_EQ(home.training.SimTrain, 1);
  EXPECT_EQ(home.player.lvMaxEnergy, "20");
  EXPECT_EQ(home.caches.SAlm, 150);
}

TEST_F(StateReload, TheLastStepsOfTheReply) {
  HomeUI& home = Loaded();
  // These steps write to objects in the scene, so the test adds them with the component each one
  // needs: a button for the day result, texts for the others, and nothing on "NotiLiga", which is
  // only shown.
  for (const char* name : {"NotiLiga", "LigaDayResult", "LigaCostNum", "LigaLastTime", "LigaLastPos"}) {
    GameObject& object = engine.activeScene()->Add(name);
    if (std::string(name) == "LigaDayResult") {
      object.AddComponent<Button>();
    } else if (std::string(name) != "NotiLiga") {
      object.AddComponent<Text>();
    }
  }
  texts.Set("Tiempo", "English", "Time");
  texts.Set("Pos", "English", "Place");
  // This mark makes the reload send the FixMail request. It is cleared afterwards, which is why
  // the second reload sends none.
  prefs.SetBool("_noClaim", true);
  backend.Reply(events::FixMail.key);
  Reload(home, {{"player_Data", Player({{"LigaCost", 0}, {"LigaLevel", 3}})},
                {"LigaPos", {{"Pos", "4"}, {"Time", "12345"}}},
                {"Compras", 0}});
  EXPECT_TRUE(Shown("NotiLiga"));
  EXPECT_FALSE(Find("LigaDayResult")->GetComponent<Button>()->interactable);
  EXPECT_EQ(TextOf("LigaCostNum"), "0");
  // The time comes in hundredths of a second: 12345 is 123.45 s, or 2 min 3.45 s.
  EXPECT_EQ(home.competitions.LigaLastTime, "00:02:03.45");
  EXPECT_EQ(TextOf("LigaLastPos"), "Place: 4");
  EXPECT_EQ(backend.Count(events::FixMail.key), 1);
  EXPECT_FALSE(prefs.GetBool("_noClaim"));
  ASSERT_NE(home.handles.bannerView, nullptr);
  EXPECT_TRUE(home.handles.bannerView->shown());
  // The stored time lies 61 s in the past, not at the moment the banner appeared.
  EXPECT_EQ(prefs.GetLong("lastAds"), home.Current() - 61);

  // A second reload sends no repair, and a buyer gets no banner.
  ScopedLogCapture second;
  Reload(home, {{"player_Data", Player()}, {"Compras", 2}});
  // The count covers the whole test, so 1 still means the one request from the first reload.
  EXPECT_EQ(backend.Count(events::FixMail.key), 1);
  EXPECT_EQ(home.player.PubC, 2);
  EXPECT_FALSE(home.handles.bannerView->shown()) << "the buyer's banner is hidden";
}

// Both values count only inside "player_Data". The last row puts them at the top of the reply, and
// the outcome is the same as when neither is given: the terms panel opens and the claim reads "0".
TEST_F(StateReload, TheAcceptedTermsAndTheShareRewardAreReadFromThePlayersValues) {
  struct Case {
    const char* name;
    Json values;  // in "player_Data"
    Json beside;  // at the top of the reply
    bool terms_panel;
    const char* can_claim;
  };
  const Case cases[] = {
      {"accepted, reward claimed", {{"Terms", 1}, {"ClaimShare", "1"}}, Json::object(), false, "1"},
      {"not accepted, reward open", {{"Terms", 0}, {"ClaimShare", "0"}}, Json::object(), true, "0"},
      {"neither given", Json::object(), Json::object(), true, "0"},
      {"empty claim state", {{"Terms", 1}, {"ClaimShare", ""}}, Json::object(), false, "0"},
      {"only beside the values", Json::object(), {{"Terms", 1}, {"ClaimShare", "1"}}, true, "0"},
  };
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Find("TermPanel")->SetActive(false);
    home.flags.fnews = true;
    // Neither "0" nor "1", so a row expecting "0" proves that the reload wrote it.
    home.player.CanClaim = "x";
    // Makes the previous reload look long past, so every row gets a full reload although the rows
    // follow at once.
    prefs.SetLong("LastLoad", 0);
    Json reply = c.beside;
    reply["player_Data"] = Player(c.values);
    Reload(home, reply);
    EXPECT_EQ(Shown("TermPanel"), c.terms_panel);
    EXPECT_EQ(home.flags.fnews, !c.terms_panel);
    EXPECT_EQ(home.player.CanClaim, c.can_claim);
  }
}

TEST_F(StateReload, TheClubBlockRunsForAMemberOnFullAndInGameReloads) {
  enum class Kind { full, quick, in_game };
  const Json office{{"teamPay1", 500}, {"teamPay2", 600}, {"teamLv1", 3}, {"teamLv2", 4}};
  Json club_data = office;
  // A copy of the office values with the optional ones laid over it. `office` itself stays as it
  // was, for the two variants below.
  club_data.update(Json{{"ClubAP", 1},
                        {"ClubSort", 2},
                        {"ClubisDone", 1},
                        {"LastSalary", 40},
                        {"LastPrize", 70},
                        {"teamMsg", "hi"},
                        {"teamMsgExt", "all"},
                        {"teamType", 1},
                        {"last", 1'000'001}});
  const Json member{{"ClubID", "c1"}, {"Club", "Stars"}, {"ClubLider", "Ana"}, {"ClubLiderID", "p1"}};
  const Json full_reply{{"ClubData", club_data},
                        {"ClubRequest", 4},
                        {"ClubImg", "Logo3"},
                        {"ClubStatus", "2"},
                        {"ClubDataEvent", Json::array({{{"IdClubEvent", 1}}})}};
  Json bare_office = office;
  bare_office["last"] = 1'000'000;  // the chat mark the device has already seen
  Json wide_levels = office;
  // Too large for a 32-bit int. The level must end at INT32_MAX, 2147483647, instead of wrapping
  // to some other number.
  wide_levels["teamLv1"] = 5'000'000'000LL;

  struct Case {
    const char* name;
    Kind kind;
    Json values;
    Json reply;
    // What the store and the club fields hold afterwards.
    const char* club_id;
    const char* club_name;
    std::int64_t pay1;
    std::int32_t level1, ap, requests, tipo, salary;
    const char* status;
    const char* msg;
    bool unread;
    std::size_t events;
  };
  // For a member, absent values follow two rules. Points, requests, type, message and events are
  // reset, while salary, pay and office levels keep what the device held. Without a club the
  // stored id and name are emptied and the status is still taken, but the club data in the same
  // reply is ignored. A quick reload changes none of them.
  const Case cases[] = {
      {"member, full reload", Kind::full, member, full_reply, "c1", "Stars", 500, 3, 1, 4, 1, 40, "2", "hi", true, 1},
      {"member, in-game reload", Kind::in_game, member, full_reply, "c1", "Stars", 500, 3, 1, 4, 1, 40, "2", "hi", true,
       1},
      {"member without the optional values",
       Kind::full,
       member,
       {{"ClubData", bare_office}, {"ClubStatus", ""}},
       "c1",
       "Stars",
       500,
       3,
       0,
       0,
       0,
       33,
       "1",
       "",
       false,
       0},
      {"member without the office values",
       Kind::full,
       member,
       {{"ClubData", Json::object()}},
       "c1",
       "Stars",
       11,
       2,
       0,
       0,
       0,
       33,
       "1",
       "",
       false,
       0},
      {"office level past an int",
       Kind::full,
       member,
       {{"ClubData", wide_levels}},
       "c1",
       "Stars",
       500,
       INT32_MAX,
       0,
       0,
       0,
       33,
       "1",
       "",
       false,
       0},
      {"no club", Kind::full, {{"ClubID", ""}}, full_reply, "", "", 11, 2, 7, 9, 5, 33, "2", "old", false, 0},
      {"member, quick reload", Kind::quick, member, full_reply, "c0", "Old", 11, 2, 7, 9, 5, 33, "1", "old", false, 0},
  };
  HomeUI& home = Loaded();
  GameObject& unread = *home.FindObject("MsgToCReadText", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes LastLoad, which leaves the rows that do not set it again with a full reload.
    prefs.DeleteAll();
    prefs.SetString("ClubID", "c0");
    prefs.SetString("Club", "Old");
    prefs.SetLong("CurrentPay1", 11);
    prefs.SetInt("ClubOfLv1", 2);
    prefs.SetInt("ClubAP", 7);
    prefs.SetInt("ClubResquest", 9);
    prefs.SetString("ClubStatus", "1");
    // Kept a thousand times coarser than the reply's "last": 1000 here equals 1'000'000 there. The
    // mark 1'000'001 is one past it and counts as unread, a difference that would vanish if the
    // reply's number were divided down to whole units.
    prefs.SetLong("lastCMsg", 1000);
    home.caches.ClubSalary = 33;
    home.caches.ClubTipo = 5;
    home.caches.ClubMsg = "old";
    home.competitions.ClubEventData.clear();
    unread.GetComponent<Text>()->text.clear();
    if (c.kind == Kind::quick) prefs.SetLong("LastLoad", home.CurrentLocal());
    Json reply = c.reply;
    reply["player_Data"] = Player(c.values);
    Reload(home, reply, c.kind == Kind::in_game);
    EXPECT_EQ(prefs.GetString("ClubID"), c.club_id);
    EXPECT_EQ(prefs.GetString("Club"), c.club_name);
    EXPECT_EQ(prefs.GetLong("CurrentPay1"), c.pay1);
    EXPECT_EQ(prefs.GetInt("ClubOfLv1"), c.level1);
    EXPECT_EQ(prefs.GetInt("ClubAP"), c.ap);
    EXPECT_EQ(prefs.GetInt("ClubResquest"), c.requests);
    // The number is stored under "ClubResquest", spelled differently from the reply's key; the
    // reply's spelling must not turn up in the store.
    EXPECT_FALSE(prefs.HasKey("ClubRequest"));
    EXPECT_EQ(prefs.GetString("ClubStatus"), c.status);
    EXPECT_EQ(home.caches.ClubTipo, c.tipo);
    EXPECT_EQ(home.caches.ClubSalary, c.salary);
    EXPECT_EQ(home.caches.ClubMsg, c.msg);
    EXPECT_EQ(unread.GetComponent<Text>()->text, c.unread ? "+1" : "");
    EXPECT_EQ(home.competitions.ClubEventData.size(), c.events);
  }
}

TEST_F(StateReload, TheAchievementCountersReachTheirStoreKeysAtTheirWidths) {
  struct Case {
    const char* key;
    bool wide;  // read as a long; otherwise an int
    // All the store keys that the one reply value is copied to.
    std::vector<const char*> stored;
  };
  const Case cases[] = {
      {"FinTask", false, {"FinTask", "EndLogros3"}},
      {"FinCoins", true, {"FinCoins", "EndLogros4"}},
      {"FinPCoins", true, {"FinPCoins", "EndLogros5"}},
      {"FinTItem1", true, {"FinTItem1", "EndLogros6"}},
      {"FinTItem2", true, {"FinTItem2", "EndLogros7"}},
      {"FinTItem3", true, {"FinTItem3", "EndLogros8"}},
      {"FinRCoins", true, {"FinRCoins", "EndLogros9"}},
      {"FinTrialT", false, {"EndLogros10"}},
      {"FinTrainT", false, {"EndLogros11"}},
      {"FinPLiga", false, {"EndLogros12"}},
      {"FinALiga", false, {"EndLogros13"}},
      {"FinPClub", false, {"EndLogros14"}},
      {"FinDCoins", true, {"EndLogros15"}},
      {"FinBCoins", true, {"FinBCoins", "EndLogros16"}},
      {"FinVideos", true, {"FinVideos", "EndLogros17"}},
      {"FinLogro", false, {"FinLogro"}},
  };
  auto in_store = [](const Case& c, std::string_view name) {
    // `name` is a string_view, so the search compares characters; two plain char pointers would be
    // compared by address.
    return std::find(c.stored.begin(), c.stored.end(), name) != c.stored.end();
  };
  HomeUI& home = Loaded();
  // A value past an int's range reaches the store only from a key read as a long.
  constexpr std::int64_t kWide = 5'000'000'000LL;
  Json values = Json::object();
  // Adding the index makes every value different, so a counter copied to another one's key is
  // noticed.
  for (std::size_t i = 0; i < std::size(cases); ++i) values[cases[i].key] = kWide + static_cast<std::int64_t>(i);
  Reload(home, {{"player_Data", Player(values)}});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.key);
    for (const char* name : c.stored) {
      // A value too large for a counter read as an int is dropped, and its keys are not created.
      // This differs from the club's office level, which is cut to the largest int.
      EXPECT_EQ(prefs.HasKey(name), c.wide) << name;
      if (c.wide) {
        EXPECT_EQ(prefs.GetLong(name), kWide + static_cast<std::int64_t>(i)) << name;
      }
    }
    if (!in_store(c, c.key)) {
      EXPECT_FALSE(prefs.HasKey(c.key)) << "the statistic has no store key of its own";
    }
  }

  values = Json::object();
  // Small values fit both widths, so now all keys must be filled. Row 0 gives "FinTask" 100, and
  // row 1 gives "FinCoins" and "EndLogros4" 101, the numbers checked at the end.
  for (std::size_t i = 0; i < std::size(cases); ++i) values[cases[i].key] = 100 + static_cast<int>(i);
  prefs.SetLong("LastLoad", 0);
  Reload(home, {{"player_Data", Player(values)}});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].key);
    for (const char* name : cases[i].stored) EXPECT_EQ(prefs.GetLong(name), 100 + static_cast<std::int64_t>(i)) << name;
  }

  // Counters the reply leaves out, or a quick reload, keep what the device holds.
  for (const bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "quick reload" : "counters left out");
    prefs.SetLong("LastLoad", quick ? home.CurrentLocal() : 0);
    // The quick pass does send new counters, with the value 1. They must be ignored, so 100 and
    // 101 stay in place.
    Reload(home, {{"player_Data", Player(quick ? Json{{"FinTask", 1}, {"FinCoins", 1}} : Json::object())}});
    EXPECT_EQ(prefs.GetInt("FinTask"), 100);
    EXPECT_EQ(prefs.GetLong("EndLogros4"), 101);
  }
}

TEST_F(StateReload, EachDailyValueFollowsItsRuleOnEveryReload) {
  // A reply key, what the device held before and the reply's value (none: left out).
  struct StoreCase {
    const char* key;
    std::int32_t before;
    std::optional<int> given;
    std::int32_t after;
  };
  const StoreCase stored[] = {
      {"DTask0", 0, 1, 1},
      {"DTask10", 2, std::nullopt, 2},
      {"TodayVideo1", 0, 3, 3},
      {"TodayVideo3", 4, std::nullopt, 4},
      {"psuple0", 5, std::nullopt, 0},
      {"pequip1", 0, 3, 3},
      {"ClubDonation", 1, std::nullopt, 1},
      {"ClubEvent", 1, 0, 0},
  };
  using Field = std::int32_t DailyCounters::*;
  // These values live in the controller's daily counters. The reply key and the field need not
  // share a name: "RelaxCounter" goes to RelaxC.
  struct FieldCase {
    const char* key;
    Field field;
    std::int32_t before;
    std::optional<int> given;
    std::int32_t after;
  };
  const FieldCase fields[] = {
      {"TaskReset", &DailyCounters::TaskReset, 3, std::nullopt, 3},
      {"TryEvent", &DailyCounters::TryEvent, 3, 0, 0},
      {"TryEventC", &DailyCounters::TryEventC, 0, 2, 2},
      {"RelaxCounter", &DailyCounters::RelaxC, 4, 1, 1},
      {"TodayVideo", &DailyCounters::TodayVideo, 0, 4, 4},
  };
  HomeUI& home = Loaded();
  for (const bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "quick reload" : "full reload");
    Json values = Json::object();
    for (const StoreCase& c : stored) {
      // Set again in both passes, so the quick reload has to apply the values itself and cannot
      // rely on the full one before it.
      prefs.SetInt(c.key, c.before);
      if (c.given) values[c.key] = *c.given;
    }
    for (const FieldCase& c : fields) {
      home.daily.*c.field = c.before;
      if (c.given) values[c.key] = *c.given;
    }
    prefs.SetLong("LastLoad", quick ? home.CurrentLocal() : 0);
    Reload(home, {{"player_Data", Player(values)}});
    for (const StoreCase& c : stored) EXPECT_EQ(prefs.GetInt(c.key), c.after) << c.key;
    for (const FieldCase& c : fields) EXPECT_EQ(home.daily.*c.field, c.after) << c.key;
    // The videos watched are kept twice, in the counter checked above and in the store.
    EXPECT_EQ(prefs.GetInt("TodayVideo"), 4);
    // Ten videos a day less the 4 in the reply.
    EXPECT_EQ(home.progression.header.AdBText->text, "6");  // videos left today
  }
}

TEST_F(StateReload, TheJoinedEventMarksOrReopensTheDailyEventTask) {
  struct Case {
    const char* name;
    std::int32_t task;  // "DTask1" on the device
    Json values;        // the reply's "JEvent" and "DTask1"
    std::int32_t after;
  };
  // Joining moves the task only from 0 to 1, and not having joined moves it only from 2 back to 0;
  // other pairs leave it alone. The last two rows fix the order. With 0 on the device, the reply's
  // 2 is stored first and "JEvent" 0 then reopens it to 0; the other way round it would end at 2.
  const Case cases[] = {
      {"joined, task open", 0, {{"JEvent", 1}}, 1},
      {"joined, task claimed", 2, {{"JEvent", 1}}, 2},
      {"not joined, task claimed", 2, {{"JEvent", 0}}, 0},
      {"not joined, task done", 1, {{"JEvent", 0}}, 1},
      {"another value", 0, {{"JEvent", 3}}, 0},
      {"left out", 2, Json::object(), 2},
      {"the reply's own task state first", 0, {{"DTask1", 2}, {"JEvent", 0}}, 0},
      {"the reply's own task state, then joined", 2, {{"DTask1", 0}, {"JEvent", 1}}, 1},
  };
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.SetInt("DTask1", c.task);
    Reload(home, {{"player_Data", Player(c.values)}});
    EXPECT_EQ(prefs.GetInt("DTask1"), c.after);
  }
}

TEST_F(StateReload, TheExtraLeagueVideoShowsWhileALeagueRunIsPaidAndVideosAreLeft) {
  struct Case {
    const char* name;
    std::int32_t start_liga;
    std::optional<int> videos;  // "TodayVideo2"
    bool shown_before;
    bool shown;
  };
  // The limit is ten: 9 watched shows the offer and 10 hides it. Without a paid league run it is
  // hidden even at 3. When the count is left out, the offer stays as it was, which is why that row
  // appears once shown and once hidden.
  const Case cases[] = {
      {"nine watched", 1, 9, false, true},
      {"ten watched", 1, 10, true, false},
      {"no league run to pay", 0, 3, true, false},
      {"count left out", 1, std::nullopt, true, true},
      {"count left out, hidden", 1, std::nullopt, false, false},
  };
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.SetInt("StartLiga", c.start_liga);
    Find("ExtraVideoTry")->SetActive(c.shown_before);
    Json values = Json::object();
    if (c.videos) values["TodayVideo2"] = *c.videos;
    Reload(home, {{"player_Data", Player(values)}});
    EXPECT_EQ(Shown("ExtraVideoTry"), c.shown);
    // With no count in the reply there is no expected number, so only the visibility is checked.
    if (c.videos) {
      EXPECT_EQ(home.daily.TodayVideo2, *c.videos);
    }
  }
}

}  // namespace
}  // namespace tri::test
