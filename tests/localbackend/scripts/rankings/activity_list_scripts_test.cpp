/*
 * Plays accounts through reloads, saves, club foundings, trial runs and event entries, then checks
 * the activity, device, club and points lists the backend answers. The fixture fills one
 * configuration, registers the scripts that write this data along with those that list it, and
 * keeps each player's connection by name. Tests move the clock by hand between steps, because
 * several lists are ordered by time, and turn replies into short strings so that order and content
 * are compared at once. The last test needs no backend: it migrates a bare database in two stages
 * and checks the activity carried over.
 */
#include "localbackend/scripts/rankings/activity_list_scripts.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "localbackend/migrations.h"
#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/event_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/home/profile_scripts.h"
#include "localbackend/scripts/rankings/activity_store.h"
#include "localbackend/scripts/rankings/points_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/training/trial_scripts.h"
#include "localbackend/sql_database.h"
#include "protocol/events/competitions.h"
#include "protocol/events/rankings.h"
#include "protocol/events/training.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

// The player lists on a real database file: who reloaded or saved when, on which device, in
// which club. The clock starts at 2026-01-01 00:00 UTC; "Boss" holds the privileged role.
class ActivityListsTest : public BackendTest {
 protected:
  // The configuration has to be complete before the registrations below, which receive it.
  void SetUp() override {
    config.privilegedRole = "Happy";
    config.trialIds = {4};
    config.trialPrestige = {2.5f};
    // Event 1 runs on game day 1 on trial 4 and counts in categories 8 and 1.
    config.events = {{1, 1, 4, 2, 8, 1, 0}};
    RegisterStateScripts(scripts, config);
    RegisterClubScripts(scripts, config.clubs);
    RegisterTrialScripts(scripts, config);
    RegisterEventScripts(scripts, config);
    RegisterPointsScripts(scripts, config);
    // The fans board the event results post to.
    RegisterProfileScripts(scripts, {"ES", "FR"});
    RegisterActivityListScripts(scripts, config);
    Open();
  }

  // Writes the document straight into the store instead of sending a save, so that joining alone
  // leaves no activity: Dee in the first test joins and counts as one who never played. A second
  // Join under the same name replaces the first connection.
  TestConnection& Join(const std::string& name, const Json& values = Json{{"playerFlag", "ES"}}) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp("linux-" + name, name);
    const std::string id = connection->playerId();
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) { return WritePlayerDocument(server, id, values).ok(); }));
    // Taken before the move; the connection stays where it is on the heap, so the reference
    // remains good for as long as the map keeps the entry.
    TestConnection& made = *connection;
    players[name] = std::move(connection);
    return made;
  }
  TestConnection& Of(const std::string& name) { return *players.at(name); }
  void Reload(const std::string& name, const std::string& device) {
    EXPECT_FALSE(IsError(Of(name).Event(ReloadEvent().SetString("UserDev", device))));
  }
  // Sends the completion counts as JSON text in "Sll", beside the values. The flag written is ES
  // whoever saves.
  void Save(const std::string& name, const Json& completions = Json::object()) {
    BackendEvent event = SaveValuesEvent(Json{{"playerFlag", "ES"}});
    event.SetString("Sll", completions.dump());
    EXPECT_FALSE(IsError(Of(name).Event(event)));
  }
  // The role is given by player id, so the account has to exist first.
  void MakeBoss() {
    Join("Boss");
    ASSERT_TRUE(backend->Transaction(
        [this](ServerApi& server) { return server.AssignRole("Happy", {Of("Boss").playerId()}).ok(); }));
  }
  std::int64_t Now() const { return ToUnixMillis(clock.Now()); }
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }

  // "name(new)@ms" of each row of an indexed list, with the level when given, and
  // "| name@ms" for the own entry.
  static std::string Rows(const Json& reply) {
    if (IsError(reply)) return "error";
    const Json data = Data(reply);
    std::string out;
    // Rows are numbered keys in one object, not an array, so the loop ends at the first missing
    // number. A level, where the list has one, follows the mark, as in "Ben(1)L1 Cid(0)L1 | Ann".
    for (int i = 0; data["Actives"].contains("ActivesName" + std::to_string(i)); ++i) {
      const std::string n = std::to_string(i);
      const Json& row = data["Actives"];
      out += (out.empty() ? "" : " ") + row["ActivesName" + n].get<std::string>() + "(" +
             row["ActivesNew" + n].get<std::string>() + ")";
      if (row.contains("ActivesLv" + n)) out += "L" + row["ActivesLv" + n].get<std::string>();
    }
    if (data["ActivesMe"].contains("ActivesNameMe"))
      out += " | " + data["ActivesMe"]["ActivesNameMe"].get<std::string>();
    return out;
  }

  BackendConfig config;
  std::map<std::string, std::unique_ptr<TestConnection>> players;
};

TEST_F(ActivityListsTest, PlayerListsFollowTheGamesOwnReloadsAndSavesOnly) {
  Join("Cid");
  Reload("Cid", "dev-c");
  const std::int64_t cid_seen = Now();
  clock.Advance(1min);
  Join("Dee");  // never plays
  clock.Advance(8 * 24h);
  Join("Ann", Json{{"playerFlag", "FR"}, {"playerNivel", "25"}});
  Reload("Ann", "dev-a");
  ASSERT_FALSE(IsError(Of("Ann").Send(wire::CreateTeamRequest("Club", "Eagles"))));
  clock.Advance(1h);
  Join("Ben");
  Save("Ben");
  const std::int64_t ben_seen = Now();
  clock.Advance(1min);
  MakeBoss();
  // A backend job writing Cid's saved state is no sign of him.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    return WriteSavedState(server.db(), Of("Cid").playerId(), {"{}", "{}", "{}", "{}"}, Now());
  }));

  struct Case {
    const events::EventSpec* list;
    std::string caller;
    std::string rows;
  };
  // getActives lists the players seen, latest first. Ann founded a club and is the one row of
  // getActivesWC; getActivesSC has those without a club, at level 1 when their document holds
  // none. UserNews goes by sign-up, newest first, and includes Boss and Dee, who have not played.
  // The mark in brackets follows the age of the account: Cid and Dee signed up eight days before.
  const Case cases[] = {
      {&events::getActives, "Ann", "Ben(1) Ann(1) Cid(0) | Ann"},
      {&events::getActivesWC, "Ben", "Ann(1)L25 | Ben"},
      {&events::getActivesSC, "Ann", "Ben(1)L1 Cid(0)L1 | Ann"},
      {&events::UserNews, "Boss", "Boss(1) Ben(1) Ann(1) Dee(0) Cid(0) | Boss"},
      // Idle a week or more: Cid; Dee, who never played, has nothing to be idle from.
      {&events::UserInactives, "Boss", "Cid(0) | Boss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list->key);
    EXPECT_EQ(Rows(Of(c.caller).Event(BackendEvent(*c.list))), c.rows);
  }
  const Json actives = Data(Of("Ben").Event(BackendEvent(events::getActives)));
  EXPECT_EQ(actives["Actives"]["ActivesTime0"], ben_seen);
  EXPECT_EQ(actives["Actives"]["ActivesFlag1"], "FR");
  // Row 2 is Cid, still at the time of his reload.
  EXPECT_EQ(actives["Actives"]["ActivesTime2"], cid_seen);
  EXPECT_EQ(actives["ActivesMe"],
            Json({{"ActivesNameMe", "Ben"}, {"ActivesTimeMe", ben_seen}, {"ActivesFlagMe", "ES"}}));
}

TEST_F(ActivityListsTest, IdleMeansUnseenForTheWholeSpan) {
  MakeBoss();
  Join("Eve");
  Join("Fay");
  // The span is 604,800,000 ms. Eve, unseen for exactly that long, is idle; Fay, one millisecond
  // short of it, is not. Eve's mark is still 1 because her account is new.
  const std::int64_t week = 7 * 24 * 3600 * 1000LL;
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    return StampActivity(server.db(), Of("Eve").playerId(), Now() - week, std::nullopt).ok() &&
           StampActivity(server.db(), Of("Fay").playerId(), Now() - week + 1, std::nullopt).ok();
  }));
  EXPECT_EQ(Rows(Of("Boss").Event(BackendEvent(events::UserInactives))), "Eve(1) | Boss");
}

TEST_F(ActivityListsTest, SharedDevicesListTheirAccountsMostFirstAndFollowADeviceChange) {
  MakeBoss();
  for (const char* name : {"Ann", "Ben", "Cid", "Dee", "Eve"}) Join(name);
  Reload("Ann", "dev-1");
  Reload("Ben", "dev-1");
  Reload("Cid", "dev-2");
  Reload("Dee", "dev-2");
  Reload("Eve", "dev-2");
  Reload("Boss", "dev-3");
  // Gives "count:name,name," for each device in the order of the reply. Boss, alone on dev-3, must
  // not appear.
  auto groups = [this] {
    const Json reply = Of("Boss").Event(BackendEvent(events::getMulePlayer));
    if (IsError(reply)) return std::string("error");
    const Json data = Data(reply);
    std::string out;
    for (const Json& group : data["Actives"]) {
      out += (out.empty() ? "" : " ") + group["count"].dump() + ":";
      for (const Json& name : group["uniqueIds"]) out += name.get<std::string>() + ",";
    }
    return out;
  };
  EXPECT_EQ(groups(), "3:Cid,Dee,Eve, 2:Ann,Ben,");
  // Ben moves to Eve's device: his old one is no longer shared.
  Reload("Ben", "dev-2");
  EXPECT_EQ(groups(), "4:Ben,Cid,Dee,Eve,");
  // A save keeps the device.
  Save("Ben");
  EXPECT_EQ(groups(), "4:Ben,Cid,Dee,Eve,");
  // The list is for the privileged role, which Ann does not hold.
  EXPECT_TRUE(IsError(Of("Ann").Event(BackendEvent(events::getMulePlayer))));
}

TEST_F(ActivityListsTest, SharedDevicesStopAtAHundredAccounts) {
  MakeBoss();
  // 60 devices of two accounts each, and one of three.
  ASSERT_TRUE(backend->Transaction([this](ServerApi& server) {
    // Accounts are made on the server directly, in one transaction. Dividing by two puts 0 and 1
    // on dev-0 and 118 and 119 on dev-59, while 120 to 122 share dev-three.
    for (int i = 0; i < 123; ++i) {
      const std::string n = std::to_string(i);
      const auto account = server.CreateAccount("P" + n, "linux-p" + n, kTestPassword);
      const std::string device = i < 120 ? "dev-" + std::to_string(i / 2) : "dev-three";
      if (!account || !StampActivity(server.db(), account->playerId, Now(), device).ok()) return false;
    }
    return true;
  }));
  const Json groups = Data(Of("Boss").Event(BackendEvent(events::getMulePlayer)))["Actives"];
  // The limit of a hundred counts names, not groups: the group of three and 48 pairs make 99, and
  // the fiftieth group gets the one name left.
  ASSERT_EQ(groups.size(), 50u);
  EXPECT_EQ(groups[0]["count"], 3);
  EXPECT_EQ(groups[0]["uniqueIds"].size(), 3u);
  std::size_t names = 0;
  for (const Json& group : groups) names += group["uniqueIds"].size();
  EXPECT_EQ(names, 100u);
  // The last group listed has room for one of its two accounts only, and still says two.
  EXPECT_EQ(groups[49]["count"], 2);
  EXPECT_EQ(groups[49]["uniqueIds"].size(), 1u);
}

TEST_F(ActivityListsTest, ActiveClubsComeByTheirMembersLatestActivity) {
  Join("Ann", Json{{"playerNivel", "25"}});
  Join("Ben", Json{{"playerNivel", "25"}});
  Join("Cid");
  ASSERT_FALSE(IsError(Of("Ann").Send(wire::CreateTeamRequest("Club", "Eagles"))));
  ASSERT_FALSE(IsError(Of("Ben").Send(wire::CreateTeamRequest("Club", "Hawks"))));
  // Writes each club as name, members and member limit, in reply order. Cid, who belongs to no
  // club, asks.
  auto clubs = [this] {
    const Json data = Data(Of("Cid").Event(BackendEvent(events::getActivesClubs)));
    std::string out;
    for (const Json& club : data["ClubList"]) {
      out += (out.empty() ? "" : " ") + club["teamName"].get<std::string>() + ":" + club["teamMembers"].dump() + "/" +
             club["teamMax"].dump();
    }
    return out;
  };
  // No member of either has played since the clubs were founded.
  EXPECT_EQ(clubs(), "");
  Reload("Ann", "d1");
  clock.Advance(1min);
  Reload("Ben", "d2");
  EXPECT_EQ(clubs(), R"(Hawks:["Ben"]/10 Eagles:["Ann"]/10)");
  clock.Advance(1min);
  // A save moves a club forward just as a reload does.
  Save("Ann");
  EXPECT_EQ(clubs(), R"(Eagles:["Ann"]/10 Hawks:["Ben"]/10)");
}

// The clubs' points of a season (or of all) and of one club-competition day, from the points the
// club events' day end stored, with the caller's own club.
TEST_F(ActivityListsTest, ClubPointsRankBySeasonAndByDayWithTheCallersOwnClub) {
  Join("Ann", Json{{"playerNivel", "25"}});
  Join("Ben", Json{{"playerNivel", "25"}});
  Join("Cid");
  ASSERT_FALSE(IsError(Of("Ann").Send(wire::CreateTeamRequest("Club", "Eagles"))));
  ASSERT_FALSE(IsError(Of("Ben").Send(wire::CreateTeamRequest("Club", "Hawks"))));
  // Game days 20575 and 20576 are 2 and 3 May 2026 (season 5), 20606 is 2 June (season 6).
  ASSERT_TRUE(backend->Transaction([](ServerApi& server) {
    SqlDatabase& db = server.db();
    // The team id is looked up by the lower-case name key. A name that matches no club would
    // insert nothing and still succeed, which would only show in the rankings below.
    const char* insert =
        "INSERT INTO club_points (team_id, game_day, season, points)"
        " SELECT team_id, $2, $3, $4 FROM clubs WHERE name_key = $1";
    // Season 5 gives Eagles 30 + 20 = 50 and Hawks 40, yet on 2 May alone Hawks lead 40 to 30, so
    // the two kinds of ranking differ in order.
    return db.Execute(insert, std::string("eagles"), 20575, 5, 30) &&
           db.Execute(insert, std::string("eagles"), 20576, 5, 20) &&
           db.Execute(insert, std::string("eagles"), 20606, 6, 100) &&
           db.Execute(insert, std::string("hawks"), 20575, 5, 40);
  }));
  // The list comes before the bar and the caller's own club after it; without a club nothing
  // follows the bar.
  auto ranking = [this](const std::string& name, BackendEvent event) {
    const Json reply = Of(name).Event(event);
    if (IsError(reply)) return std::string("error");
    const Json data = Data(reply);
    std::string out;
    for (const Json& club : data["Actives"]) {
      out += (out.empty() ? "" : " ") + club["teamName"].get<std::string>() + ":" + club["Points"].dump();
    }
    out += " |";
    for (const Json& club : data["ActivesMe"])
      out += " " + club["teamName"].get<std::string>() + ":" + club["Points"].dump();
    return out;
  };
  // Temp is the season, and "-1" asks for all of them: 50 + 100 = 150 for Eagles.
  auto season = [](const std::string& temp) {
    return BackendEvent(events::getClubPoints).SetString("ClubID", "").SetString("Temp", temp);
  };
  // Day is the day of the month within the season, so "2" with season 5 finds game day 20575.
  auto day = [](const std::string& temp, const std::string& d) {
    return BackendEvent(events::GetTClubPoints).SetString("ClubID", "").SetString("Day", d).SetString("Temp", temp);
  };
  EXPECT_EQ(ranking("Ann", season("5")), "Eagles:50 Hawks:40 | Eagles:50");
  EXPECT_EQ(ranking("Ann", season("-1")), "Eagles:150 Hawks:40 | Eagles:150");
  EXPECT_EQ(ranking("Cid", season("6")), "Eagles:100 |") << "a player without a club has no own entry";
  EXPECT_EQ(ranking("Ben", day("5", "2")), "Hawks:40 Eagles:30 | Hawks:40");
  EXPECT_EQ(ranking("Ben", day("5", "3")), "Eagles:20 | Hawks:0") << "the own club without points of the day";
  // A season that is no number and an empty day are refused rather than read as 0.
  EXPECT_EQ(ranking("Ann", season("x")), "error");
  EXPECT_EQ(ranking("Ann", day("5", "")), "error");
}

// Season 5 is May 2026 of the game's calendar, season 6 June.
constexpr std::int64_t kMay2Noon = 1'777'593'600 + 36 * 3600;
// The base used for May is 1 May 00:00 UTC, and 36 hours lead to noon of the 2nd. May has 31 days,
// so adding them keeps day and hour: noon of 2 June.
constexpr std::int64_t kJune2Noon = kMay2Noon + 31 * 24 * 3600;

TEST_F(ActivityListsTest, SavesAndTrialRunsFeedTheCountBoards) {
  Join("Ann");
  clock.Set(FromUnixSeconds(kMay2Noon));
  // TrainC is a running total, and a season is credited with its growth: 10 and then 4 more make
  // 14 in season 5, the repeat adds 0, and 16 in June adds 2 to season 6.
  Save("Ann", Json{{"TrainC", 10}});
  Save("Ann", Json{{"TrainC", 14}});
  // The same save again finishes nothing more.
  Save("Ann", Json{{"TrainC", 14}});
  clock.Set(FromUnixSeconds(kJune2Noon));
  Save("Ann", Json{{"TrainC", 16}});
  // One run on trial 4, the one configured, with the clock in June.
  ASSERT_FALSE(IsError(Of("Ann").Event(BackendEvent(events::CheakAllTimes)
                                           .SetLong("Time", 9000)
                                           .SetString("Flag", "ES")
                                           .SetString("Trial", "4")
                                           .SetString("Temp", "6"))));
  // Null means an empty list, which is what "trials of 5" expects: no run was made in May.
  auto first = [this](const BackendEvent& event, const char* key) {
    const Json list = Data(Of("Ann").Event(event))["Actives"];
    return list.empty() ? Json() : list[0][key];
  };
  struct Case {
    const char* what;
    BackendEvent event;
    const char* key;
    Json value;
  };
  // The totals span both seasons, 14 + 2 = 16. The same kind of count has a different key on each
  // board, hence the key column.
  const Case cases[] = {
      {"all trainings", BackendEvent(events::GetAllTT).SetString("Type", "1"), "TrainC", 16},
      {"all trials", BackendEvent(events::GetAllTT).SetString("Type", "2"), "TrialC", 1},
      {"trainings of 5", BackendEvent(events::GetTTRank).SetString("Type", "1").SetString("Temp", "5"), "Entrenos", 14},
      {"trainings of 6", BackendEvent(events::GetTTRank).SetString("Type", "1").SetString("Temp", "6"), "Entrenos", 2},
      {"trials of 5", BackendEvent(events::GetTTRank).SetString("Type", "2").SetString("Temp", "5"), "Pruebas", Json()},
      {"trials of 6", BackendEvent(events::GetTTRank).SetString("Type", "2").SetString("Temp", "6"), "Pruebas", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(first(c.event, c.key), c.value);
  }
  EXPECT_EQ(Data(Of("Ann").Event(BackendEvent(events::GetAllTT).SetString("Type", "1")))["ActivesMe"][0]["playerFlag"],
            "ES");
}

TEST_F(ActivityListsTest, TheEventsDayEndAddsPointsByClassAndCategoryAndNamesTheWinner) {
  Join("Ann", Json{{"playerFlag", "ES"}, {"Age", 21}});
  Join("Ben", Json{{"playerFlag", "FR"}, {"Age", 40}});
  // Each entry sends flag XX and season 1. The replies show the flag from the player's document
  // instead, and the second race below is filed under season 2 although this still says 1, so the
  // season follows the clock.
  auto enter = [this](const std::string& name, std::int64_t time) {
    return Of(name).Event(BackendEvent(events::EventT)
                              .SetLong("Time", time)
                              .SetString("Flag", "XX")
                              .SetString("Temp", "1")
                              .SetString("Event", "1")
                              .SetString("Full", "0")
                              .SetString("WC", "0")
                              .SetString("Type", "8")
                              .SetString("Type2", "1")
                              .SetString("Pres", "2")
                              .SetString("Rep", "2")
                              .SetString("Trial", "4")
                              .SetString("Day", "1"));
  };
  ASSERT_FALSE(IsError(enter("Ann", 50000)));
  ASSERT_FALSE(IsError(enter("Ben", 40000)));
  const Json run = Data(Of("Ann").Event(BackendEvent(events::getTEvents)));
  // Entries count at once, before the race has a result.
  EXPECT_EQ(run["Actives"]["ActivesEvents0"], 1);
  EXPECT_EQ(run["Actives"]["ActivesEvents1"], 1);
  EXPECT_EQ(run["ActivesMe"], Json({{"ActivesNameMe", "Ann"}, {"ActivesEventsMe", 1}, {"ActivesFlagMe", "ES"}}));
  // Before the day end no race of event 1 is resolved.
  EXPECT_EQ(Data(Of("Ann").Event(BackendEvent(events::getWinEvent).SetString("Event", "1")))["Actives"], Json::array());

  clock.Advance(24h);
  const Json winners = Data(Of("Ann").Event(BackendEvent(events::getWinEvent).SetString("Event", "1")))["Actives"];
  // The lower time wins, 40000 against 50000.
  EXPECT_EQ(winners, Json::array({Json{{"displayName", "Ben"}, {"Time", 40000}, {"Flag", "FR"}, {"Temp", "1"}}}));
  auto names = [this](const BackendEvent& event) {
    const Json data = Data(Of("Ann").Event(event));
    std::string out;
    for (const Json& row : data["Actives"]) {
      out += (out.empty() ? "" : " ") + row["displayName"].get<std::string>();
    }
    return out;
  };
  struct Case {
    const char* what;
    BackendEvent event;
    std::string names;
  };
  // Event 1 counts in categories 8 and 1, so both list the two players and category 2 is empty.
  // Sub 20 keeps only Ann, aged 21, and Type 999 only Ben, aged 40; Temp -1 spans the seasons.
  const Case cases[] = {
      {"event, all", BackendEvent(events::GetEPoint).SetString("Sub", "0").SetString("Temp", "1").SetInt("EventID", 1),
       "Ben Ann"},
      {"event, under 23",
       BackendEvent(events::GetEPoint).SetString("Sub", "20").SetString("Temp", "1").SetInt("EventID", 1), "Ann"},
      {"season, over 35", BackendEvent(events::GetSubRank).SetString("Type", "999").SetString("Temp", "1"), "Ben"},
      {"category 8", BackendEvent(events::GetCatRank).SetInt("Type", 8).SetString("Temp", "1"), "Ben Ann"},
      {"category 1, all seasons", BackendEvent(events::GetCatRank).SetInt("Type", 1).SetString("Temp", "-1"),
       "Ben Ann"},
      {"category 2", BackendEvent(events::GetCatRank).SetInt("Type", 2).SetString("Temp", "1"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(names(c.event), c.names);
  }

  // The next season's first game day runs event 1 again: Ann wins it, and leads the events run.
  clock.Set(FromUnixSeconds(1'769'947'200));  // 2026-02-01 12:00 UTC
  ASSERT_FALSE(IsError(enter("Ann", 30000)));
  clock.Advance(24h);
  const Json both = Data(Of("Ben").Event(BackendEvent(events::getWinEvent).SetString("Event", "1")));
  std::string seasons;
  for (const Json& winner : both["Actives"]) {
    seasons += winner["displayName"].get<std::string>() + "@" + winner["Temp"].get<std::string>() + " ";
  }
  // Latest season first; Ben's win of season 1 stays beside Ann's.
  EXPECT_EQ(seasons, "Ann@2 Ben@1 ");
  const Json after = Data(Of("Ben").Event(BackendEvent(events::getTEvents)));
  EXPECT_EQ(after["Actives"]["ActivesName0"], "Ann");
  // Two entries against Ben's one put Ann on top.
  EXPECT_EQ(after["Actives"]["ActivesEvents0"], 2);
  EXPECT_EQ(after["ActivesMe"]["ActivesEventsMe"], 1);
}

// Players who played before the activity stamp existed count as seen at their last save, and
// their clubs with them.
TEST(ActivityStep, PlayersOfAnOlderDataFolderCountAsSeenAtTheirLastSave) {
  TempDir dir;
  auto opened = OpenTestDatabase(dir / "backend.db");
  ASSERT_TRUE(opened.db) << opened.error;
  SqlDatabase& db = *opened.db;
  const std::span<const Migration> steps = BackendMigrations();
  // Finding the step by its SQL instead of a fixed index keeps the test right when steps are added
  // around it.
  std::size_t before = 0;
  // Every step before the one that brings the activity stamps in.
  while (before < steps.size() && steps[before].sql.find("CREATE TABLE player_activity") == std::string_view::npos) {
    ++before;
  }
  // Fails when no step matched; the first Migrate would otherwise run the whole list and leave
  // nothing to test.
  ASSERT_LT(before, steps.size());
  ASSERT_TRUE(Migrate(db, steps.first(before)).ok);
  for (const char* id : {"p1", "p2"}) {
    ASSERT_TRUE(
        db.Execute("INSERT INTO players (player_id, user_name, user_name_key, password_salt, password_hash,"
                   " password_rounds, created_ms) VALUES ($1, $1, $1, '', '', 1, 5)",
                   std::string(id)));
  }
  // Only p1 has a saved state, last written at 7000, far from the creation time 5, so the checks
  // can tell which of the two was carried. The inserts without column names rely on the tables as
  // they are at this step.
  ASSERT_TRUE(db.Execute("INSERT INTO player_state VALUES ('p1', '{}', '{}', '{}', '{}', 7000)"));
  ASSERT_TRUE(
      db.Execute("INSERT INTO teams (team_id, team_type, team_name, owner_id, created_ms)"
                 " VALUES ('t1', 'Club', 'Eagles', 'p1', 5)"));
  ASSERT_TRUE(db.Execute(
      "INSERT INTO clubs VALUES ('t1', 'eagles', 1, 'Club1', 'p1', '', '', 0, 0, 1, 1, 0, 0, 0, '', 0, 0, 1, 5)"));
  ASSERT_TRUE(db.Execute("INSERT INTO club_members VALUES ('t1', 'p1', '0', 5)"));

  // This time the whole list is given, so that the remaining steps run on the rows above.
  ASSERT_TRUE(Migrate(db, steps).ok);
  SqlStatement seen = db.Query("SELECT player_id, last_seen_ms FROM player_activity ORDER BY player_id");
  ASSERT_TRUE(seen.Next());
  EXPECT_EQ(seen.Text(0), "p1");
  EXPECT_EQ(seen.Int(1), 7000);
  EXPECT_FALSE(seen.Next()) << "a player who never saved has no activity to carry";
  SqlStatement club = db.Query("SELECT team_id, last_seen_ms FROM club_activity");
  ASSERT_TRUE(club.Next());
  // The club takes the last activity of its only member.
  EXPECT_EQ(club.Int(1), 7000);
}

}  // namespace
}  // namespace tri::test
