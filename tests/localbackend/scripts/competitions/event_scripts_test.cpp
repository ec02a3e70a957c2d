/*
 * Runs the competition event scripts through a test backend, from a player's entry to the day end
 * that ranks it and pays it out. Three signed-up players send entries through a shared helper, and
 * a test then compares the replies with what is stored in their documents, history, mail and
 * pushes. Entries stay pending until the clock passes the game's day end and some player's next
 * request resolves them. Tests therefore enter first, move the clock second and load last, and the
 * order of entries matters because it breaks ties.
 */
#include "localbackend/scripts/competitions/event_scripts.h"

#include <array>
#include <memory>
#include <string>

#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/home/profile_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/sql_database.h"
#include "protocol/events/competitions.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// Day 1 has events 1 (trial 4, level 2) and 2 (trial 13, level 3); day 2 has event 3, day 5
// event 4.
class EventScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    // The two lists match by index: trial 4 has prestige 2.5 and trial 13 has 2.0. The exact
    // rewards expected at the day end rest on these numbers and on the levels in the events below.
    config.trialIds = {4, 13};
    config.trialPrestige = {2.5f, 2.0f};
    // The first four numbers of a row are event, day, trial and level, so {2, 1, 13, 3, ...} is
    // event 2 on day 1 with trial 13 at level 3.
    config.events = {{1, 1, 4, 2, 2, 0, 0}, {2, 1, 13, 3, 3, 0, 0}, {3, 2, 4, 1, 0, 0, 0}, {4, 5, 4, 1, 0, 0, 0}};
    RegisterEventScripts(scripts, config);
    RegisterStateScripts(scripts, config);
    RegisterPlayerLoadScripts(scripts, config);
    // The fans board the results post to.
    RegisterProfileScripts(scripts, {"ES", "FR", "PT"});
    Open();
    // The connections are built on the backend, so they come after Open(). Each player has a
    // different flag, and only Ana is given an avatar here.
    ana = Player("linux-dev1", "Ana", Json{{"playerFlag", "ES"}, {"Avatar", "Avatar3"}});
    bea = Player("linux-dev2", "Bea", Json{{"playerFlag", "FR"}});
    cai = Player("linux-dev3", "Cai", Json{{"playerFlag", "PT"}});
  }

  std::unique_ptr<TestConnection> Player(const std::string& user, const std::string& name, const Json& values) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp(user, name);
    const std::string id = connection->playerId();
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) { return WritePlayerDocument(server, id, values).ok(); }));
    return connection;
  }
  // Reads the stored document on the server side, so a test checks what was kept rather than what
  // a reply claims.
  Json Values(TestConnection& who) {
    Json values;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      values = ReadPlayerDocument(server, who.playerId()).value();
      return true;
    }));
    return values;
  }
  void SetValues(TestConnection& who, const Json& values) {
    EXPECT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return WritePlayerDocument(server, who.playerId(), values).ok(); }));
  }

  // Only time, event, effort and trial vary; Full is "1" for full effort, "0" for normal and "-1"
  // for relaxed. Day stays "1" even where a test enters event 3 or 4 on a later day and is
  // accepted, so the clock decides the day. Flag "XX" belongs to none of the players, which shows
  // when a result takes the flag from the document instead.
  static Json Enter(TestConnection& who, std::int64_t time, const std::string& event, const std::string& full,
                    const std::string& trial) {
    return who.Event(BackendEvent(events::EventT)
                         .SetLong("Time", time)
                         .SetString("Flag", "XX")
                         .SetString("Temp", "1")
                         .SetString("Event", event)
                         .SetString("Full", full)
                         .SetString("WC", "0")
                         .SetString("Type", "2")
                         .SetString("Type2", "0")
                         .SetString("Pres", "2")
                         .SetString("Rep", "2")
                         .SetString("Trial", trial)
                         .SetString("Day", "1"));
  }
  // A reply without scriptData gives an empty object instead of throwing.
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  // The player's history as stored: type, action and value of each entry, oldest first.
  std::vector<std::array<std::string, 3>> StoredHistory(TestConnection& who) {
    std::vector<std::array<std::string, 3>> rows;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      SqlStatement row = server.db().Query(
          "SELECT entry_type, action, entry_value FROM player_history WHERE player_id = $1 ORDER BY entry_id",
          who.playerId());
      while (row.Next()) rows.push_back({row.Text(0), row.Text(1), row.Text(2)});
      return true;
    }));
    return rows;
  }

  BackendConfig config;
  // As members of the derived class, these are destroyed before the members of BackendTest.
  std::unique_ptr<TestConnection> ana, bea, cai;
};

TEST_F(EventScriptsTest, RefusesWhatIsNotAnOpenEventOfToday) {
  struct Case {
    std::int64_t time;
    const char* event;
    const char* full;
    const char* trial;
    const char* field;
  };
  // Each row breaks one thing in an otherwise good entry: event 3 exists but belongs to day 2, and
  // trial 13 exists but event 1 uses trial 4. The error names the field at fault.
  const Case cases[] = {
      {0, "1", "0", "4", "Time"},      {-5, "1", "0", "4", "Time"},    {1000, "1", "2", "4", "Full"},
      {1000, "99", "0", "4", "Event"}, {1000, "x", "0", "4", "Event"}, {1000, "3", "0", "4", "Event"},
      {1000, "1", "0", "13", "Trial"},
  };
  for (const Case& c : cases) {
    const Json reply = Enter(*ana, c.time, c.event, c.full, c.trial);
    EXPECT_EQ(Errors(reply), Json({{c.field, "INVALID"}})) << c.event << " " << c.time << " " << c.full;
  }
  // Nothing was stored by a refusal.
  EXPECT_EQ(Data(ana->Event(BackendEvent(events::LoadTrialev)))["PEventsData"], Json::array());
}

TEST_F(EventScriptsTest, AnEntryIsOpenUntilResolvedAndBlocksAnother) {
  const Json data = Data(Enter(*ana, 123456, "1", "0", "4"));
  EXPECT_EQ(data["PEventsData"], Json::array({Json{{"EventID", 1}}}));
  EXPECT_EQ(data["EventsData"], Json::array());
  EXPECT_EQ(Values(*ana)["JEvent"], 1);
  // A second entry, to the same or another event, waits for the first to be resolved.
  EXPECT_TRUE(IsError(Enter(*ana, 100000, "2", "0", "13")));
  // The time is better than the 123456 already entered, yet it does not replace it.
  EXPECT_TRUE(IsError(Enter(*ana, 100000, "1", "0", "4")));
  // The lists and the load carry it; another player's are his own.
  EXPECT_EQ(Data(ana->Event(BackendEvent(events::LoadTrialev)))["PEventsData"], Json::array({Json{{"EventID", 1}}}));
  EXPECT_EQ(Data(bea->Event(BackendEvent(events::LoadTrialev)))["PEventsData"], Json::array());
  EXPECT_FALSE(IsError(ana->Event(
      BackendEvent(events::SaveTrialev).SetString("IDEvent", "1").SetString("Temp", "1").SetString("Type", "0"))));
}

TEST_F(EventScriptsTest, FullEffortUsesATryAndRelaxedEntriesFollowTheAge) {
  // The day's one try.
  ASSERT_FALSE(IsError(Enter(*ana, 1000, "1", "1", "4")));
  EXPECT_EQ(Values(*ana)["TryEvent"], 0);
  // A try at 0 is refused; a normal entry is not.
  SetValues(*bea, Json{{"playerFlag", "FR"}, {"TryEvent", 0}});
  EXPECT_TRUE(IsError(Enter(*bea, 1000, "1", "1", "4")));
  // This also shows that the refused full effort left no open entry, since one would block this
  // entry.
  EXPECT_FALSE(IsError(Enter(*bea, 1000, "1", "0", "4")));
  EXPECT_EQ(Values(*bea)["TryEvent"], 0);
  // Relaxed: under the allowance of the age only, each one counted.
  struct Case {
    int age, used;
    bool accepted;
  };
  // Age 24 with 3 used is refused while 23 with 4 used passes, so the allowance grows as the age
  // drops across that step; 19 with 20 and 18 with 27 show the same. Age 40 with 2 used still
  // passes, so older players keep some.
  const Case cases[] = {{24, 3, false}, {23, 4, true}, {19, 20, false}, {18, 27, true}, {40, 2, true}};
  for (const Case& c : cases) {
    SetValues(*cai, Json{{"playerFlag", "PT"}, {"Age", c.age}, {"RelaxCounter", c.used}});
    const Json reply = Enter(*cai, 1000, "2", "-1", "13");
    EXPECT_EQ(!IsError(reply), c.accepted) << c.age << " " << c.used << reply.dump();
    EXPECT_EQ(Values(*cai)["RelaxCounter"], c.accepted ? c.used + 1 : c.used) << c.age;
    // An accepted entry stays open and would make the next case fail for the wrong reason; a
    // refused one leaves nothing to delete.
    if (c.accepted) {
      // Start the next case without his entry.
      ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
        return server.db().Execute("DELETE FROM event_entries WHERE player_id = $1", cai->playerId());
      }));
    }
  }
}

// Each accepted entry counts in the reload's statistics; a save cannot write the count, and a
// refused entry does not raise it.
TEST_F(EventScriptsTest, EntriesCountInTheStatisticsAndASaveCannotSetTheCount) {
  const auto stats = [](TestConnection& who) {
    const Json reply = who.Event(BackendEvent(events::LoadExits).SetString("Ver", "1.05").SetString("UserDev", "dev1"));
    return reply["scriptData"]["Stats"];
  };
  ASSERT_FALSE(IsError(Enter(*ana, 1000, "1", "0", "4")));
  EXPECT_TRUE(IsError(Enter(*ana, 1000, "2", "0", "13")));
  // The default of -1 tells a missing count from a count of 0.
  EXPECT_EQ(stats(*ana).value("EventC", -1), 1);
  BackendEvent save(events::SaveExits);
  // Dll sends Ana's document back as it is stored, so the statistics in Sll are what the save
  // tries to change. TrainC is taken over as 3, which proves the save was applied while EventC 99
  // was ignored.
  save.SetString("All", "{}")
      .SetString("Dll", Values(*ana).dump())
      .SetString("Ill", "{}")
      .SetString("Sll", Json{{"EventC", 99}, {"TrainC", 3}}.dump());
  ASSERT_FALSE(IsError(ana->Event(save)));
  EXPECT_EQ(stats(*ana).value("EventC", -1), 1);
  EXPECT_EQ(stats(*ana).value("TrainC", -1), 3);
  EXPECT_FALSE(stats(*bea).contains("EventC"));
}

TEST_F(EventScriptsTest, TheDayEndsAt22Utc) {
  // The base number is a midnight UTC, so this is 21:59, the last minute of the game's day 1.
  clock.Set(FromUnixSeconds(1'767'225'600 + 21 * 3600 + 59 * 60));
  EXPECT_FALSE(IsError(Enter(*ana, 1000, "1", "0", "4")));
  // Past 22:00 UTC the game's second day runs: day 1's events are over.
  clock.Set(FromUnixSeconds(1'767'225'600 + 22 * 3600 + 30 * 60));
  EXPECT_TRUE(IsError(Enter(*bea, 1000, "1", "0", "4")));
  EXPECT_FALSE(IsError(Enter(*bea, 1000, "3", "0", "4")));
}

TEST_F(EventScriptsTest, PodiumListsTheFirstThreeByTimeThenEntryOrder) {
  // Bea enters before Ana with the same time, so only the entry order can put her first.
  ASSERT_FALSE(IsError(Enter(*bea, 50000, "1", "0", "4")));
  ASSERT_FALSE(IsError(Enter(*ana, 50000, "1", "0", "4")));
  const auto podium = [](TestConnection& who, const std::string& code) {
    return who.Event(BackendEvent(events::EventReward).SetString("EventCode", code));
  };
  const Json re = Data(podium(*cai, "EventT.Event.1.Temp.1"))["RE"];
  // Cai has not entered, so his own time is 0 while the podium is still filled.
  EXPECT_EQ(re["TimeMe"], 0);
  EXPECT_EQ(re["Time1"], 50000);
  EXPECT_EQ(re["Name1"], "Bea");  // the same time: the earlier entry first
  EXPECT_EQ(re["Name2"], "Ana");
  // The entry itself sent "XX"; the podium shows the flag of Ana's document.
  EXPECT_EQ(re["Flag2"], "ES");
  EXPECT_EQ(re["Avatar2"], "Avatar3");
  EXPECT_FALSE(re.contains("Time3"));
  EXPECT_EQ(Data(podium(*ana, "EventT.Event.1.Temp.1"))["RE"]["TimeMe"], 50000);
  // An event nobody entered still answers both times.
  EXPECT_EQ(Data(podium(*ana, "EventT.Event.2.Temp.1"))["RE"], Json({{"TimeMe", 0}, {"Time1", 0}}));
  for (const char* code : {"", "EventT", "EventT.Event.1", "TrialTime.Event.1.Temp.1", "EventT.Event.x.Temp.1",
                           "EventT.Event.1.Temp.1.Flag.ES", "EventT..Temp.1"}) {
    EXPECT_EQ(Errors(podium(*ana, code)), Json({{"EventCode", "INVALID"}})) << code;
  }
}

TEST_F(EventScriptsTest, TheDayEndResolvesEveryMissedDayWithMailsPushesFansAndPoints) {
  using namespace std::chrono_literals;
  ASSERT_FALSE(IsError(Enter(*bea, 50000, "2", "0", "13")));
  // Full effort, normal and relaxed entries share one ranking: Cai's relaxed 40000 beats both
  // times of 50000.
  ASSERT_FALSE(IsError(Enter(*ana, 50000, "2", "1", "13")));
  ASSERT_FALSE(IsError(Enter(*cai, 40000, "2", "-1", "13")));
  // The backend stays closed for three days; the first request after them resolves day 1.
  clock.Advance(72h);
  const Json lists = Data(bea->Event(BackendEvent(events::LoadTrialev)));
  EXPECT_EQ(lists["PEventsData"], Json::array());
  // Place 2 by entry order at the same time: prestige 2, level 3.
  EXPECT_EQ(
      lists["EventsData"],
      Json::array({Json{
          {"EventID", 2}, {"Pos", 2}, {"Points", 99}, {"Oro", 193639}, {"Exp", 139}, {"Fans", 190}, {"Full", "0"}}}));
  EXPECT_EQ(Data(ana->Event(BackendEvent(events::LoadTrialev)))["EventsData"][0]["Pos"], 3);
  EXPECT_EQ(Data(cai->Event(BackendEvent(events::LoadTrialev)))["EventsData"][0]["Pos"], 1);

  std::vector<Mail> mails;
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    mails = MailsOf(server, bea->playerId());
    return true;
  }));
  ASSERT_EQ(mails.size(), 1u);
  const Json mail = MailDocument(mails[0]);
  EXPECT_EQ(mail["IDMail"], "5");
  EXPECT_EQ(mail["Type"], "2");
  EXPECT_EQ(mail["FromID"], "2");
  EXPECT_EQ(mail["Info"], "2");
  EXPECT_EQ(mail["Temp"], "1");
  EXPECT_EQ(mail["PT1"], "3");
  // The mail repeats the resolved entry: PV1 is its Exp, PV2 its Oro, and Msg carries the place,
  // points and fans.
  EXPECT_EQ(mail["PV1"], "139");
  EXPECT_EQ(mail["PT2"], "2");
  EXPECT_EQ(mail["PV2"], "193639");
  EXPECT_EQ(mail["Msg"], "2[Pos][With] 99 [Points] [And] 190 [Fans]");
  EXPECT_EQ(Values(*bea)["playerFans"], "190");
  // One push to each entrant.
  for (TestConnection* who : {ana.get(), bea.get(), cai.get()}) {
    // Counts by extCode, so other pushes on the same connection do not disturb the result.
    int finished = 0;
    for (const Json& push : who->pushes) finished += push.value("extCode", "") == "FinishEvent" ? 1 : 0;
    EXPECT_EQ(finished, 1);
  }
  // The day's tries are back.
  EXPECT_EQ(Values(*ana)["TryEvent"], 0);
  ana->Event(BackendEvent(events::LoadTrialev));
  // With the 72 hours before, the clock is now 96 hours past day 1, which is day 5, when event 4
  // runs.
  clock.Advance(24h);
  EXPECT_FALSE(IsError(Enter(*ana, 1000, "4", "1", "4"))) << "a new try on a later day";
}

TEST_F(EventScriptsTest, TheDayEndNotesEachPlaceInItsPlayersHistoryOnce) {
  using namespace std::chrono_literals;
  ASSERT_FALSE(IsError(Enter(*bea, 50000, "2", "0", "13")));
  ASSERT_FALSE(IsError(Enter(*ana, 50000, "2", "1", "13")));
  ASSERT_FALSE(IsError(Enter(*cai, 40000, "2", "-1", "13")));
  clock.Advance(24h);
  // Ana's request alone resolves the day, and the notes of all three players are checked without
  // Bea or Cai sending anything.
  ana->Event(BackendEvent(events::LoadTrialev));
  struct Case {
    TestConnection* who;
    const char* place;
  };
  for (const Case& c : {Case{cai.get(), "1"}, Case{bea.get(), "2"}, Case{ana.get(), "3"}}) {
    using Rows = std::vector<std::array<std::string, 3>>;
    // The action holds the place and the value names the trial of event 2, so Cai's row is {"6",
    // "1", "Trial13"}. Comparing whole lists also catches a doubled note.
    EXPECT_EQ(StoredHistory(*c.who), (Rows{{"6", c.place, "Trial13"}})) << c.place;
  }
  // A later day end resolves nothing again, so it notes nothing again.
  clock.Advance(24h);
  ana->Event(BackendEvent(events::LoadTrialev));
  EXPECT_EQ(StoredHistory(*ana).size(), 1u);
}

}  // namespace
}  // namespace tri::test
