/*
 * Pins down the documents a save sends and the rules for sending them. The first tests set
 * catalogue counts, player fields and store keys, then call BuildSaveDocuments and compare its
 * JSON: All for timers and completions, Dll for the player, Ill for items and Sll for training
 * counts. The later ones start the home screen over a recording backend and go through SaveExits,
 * its reply and the logout. Values must be in place before the build, which reads them at that
 * moment.
 */
#include "core/state_save.h"

#include <chrono>
#include <string>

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

class StateSave : public HomeFixture {
 protected:
  // Three trainings, two trials and one improvement: each per-index key stops at its own count.
  void SmallCatalogue(HomeUI& home) {
    home.catalogues.trainCounter = 3;
    home.catalogues.trialCounter = 2;
    home.catalogues.improveCounter = 1;
  }
};

// One round per training i writes ActivateBuff, ActivateLesion, ImproveStart, TrialStart,
// TrainStart and Fav under i, but Task, CTask, ITTask, TTask and lvlLogro under i - 1. Round 2
// thus sends ActivateBuff2 = 7 beside TTask1 = 95.5.
TEST_F(StateSave, TheTimerAndCompletionDocumentsFollowTheLoopOverTheTrainings) {
  HomeUI home(Context(backend));
  SmallCatalogue(home);
  prefs.SetLong("ActivateBuff2", 7);
  prefs.SetLong("Task0", 12);
  // TTask is a floating-point member: unset, it is written 0.0 and not 0.
  prefs.SetDouble("TTask1", 95.5);
  prefs.SetLong("ActivateLesion3", 1700000000);
  prefs.SetInt("lvlLogro2", 4);
  prefs.SetLong("ImproveStart1", 11);
  prefs.SetLong("TrialStart2", 22);
  prefs.SetLong("TrainStart3", 33);
  prefs.SetInt("Fav1", 3);
  prefs.SetInt("TotalFav", 1);
  prefs.SetLong("OnExit", 1700000100);
  prefs.SetInt("RemainSeconds", 345);
  // Sent under another name: FTrain2 becomes Train2 in Sll, and EndLogros1 becomes TrainC.
  prefs.SetInt("FTrain2", 9);
  prefs.SetLong("EndLogros1", 14);

  const SaveDocuments docs = BuildSaveDocuments(home);
  // Compared as text, so a change of member order or number form fails too.
  EXPECT_EQ(docs.All,
            "{\"ActivateBuff1\":0,\"Task0\":12,\"CTask0\":0,\"ITTask0\":0,\"TTask0\":0.0,\"ActivateLesion1\":0,"
            "\"lvlLogro0\":0,\"ImproveStart1\":11,\"TrialStart1\":0,\"TrainStart1\":0,\"Fav1\":3,"
            "\"ActivateBuff2\":7,\"Task1\":0,\"CTask1\":0,\"ITTask1\":0,\"TTask1\":95.5,\"ActivateLesion2\":0,"
            "\"lvlLogro1\":0,\"TrialStart2\":22,\"TrainStart2\":0,\"Fav2\":0,"
            "\"ActivateBuff3\":0,\"Task2\":0,\"CTask2\":0,\"ITTask2\":0,\"TTask2\":0.0,"
            "\"ActivateLesion3\":1700000000,\"lvlLogro2\":4,\"TrainStart3\":33,\"Fav3\":0,"
            "\"TypeLesion\":0,\"TotalFav\":1,\"OnExit\":1700000100,\"RemainSeconds\":345}");
  EXPECT_EQ(docs.Sll, "{\"Train1\":0,\"Train2\":9,\"Train3\":0,\"TrainC\":14}");
  // No item record was cached here, which gives an empty object rather than eight empty items.
  EXPECT_EQ(docs.Ill, "{}");
}

// The trainings drive the loop, so five trials and five improvements add nothing while
// trainCounter is 0. RemainSeconds falls back to 600 when the store has no value.
TEST_F(StateSave, WithoutTrainingRecordsOnlyTheClosingMembersAreSent) {
  HomeUI home(Context(backend));
  home.catalogues.trialCounter = 5;
  home.catalogues.improveCounter = 5;
  const SaveDocuments docs = BuildSaveDocuments(home);
  EXPECT_EQ(docs.All, "{\"TypeLesion\":0,\"TotalFav\":0,\"OnExit\":0,\"RemainSeconds\":600}");
  EXPECT_EQ(docs.Sll, "{\"TrainC\":0}");
}

// The achievement levels stop at 18: 20 trainings give lvlLogro0 to lvlLogro17, 10 give lvlLogro0
// to lvlLogro9. The 30 trials and 30 improvements are cut to the number of trainings.
TEST_F(StateSave, TwentyTrainingsSendEighteenAchievementLevelsAndTenTrainingsTen) {
  for (const int trainings : {10, 20}) {
    HomeUI home(Context(backend));
    home.catalogues.trainCounter = trainings;
    home.catalogues.trialCounter = 30;
    home.catalogues.improveCounter = 30;
    const Json all = Json::parse(BuildSaveDocuments(home).All);
    int levels = 0, trials = 0, improvements = 0;
    for (const auto& [key, value] : all.items()) {
      // Searching backwards from position 0 can match only a prefix, and the comparison adds 1 or
      // 0.
      levels += key.rfind("lvlLogro", 0) == 0;
      trials += key.rfind("TrialStart", 0) == 0;
      improvements += key.rfind("ImproveStart", 0) == 0;
    }
    EXPECT_EQ(levels, std::min(trainings, 18)) << trainings;
    EXPECT_EQ(trials, trainings);
    EXPECT_EQ(improvements, trainings);
    EXPECT_TRUE(all.contains("lvlLogro" + std::to_string(std::min(trainings, 18) - 1)));
  }
}

// Player fields go out as quoted strings, empty when unset, while stored counters such as FinTask
// go out as numbers with 0 as default. TryEvent comes from the home screen's daily state, not from
// the store.
TEST_F(StateSave, ThePlayerDocumentInItsOrderWithEscapedTexts) {
  HomeUI home(Context(backend));
  home.player.lvGen_xp = "120";
  home.player.lvCoins = "1500";
  home.player.lvTeam = "2";
  home.daily.TryEvent = 2;
  engine.app().device.name = "Ana's \"phone\" \\ tab\there\x01";
  prefs.SetInt("FinTask", 3);
  // Above the 32-bit range, so a narrower integer on the way would change it.
  prefs.SetLong("FinCoins", 9000000000);
  prefs.SetInt("DTask4", 2);
  prefs.SetString("Padrino", "line\nbreak");
  prefs.SetString("ActiveLog", "4711");

  const std::string dll = BuildSaveDocuments(home).Dll;
  EXPECT_EQ(
      dll,
      "{\"playerXP\":\"120\",\"playerGold\":\"1500\",\"playerEnergy\":\"\",\"playerPEnergy\":\"\","
      "\"playerMaxEnergia\":\"\",\"playerPremium\":\"\",\"playerRGold\":\"\",\"playerBGold\":\"\","
      "\"playerTickets\":\"\",\"playerNivel\":\"\",\"playerAttr1\":\"\",\"playerAttr2\":\"\",\"playerAttr3\":\"\","
      "\"playerAttr4\":\"\",\"playerAttr5\":\"\",\"playerAttr6\":\"\",\"playerAttr7\":\"\",\"LigaStat1\":\"\","
      "\"LigaStat2\":\"\",\"LigaStat3\":\"\",\"LigaStat4\":\"\",\"LigaStat5\":\"\",\"LigaStat6\":\"\","
      "\"LigaStat7\":\"\",\"playerPAttr1\":\"\",\"playerPAttr2\":\"\",\"playerPAttr3\":\"\",\"playerPAttr4\":\"\","
      "\"playerPAttr5\":\"\",\"playerPAttr6\":\"\",\"playerPAttr7\":\"\",\"Tired\":\"\",\"IPro\":\"\",\"IBeb\":\"\","
      "\"ICre\":\"\",\"GenJun\":\"\",\"Team\":\"2\",\"playerMusic\":\"\",\"playerFxSound\":\"\",\"PubP\":\"\","
      "\"playerNotifications\":\"\",\"playerNotificationsE\":\"\",\"playerNotificationsP\":\"\","
      "\"playerLang\":\"1\",\"UserVer\":\"1.05\",\"Special1\":\"\",\"Special2\":\"\",\"CALL1\":\"\","
      "\"FinTask\":3,\"FinLogro\":0,\"FinCoins\":9000000000,\"FinPCoins\":0,\"FinRCoins\":0,\"FinBCoins\":0,"
      "\"FinTItem1\":0,\"FinTItem2\":0,\"FinTItem3\":0,\"FinVideos\":0,\"MylastMsg\":0,\"MylastCMsg\":0,"
      "\"TodayVideo\":0,\"TodayVideo1\":0,\"TodayVideo2\":0,\"TodayVideo3\":0,\"TaskReset\":0,\"TryEvent\":2,"
      "\"TryEventC\":0,\"DTask0\":0,\"DTask1\":0,\"DTask2\":0,\"DTask3\":0,\"DTask4\":2,\"DTask5\":0,"
      "\"DTask6\":0,\"DTask7\":0,\"DTask8\":0,\"DTask9\":0,\"DTask10\":0,\"ClaimP\":\"0\",\"ClaimM\":\"0\","
      "\"ClaimNoob\":\"0\",\"Padrino\":\"line\\nbreak\",\"Model\":\"Desktop\","
      "\"DName\":\"Ana's \\\"phone\\\" \\\\ tab\\there\\u0001\",\"DuID\":\"Dev42\",\"ActiveLog\":\"4711\"}");
  EXPECT_EQ(Json::parse(dll)["DName"], engine.app().device.name);
}

// Terms is sent only for the value 1, LastMail when its stamp is not 0, and PushID when a push
// state is known; otherwise the member is left out instead of sent empty.
TEST_F(StateSave, OptionalMembersOfThePlayerDocument) {
  struct Case {
    const char* name;
    int terms;
    long long last_mail;
    bool push_known;
    bool has_terms, has_mail, has_push;
  };
  const Case cases[] = {
      {"nothing known", 0, 0, false, false, false, false},
      {"terms accepted, mail stamp, push known", 1, 1700000001000, true, true, true, true},
      {"terms of another value", 2, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new home screen per case keeps the push state of the second case out of the third.
    HomeUI home(Context(backend));
    prefs.SetInt("Terms", c.terms);
    prefs.SetLong("lastMail", c.last_mail);
    if (c.push_known) home.handles.status = PushSubscriptionState{true, true, "push-7", "tok"};
    const Json dll = Json::parse(BuildSaveDocuments(home).Dll);
    EXPECT_EQ(dll.contains("Terms"), c.has_terms);
    EXPECT_EQ(dll.contains("LastMail"), c.has_mail);
    EXPECT_EQ(dll.contains("PushID"), c.has_push);
    if (c.has_mail) {
      EXPECT_EQ(dll["LastMail"], c.last_mail);
    }
    if (c.has_push) {
      EXPECT_EQ(dll["PushID"], "push-7");
    }
    // The login token closes the document whatever came before it.
    EXPECT_EQ((--dll.end()).key(), "ActiveLog");
  }
}

// Item1 to Item8 are written in order whatever the record holds: the missing Item2 becomes an
// empty string, and Other is dropped.
TEST_F(StateSave, TheItemDocumentSendsEveryItemEvenWhenTheRecordLacksOne) {
  HomeUI home(Context(backend));
  home.caches.itemdata = ScriptData(Json{{"Item1", "3"}, {"Item4", "1"}, {"Item8", "12"}, {"Other", "x"}});
  EXPECT_EQ(BuildSaveDocuments(home).Ill,
            "{\"Item1\":\"3\",\"Item2\":\"\",\"Item3\":\"\",\"Item4\":\"1\",\"Item5\":\"\",\"Item6\":\"\","
            "\"Item7\":\"\",\"Item8\":\"12\"}");
}

TEST_F(StateSave, ASaveIsSentOnlyOnceThePlayerIsLoadedAndTheReloadAnswered) {
  HomeUI& home = StartHome();
  struct Case {
    bool loaded, reloaded, sends;
  };
  // The sending case comes last, so that the request it records is still there for the checks
  // after the loop.
  for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    backend.ClearRequests();
    // Removed in each case, so that its presence afterwards proves this call stored it.
    prefs.DeleteKey("RemainSeconds");
    home.flags.isStart = c.loaded;
    home.flags.Cload = c.reloaded;
    // Minutes and seconds count, the hour is dropped: 5 * 60 + 7 = 307.
    home.vitals.TimeDeltaLife = 1h + 5min + 7s;
    home.SaveExits("NoExit", "0");
    EXPECT_EQ(backend.Count(events::SaveExits.key), c.sends ? 1 : 0) << c.loaded << c.reloaded;
    // A refused save stores nothing either.
    EXPECT_EQ(prefs.HasKey("RemainSeconds"), c.sends);
  }
  const RecordedRequest* sent = backend.LastRequest(events::SaveExits.key);
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->attributes.size(), 4u);
  EXPECT_EQ(sent->attributes[0].name, "All");
  EXPECT_EQ(sent->attributes[3].name, "Sll");
  EXPECT_FALSE(sent->timeout.has_value());
  // The interval's minutes and seconds, stored and sent alike.
  EXPECT_EQ(prefs.GetInt("RemainSeconds"), 307);
  const Json all = Json::parse(std::get<std::string>(sent->attributes[0].value));
  EXPECT_EQ(all["RemainSeconds"], 307);
}

// A failed save shows the message and sets dontsave unless its key is OnExit. Key 5 with value
// 5555 is the logout: its success ends the session, while key 5 with value 0 changes nothing.
TEST_F(StateSave, EachReplyHasItsReaction) {
  struct Case {
    const char* key;
    const char* val;
    bool error;
    bool message, logged_out;
  };
  const Case cases[] = {
      {"OnExit", "0", true, false, false},  {"NoExit", "0", true, true, false},   {"5", "5555", true, true, false},
      {"NoExit", "0", false, false, false}, {"OnExit", "0", false, false, false}, {"5", "5555", false, false, true},
      {"5", "0", false, false, false},
  };
  HomeUI& home = StartHome();
  home.catalogues.TrainAData.push_back(std::make_shared<TrainManager>());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "/" + c.val + (c.error ? " error" : " ok"));
    // A logout in an earlier case clears isStart, so the player is loaded afresh; the lines below
    // reset the other traces a case can leave.
    LoadPlayer(home, Date(2026, 3, 10, 8));
    home.flags.dontsave = false;
    Find("BackPanel")->SetActive(false);
    Find("LoginPanel")->SetActive(false);
    prefs.SetString("GCUser", "Linux-Dev42");
    home.catalogues.TrainAData.back()->isStart = true;
    if (c.error) {
      backend.ReplyError(events::SaveExits.key);
    } else {
      backend.Reply(events::SaveExits.key);
    }
    home.SaveExits(c.key, c.val);
    Frames(2);
    EXPECT_EQ(Shown("BackPanel"), c.message);
    EXPECT_EQ(home.flags.dontsave, c.message || c.logged_out);
    EXPECT_EQ(home.flags.isStart, !c.logged_out);
    EXPECT_EQ(prefs.HasKey("GCUser"), !c.logged_out);
    EXPECT_EQ(home.catalogues.TrainAData.back()->isStart, !c.logged_out);
    // The logout ends at the login screen.
    EXPECT_EQ(Shown("LoginPanel"), c.logged_out);
  }
}

// A logout takes effect on the reply to its save. While the reload is unanswered that save is not
// sent, so the session stays as it was.
TEST_F(StateSave, ALogoutWhileAReloadIsPendingDoesNothing) {
  HomeUI& home = StartHome();
  LoadPlayer(home, Date(2026, 3, 10, 8));
  backend.NeverReply(events::LoadExits.key);
  home.LoadExits(false);
  home.LogOut();
  Frames(2);
  EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
  EXPECT_TRUE(home.flags.isStart);
}

}  // namespace
}  // namespace tri::test
