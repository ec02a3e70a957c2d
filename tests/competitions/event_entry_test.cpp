/*
 * Follows one event entry from the confirm panel to the backend and back. UnlockEvent prepares the
 * panel for an event, ConfirmEvent sends the entry in the chosen mode, and the reply updates the
 * tries and the list of open entries. While a request is pending or an entry is open, no further
 * one may start. The last test covers the other way in, a pushed message that reloads the lists
 * and sets the badge.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/home_ui.h"
#include "protocol/events/competitions.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using namespace test;

class EventEntry : public HomeFixture {
 protected:
  // Builds one trial and one event that refers to it through idTrial 4. The event goes into no
  // catalogue; the tests hand it to UnlockEvent themselves.
  HomeUI& Ready() {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    home.player.lvNivel = "12";
    home.player.lvTickets = "5";
    home.player.lvFlag = "ES";
    home.config.TDTemp = "3";
    auto trial = std::make_shared<TrialManager>();
    trial->idTrial = 4;
    trial->trialtype = 1;
    // A fraction on purpose: the entry works with the whole part, so 2.5 is expected as 2 in the
    // panel state and in the request.
    trial->prestige = 2.5f;
    trial->mediatime = 1500;
    trial->factor = 20;
    home.catalogues.TrialAData = {trial};
    event = std::make_shared<EventsManager>();
    event->idEvent = 7;
    event->idTrial = 4;
    event->dia = 1;
    event->reputation = 3;
    event->type1 = 2;
    // An empty list means loaded with no open entry, which is what lets UnlockEvent open the
    // panel.
    home.competitions.PEventsUnlockList = DocumentList{};
    return home;
  }
  static bool Pressable(HomeUI& home, const char* name) {
    return home.FindObject(name, true)->GetComponent<Button>()->interactable;
  }
  static std::string TextOf(HomeUI& home, const char* name) {
    return home.FindObject(name, true)->GetComponent<Text>()->text;
  }
  // Null until Ready has run.
  std::shared_ptr<EventsManager> event;
};

// The full button needs at least one try, and the relaxed one needs a remaining count above 0. The
// count is shown as it is, even below zero: "x-2" leaves the button disabled, as "x0" does. The
// normal button can be pressed in all three cases.
TEST_F(EventEntry, TheConfirmPanelFollowsTriesAndTheRelaxAllowance) {
  HomeUI& home = Ready();
  struct Case {
    int tries, age, relaxed;
    bool full, relax;
    const char* remain;
  };
  const Case cases[] = {{0, 19, 20, false, false, "x0"}, {1, 24, 5, true, false, "x-2"}, {2, 18, 27, true, true, "x1"}};
  for (const Case& c : cases) {
    home.daily.TryEvent = c.tries;
    home.player.lvAge = c.age;
    home.daily.RelaxC = c.relaxed;
    home.UnlockEvent(event);
    EXPECT_EQ(Pressable(home, "OkButtonT"), c.full) << c.tries;
    EXPECT_TRUE(Pressable(home, "OkButtonN"));
    EXPECT_EQ(Pressable(home, "OkButtonR"), c.relax) << c.age;
    EXPECT_EQ(TextOf(home, "RemainREvText"), c.remain);
  }
  EXPECT_EQ(home.competitions.TempPresEvent, 2);
}

TEST_F(EventEntry, TheEntrySendsTheTimeAndItsEffectsWaitForTheReply) {
  HomeUI& home = Ready();
  home.daily.TryEvent = 1;
  home.UnlockEvent(event);
  // Keeps the request pending, so the test can look at the time between sending and reply.
  backend.NeverReply(events::EventT.key);
  home.ConfirmEvent(1);
  const auto sent = backend.LastRequest(events::EventT.key);
  ASSERT_TRUE(sent);
  // The comparison covers the order of the attributes as well as their names.
  EXPECT_EQ(sent->AttributeNames(), (std::vector<std::string>{"Time", "Flag", "Temp", "Event", "Full", "WC", "Type",
                                                              "Type2", "Pres", "Rep", "Trial", "Day"}));
  // The time depends on the clock, so only its being present and positive is checked.
  EXPECT_GT(sent->Long("Time").value_or(0), 0);
  EXPECT_EQ(sent->Text("Full"), "-1");
  EXPECT_EQ(sent->Text("Event"), "7");
  EXPECT_EQ(sent->Text("Pres"), "2");
  EXPECT_EQ(sent->Text("Temp"), "3");
  // No ticket before the backend took the entry, and no second entry meanwhile.
  EXPECT_EQ(home.player.lvTickets, "5");
  home.UnlockEvent(event);
  // A different mode is tried here, to show that the pending entry blocks the event as such and
  // not just a repeated press.
  home.ConfirmEvent(2);
  EXPECT_EQ(backend.Count(events::EventT.key), 1);
}

TEST_F(EventEntry, ASuccessAppliesTheModeAndTheListsAnErrorChangesNothing) {
  HomeUI& home = Ready();
  // Mode 3 uses up a try, so there has to be one; after the reply it is back at 0.
  home.daily.TryEvent = 1;
  home.UnlockEvent(event);
  backend.Reply(events::EventT.key, {{"EventsData", ScriptedBackend::Json::array()},
                                     {"PEventsData", ScriptedBackend::Json::array({{{"EventID", 7}}})}});
  home.ConfirmEvent(3);
  Frames(2);
  EXPECT_EQ(home.daily.TryEvent, 0);
  ASSERT_TRUE(home.competitions.PEventsUnlockList);
  EXPECT_EQ(home.competitions.PEventsUnlockList->size(), 1u);
  EXPECT_TRUE(home.flags.loadevents);
  EXPECT_TRUE(home.daily.EventActive);

  // With an open entry the next start opens nothing.
  home.ClosePanel("ConfirmEventPanel");
  // The panel was closed just before, so finding it hidden proves that this call did not open it.
  home.UnlockEvent(event);
  EXPECT_FALSE(home.FindObject("ConfirmEventPanel", true)->activeSelf());

  // A fresh empty list takes the open entry away; otherwise the block checked above would stop
  // this second entry as well.
  home.competitions.PEventsUnlockList = DocumentList{};
  home.UnlockEvent(event);
  backend.ReplyError(events::EventT.key);
  home.ConfirmEvent(1);
  Frames(2);
  EXPECT_EQ(home.player.lvTickets, "5");
  // The no-connection message ends the run; until then no other entry starts.
  EXPECT_TRUE(home.competitions.eventSaving);
}

TEST_F(EventEntry, TheResultPushReloadsTheListsAndTheBadgeFollowsTheGameDay) {
  HomeUI& home = Ready();
  ScriptMessage finished;
  finished.extCode = "FinishEvent";
  // With isStart off, the push must not send a request. It is switched on before the cases below.
  home.flags.isStart = false;
  home.NewGenMsg(finished);
  EXPECT_EQ(backend.Count(events::LoadTrialev.key), 0) << "nothing before the player is loaded";

  // The badge needs level 10 or more, no open entry and a game day before the 29th. On the 28th at
  // 21:00 the game clock says 23:00 of the same day and the badge shows; at 22:00 it is already
  // 0:00 of the 29th and the badge goes.
  struct Case {
    int server_day, hour;
    const char* level;
    bool pending, shown;
  };
  // TestStart's month has at least 29 days; the game day is the server clock plus two hours.
  const Case cases[] = {{3, 10, "10", false, true},
                        {3, 10, "9", false, false},
                        {3, 10, "30", true, false},
                        {28, 21, "10", false, true},
                        {28, 22, "10", false, false}};
  home.flags.isStart = true;
  for (const Case& c : cases) {
    const auto day = std::chrono::floor<std::chrono::days>(home.STime);
    // Steps back to the first of the month: from the 15th, 14 days are taken off. A server day of
    // 28 then adds 27. The clock stays within one month, so each case can start from where the one
    // before left it.
    const auto month_start = day - std::chrono::days{DayOfMonth(home.STime) - 1};
    home.STime = month_start + std::chrono::days{c.server_day - 1} + std::chrono::hours{c.hour};
    home.player.lvNivel = c.level;
    ScriptedBackend::Json pending = ScriptedBackend::Json::array();
    if (c.pending) pending.push_back({{"EventID", 7}});
    backend.Reply(events::LoadTrialev.key, {{"EventsData", ScriptedBackend::Json::array()}, {"PEventsData", pending}});
    // The clock, the level and the reply must all be set by now, because the badge is worked out
    // from them when the reply comes in.
    home.NewGenMsg(finished);
    Frames(2);
    EXPECT_EQ(home.FindObject("NotiEvent", true)->activeSelf(), c.shown)
        << c.server_day << " " << c.hour << " " << c.level;
  }
  EXPECT_TRUE(home.rankings.ForceLoadRank);
  // A reply without the open entries clears them and leaves the badge.
  backend.Reply(events::LoadTrialev.key, {{"EventsData", ScriptedBackend::Json::array()}});
  // The last case left the badge hidden, so it must still be hidden after this reload.
  const bool before = home.FindObject("NotiEvent", true)->activeSelf();
  home.LoadEventUnlock();
  Frames(2);
  // The list must be present and empty, not absent, since it is dereferenced here.
  EXPECT_TRUE(home.competitions.PEventsUnlockList->empty());
  EXPECT_EQ(home.FindObject("NotiEvent", true)->activeSelf(), before);
}

}  // namespace
}  // namespace tri
