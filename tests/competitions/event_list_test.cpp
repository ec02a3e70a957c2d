/*
 * Checks the rows of the event list and the panels they open: the information popup, the entry
 * confirmation, the ranking and the podium, as well as the countdown. Ready fills the catalogues
 * and marks the entry lists as loaded, Open switches to a sub-tab and lets frames run, and Row
 * then fetches the view bound to a list index. Rows are drawn from shared state, so after changing
 * that state a test has to reopen the tab or refresh the view before reading a row again. Buttons
 * are pressed through their click handlers, so the path from row to request is covered too.
 */
#include <gtest/gtest.h>

#include <string>

#include "competitions/event_list.h"
#include "core/home_ui.h"
#include "protocol/events/competitions.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using namespace test;

// The event list on its screen: three events today (day 3), one on day 1 and one on day 2.
class EventList : public HomeFixture {
 protected:
  // The texts are registered in the constructor so that they are in place before Ready starts the
  // home.
  EventList() {
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Trial4", "Lake swim"},
                                                                    {"Trial5", "Hill ride"},
                                                                    {"Inscritos", "Entrants"},
                                                                    {"Resultados", "Results"},
                                                                    {"Tope", "Full"},
                                                                    {"Relax", "Easy"},
                                                                    {"NoEvent", "Finished"},
                                                                    {"EWC", "Major"},
                                                                    {"EWC5", "Cup five"},
                                                                    {"EWCT", "Worlds"},
                                                                    {"ETrial4", "Swim special"}}) {
      texts.Set(key, "English", text);
    }
  }
  // The default day 3 makes events 3, 4 and 5 today's and events 1 and 2 past ones.
  HomeUI& Ready(int day = 3) {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    home.player.lvNivel = "12";
    home.config.IsDay = day;
    home.config.TDTemp = "6";
    auto trial = [](int id, int type, float prestige) {
      auto t = std::make_shared<TrialManager>();
      t->idTrial = id;
      t->trialtype = type;
      t->prestige = prestige;
      t->mediatime = 1500;
      t->factor = 20;
      return t;
    };
    // Trial 4 has a fractional prestige, so the tests can tell a value passed on whole from one
    // that is turned into a count of medals.
    home.catalogues.TrialAData = {trial(4, 1, 2.5f), trial(5, 2, 1)};
    home.catalogues.EventsListData.clear();
    // id, trial, day, level, type1, type2, wc
    const int events[][7] = {{1, 4, 1, 1, 0, 0, 0},
                             {2, 5, 2, 2, 0, 0, 0},
                             {3, 4, 3, 1, 0, 0, 0},
                             {4, 5, 3, 1, 4, 0, 0},
                             {5, 4, 3, 4, 2, 13, 1}};
    // The columns are copied by position, so their order must stay that of the list above the
    // table. The level column goes into reputation.
    for (const auto& e : events) {
      auto record = std::make_shared<EventsManager>();
      record->idEvent = e[0];
      record->idTrial = e[1];
      record->dia = e[2];
      record->reputation = e[3];
      record->type1 = e[4];
      record->type2 = e[5];
      record->wc = e[6];
      home.catalogues.EventsListData.push_back(record);
    }
    // Both lists are set but empty, which means loaded without entries; an absent list is a
    // different state and covers the past rows.
    home.competitions.EventsUnlockList = DocumentList{};
    home.competitions.PEventsUnlockList = DocumentList{};
    home.flags.loadevents = true;
    // Tall enough for all rows at once: five rows of 240 need 1200. A row outside the viewport may
    // have no view, and then Row finds nothing.
    List(home).view().SetViewportSize(5000);
    return home;
  }
  static EventRowList& List(HomeUI& home) { return *home.competitions.eventScroll->rows; }
  // The index counts rows as listed on the open sub-tab. It is not an event id: today's index 0 is
  // event 5.
  MyItemViewsHolderEvent& Row(HomeUI& home, int index) {
    RowView* row = List(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "no row shows index " << index;
    return static_cast<MyItemViewsHolderEvent&>(*row);
  }
  // The frames after the switch let the list build its rows, so Row should be called only after
  // this.
  void Open(HomeUI& home, int menu) {
    home.ChangeSubTrials(menu);
    Frames(2);
  }
  static bool Shown(const Component* widget) { return widget != nullptr && widget->gameObject().activeSelf(); }
  static bool Shown(const GameObject* object) { return object != nullptr && object->activeSelf(); }
  // Tells only whether the button reacts, not whether it can be seen; a test that needs both asks
  // Shown as well.
  static bool Pressable(const Button* button) { return button != nullptr && button->interactable; }
  // A missing widget gives "(none)", which keeps it apart from a widget whose text is empty.
  static std::string TextOf(const Text* text) { return text != nullptr ? text->text : "(none)"; }
  static std::string TextOf(HomeUI& home, const char* name) {
    return home.FindObject(name, true)->GetComponent<Text>()->text;
  }
};

TEST_F(EventList, TodaysRowsShowTitlesBadgesEntrantsAndTheirSpecialLines) {
  HomeUI& home = Ready();
  // Only event 4 has a counter; the other two rows must show 0 entrants, not a blank or the 17 of
  // their neighbour.
  home.caches.CounterEvents = {ScriptData(Json{{"EventID", 4}, {"count", 17}})};
  Open(home, 4);
  ASSERT_EQ(List(home).totalitems, 3);
  // Medals come from the trial's prestige and cups from the event's level. Event 5 uses trial 4
  // with prestige 2.5 and has level 4, so it shows 2 medals and 4 cups; event 4 uses trial 5 with
  // prestige 1 and shows 1 of each.
  struct Case {
    int index, idEvent;
    const char* special;
    bool wc;
    const char* entrants;
    const char* poster;
    int medals, cups;
  };
  // Newest first; event 4 has type1 4 (its own title even at level 1), event 5 is a world
  // championship with type2 13.
  const Case cases[] = {{0, 5, "WORLDS", true, "Entrants: 0", "Kesu/Eventos/Cartel13", 2, 4},
                        {1, 4, "CUP FIVE", false, "Entrants: 17", "Kesu/Eventos/Cartel4", 1, 1},
                        {2, 3, "Swim special", false, "Entrants: 0", "Kesu/Eventos/Cartel1", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idEvent);
    MyItemViewsHolderEvent& row = Row(home, c.index);
    EXPECT_EQ(TextOf(row.EspecialText), c.special);
    EXPECT_EQ(Shown(row.WC), c.wc);
    EXPECT_EQ(TextOf(row.Inscritos), c.entrants);
    EXPECT_EQ(row.EventosImage->sprite, c.poster);
    // Medals and cups are buttons whose interactable state serves as the lit look, so the first 2
    // of 5 are lit for a count of 2.
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(Pressable(row.star[static_cast<std::size_t>(k)]), k < c.medals) << "medal " << k + 1;
      EXPECT_EQ(Pressable(row.trofie[static_cast<std::size_t>(k)]), k < c.cups) << "cup " << k + 1;
    }
    EXPECT_TRUE(Pressable(row.StartButton));
    EXPECT_FALSE(Shown(row.JoinButton));
    EXPECT_FALSE(Shown(row.BlockPanel));
    EXPECT_FALSE(Shown(row.ResButton));
  }
  // The badge follows type2 as the poster does, here 13. Event 3 has both types at 0 and shows no
  // badge.
  EXPECT_EQ(Row(home, 0).EventImage2->sprite, "Kesu/Eventos/Insignia-13");
  EXPECT_TRUE(Shown(Row(home, 0).EventImage2));
  EXPECT_FALSE(Shown(Row(home, 2).EventImage));
}

TEST_F(EventList, AnEntryMarksItsRowAndBlocksEveryOtherStartUntilResolved) {
  HomeUI& home = Ready();
  home.daily.TryEvent = 1;
  Open(home, 4);
  // Must be set before the press, so that the entry stays pending for the checks that follow.
  backend.NeverReply(events::EventT.key);
  // Index 1 is event 4, which is the id the request has to carry after the confirmation.
  Row(home, 1).StartButton->onClick.Invoke();
  EXPECT_TRUE(Shown(home.FindObject("ConfirmEventPanel", true)));
  home.FindObject("OkButtonN", true)->GetComponent<Button>()->onClick.Invoke();
  ASSERT_EQ(backend.Count(events::EventT.key), 1);
  EXPECT_EQ(backend.LastRequest(events::EventT.key)->Text("Event"), "4");
  // The marker shows at once; a redraw while the reply is awaited offers no other start.
  EXPECT_TRUE(Shown(Row(home, 1).JoinButton));
  EXPECT_FALSE(Shown(Row(home, 1).StartButton));
  // Redraws the rows while the entry is still being saved; the two other starts have to read that
  // state and not only the list of open entries.
  List(home).view().RefreshVisible();
  for (int index : {0, 2}) EXPECT_FALSE(Pressable(Row(home, index).StartButton)) << index;
  // Once the entry is in the open list, its row keeps the marker and the others stay blocked.
  home.competitions.eventSaving = false;
  // Stands in for a reply that was accepted. The saving flag was cleared just before, so from here
  // the block can come only from the open entry in this list.
  home.competitions.PEventsUnlockList = DocumentList{ScriptData(Json{{"EventID", 4}})};
  Open(home, 4);
  EXPECT_TRUE(Shown(Row(home, 1).JoinButton));
  EXPECT_FALSE(Shown(Row(home, 1).StartButton));
  for (int index : {0, 2}) {
    // The other starts stay visible and are merely disabled, while the entered row swaps its start
    // for the marker.
    EXPECT_TRUE(Shown(Row(home, index).StartButton));
    EXPECT_FALSE(Pressable(Row(home, index).StartButton)) << index;
  }
}

TEST_F(EventList, PastRowsShowTheEntryOrDashesAndAlwaysOfferThePodium) {
  HomeUI& home = Ready();
  // Only event 2 was entered. "Full" at "-1" marks a relaxed entry, which the row shows as "*
  // Easy".
  home.competitions.EventsUnlockList = DocumentList{ScriptData(
      Json{{"EventID", 2}, {"Pos", 3}, {"Points", 88}, {"Oro", 123456}, {"Exp", 140}, {"Fans", 1900}, {"Full", "-1"}})};
  home.competitions.bofilevent = true;
  // The filter was switched on before opening, so event 1 is listed although it was not entered.
  // Newest first puts event 2 at index 0 and event 1 at index 1.
  Open(home, 5);
  ASSERT_EQ(List(home).totalitems, 2);
  MyItemViewsHolderEvent& entered = Row(home, 0);
  EXPECT_EQ(TextOf(entered.PosText), "3");
  EXPECT_EQ(TextOf(entered.GoldText), home.FormatN(123456, 0));
  EXPECT_EQ(TextOf(entered.FansText), home.FormatN(1900, 0));
  EXPECT_EQ(TextOf(entered.Tope), "* Easy");
  MyItemViewsHolderEvent& other = Row(home, 1);
  for (const Text* text : {other.PosText, other.PointsText, other.GoldText, other.ExpText, other.FansText}) {
    EXPECT_EQ(TextOf(text), "-");
  }
  EXPECT_EQ(TextOf(other.Tope), "");
  // Entered or not, a past row shows its results panel with the ranking and podium buttons and no
  // start.
  for (MyItemViewsHolderEvent* row : {&entered, &other}) {
    EXPECT_TRUE(Shown(row->ClaimedButton));
    EXPECT_TRUE(Shown(row->ResButton));
    EXPECT_TRUE(Shown(row->ResultadosPanel));
    EXPECT_FALSE(Shown(row->StartPanel));
    EXPECT_FALSE(Shown(row->BlockPanel));
  }
  // Without the resolved list the row keeps its finished cover.
  home.competitions.EventsUnlockList.reset();
  // The list is now absent, not empty. Event 2 was entered, yet its row must fall back to the
  // cover and a dash until the list is there again.
  List(home).view().RefreshVisible();
  EXPECT_TRUE(Shown(Row(home, 0).BlockPanel));
  EXPECT_EQ(TextOf(Row(home, 0).BlockFinishText), "Finished");
  EXPECT_EQ(TextOf(Row(home, 0).PosText), "-");
}

TEST_F(EventList, TheWholeMonthHasNoButtonsAndOpensAtTodayWithinTheCompetitionDays) {
  struct Case {
    // On day 3 the two events of days 1 and 2 lie before today's first, which gives 2 times 240,
    // or 480. Day 29 is past the competition days, so the list opens at the top.
    int day;
    float offset;  // rows of 240 before today's first
  };
  HomeUI& home = Ready();
  // One row high, so that the list has something to scroll; with the 5000 set by Ready everything
  // would fit.
  List(home).view().SetViewportSize(240);
  for (const Case& c : {Case{3, 2 * 240.0f}, Case{29, 0}}) {
    SCOPED_TRACE(c.day);
    home.config.IsDay = c.day;
    Open(home, 7);
    ASSERT_EQ(List(home).totalitems, 5);
    // The offset cannot go beyond the content height less the viewport. With five rows of 240 that
    // limit is 960, so the 480 of day 3 stands.
    EXPECT_FLOAT_EQ(List(home).view().scrollOffset(), std::min(c.offset, List(home).view().contentSize() - 240));
    // Reads the first visible row, because the small viewport does not promise a view for other
    // indexes.
    MyItemViewsHolderEvent& row = Row(home, List(home).view().firstVisible());
    for (const Button* button : {row.JoinButton, row.StartButton, row.ResButton, row.ClaimedButton}) {
      EXPECT_FALSE(Shown(button));
    }
    EXPECT_FALSE(Shown(row.BlockPanel));
    EXPECT_FALSE(Shown(row.Inscritos));
    // Back to the top, so the 480 of the first case cannot carry over into the second.
    List(home).view().ScrollTo(0);
  }
}

TEST_F(EventList, TheInformationPopupLightsByPrestigeAndEstimatesWithItAsItIs) {
  HomeUI& home = Ready();
  Open(home, 4);
  Row(home, 2).InfoButton->onClick.Invoke();  // event 3: trial 4 of prestige 2.5, level 1
  GameObject* panel = home.progression.InfoEPanel;
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(TextOf(home, "InfoETitle"), "Lake swim");
  EXPECT_EQ(home.FindObject("InfoEImage", true)->GetComponent<Image>()->sprite, "Kesu/Eventos/Cartel1");
  EXPECT_FALSE(Shown(home.FindObject("InfoELockImage", true)));
  // The lights show the same 2.5 as 2 medals, and level 1 as one cup.
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(Pressable(home.FindObject("InfoEMedal" + n, true)->GetComponent<Button>()), k <= 2) << k;
    EXPECT_EQ(Pressable(home.FindObject("InfoECopa" + n, true)->GetComponent<Button>()), k <= 1) << k;
  }
  EXPECT_EQ(home.handover.ECType, 1);
  // The estimate gets the prestige with its fraction, unlike the medals above.
  EXPECT_FLOAT_EQ(home.competitions.ECprestige, 2.5f);
  EXPECT_FLOAT_EQ(home.competitions.ECreputation, 1);
  EXPECT_TRUE(Shown(home.FindObject("ECalPanel", true)));
  // No position has been typed in this test, and the estimate then shows 0.
  EXPECT_EQ(TextOf(home, "ECGoldText"), "0");
}

TEST_F(EventList, ResultsOpenTheEventsRankingAndThePodiumAsksForItsBoard) {
  HomeUI& home = Ready();
  home.competitions.EventsUnlockList = DocumentList{
      ScriptData(Json{{"EventID", 2}, {"Pos", 1}, {"Points", 90}, {"Oro", 5000}, {"Exp", 70}, {"Fans", 80}})};
  Open(home, 5);
  MyItemViewsHolderEvent& row = Row(home, 0);
  row.ResButton->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(home.rankings.RankType, 7);
  EXPECT_EQ(home.rankings.idEvent, 2);
  // The ranking needs both ids: 2 is the event, 5 the trial it is held on, which also supplies the
  // title "Hill ride".
  EXPECT_EQ(home.rankings.idTrial, 5);
  EXPECT_EQ(home.progression.profile.EventHelpText->text, "Hill ride \n Results");
  EXPECT_TRUE(Shown(home.progression.profile.EventHelpPanel));
  const RecordedRequest* board = backend.LastRequest("LeaderboardPage");
  ASSERT_NE(board, nullptr);
  // The board name is put together from the event id and the TDTemp set in Ready: 2 and "6" give
  // "EventT.Event.2.Temp.6". The podium request below must name the same board.
  EXPECT_EQ(board->arguments.GetString("leaderboardShortCode"), "EventT.Event.2.Temp.6");

  // The podium: a reply without the player's time shows "-"; a refusal tells of no connection.
  backend.Reply(events::EventReward.key, {{"RE", {{"Time1", 99000}, {"Name1", "Ana"}}}});
  row.ClaimedButton->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(backend.LastRequest(events::EventReward.key)->Text("EventCode"), "EventT.Event.2.Temp.6");
  ASSERT_TRUE(Shown(home.progression.REPanel));
  EXPECT_EQ(TextOf(home, "REPrizeTime"), "-");
  // The reply's time is divided by 100 before it is formatted: 99000 becomes 990.
  EXPECT_EQ(TextOf(home, "REPrizeTime1"), home.SecondToTime(990));
  // The player's own place comes from the entry in the loaded list, where Pos is 1, as the reply
  // does not carry it.
  EXPECT_EQ(TextOf(home, "REPrizePos"), "1º");
  EXPECT_EQ(TextOf(home, "RETitle"), "Hill ride");
  EXPECT_FALSE(Shown(home.FindObject("REAvatarImg2", true)));
  // Closed by hand, so the check after the refusal can tell that the panel was not opened again.
  home.progression.REPanel->SetActive(false);
  backend.ReplyError(events::EventReward.key);
  row.ClaimedButton->onClick.Invoke();
  Frames(1);
  EXPECT_FALSE(Shown(home.progression.REPanel));
  EXPECT_TRUE(home.flags.dontsave) << "the no-connection message";
}

TEST_F(EventList, TheCountdownRunsOnlyWhileItsTextShowsAndSaysDashOnTheTwentyNinth) {
  HomeUI& home = Ready();
  EventUI& countdown = *home.competitions.eventUI;
  // The marker text shows whether Update wrote anything; with the text object hidden it must still
  // be there afterwards.
  countdown.TimeRemain->text = "untouched";
  countdown.TimeRemain->gameObject().SetActive(false);
  // Builds a UTC time from a day in a fixed month and the minutes since midnight, so the results
  // do not depend on the real clock.
  auto at = [](int day, int minutes) {
    return UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 3 / day}} + std::chrono::minutes{minutes};
  };
  countdown.Update(at(10, 21 * 60));
  EXPECT_EQ(countdown.TimeRemain->text, "untouched");
  countdown.TimeRemain->gameObject().SetActive(true);
  Open(home, 4);
  // 21:00 UTC is 23:00 of the game day, which leaves one hour to its midnight.
  countdown.Update(at(10, 21 * 60));
  EXPECT_EQ(countdown.TimeRemain->text, "01h 00m 00s");
  // 22:30 UTC on the 28th is the 29th of the game day.
  countdown.Update(at(28, 22 * 60 + 30));
  EXPECT_EQ(countdown.TimeRemain->text, "-");
  // With IsEvent off the 29th is no exception. The game clock reads 0:30, so 23 and a half hours
  // remain where the event countdown showed a dash.
  countdown.IsEvent = false;
  countdown.Update(at(28, 22 * 60 + 30));
  EXPECT_EQ(countdown.TimeRemain->text, "23h 30m 00s");
}

}  // namespace
}  // namespace tri
